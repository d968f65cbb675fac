/*
 * Screen for charging an admitted patient. The clerk types a last name, and the look-up fills in
 * the patient and doctor, checks the bill and the cash-basis flag, then opens the exam grid. Code
 * look-ups in the grid go through ChargeLookup, whose rate callback prices exams by room class, or
 * by rate F for a "KV" admission. In ward-request mode, opening() shows the admission's pending
 * requests read-only and takes the handed request. save() stops on unconfirmed codes and limits,
 * then posts all lines under one new slip through InChargePosting.
 */
#include "charging/frmInPatient.h"

#include "charging/ChargeEntry.h"
#include "charging/ChargeLookup.h"
#include "charging/ChargingStatements.h"
#include "charging/WardRequest.h"
#include "charging/clsLoadExam.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/StoredProcs.h"
#include "data/ValueText.h"
#include "data/components/Pick.h"
#include "ui/BusyCursor.h"
#include "ui/ChargeGrid.h"
#include "ui/Form.h"
#include "ui/FormRows.h"
#include "ui/LeaveCheck.h"
#include "ui/NoticeLine.h"
#include "ui/PatientPanel.h"
#include "ui/Prompts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <optional>

namespace tavrix {

namespace {

// Shown by refuse() when the patient's billing date is the server's current date.
const QString kClosedBill = QStringLiteral("Cannot post charges. The patient's account has been already "
                                           "closed. Please contact billing for further instructions.");
// Shown by refuse() when billing's flags row exists and its OkeyMRI flag is off.
const QString kCashBasis =
    QStringLiteral("Cannot post charges because the patient has been placed under cash basis only. "
                   "If you want to post charges, please contact the credit and collections officer.");

} // namespace

frmInPatient::frmInPatient(QWidget* parent) : ChargeEntryScreen(parent) {
    setObjectName(QStringLiteral("frmInPatient"));
    setWindowTitle(QStringLiteral("In-Patient Request Entry"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    buildLayout();

    // The grid asks this before treating a rate as fixed. It reads the row's code cell at that
    // moment, so it follows any edits.
    grid_->setRateFixedCheck([this](int row) {
        return clsLoadExam(db()).ISExamFixRate(session().RevenueID,
                                               grid_->text(row, grid_->settings().codeColumn));
    });
    ChargeLookup::Settings lookupSettings;
    // Read when each look-up runs, so items are looked up against whichever admission is on screen
    // at that time.
    lookupSettings.patientKey = [this] { return patient_->idNumber()->text(); };
    lookupSettings.rate = [this](const OtherRevenueRecord& item, const CTExamRecord& ct) {
        return examRate(item, ct);
    };
    lookup_ = std::make_unique<ChargeLookup>(
        *grid_, ChargeLookup::Sources{session().RevenueID, session().suppliesList, session().drugInfo},
        lookupSettings);
    grid_->setLookup(
        [this](int row, int column, const QString& typed) { lookup_->lookUp(row, column, typed); });
    connect(grid_, &Ui::ChargeGrid::totalChanged, txtTotal_, &QLineEdit::setText);

    QLineEdit* lastName = patient_->lastName();
    connect(lastName, &QLineEdit::returnPressed, this, [this] { lookUpPatient(); });
    // Leaving the last-name box also runs the look-up and is given its result, which is false only
    // when the name matched no admitted patient.
    Ui::LeaveCheck::install(lastName, [this] { return lookUpPatient(); });
    connect(doctor_, &Ui::DoctorField::named, this, &frmInPatient::doctorPicked);
}

frmInPatient::~frmInPatient() = default;

void frmInPatient::buildLayout() {
    patient_ = new Ui::PatientPanel(this, {});
    Ui::DoctorField::Settings doctor;
    doctor.upperCase = false;
    doctor.nameShown = true;
    // Leaving the code box after a pick looks the doctor up again, renaming him as a typed code does.
    doctor.pickRemembered = false;
    makeDoctorField(this, doctor);
    auto* doctorRow = new QHBoxLayout;
    doctor_->addTo(doctorRow);
    patient_->hospitalRows()->addWide(QStringLiteral("Attending Doctor"), doctorRow);

    fraExam_ = Ui::Form::group(QStringLiteral("Examinations"), QStringLiteral("fraExam"), this);
    // The in-patient grid layout, for the session's department and doctor-fee setting, is changed
    // by postedAsWritten. Posting then reads quantity and amount from the cells a handed ward
    // request was written into.
    grid_ = new Ui::ChargeGrid(WardRequest::postedAsWritten(Ui::ChargeGridSettings::inPatient(
                                   session().RevenueID, session().IncludeDoctorFee)),
                               fraExam_);
    QHBoxLayout* totalRow = ChargeEntry::totalRow(fraExam_, txtTotal_);
    auto* examBox = new QVBoxLayout(fraExam_);
    examBox->addWidget(grid_, 1);
    examBox->addLayout(totalRow);
    // Stays disabled until a patient passes the look-up checks, or until opening() enables it for
    // a ward request.
    fraExam_->setEnabled(false);

    QList<QLabel*> departments;
    for (const char* text : {"MI-MRI Procedures", "MD-Readers Fee", "MS-MRI Supply", "MZ-MRI Medicine"})
        departments << new QLabel(QLatin1String(text), this);
    QHBoxLayout* legend = legendRow(departments);

    QHBoxLayout* top = ChargeEntry::patientTopRow(*patient_);
    QHBoxLayout* middle = ChargeEntry::patientMiddleRow(*patient_);

    // Says so, under the last name, when a name matches no admitted patient.
    notice_ = new Ui::NoticeLine(this);

    QVBoxLayout* rows = body(QStringLiteral("In-Patient Request Entry"));
    rows->addLayout(top);
    rows->addWidget(notice_);
    rows->addLayout(middle);
    rows->addWidget(fraExam_, 1);
    rows->addLayout(legend);
    resize(980, 660);
    // Tab order: last name, doctor code, doctor button, then the grid.
    setTabOrder(patient_->lastName(), doctor_->code());
    setTabOrder(doctor_->code(), doctor_->button());
    setTabOrder(doctor_->button(), grid_);
}

void frmInPatient::opening() {
    // In ward mode the grid shows the admission's requests but is disabled, with columns 1 to 6
    // locked, so the clerk can only review them.
    if (NursingRequest) {
        ChargeEntry::showWardRequests(db(), *grid_, IDNum,
                                      QStringLiteral("The ward's requests could not be read."));
        fraExam_->setEnabled(true);
        grid_->setEnabled(false);
        for (int c = 1; c <= 6; ++c)
            grid_->setColumnLocked(c, true);
    }
    // Runs in both modes; in ward mode it comes after the ward's requests are shown.
    takeHandedRequest();
    if (NursingRequest)
        txtTotal_->setText(ChargeEntry::totalOf(chargeLines()));
}

void frmInPatient::fillPatient(const PatientRecord& p) {
    patient_->fill(p);
    // Kept for examRate(), which prices exams by room class.
    RoomClassID = p.RoomClassID;
    doctor_->code()->setText(p.AttendingDrID);
    doctor_->name()->setText(p.AttendingDr);
}

bool frmInPatient::lookUpPatient() {
    // A filled first name means a patient is already loaded, so the look-up is skipped and leaving
    // the box is allowed.
    if (!patient_->firstName()->text().isEmpty())
        return true; // a patient is already on the screen
    const QString typed = patient_->lastName()->text();
    try {
        bool nothingFound = false;
        // When no record comes back, only a reported no-match shows the notice and returns false.
        // Otherwise it returns true with nothing filled.
        const std::optional<PatientRecord> picked = Pick::inPatient(typed, &nothingFound);
        if (!picked) {
            if (nothingFound)
                notice_->say(Ui::NoticeLine::nothingMatches(QStringLiteral("admitted patient"), typed),
                             patient_->lastName());
            return !nothingFound;
        }
        notice_->dismiss();
        fillPatient(*picked);

        // The bill counts as closed when the billing date, as US date text, equals the server's
        // date text. A blank billing date never counts as closed.
        if (!picked->BillingDate.trimmed().isEmpty() &&
            ValueText::usDate(ValueText::dateTime(picked->BillingDate)) == StoredProcs::GetServerDateText()) {
            refuse(kClosedBill);
            return true;
        }
        const ResultSet flags =
            db().execute(ChargingStatements::cashBasisFlag(patient_->idNumber()->text().trimmed()));
        // An admission without billing's flags row is not on cash basis.
        if (!flags.isEmpty() && !flags.first().flag(QStringLiteral("OkeyMRI"))) {
            // The exam group is disabled before the refusal rejects the screen.
            fraExam_->setEnabled(false);
            refuse(kCashBasis);
            return true;
        }
    } catch (const DbError& e) {
        patient_->firstName()->clear(); // Enter in the last name tries again
        Ui::reportError(QStringLiteral("The patient could not be looked up."), e);
        // After a database error is reported, true is returned just as for a found patient.
        return true;
    }
    // Reached only when the patient passed both the closed-bill and the cash-basis checks.
    fraExam_->setEnabled(true);
    enterGrid();
    return true;
}

void frmInPatient::enterGrid() {
    grid_->setFocus(Qt::OtherFocusReason);
    // A current row or column below 1 is raised to 1, so a fresh grid starts typing in its first
    // cell.
    if (!grid_->editorVisible())
        grid_->enterCell(std::max(grid_->currentDataRow(), 1), std::max(grid_->currentColumn(), 1));
}

void frmInPatient::refuse(const QString& text) {
    Ui::message(text, Ui::appTitle(), Ui::Icon::Warning);
    // Rejects the screen, so nothing of it is posted.
    Ui::Screen::reject();
}

void frmInPatient::doctorPicked() {
    // Moves into the grid only when it can take typing, not while the exams wait for a patient or
    // while a ward's requests are shown read-only.
    if (fraExam_->isEnabled() && grid_->isEnabled())
        enterGrid();
}

double frmInPatient::examRate(const OtherRevenueRecord& item, const CTExamRecord& ct) const {
    // The room-class rate applies unless the admission is "KV", which always takes ct.RateF,
    // whatever the room class.
    double rate = item.rateForRoomClass(RoomClassID);
    if (isPellicoPatient(patient_->idNumber()->text()))
        rate = ct.RateF;
    return rate;
}

bool frmInPatient::isPellicoPatient(const QString& idNum) const {
    const ResultSet rs = db().execute(ChargingStatements::admissionType(idNum));
    // An admission with no row is not a "KV" one.
    return !rs.isEmpty() && rs.first().text(QStringLiteral("Pellico")) == QLatin1String("KV");
}

QList<InChargePosting::Line> frmInPatient::chargeLines() {
    QList<InChargePosting::Line> lines;
    for (const Ui::ChargeLine& g : grid_->lines())
        // A ward's request carries the ward's own reference, which the list handed over, and no stock.
        lines << ChargeEntry::postingLine(g.row, g, NursingRequest ? RequestReference : g.requestRef);
    return lines;
}

bool frmInPatient::save() {
    const QList<InChargePosting::Line> lines = chargeLines(); // commits the cell being typed
    // unconfirmedRow() gives 0 when every code has been looked up, so any other row number stops
    // the save here.
    if (const int row = grid_->unconfirmedRow()) {
        // A code typed without Enter has no exam, price or stock item behind it yet.
        Ui::message(QStringLiteral("The code %1 in line %2 has not been looked up: press Enter in its cell, "
                                   "or clear it. Nothing was saved.")
                        .arg(grid_->text(row, grid_->settings().codeColumn).trimmed())
                        .arg(row),
                    Ui::appTitle(), Ui::Icon::Information);
        grid_->enterCell(row, grid_->settings().codeColumn);
        return false;
    }
    // A line beyond the limits stops the save before any slip is taken.
    if (!ChargeEntry::withinLimits(*grid_, lines))
        return false;
    const InChargePosting::Patient patient{patient_->hospitalNumber()->text(), patient_->idNumber()->text(),
                                           doctor_->code()->text(), patient_->room()->text()};
    // postUnderNewSlip hands a new slip number to the posting. No slip back means the posting did
    // not complete, and save returns false.
    const std::optional<QString> slip = ChargeEntry::postUnderNewSlip(
        [&](const QString& number) { InChargePosting::post(poster(), number, patient, lines); });
    if (!slip)
        return false;
    // The posted slip's number is kept in SlipNumber.
    SlipNumber = *slip;
    Ui::message(QStringLiteral("Saving completed..."), Ui::appTitle(), Ui::Icon::Information);
    return true;
}

} // namespace tavrix
