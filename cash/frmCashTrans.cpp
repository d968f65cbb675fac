/*
 * Shows a paid receipt's patient and paid lines, has the clerk confirm the requesting doctor and
 * saves the lines as requests. The opener sets ORNumber, Patient, DoctorID and DoctorName before
 * the screen runs. opening copies them into the patient panel and doctor field, loads the
 * receipt's lines into a grid that is then disabled, and focuses the doctor's code. save checks
 * the doctor, turns the grid rows into CashRequestSaving lines found by field name and hands them,
 * with the receipt, to CashRequestSaving::save, reporting any failure only once the busy cursor is
 * gone. Only a Saved outcome closes the screen.
 */
#include "cash/frmCashTrans.h"

#include "cash/CashRequestStatements.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "ui/BusyCursor.h"
#include "ui/DoctorCodeCheck.h"
#include "ui/DoctorField.h"
#include "ui/DoctorPick.h"
#include "ui/Form.h"
#include "ui/FormRows.h"
#include "ui/LeaveCheck.h"
#include "ui/ListGrid.h"
#include "ui/PatientPanel.h"
#include "ui/Prompts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace tavrix {

namespace {

// Column 0 is a narrow margin; the receipt's lines follow, each column named by
// its result column. The screen saves the rows as it shows them, so an empty
// receipt keeps one empty row.
const Ui::ListGridSettings kCharges{
    .objectName = QStringLiteral("grdCharges"),
    .selectorColumn = true,
    .columns = {{QString(), 200},
                {QStringLiteral("Department"), 1400, Ui::ListFormat::Text, QStringLiteral("RevenueID")},
                {QStringLiteral("Code"), 1100, Ui::ListFormat::Text, QStringLiteral("ItemID")},
                {QStringLiteral("Exam"), 3800, Ui::ListFormat::Text, QStringLiteral("Description")},
                {QStringLiteral("Price"), 1300, Ui::ListFormat::Amount, QStringLiteral("Price")},
                {QStringLiteral("Quantity"), 1000, Ui::ListFormat::Number, QStringLiteral("Quantity")},
                {QStringLiteral("Amount"), 1300, Ui::ListFormat::Amount, QStringLiteral("Amount")}},
    .emptyRow = true,
    .stretchColumn = 3};

// Gives the last name, a comma, then the first and middle names: A, B and C give "A, B C"; an
// empty middle name leaves a trailing space.
QString doctorWithoutTitle(const DoctorRecord& d) {
    return d.LastName + QStringLiteral(", ") + d.FirstName + u' ' + d.MiddleName;
}

} // namespace

