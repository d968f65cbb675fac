/*
 * Builds the patient frames as children of the given screen: name, hospital details, sex, civil
 * status, birth and address. The panel only creates and fills the frames; placing them is left to
 * the screen. Options decide which optional frames and fields are built and whether the Wide style
 * sets pairs side by side. Null boxes are skipped by boxes(), fill() and lock(). clear() restores
 * the defaults: empty boxes, Male, Single, and a searchable last name.
 */
#include "ui/PatientPanel.h"

#include "ui/Form.h"
#include "ui/FormRows.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavrix::Ui {

PatientPanel::PatientPanel(QWidget* screen, Options options) : QObject(screen), options_(std::move(options)) {
    buildNames(screen);
    if (options_.hospital)
        buildHospital(screen);
    buildSex(screen);
    buildCivilStatus(screen);
    buildBirth(screen);
    if (options_.address)
        buildAddress(screen);
    // clear() has to come last, because it checks option buttons that buildSex and
    // buildCivilStatus create.
    clear();
}

void PatientPanel::buildNames(QWidget* screen) {
    fraName_ = Form::group(QStringLiteral("Patient's Name"), QStringLiteral("fraName"), screen);
    txtSname_ = Form::box(QStringLiteral("txtSname"), fraName_, 30, true);
    txtFname_ = Form::shownBox(QStringLiteral("txtFname"), fraName_, 30);
    txtMname_ = Form::shownBox(QStringLiteral("txtMname"), fraName_, 30);
    auto* rows = new FormRows(fraName_);
    rows->add(QStringLiteral("Last Name "), txtSname_);
    rows->add(QStringLiteral("First Name  "), txtFname_);
    rows->add(QStringLiteral("Middle Name "), txtMname_);
}

void PatientPanel::buildHospital(QWidget* screen) {
    fraHospital_ = Form::group(QStringLiteral("Hospital Information"), QStringLiteral("fraHospital"), screen);
    txtHospNo_ = Form::shownBox(QStringLiteral("txtHospNo"), fraHospital_, 15);
    txtAdmNo_ = Form::shownBox(QStringLiteral("txtAdmNo"), fraHospital_, 20);
    txtRoomNo_ = Form::shownBox(QStringLiteral("txtRoomNo"), fraHospital_);
    if (options_.admissionDate)
        txtAdmDate_ = Form::shownBox(QStringLiteral("txtAdmDate"), fraHospital_, 10);
    const bool wide = options_.style == Style::Wide;
    // Wide sets two pairs per row: Hospital No. with the ID field, then Room No. with Admission
    // Date. Otherwise every pair takes a row of its own.
    hospitalRows_ = new FormRows(fraHospital_, wide ? 2 : 1);
    hospitalRows_->add(QStringLiteral("Hospital No."), txtHospNo_);
    // The caption of the second field comes from the options, not from a fixed text.
    hospitalRows_->add(options_.idCaption, txtAdmNo_);
    // Side by side the room pairs with the admission date; in a column the dates stay together.
    if (wide) {
        hospitalRows_->add(QStringLiteral("Room No."), txtRoomNo_);
        if (txtAdmDate_)
            hospitalRows_->add(QStringLiteral("Admission Date"), txtAdmDate_);
    } else {
        if (txtAdmDate_)
            hospitalRows_->add(QStringLiteral("Admission Date"), txtAdmDate_);
        hospitalRows_->add(QStringLiteral("Room No."), txtRoomNo_);
    }
}

void PatientPanel::buildSex(QWidget* screen) {
    fraSex_ = Form::group(QStringLiteral("Sex"), QStringLiteral("fraSex"), screen);
    auto* layout = new QVBoxLayout(fraSex_);
    layout->setSpacing(1);
    auto* group = new QButtonGroup(this);
    const char* sexes[] = {"Male", "Female"};
    for (int i = 0; i < 2; ++i) {
        optSex_[i] =
            Form::shownOption(QString::fromLatin1(sexes[i]), QStringLiteral("optSex(%1)").arg(i), fraSex_);
        // Button ids match the index: 0 is Male and 1 is Female.
        group->addButton(optSex_[i], i);
        layout->addWidget(optSex_[i]);
    }
    layout->addStretch(1);
}

void PatientPanel::buildCivilStatus(QWidget* screen) {
    fraCivil_ = Form::group(QStringLiteral("Civil Status"), QStringLiteral("fraCivil"), screen);
    auto* layout = new QGridLayout(fraCivil_);
    layout->setVerticalSpacing(1);
    auto* group = new QButtonGroup(this);
    const char* statuses[] = {"Child", "Single", "Married", "Widow/er", "Separated", "Divorced"};
    for (int i = 0; i < 6; ++i) {
        optCivil_[i] = Form::shownOption(QString::fromLatin1(statuses[i]),
                                         QStringLiteral("optCivil(%1)").arg(i), fraCivil_);
        group->addButton(optCivil_[i], i);
        // i % 3 gives the row and i / 3 the column, so Child, Single and Married run down the
        // first column and Widow/er, Separated and Divorced down the second.
        layout->addWidget(optCivil_[i], i % 3, i / 3);
    }
}

