/*
 * Screen for charging an out-patient named by its opener; the patient panel cannot be searched,
 * and the doctor is entered in the exam group. Code look-ups in the grid price exams at rate B for
 * an HMO patient and rate A otherwise, and take professional fees in the amount cell. opening()
 * fills the department legend and, for a clinic's request, shows the pending requests read-only.
 * save() checks the doctor, the entries and their amounts, then posts every row under one new slip
 * through OutChargePosting, saying whether the lines are a ward's request.
 */
#include "charging/frmOutPatient.h"

#include "charging/ChargeEntry.h"
#include "charging/ChargeLookup.h"
#include "charging/ChargingStatements.h"
#include "charging/OutChargePosting.h"
#include "charging/WardRequest.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/ValueText.h"
#include "ui/ChargeGrid.h"
#include "ui/Form.h"
#include "ui/FormRows.h"
#include "ui/PatientPanel.h"
#include "ui/Prompts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrix {

frmOutPatient::frmOutPatient(QWidget* parent) : ChargeEntryScreen(parent) {
    setObjectName(QStringLiteral("frmOutPatient"));
    setWindowTitle(QStringLiteral("Out-Patient Request Entry"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    buildLayout();

    ChargeLookup::Settings lookupSettings;
    lookupSettings.patientKey = [this] { return patient_->idNumber()->text(); };
    lookupSettings.rate = [this](const OtherRevenueRecord& item, const CTExamRecord&) {
        // isHmo() queries the database at each rate look-up; any OPD number with a checkIfHmo row
        // is priced at rate B.
        return isHmo() ? item.RateB : item.RateA;
    };
    // A failed search is reported with the critical icon on this screen.
    lookupSettings.searchFailureIcon = Ui::Icon::Critical;
    // Fees are typed in the amount cell and named with the "PROF. FEE: DR. " prefix, with
    // feeQuantityOne off for this screen.
    lookupSettings.feeEntry = ChargeLookup::FeeEntry::AmountCell;
    lookupSettings.feeNamePrefix = QStringLiteral("PROF. FEE: DR. ");
    lookupSettings.feeQuantityOne = false;
    lookup_ = std::make_unique<ChargeLookup>(
        *grid_, ChargeLookup::Sources{session().RevenueID, session().suppliesList, session().drugInfo},
        lookupSettings);
    grid_->setLookup(
        [this](int row, int column, const QString& typed) { lookup_->lookUp(row, column, typed); });
    connect(grid_, &Ui::ChargeGrid::totalChanged, txtTotal_, &QLineEdit::setText);

    connect(doctor_, &Ui::DoctorField::codeEntered, this,
            [this] { doctor_->name()->setFocus(Qt::OtherFocusReason); });
    // The screen swallows Enter, so without this a keyboard clerk stays stuck in the name box.
    connect(doctor_->name(), &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

frmOutPatient::~frmOutPatient() = default;

void frmOutPatient::buildLayout() {
    Ui::PatientPanel::Options options;
    options.admissionDate = false;
    options.idCaption = QStringLiteral("OPD No.");
    patient_ = new Ui::PatientPanel(this, options);
    patient_->setSearchable(false); // the opener names the patient

    fraExam_ = Ui::Form::group(QStringLiteral("Examinations"), QStringLiteral("fraExam"), this);
    Ui::DoctorField::Settings doctor;
    // Enter in the doctor code looks the doctor up, and the name is kept in upper case.
    doctor.enterLooksUp = true;
    doctor.nameUpperCase = true;
    makeDoctorField(fraExam_, doctor);
    auto* doctorRow = new QHBoxLayout;
    doctor_->addTo(doctorRow, Ui::Form::caption(QStringLiteral("Attending Doctor"), fraExam_));
    doctorRow->addStretch(1);

    grid_ = new Ui::ChargeGrid(WardRequest::postedAsWritten(Ui::ChargeGridSettings::outPatient(
                                   session().RevenueID, session().IncludeDoctorFee)),
                               fraExam_);
    QHBoxLayout* totalRow = ChargeEntry::totalRow(fraExam_, txtTotal_);
    auto* examBox = new QVBoxLayout(fraExam_);
    examBox->addLayout(doctorRow);
    examBox->addWidget(grid_, 1);
    examBox->addLayout(totalRow);

    // Four places, filled at opening from the departments active for MRI.
    for (int i = 0; i < int(lblDept_.size()); ++i) {
        lblDept_[i] = new QLabel(this);
        lblDept_[i]->setObjectName(QStringLiteral("lblDept(%1)").arg(i));
        // Stays hidden until loadLegend() gives it text.
        lblDept_[i]->hide();
    }
    QHBoxLayout* legend = legendRow({lblDept_.begin(), lblDept_.end()});

    QHBoxLayout* top = ChargeEntry::patientTopRow(*patient_);
    QHBoxLayout* middle = ChargeEntry::patientMiddleRow(*patient_);

    QVBoxLayout* rows = body(QStringLiteral("Out-Patient Request Entry"));
    rows->addLayout(top);
    rows->addLayout(middle);
    rows->addWidget(fraExam_, 1);
    rows->addLayout(legend);
    resize(980, 660);
    setTabOrder(doctor_->code(), doctor_->button());
    setTabOrder(doctor_->button(), doctor_->name());
    setTabOrder(doctor_->name(), grid_);
}

void frmOutPatient::opening() {
    loadLegend();
    if (NursingRequest) {
        ChargeEntry::showWardRequests(db(), *grid_, IDNum,
                                      QStringLiteral("The clinic's requests could not be read."));
        // In clinic mode the grid is disabled for review. Unlike the in-patient screen, the exam
        // group stays usable, and columns 3 to 6 are locked only after the handed request is
        // taken.
        grid_->setEnabled(false);
    }
    takeHandedRequest();
    if (NursingRequest) {
        for (int c = 3; c <= 6; ++c)
            grid_->setColumnLocked(c, true);
        txtTotal_->setText(ChargeEntry::totalOf(chargeLines()));
    }
    // Focus starts in the doctor code, which save() requires.
    doctor_->code()->setFocus(Qt::OtherFocusReason);
}

void frmOutPatient::loadLegend() {
    try {
        const ResultSet codes = db().execute(ChargingStatements::activeRevenueCodes());
        // The legend has four places; a fifth active department is left out.
        for (int i = 0; i < int(lblDept_.size()); ++i) {
            // With three active codes, labels 0 to 2 are shown and label 3 is hidden. With five,
            // only the first four appear.
            lblDept_[i]->setVisible(i < codes.rowCount());
            if (i < codes.rowCount())
                lblDept_[i]->setText(codes.text(i, QStringLiteral("RevenueID")) + u'-' +
                                     codes.text(i, QStringLiteral("ItemName")));
        }
    } catch (const DbError& e) {
        // On a read error the labels stay hidden as they were built.
        Ui::reportError(QStringLiteral("The department codes could not be read."), e);
    }
}

void frmOutPatient::fillPatient(const PatientRecord& p) {
    patient_->fill(p);
    doctor_->code()->setText(p.AttendingDrID);
    doctor_->name()->setText(p.AttendingDr);
}

void frmOutPatient::fillRegistration(const PatientRecord& registration) {
    PatientRecord p = registration;
    // A registration is shown as an OPD patient: room "OPD" and no attending doctor, so the clerk
    // must enter the requesting doctor.
    p.RoomID = QStringLiteral("OPD");
    p.AttendingDrID.clear();
    p.AttendingDr.clear();
    // Sex becomes "M" or "F" as in WardRequest::fromList, and a blank civil status becomes "1".
    p.Sex = p.Sex.trimmed() == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("F");
    if (p.CivilStatus.trimmed().isEmpty())
        p.CivilStatus = QStringLiteral("1");
    fillPatient(p);
}

bool frmOutPatient::isHmo() const {
    return !db().execute(ChargingStatements::checkIfHmo(patient_->idNumber()->text().trimmed())).isEmpty();
}

QList<InChargePosting::Line> frmOutPatient::chargeLines() const {
    QList<InChargePosting::Line> lines;
    // Every grid row is taken, empty ones included; refusedBeforeSaving() decides whether any of
    // them is a real entry.
    for (int r = 1; r <= grid_->rowCount(); ++r) {
        // A ward's request carries the ward's own reference, which the list handed over.
        lines << ChargeEntry::postingLine(r, grid_->line(r), NursingRequest ? RequestReference : QString());
    }
    return lines;
}

bool frmOutPatient::refusedBeforeSaving() {
    // Both the doctor code and the name must be filled.
    if (doctor_->code()->text().trimmed().isEmpty() || doctor_->name()->text().trimmed().isEmpty()) {
        Ui::message(QStringLiteral("Cannot save charges withour requesting doctor."),
                    QStringLiteral("Message"), Ui::Icon::Critical);
        return true;
    }
    const auto& s = grid_->settings();
    const QList<InChargePosting::Line> lines = chargeLines();
    // A row named only by its department holds no item: saving it would post nothing under a new slip.
    if (std::none_of(lines.begin(), lines.end(), [](const auto& l) {
            return !l.name.trimmed().isEmpty() && !l.code.trimmed().isEmpty();
        })) {
        Ui::message(QStringLiteral("There are no entries to be saved."), Ui::appTitle(), Ui::Icon::Warning);
        return true;
    }
    for (const auto& l : lines) {
        // Lines without a code are skipped. The first coded line whose amount has a leading number
        // of 0, such as "0.00", stops the save.
        if (l.code.trimmed().isEmpty() || ValueText::leadingNumber(l.amount) != 0)
            continue;
        Ui::message(QStringLiteral("Please indicate the quantity for the exam '") + l.name.trimmed() +
                        QStringLiteral("'."),
                    QStringLiteral("Outpatient Charges"), Ui::Icon::Information);
        // Back to the cell that gives the line its amount: the quantity, or a fee's amount.
        if (grid_->isEnabled())
            grid_->enterCell(l.row,
                             grid_->text(l.row, s.priceColumn).trimmed().isEmpty() ? s.amountColumn
                                                                                   : s.quantityColumn,
                             true);
        return true;
    }
    return false;
}

bool frmOutPatient::save() {
    if (refusedBeforeSaving())
        return false;
    const QList<InChargePosting::Line> lines = chargeLines();
    if (!ChargeEntry::withinLimits(*grid_, lines))
        return false;
    const InChargePosting::Patient patient{patient_->hospitalNumber()->text(), patient_->idNumber()->text(),
                                           doctor_->code()->text(), patient_->room()->text()};
    // NursingRequest is copied so the posting callback uses the mode as it stood when saving
    // began.
    const bool wardRequest = NursingRequest;
    const std::optional<QString> slip = ChargeEntry::postUnderNewSlip([&](const QString& number) {
        OutChargePosting::post(poster(), number, patient, lines, wardRequest);
    });
    // Without a slip nothing is reported as saved, and SlipNumber keeps its earlier value.
    if (!slip)
        return false;
    SlipNumber = *slip;
    Ui::message(QStringLiteral("Requests have been saved."), Ui::appTitle(), Ui::Icon::Information);
    return true;
}

} // namespace tavrix