frmCashTrans::frmCashTrans(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmCashTrans"));
    setWindowTitle(QStringLiteral("Cash Patient Request Entry"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    Ui::PatientPanel::Options patientOptions;
    patientOptions.admissionDate = false;
    patientOptions.idCaption = QStringLiteral("OPD No.");
    patient_ = new Ui::PatientPanel(this, patientOptions);
    patient_->setSearchable(false); // the receipt names the patient

    auto* fraExam = Ui::Form::group(QStringLiteral("Examinations"), QStringLiteral("fraExam"), this);
    Ui::DoctorField::Settings doctor;
    doctor.codeMaxLength = 10;
    // The doctor list shows names without a title, while the code check names the doctor with
    // Ui::titledDoctorName.
    doctor.listName = doctorWithoutTitle;
    Ui::DoctorCodeCheck doctorCheck;
    doctorCheck.nameOf = Ui::titledDoctorName;
    doctor.leaveCheck = doctorCheck;
    doctor.nameUpperCase = true;
    doctor.pickRemembered = false; // a doctor the list named is looked up again when the box is left
    doctor_ = new Ui::DoctorField(fraExam, doctor);
    txtORNumber_ = Ui::Form::shownBox(QStringLiteral("txtORNumber"), fraExam);
    txtORNumber_->setMaximumWidth(130);
    auto* doctorRow = new QHBoxLayout;
    doctor_->addTo(doctorRow, Ui::Form::caption(QStringLiteral("Req. Doctor"), fraExam));
    doctorRow->addSpacing(20);
    doctorRow->addWidget(Ui::Form::caption(QStringLiteral("O.R. Number"), fraExam));
    doctorRow->addWidget(txtORNumber_);

    grdCharges_ = new Ui::ListGrid(kCharges, fraExam);
    // The grid is disabled, yet the amounts must stay as readable as the rest of the screen.
    QPalette readable = grdCharges_->palette();
    readable.setColor(QPalette::Disabled, QPalette::Text, readable.color(QPalette::Active, QPalette::Text));
    grdCharges_->setPalette(readable);
    txtTotal_ = Ui::Form::shownBox(QStringLiteral("txtTotal"), fraExam);
    txtTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTotal_->setMaximumWidth(150);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(new QLabel(QStringLiteral("Total:"), fraExam));
    totalRow->addWidget(txtTotal_);
    auto* examBox = new QVBoxLayout(fraExam);
    examBox->addLayout(doctorRow);
    examBox->addWidget(grdCharges_, 1);
    examBox->addLayout(totalRow);

    cmdSave_ = Ui::Form::button(QStringLiteral("&Save"), QStringLiteral("cmdSave"), this);
    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);
    Ui::LeaveCheck::bypass(cmdClose_); // closing never asks for the doctor first
    for (QPushButton* b : {cmdSave_, cmdClose_})
        b->setMinimumWidth(100);

    auto* top = new QHBoxLayout;
    top->addWidget(patient_->names(), 2);
    top->addWidget(patient_->hospital(), 3);
    auto* middle = new QHBoxLayout;
    middle->addWidget(patient_->sex());
    middle->addWidget(patient_->birth(), 1);
    middle->addWidget(patient_->civilStatus());
    middle->addWidget(patient_->address(), 2);
    QVBoxLayout* rows = body(QStringLiteral("Cash Patient Request Entry"));
    rows->addLayout(top);
    rows->addLayout(middle);
    rows->addWidget(fraExam, 1);
    rows->addLayout(commandRow({cmdSave_, cmdClose_}));
    resize(900, 600);
    // The tab order runs code, lookup button, name, Save, Close; Enter in the code follows it too,
    // since the filter moves on with focusNextChild.
    setTabOrder(doctor_->code(), doctor_->button());
    setTabOrder(doctor_->button(), doctor_->name());
    setTabOrder(doctor_->name(), cmdSave_);
    setTabOrder(cmdSave_, cmdClose_);

    // The filter turns Enter in the doctor's code into moving on.
    doctor_->code()->installEventFilter(this);
    connect(cmdSave_, &QPushButton::clicked, this, &frmCashTrans::save);
    connect(cmdClose_, &QPushButton::clicked, this, &frmCashTrans::reject);
}

void frmCashTrans::opening() {
    // The panel and the doctor are filled before the lines, from what the opener set on the
    // members.
    patient_->fill(Patient);
    doctor_->code()->setText(DoctorID);
    doctor_->name()->setText(DoctorName);
    loadCharges();
    grdCharges_->setEnabled(false); // the receipt is what was paid: nothing here is typed
    doctor_->code()->setFocus(Qt::OtherFocusReason);
}

void frmCashTrans::loadCharges() {
    try {
        const ResultSet charges = db().execute(CashRequestStatements::patientCharges(ORNumber));
        // An empty result leaves the grid as it was; a failed read is reported, and the screen
        // still opens.
        if (!charges.isEmpty())
            grdCharges_->showRows(charges);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The paid lines of receipt %1 could not be read.").arg(ORNumber), e);
    }
}

bool frmCashTrans::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the doctor's code moves on, as Tab does, through the code check.
    if (watched == doctor_->code() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true keeps Enter from going any further once focus has moved on, as Tab
            // would move it.
            focusNextChild();
            return true;
        }
    }
    return Ui::Screen::eventFilter(watched, event);
}