void PatientPanel::buildBirth(QWidget* screen) {
    const bool wide = options_.style == Style::Wide;
    // Only the wide style gives the birth frame a title.
    fraBirth_ = Form::group(wide ? QStringLiteral("Birth") : QString(), QStringLiteral("fraBirth"), screen);
    txtBirth_ = Form::shownBox(QStringLiteral("txtBirth"), fraBirth_);
    txtAge_ = Form::shownBox(QStringLiteral("txtAge"), fraBirth_);
    if (wide) {
        auto* rows = new FormRows(fraBirth_);
        rows->add(QStringLiteral("Birth Date"), txtBirth_);
        rows->add(QStringLiteral("Age"), txtAge_);
        // The stretch goes on the row after the last pair, which keeps the pairs at the top of the
        // frame.
        rows->setRowStretch(rows->rows(), 1);
        return;
    }
    auto* line = new QHBoxLayout(fraBirth_);
    line->setContentsMargins(6, 4, 6, 4);
    // In the narrow style the age box is fixed at 50 pixels and the birth date takes the rest of
    // the line.
    txtAge_->setFixedWidth(50);
    line->addWidget(Form::caption(QStringLiteral("Birth Date"), fraBirth_));
    line->addWidget(txtBirth_, 1);
    line->addWidget(Form::caption(QStringLiteral("Age"), fraBirth_));
    line->addWidget(txtAge_);
}

void PatientPanel::buildAddress(QWidget* screen) {
    fraAddress_ = Form::group(QStringLiteral("Address"), QStringLiteral("fraAddress"), screen);
    txtStreet_ = Form::shownBox(QStringLiteral("txtStreet"), fraAddress_, 30);
    txtBarangay_ = Form::shownBox(QStringLiteral("txtBarangay"), fraAddress_, 30);
    txtTown_ = Form::shownBox(QStringLiteral("txtTown"), fraAddress_);
    auto* rows = new FormRows(fraAddress_);
    rows->add(QStringLiteral("House No./Street"), txtStreet_);
    rows->add(QStringLiteral("Barangay"), txtBarangay_);
    rows->add(QStringLiteral("Province/Town"), txtTown_);
}

QList<QLineEdit*> PatientPanel::boxes() const {
    QList<QLineEdit*> all;
    // Boxes the options did not build are null, and the check leaves them out.
    for (QLineEdit* b : {txtSname_, txtFname_, txtMname_, txtHospNo_, txtAdmNo_, txtRoomNo_, txtAdmDate_,
                         txtBirth_, txtAge_, txtStreet_, txtBarangay_, txtTown_})
        if (b)
            all << b;
    return all;
}

void PatientPanel::fill(const PatientRecord& p) {
    auto set = [](QLineEdit* box, const QString& text) {
        if (box)
            box->setText(text);
    };
    set(txtSname_, p.LastName);
    set(txtFname_, p.FirstName);
    set(txtMname_, p.MiddleName);
    set(txtHospNo_, p.HospitalNumber);
    set(txtAdmNo_, p.IdNumber);
    set(txtRoomNo_, p.RoomID);
    set(txtAdmDate_, p.AdmDate);
    set(txtBirth_, p.BirthDate);
    set(txtAge_, p.Age);
    set(txtStreet_, p.HouseStreet);
    set(txtBarangay_, p.Barangay);
    set(txtTown_, p.Province.isEmpty() ? p.Town : p.Town + QStringLiteral(", ") + p.Province);
    // The codes are trimmed so padded values still match. An unknown code leaves the current
    // choice, which after clear() is Single and Male.
    setCivilStatus(p.CivilStatus.trimmed());
    setSex(p.Sex.trimmed());
}

void PatientPanel::clear() {
    for (QLineEdit* b : boxes())
        b->clear();
    optSex_[0]->setChecked(true);
    optCivil_[1]->setChecked(true);
    // Clearing unlocks the last name box for a new search.
    setSearchable(true);
}

// Every shown box except the three address boxes is disabled; the option buttons are left as they
// are.
void PatientPanel::lock() {
    for (QLineEdit* b : boxes())
        if (b != txtStreet_ && b != txtBarangay_ && b != txtTown_)
            b->setEnabled(false);
}

void PatientPanel::setSearchable(bool searchable) {
    Form::setLocked(txtSname_, !searchable);
}

bool PatientPanel::isMale() const {
    return optSex_[0]->isChecked();
}

void PatientPanel::setSex(const QString& code) {
    if (code == QLatin1String("M"))
        optSex_[0]->setChecked(true);
    else if (code == QLatin1String("F"))
        optSex_[1]->setChecked(true);
}

void PatientPanel::setCivilStatus(const QString& code) {
    bool ok = false;
    const int i = code.toInt(&ok);
    // Only a single digit from 0 to 5 selects a status, so "05" or "7" leave the choice unchanged.
    if (ok && code.size() == 1 && i >= 0 && i < 6)
        optCivil_[i]->setChecked(true);
}

void PatientPanel::clearCivilStatus() {
    QButtonGroup* group = optCivil_[0]->group();
    // An exclusive group keeps one button checked, so exclusivity is lifted while all are
    // unchecked and restored afterwards; the group then shows no civil status.
    group->setExclusive(false);
    for (QRadioButton* option : optCivil_)
        option->setChecked(false);
    group->setExclusive(true);
}

} // namespace tavrix::Ui
