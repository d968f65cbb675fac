/*
 * Finds a patient, lists that patient's charges for the session's revenue centre in a grid, and
 * previews a duplicate of the charge slip on the selected line. Enter in the number box runs
 * findPatient, which dispatches to the in- or out-patient search. A search returns Found, Nothing
 * or Refused, and only Found replaces shown_. The boxes are then always rewritten from shown_, so
 * they name the patient whose charges the grid holds. Print is enabled from the grid: after each
 * load and on each change of the current row. print runs the slip's preparing statement, looks up
 * the encoder and account, and previews the slip with the values of shown_.
 */
#include "reports/frmReprint.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/StoredProcs.h"
#include "data/ValueText.h"
#include "data/components/Pick.h"
#include "reporting/NamedPreview.h"
#include "reporting/Reports.h"
#include "reports/ReportStatements.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/FormRows.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrix {

namespace {

const QString kCaption = QStringLiteral("Reprint Charge Slip");

// The constructor sums these same widths for the dialog's starting width, so a change here must be
// made there too. The first column has an empty heading, and stretchColumn 4 is DESCRIPTION.
const Ui::ListGridSettings kCharges{
    .objectName = QStringLiteral("grdTable"),
    .selectorColumn = true,
    .columns = {{QString(), 200},
                {QStringLiteral("REF. #"), 1000},
                {QStringLiteral("DATE"), 2000, Ui::ListFormat::DateTime},
                {QStringLiteral("CODE"), 1000},
                {QStringLiteral("DESCRIPTION"), 3000},
                {QStringLiteral("QTY"), 1000, Ui::ListFormat::WholeOrBlank},
                {QStringLiteral("AMOUNT"), 1000, Ui::ListFormat::AmountOrBlank},
                {QStringLiteral("ENCODER"), 1200}}, // the heading whole
    .onlyListedColumns = true,
    .stretchColumn = 4};

// The cost centre heading of the department's slips; the MRI slip has none of its own.
QString slipTitle(const QString& revenueId) {
    // Any other revenue id, for example "MI", gets an empty title.
    if (revenueId == u"XR")
        return QStringLiteral("RADIOLOGY COST CENTER SLIP");
    if (revenueId == u"CT")
        return QStringLiteral("CT SCAN COST CENTER SLIP");
    if (revenueId == u"US")
        return QStringLiteral("ULTRASOUND COST CENTER SLIP");
    return {};
}

} // namespace

QString frmReprint::Patient::name() const {
    // Parts are joined as "last, first middle". With an empty middle name the result ends in a
    // space.
    return lastName + QStringLiteral(", ") + firstName + u' ' + middleName;
}

frmReprint::frmReprint(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmReprint"));
    setWindowTitle(kCaption);

    auto* fraSearch = Ui::Form::group(QStringLiteral("Search Patient"), QStringLiteral("fraSearch"), this);
    cmbPatientCode_ = new QComboBox(fraSearch);
    cmbPatientCode_->setObjectName(QStringLiteral("cmbPatientCode"));
    cmbPatientCode_->addItems({QStringLiteral("Inpatient"), QStringLiteral("Outpatient")});
    txtIDNum_ = Ui::Form::box(QStringLiteral("txtIDNum"), fraSearch, 0, true);
    txtHospNum_ = Ui::Form::lockedBox(QStringLiteral("txtHospNum"), fraSearch);
    txtLastName_ = Ui::Form::lockedBox(QStringLiteral("txtLastName"), fraSearch);
    txtFirstName_ = Ui::Form::lockedBox(QStringLiteral("txtFirstName"), fraSearch);
    txtMiddleName_ = Ui::Form::lockedBox(QStringLiteral("txtMiddleName"), fraSearch);
    auto* rows = new Ui::FormRows(fraSearch, 2);
    rows->add(QStringLiteral("Patient Code:"), cmbPatientCode_);
    rows->add(QStringLiteral("Last Name:"), txtLastName_);
    rows->add(QStringLiteral("Admission No.:"), txtIDNum_);
    rows->add(QStringLiteral("First Name:"), txtFirstName_);
    rows->add(QStringLiteral("Hospital No.:"), txtHospNum_);
    rows->add(QStringLiteral("Middle Name:"), txtMiddleName_);

    auto* fraCharges = Ui::Form::group(QStringLiteral("Charges"), QStringLiteral("fraCharges"), this);
    grdTable_ = new Ui::ListGrid(kCharges, fraCharges);
    auto* charges = new QVBoxLayout(fraCharges);
    charges->addWidget(grdTable_);

    cmdPrint_ = Ui::Form::button(QStringLiteral("&Print"), QStringLiteral("cmdPrint"), this);
    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);
    // Print stays off until a load finds rows.
    cmdPrint_->setEnabled(false);

    QVBoxLayout* content = body(kCaption);
    content->addWidget(fraSearch);
    content->addWidget(fraCharges, 1);
    content->addLayout(commandRow({cmdPrint_, cmdClose_}));
    // The width is the sum of the column widths, 10400, converted by Ui::twips, plus 90; the
    // height is 480.
    resize(Ui::twips(200 + 1000 + 2000 + 1000 + 3000 + 1000 + 1000 + 1200) + 90, 480);

    cmbPatientCode_->installEventFilter(this);
    // Enter in the number box is caught by the filter rather than by returnPressed, so the key is
    // consumed after the search.
    txtIDNum_->installEventFilter(this);
    connect(grdTable_, &QTableWidget::currentCellChanged, this, &frmReprint::currentRowChanged);
    connect(grdTable_, &QTableWidget::cellDoubleClicked, this, [this] {
        // The same rule as the button: a double-click prints only when the current line has a slip
        // number.
        if (cmdPrint_->isEnabled())
            print();
    });
    connect(cmdPrint_, &QPushButton::clicked, this, &frmReprint::print);
    connect(cmdClose_, &QPushButton::clicked, this, &frmReprint::reject);
}

