/*
 * Runs the "Update Walk-In File" screen, with a search tab that lists walk-in patients by last
 * name and an edit tab that shows one of them for correction. Enter in the search box runs
 * search(), which fills the grid and enables Edit only when rows came back. edit() loads the
 * record by the chosen row's hospital number, fill() puts it in the boxes and the edit tab comes
 * forward. The event filter walks Enter down the entry and turns Enter in the zip box into an
 * address look-up. save() sends one update, clears the entry and searches again, so the list shows
 * the change.
 */
#include "cash/frmWalkInUpdate.h"

#include "cash/WalkInStatements.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/ModFunc.h"
#include "data/components/Pick.h"
#include "ui/BusyCursor.h"
#include "ui/DateBox.h"
#include "ui/Form.h"
#include "ui/FormRows.h"
#include "ui/Keys.h"
#include "ui/LeaveCheck.h"
#include "ui/ListGrid.h"
#include "ui/NoticeLine.h"
#include "ui/Prompts.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace tavrix {

namespace {

// Grid column 0 is hidden; the hospital number the edit loads by is column 1.
const Ui::ListGridSettings kList{.objectName = QStringLiteral("grdList"),
                                 .selectorColumn = true,
                                 .columns = {{QString(), 0},
                                             {QStringLiteral("Hospital #"), 1500},
                                             {QStringLiteral("Last Name"), 2250},
                                             {QStringLiteral("First Name"), 2250},
                                             {QStringLiteral("Middle Name"), 2250}},
                                 .onlyListedColumns = true};

// The chosen index is sent to the list statement as the search mode, so the entries' order
// matters: index 0 is the last-name search this screen runs.
const QStringList kSearchBy{QStringLiteral("Last Name"), QStringLiteral("Hospital #")};
// save() sends the first letter, "M" or "F"; fill() opens "M" as MALE and any other stored value,
// empty included, as FEMALE.
const QStringList kSex{QStringLiteral("MALE"), QStringLiteral("FEMALE")};
// An entry's index is the civil status id itself: fill() selects by the stored id and save() sends
// currentIndex(), so reordering this list would change what every record means.
const QStringList kCivilStatus{QStringLiteral("CHILD"),     QStringLiteral("SINGLE"),
                               QStringLiteral("MARRIED"),   QStringLiteral("WIDOW/ER"),
                               QStringLiteral("SEPARATED"), QStringLiteral("DIVORCED")};
// The index of "SINGLE" above; fill() falls back to it.
constexpr int kSingle = 1;

QComboBox* list(const QString& name, const QStringList& entries, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(entries);
    return combo;
}

// What the clerk types or pastes comes in capitals; the text a record filled
// the box with stays as stored (an address kept in mixed case goes back
// unchanged), so only the stretch that differs from the text before is raised.
class TypedInCapitals : public QValidator {
public:
    // The validator is parented to the box, so the box owns it and nobody deletes it by hand.
    explicit TypedInCapitals(QLineEdit* box) : QValidator(box) {
        // textChanged follows every accepted change and every setText, so before_ always holds the
        // text as the box last showed it; validate() compares the new input against it.
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
        box->setValidator(this);
    }

    // The common head and tail of the new and old text are kept as they are, and only the stretch
    // between them is raised. Typing "x" after "Santos": head = 6 and shorter - head = 0, so tail
    // = 0 and only index 6 becomes "X". Bounding tail by shorter - head keeps head and tail from
    // overlapping: "aa" to "aaa" raises index 2 alone.
    State validate(QString& input, int&) const override {
        const qsizetype shorter = std::min(input.size(), before_.size());
        qsizetype head = 0;
        while (head < shorter && input.at(head) == before_.at(head))
            ++head;
        qsizetype tail = 0;
        while (tail < shorter - head &&
               input.at(input.size() - 1 - tail) == before_.at(before_.size() - 1 - tail))
            ++tail;
        for (qsizetype i = head; i < input.size() - tail; ++i)
            input[i] = QChar(ModFunc::UpperCaseKey(input.at(i).unicode()));
        // Case is rewritten in place and nothing is ever refused.
        return Acceptable;
    }

private:
    QString before_;
};

// A box of the record: typed in capitals, filled as stored.
QLineEdit* recordBox(const QString& name, QWidget* parent, int maxLength = 0) {
    // The validator installs itself on the box in its constructor, so the result is not used here.
    QLineEdit* box = Ui::Form::box(name, parent, maxLength);
    new TypedInCapitals(box);
    return box;
}

// The record's own text, past the box's capitals.
void showStored(QLineEdit* box, const QString& text) {
    // With the validator detached the stored text goes in as it is; textChanged still fires and
    // sets before_ to it, so later typing is compared against the stored text.
    const QValidator* capitals = box->validator();
    box->setValidator(nullptr);
    box->setText(text);
    box->setValidator(capitals);
}

} // namespace