// Finds the column whose field matches and returns that cell's shown text, so what is saved
// follows kCharges by field, not by position; a field with no column gives an empty string.
QString frmCashTrans::shown(int row, const QString& field) const {
    const QList<Ui::ListColumn>& columns = grdCharges_->settings().columns;
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].field == field)
            return grdCharges_->text(row, c);
    return {};
}

QList<CashRequestSaving::Line> frmCashTrans::lines() const {
    QList<CashRequestSaving::Line> all;
    for (int r = 0; r < grdCharges_->dataRows(); ++r)
        all << CashRequestSaving::Line{r + 1,
                                       shown(r, QStringLiteral("RevenueID")),
                                       shown(r, QStringLiteral("ItemID")),
                                       shown(r, QStringLiteral("Description")),
                                       shown(r, QStringLiteral("Quantity")),
                                       shown(r, QStringLiteral("Amount"))};
    return all;
}

void frmCashTrans::save() {
    // Both the doctor's name and code must be non-blank; focus goes back to the code so the clerk
    // can type one.
    if (doctor_->name()->text().trimmed().isEmpty() || doctor_->code()->text().trimmed().isEmpty()) {
        Ui::message(QStringLiteral("Cannot save charges withour requesting doctor."),
                    QStringLiteral("Message"), Ui::Icon::Critical);
        doctor_->code()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A code not checked since it changed (Alt+S straight from the box, a click
    // after a refusal) is checked now, as leaving the box would.
    if (!Ui::LeaveCheck::confirm(doctor_->code()))
        return;
    // The receipt takes the hospital number, ID number and room from the panel's boxes and the
    // doctor from the code box, as they are shown now.
    const CashRequestSaving::Receipt receipt{ORNumber, patient_->hospitalNumber()->text(),
                                             patient_->idNumber()->text(), patient_->room()->text(),
                                             doctor_->code()->text()};
    // Read only when no exception was caught, since a caught failure returns before the switch.
    CashRequestSaving::Outcome outcome = CashRequestSaving::Outcome::NoEntries;
    // Told after the transaction has ended: nobody waits on a clerk reading it.
    std::function<void()> report;
    {
        Ui::BusyCursor busy;
        try {
            // LineFailure is caught before DbError, so it gets its own report of what was and was
            // not saved.
            outcome = CashRequestSaving::save(poster(), receipt, lines());
        } catch (const LineFailure& f) {
            // The lambda copies the exception and the receipt number, so both outlive the catch
            // block and the BusyCursor scope.
            report = [f, number = ORNumber] {
                Ui::reportLineFailure(
                    QStringLiteral("Receipt %1 was not taken up.").arg(number), f, QStringLiteral("saved"),
                    QStringLiteral("Nothing of this receipt was saved; it is still on the screen."));
            };
        } catch (const DbError& e) {
            report = [e, number = ORNumber] {
                Ui::reportError(
                    QStringLiteral("The requests of receipt %1 could not be saved; nothing was saved.")
                        .arg(number),
                    e);
            };
        }
    }
    if (report) {
        report();
        return;
    }
    // NoEntries and AlreadyExist leave the screen open with the lines still shown; only Saved
    // accepts and closes it.
    switch (outcome) {
    case CashRequestSaving::Outcome::NoEntries:
        Ui::message(QStringLiteral("There are no entries to be saved."), Ui::appTitle(), Ui::Icon::Warning);
        return;
    case CashRequestSaving::Outcome::AlreadyExist:
        Ui::message(QStringLiteral("Data Already Exist."), QStringLiteral("Message Alert"),
                    Ui::Icon::Information);
        return;
    case CashRequestSaving::Outcome::Saved:
        Ui::message(QStringLiteral("Requests have been saved."), Ui::appTitle(), Ui::Icon::Information);
        accept();
        return;
    }
}

} // namespace tavrix