bool frmReprint::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return Ui::Screen::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == cmbPatientCode_ && (enter || key == Qt::Key_I || key == Qt::Key_O)) {
        if (key == Qt::Key_I)
            cmbPatientCode_->setCurrentIndex(0);
        else if (key == Qt::Key_O)
            cmbPatientCode_->setCurrentIndex(1);
        txtIDNum_->setFocus();
        return true;
    }
    if (watched == txtIDNum_ && enter) {
        findPatient();
        return true;
    }
    return Ui::Screen::eventFilter(watched, e);
}

void frmReprint::findPatient() {
    const QString typed = txtIDNum_->text();
    const bool inPatient = cmbPatientCode_->currentIndex() == 0;
    Patient found;
    // Starts as Nothing, so a DbError ends, after its message, the same way as a search that found
    // no one.
    Search outcome = Search::Nothing;
    try {
        outcome = inPatient ? findInPatient(typed, &found) : findOutPatient(typed, &found);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The patient could not be looked up."), e, kCaption);
    }
    if (outcome == Search::Found)
        shown_ = found;
    // Otherwise the boxes go back to the patient whose lines the grid holds,
    // so that a duplicate never names one patient over another's lines.
    showPatient();
    // An out-patient miss leaves Print as it was, since the grid still holds the previous
    // patient's lines. The typed number is selected so it can be typed over.
    if (outcome == Search::Nothing) {
        if (inPatient)
            cmdPrint_->setEnabled(false);
        txtIDNum_->setFocus();
        txtIDNum_->selectAll();
        return;
    }
    // Runs for Found and for Refused. After a refusal shown_ is unchanged, so the previous
    // patient's charges are read again.
    loadCharges();
}

frmReprint::Search frmReprint::findInPatient(const QString& typed, Patient* found) {
    const std::optional<PatientRecord> p = Pick::inPatient(typed);
    if (!p)
        return Search::Nothing;
    *found = {p->IdNumber,   p->HospitalNumber, p->LastName,    p->FirstName,
              p->MiddleName, p->RoomID,         p->AttendingDr, p->Age};
    return Search::Found;
}

frmReprint::Search frmReprint::findOutPatient(const QString& typed, Patient* found) {
    const std::optional<PatientRecord> search =
        outPatientSearch ? outPatientSearch(db(), typed, this) : std::nullopt;
    if (!search)
        return Search::Nothing;
    const ResultSet state = db().execute(ReportStatements::registrationState(search->IdNumber));
    // A registration with no state row, or with OPDStatus "R" after trimming, is refused with a
    // message.
    if (state.isEmpty() || state.first().text(QStringLiteral("OPDStatus")).trimmed() == u"R") {
        Ui::message(QStringLiteral("Registration for the selected patient is revoked."),
                    QStringLiteral("Message"), Ui::Icon::Information);
        return Search::Refused;
    }
    *found = {search->IdNumber,   search->HospitalNumber, search->LastName, search->FirstName,
              search->MiddleName, QStringLiteral("OP"),   QString(),        search->Age};
    return Search::Found;
}