frmWalkInUpdate::frmWalkInUpdate(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmWalkInUpdate"));
    setWindowTitle(QStringLiteral("Update Walk-In File"));

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabWalkIn"));

    // "&Search Entry"
    auto* searchTab = new QWidget(tabs_);
    searchTab->setObjectName(QStringLiteral("tabSearch"));
    cboSearchBy_ = list(QStringLiteral("cboSearchBy"), kSearchBy, searchTab);
    // The combo stays at "Last Name"; its index is still what search() sends.
    cboSearchBy_->setEnabled(false); // only the last name is searched
    txtSearch_ = Ui::Form::box(QStringLiteral("txtSearch"), searchTab, 0, true);
    auto* searchRows = new Ui::FormRows(nullptr, 2);
    searchRows->add(QStringLiteral("Search by"), cboSearchBy_);
    searchRows->add(QString(), txtSearch_);
    auto* fraList = Ui::Form::group(QStringLiteral("Search List"), QStringLiteral("fraList"), searchTab);
    grdList_ = new Ui::ListGrid(kList, fraList);
    auto* listLayout = new QVBoxLayout(fraList);
    listLayout->addWidget(grdList_);
    cmdEdit_ = Ui::Form::button(QStringLiteral("&Edit"), QStringLiteral("cmdEdit"), searchTab);
    cmdEdit_->setEnabled(false);
    notice_ = new Ui::NoticeLine(searchTab);
    QHBoxLayout* editRow = commandRow({cmdEdit_});
    editRow->insertWidget(0, notice_);
    auto* searchLayout = new QVBoxLayout(searchTab);
    searchLayout->addLayout(searchRows);
    searchLayout->addWidget(fraList, 1);
    searchLayout->addLayout(editRow);
    tabs_->addTab(searchTab, QStringLiteral("&Search Entry"));

    // "&Edit Entry"
    auto* editTab = new QWidget(tabs_);
    editTab->setObjectName(QStringLiteral("tabEdit"));
    txtHospNum_ = Ui::Form::lockedBox(QStringLiteral("txtHospNum"), editTab);
    auto* hospRows = new Ui::FormRows(nullptr, 2);
    hospRows->add(QStringLiteral("Hospital #"), txtHospNum_);

    auto* fraName = Ui::Form::group(QStringLiteral("Name"), QStringLiteral("fraName"), editTab);
    txtLastName_ = recordBox(QStringLiteral("txtLastName"), fraName);
    txtFirstName_ = recordBox(QStringLiteral("txtFirstName"), fraName);
    txtMiddleName_ = recordBox(QStringLiteral("txtMiddleName"), fraName);
    auto* nameRows = new Ui::FormRows(fraName);
    nameRows->add(QStringLiteral("Last Name"), txtLastName_);
    nameRows->add(QStringLiteral("First Name"), txtFirstName_);
    nameRows->add(QStringLiteral("Middle Name"), txtMiddleName_);

    auto* fraPersonal =
        Ui::Form::group(QStringLiteral("Personal Information"), QStringLiteral("fraPersonal"), editTab);
    dtpBirthDate_ = new Ui::DateBox(QStringLiteral("dtpBirthDate"), fraPersonal);
    txtAge_ = recordBox(QStringLiteral("txtAge"), fraPersonal);
    cboSex_ = list(QStringLiteral("cboSex"), kSex, fraPersonal);
    cboCivilStatus_ = list(QStringLiteral("cboCivilStatus"), kCivilStatus, fraPersonal);
    auto* personalRows = new Ui::FormRows(fraPersonal, 2);
    personalRows->add(QStringLiteral("Birth Date:"), dtpBirthDate_);
    personalRows->add(QStringLiteral("Age"), txtAge_);
    personalRows->add(QStringLiteral("Sex:"), cboSex_);
    personalRows->add(QStringLiteral("Civil Status"), cboCivilStatus_);

    auto* fraAddress = Ui::Form::group(QStringLiteral("Address"), QStringLiteral("fraAddress"), editTab);
    txtStreet_ = recordBox(QStringLiteral("txtStreet"), fraAddress);
    txtBarangay_ = recordBox(QStringLiteral("txtBarangay"), fraAddress);
    txtZipCode_ = recordBox(QStringLiteral("txtZipCode"), fraAddress, 10);
    txtZipCode_->setMaximumWidth(90);
    cmdAddress_ =
        Ui::Form::findButton(QStringLiteral("cmdAddress"), QStringLiteral("Find Address"), fraAddress);
    txtTown_ = Ui::Form::shownBox(QStringLiteral("txtTown"), fraAddress);
    auto* town = new QHBoxLayout;
    town->addWidget(txtZipCode_);
    town->addWidget(cmdAddress_);
    town->addWidget(txtTown_, 1);
    auto* addressRows = new Ui::FormRows(fraAddress);
    addressRows->add(QStringLiteral("House # / Street"), txtStreet_);
    addressRows->add(QStringLiteral("Barangay"), txtBarangay_);
    addressRows->add(QStringLiteral("Town /  Province"), town);

    cmdSave_ = Ui::Form::button(QStringLiteral("&Save"), QStringLiteral("cmdSave"), editTab);
    auto* editLayout = new QVBoxLayout(editTab);
    editLayout->addLayout(hospRows);
    editLayout->addWidget(fraName);
    editLayout->addWidget(fraPersonal);
    editLayout->addWidget(fraAddress);
    editLayout->addStretch(1);
    editLayout->addLayout(commandRow({cmdSave_}));
    tabs_->addTab(editTab, QStringLiteral("&Edit Entry"));

    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);
    // Close is let past the leave checks, so a half-typed birth date does not keep the clerk on
    // the screen.
    Ui::LeaveCheck::bypass(cmdClose_);

    QVBoxLayout* rows = body(QStringLiteral("Walk In Update"));
    rows->addWidget(tabs_, 1);
    rows->addLayout(commandRow({cmdClose_}));
    // The width follows the list's column widths, 1500 + 3 × 2250 = 8250 twips, plus a margin.
    resize(Ui::twips(1500 + 2250 * 3) + 90, 560);

    // Opening: "Last Name", the search tab, the birth date at today.
    cboSearchBy_->setCurrentIndex(0);
    tabs_->setCurrentIndex(0);
    dtpBirthDate_->setDate(today());

    // A half-typed birth date is never left behind; a whole one puts the age right.
    Ui::LeaveCheck::install(dtpBirthDate_, [this] { return checkBirthDate(); });

    // These widgets send their keys through eventFilter(): Down in the search box, Enter
    // everywhere for the walk down the entry.
    for (QWidget* w : std::initializer_list<QWidget*>{txtSearch_, txtLastName_, txtFirstName_, txtMiddleName_,
                                                      dtpBirthDate_, cboSex_, cboCivilStatus_, txtStreet_,
                                                      txtBarangay_, txtZipCode_})
        w->installEventFilter(this);
    // Choosing a row edits only after a search that found rows, the same rule that enables Edit.
    connect(grdList_, &Ui::ListGrid::picked, this, [this] {
        if (cmdEdit_->isEnabled())
            edit();
    });
    connect(cmdEdit_, &QPushButton::clicked, this, &frmWalkInUpdate::edit);
    // An empty seed opens the look-up with nothing typed in.
    connect(cmdAddress_, &QPushButton::clicked, this, [this] { chooseAddress(QString()); });
    connect(cmdSave_, &QPushButton::clicked, this, &frmWalkInUpdate::save);
    connect(cmdClose_, &QPushButton::clicked, this, &frmWalkInUpdate::reject);
}