void frmReprint::showPatient() {
    txtIDNum_->setText(shown_.idNum);
    txtHospNum_->setText(shown_.hospNum);
    txtLastName_->setText(shown_.lastName);
    txtFirstName_->setText(shown_.firstName);
    txtMiddleName_->setText(shown_.middleName);
}

void frmReprint::loadCharges() {
    ResultSet charges;
    try {
        Ui::BusyCursor busy;
        // Rows are cleared before the query. After a read error charges stays empty, so the grid
        // shows no lines and Print turns off.
        grdTable_->clearRows();
        charges = db().execute(ReportStatements::chargesByPatient(session().RevenueID, shown_.idNum));
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The charges of %1 could not be read.").arg(shown_.idNum), e,
                        kCaption);
    }
    grdTable_->showRows(charges);
    cmdPrint_->setEnabled(grdTable_->dataRows() > 0);
    // Selects the first line, which fires currentRowChanged and so settles Print by that line's
    // slip number.
    grdTable_->setCurrentDataRow(0);
    grdTable_->setFocus();
}

void frmReprint::currentRowChanged() {
    const int row = grdTable_->currentDataRow();
    // A line with a blank RefNum has no slip to reprint, so Print turns off for it.
    cmdPrint_->setEnabled(row >= 0 &&
                          !grdTable_->rows().text(row, QStringLiteral("RefNum")).trimmed().isEmpty());
}

void frmReprint::print() {
    const int row = grdTable_->currentDataRow();
    // With no current line there is nothing to print.
    if (row < 0)
        return;
    const ResultRow line = grdTable_->rows().row(row);
    const QString slip = line.text(QStringLiteral("RefNum"));
    const QDate chargeDate = ValueText::dateTime(line.value(QStringLiteral("TransDate"))).date();
    const QString encoder = line.text(QStringLiteral("UserID"));
    showPatient(); // a number typed but never searched is not this slip's patient

    const SessionContext& s = session();
    QString issuer, account;
    try {
        Ui::BusyCursor busy;
        // The three lookups share one try. A DbError in any of them shows one message and no
        // preview, while a missing employee only leaves ISSUER empty.
        db().execute(ReportStatements::chargesBySlip({slip, s.employeeCode(), s.RevenueID}));
        const ResultSet employee = db().execute(ReportStatements::employee(encoder));
        if (!employee.isEmpty())
            issuer = employee.first().text(QStringLiteral("LastName")) + QStringLiteral(", ") +
                     employee.first().text(QStringLiteral("FirstName"));
        account = StoredProcs::SearchAccount(shown_.idNum);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The duplicate of charge slip %1 could not be prepared.").arg(slip), e,
                        kCaption);
        return;
    }

    Reports::ReportRequest report;
    report.hospitalFields = true;
    // This preview reads the "REPORTS" database, and @REVENUEID is fixed to "MI" while the
    // statements use the session's RevenueID.
    report.preview = {Reports::programPath(QStringLiteral("\\Report\\ChargeSlip.rpt")),
                      QStringLiteral("REPORTS"),
                      QStringLiteral("Charge Slip ") + slip,
                      {{QStringLiteral("TITLE"), slipTitle(s.RevenueID)},
                       {QStringLiteral("PATIENT"), shown_.name()},
                       {QStringLiteral("COMPANY"), account},
                       {QStringLiteral("ADMNO"), shown_.idNum},
                       {QStringLiteral("ISSUER"), issuer},
                       {QStringLiteral("REMARKS"), QStringLiteral("/")},
                       {QStringLiteral("USERID"), s.employeeCode()},
                       {QStringLiteral("CHARGEDATE"), chargeDate},
                       {QStringLiteral("HOSPITALTITLE"), s.HospitalTitle},
                       {QStringLiteral("TIN"), QString()},
                       {QStringLiteral("REQUESTINGNURSE"), QString()},
                       {QStringLiteral("REMARKSTITLE"), QString()},
                       {QStringLiteral("HOSPNUM"), shown_.hospNum},
                       {QStringLiteral("ROOMNUM"), shown_.room},
                       {QStringLiteral("DOCTOR"), shown_.doctor},
                       {QStringLiteral("AGE"), shown_.age},
                       {QStringLiteral("COSTCENTERNUM"), slip},
                       {QStringLiteral("@REFNUM"), slip},
                       {QStringLiteral("@IDNUM"), shown_.idNum},
                       {QStringLiteral("@REVENUEID"), QStringLiteral("MI")}},
                      Reports::FieldMatch::UpperCase,
                      {{frmReport::PrintFocus, true}}};
    // Parented to this dialog, which stays up with its patient and grid for another slip.
    Reports::show(report, this);
}

} // namespace tavrix