void frmWalkInUpdate::activated(bool first) {
    // Only on opening: after a look-up list closes the clerk goes on where he was.
    if (first)
        txtSearch_->setFocus(Qt::OtherFocusReason);
}

// Down in the search box jumps to the list. Enter is handled first by the boxes with their own
// action (search, zip look-up, birth date check), then moves to the next widget of the entry.
bool frmWalkInUpdate::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtSearch_ && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down) {
        grdList_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (!Ui::isEnterPress(e))
        return Ui::Screen::eventFilter(watched, e);
    if (watched == txtSearch_) {
        search();
        return true;
    }
    if (watched == txtZipCode_) {
        chooseAddress(txtZipCode_->text());
        return true;
    }
    // When the birth date's leave check does not confirm, Enter is eaten and the focus stays on
    // the date.
    if (watched == dtpBirthDate_ && !Ui::LeaveCheck::confirm(dtpBirthDate_))
        return true;
    const QList<QWidget*> order{txtLastName_,    txtFirstName_, txtMiddleName_, dtpBirthDate_, cboSex_,
                                cboCivilStatus_, txtStreet_,    txtBarangay_,   txtZipCode_};
    const auto at = order.indexOf(static_cast<QWidget*>(watched));
    // The last widget of order has no next one, so its Enter goes on to the base screen.
    if (at >= 0 && at + 1 < order.size()) {
        order[at + 1]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return Ui::Screen::eventFilter(watched, e);
}

// The list is rebuilt from the search box's text each time; a failure empties it instead of
// leaving rows from the previous search.
void frmWalkInUpdate::search() {
    try {
        Ui::BusyCursor busy;
        grdList_->showRows(db().execute(
            WalkInStatements::list(QString::number(cboSearchBy_->currentIndex()), txtSearch_->text())));
    } catch (const DbError& e) {
        grdList_->clearRows();
        // Edit stays off so edit() cannot act on an empty grid.
        cmdEdit_->setEnabled(false);
        Ui::reportError(QStringLiteral("The walk-in patients could not be listed."), e);
        txtSearch_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Edit is available only when at least one row came back.
    cmdEdit_->setEnabled(grdList_->dataRows() > 0);
    // An empty list alone looks like a search that has not run yet.
    if (grdList_->dataRows() == 0)
        notice_->say(Ui::NoticeLine::nothingMatches(QStringLiteral("walk-in patient"), txtSearch_->text()),
                     txtSearch_);
    else
        notice_->dismiss();
    txtSearch_->setFocus(Qt::OtherFocusReason);
}

void frmWalkInUpdate::edit() {
    if (grdList_->dataRows() == 0)
        return;
    // With no current row (-1) the first data row is edited.
    const int row = std::max(grdList_->currentDataRow(), 0);
    const QString hospNum = grdList_->rows().text(row, QStringLiteral("HospNum"));
    try {
        Ui::BusyCursor busy;
        const ResultSet found = db().execute(WalkInStatements::load(hospNum));
        // A hospital number the server no longer finds leaves the boxes as they were; the tab
        // still changes.
        if (!found.isEmpty())
            fill(found.first());
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("Walk-in patient %1 could not be loaded.").arg(hospNum), e);
        return;
    }
    tabs_->setCurrentIndex(1);
    txtLastName_->setFocus(Qt::OtherFocusReason); // where the Enter walk through the entry begins
}

void frmWalkInUpdate::fill(const ResultRow& row) {
    txtHospNum_->setText(row.text("HospNum"));
    showStored(txtLastName_, row.text("LastName"));
    showStored(txtFirstName_, row.text("FirstName"));
    showStored(txtMiddleName_, row.text("MiddleName"));
    // The date is first put at today, then set to the stored one, or emptied through an invalid
    // QDate when the column is null.
    dtpBirthDate_->setDate(today());
    const QDateTime birth = row.dateTime("BirthDate");
    dtpBirthDate_->setDate(row.isNull("BirthDate") ? QDate() : birth.date());
    showStored(txtAge_, row.text("Age"));
    // "M", after trimming, opens as MALE (index 0); anything else as FEMALE.
    cboSex_->setCurrentIndex(row.text("Sex").trimmed() == QLatin1String("M") ? 0 : 1);
    bool isNumber = false;
    const int civil = row.text("CivilStatusId").trimmed().toInt(&isNumber);
    // No civil status, or one the list does not hold, opens as "SINGLE".
    cboCivilStatus_->setCurrentIndex(isNumber && civil >= 0 && civil < kCivilStatus.size() ? civil : kSingle);
    showStored(txtStreet_, row.text("Address1"));
    showStored(txtBarangay_, row.text("Address2"));
    // The town box takes no typing, so its text is set directly without the capitals validator.
    txtTown_->setText(row.text("Address3"));
    showStored(txtZipCode_, row.text("ZipCode"));
}

// An empty box or a full date passes; only text the box cannot read as a date is refused, with its
// text shown in the message.
bool frmWalkInUpdate::birthDateIsWhole() {
    if (dtpBirthDate_->isEmpty() || dtpBirthDate_->hasDate())
        return true;
    Ui::message(QStringLiteral("The birth date %1 is not a date.").arg(dtpBirthDate_->shownText()),
                Ui::appTitle(), Ui::Icon::Critical);
    return false;
}

// Used as the birth date's leave check: false keeps the clerk on the date. An empty date passes
// without touching the age.
bool frmWalkInUpdate::checkBirthDate() {
    if (!birthDateIsWhole())
        return false;
    if (!dtpBirthDate_->hasDate())
        return true;
    // Calendar years between birth and today, as the hospital counts an age.
    const int age = today().year() - dtpBirthDate_->date().year();
    // Age text that is not a number reads as 0, so it is replaced unless the patient was born this
    // year.
    if (txtAge_->text().trimmed().toInt() != age) {
        Ui::message(QStringLiteral("The patient's age will be updated to %1.").arg(age), Ui::appTitle());
        txtAge_->setText(QString::number(age));
    }
    return true;
}

// seed is the zip code typed so far, or empty from the Find Address button; a failed read or no
// pick leaves zip and town unchanged.
void frmWalkInUpdate::chooseAddress(const QString& seed) {
    std::optional<AddressRecord> picked;
    try {
        picked = Pick::address(seed);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The list of addresses could not be read."), e);
        return;
    }
    if (!picked)
        return;
    // The picked record's ResultCode goes into the zip box, and its town and province are shown as
    // "Town, Province".
    txtZipCode_->setText(picked->ResultCode);
    txtTown_->setText(picked->Town + QStringLiteral(", ") + picked->Province);
    // The address is the end of the entry, so the focus moves on to Save.
    cmdSave_->setFocus(Qt::OtherFocusReason);
}

void frmWalkInUpdate::save() {
    // A half-typed date would be refused by the server after all; the age is
    // checked where the date is left, not here.
    if (!birthDateIsWhole()) {
        dtpBirthDate_->setFocus(Qt::OtherFocusReason);
        return;
    }
    WalkInValues v;
    v.hospNum = txtHospNum_->text();
    v.lastName = txtLastName_->text();
    v.firstName = txtFirstName_->text();
    v.middleName = txtMiddleName_->text();
    // An empty birth date passes birthDateIsWhole(), so this text can be empty.
    v.birthDate = dtpBirthDate_->dateText();
    v.age = txtAge_->text();
    // "MALE" or "FEMALE" is sent as "M" or "F", the form fill() reads back.
    v.sex = cboSex_->currentText().left(1);
    // The list index is the civil status id, as in fill().
    v.civilStatus = QString::number(cboCivilStatus_->currentIndex());
    v.houseStreet = txtStreet_->text();
    v.barangay = txtBarangay_->text();
    v.zipCode = txtZipCode_->text();
    try {
        Ui::BusyCursor busy;
        db().execute(WalkInStatements::update(v));
    } catch (const DbError& e) {
        // The message names the hospital number when the entry has one.
        const QString who = v.hospNum.trimmed().isEmpty()
                                ? QStringLiteral("The walk-in patient")
                                : QStringLiteral("Walk-in patient ") + v.hospNum.trimmed();
        Ui::reportError(who + QStringLiteral(" was not updated; nothing was changed."), e);
        return; // the entry stays as typed
    }
    Ui::message(QStringLiteral("Patient's information has been updated."), Ui::appTitle(),
                Ui::Icon::Information);
    // The entry is cleared and the list searched again with the same text, so corrected names show
    // in the list at once.
    clearEntry();
    tabs_->setCurrentIndex(0);
    search();
}

// The town box is cleared along with the rest; sex and civil status keep their selection until the
// next fill().
void frmWalkInUpdate::clearEntry() {
    for (QLineEdit* box : {txtHospNum_, txtLastName_, txtFirstName_, txtMiddleName_, txtAge_, txtStreet_,
                           txtBarangay_, txtTown_, txtZipCode_})
        box->clear();
    // Back to today, as at opening.
    dtpBirthDate_->setDate(today());
}

} // namespace tavrix
