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
#include "data/components/Pick.h"
#include "ui/ChargeGrid.h"
#include "ui/DoctorCodeCheck.h"
#include "ui/DoctorPick.h"
#include "ui/Form.h"
#include "ui/FormRows.h"
#include "ui/LeaveCheck.h"
#include "ui/PatientPanel.h"
#include "ui/Prompts.h"
#include "ui/TitleBand.h"
#include "ui/TitledBody.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
        return isHmo() ? item.RateB : item.RateA;
    };
    lookupSettings.searchFailureIcon = Ui::Icon::Critical;
    lookupSettings.feeEntry = ChargeLookup::FeeEntry::AmountCell;
    lookupSettings.feeNamePrefix = QStringLiteral("PROF. FEE: DR. ");
    lookupSettings.feeQuantityOne = false;
    lookup_ = std::make_unique<ChargeLookup>(*grid_, lookupSettings);
    grid_->setLookup(
        [this](int row, int column, const QString& typed) { lookup_->lookUp(row, column, typed); });
    connect(grid_, &Ui::ChargeGrid::totalChanged, txtTotal_, &QLineEdit::setText);

    connect(txtDoctorID_, &QLineEdit::returnPressed, this, &frmOutPatient::doctorEntered);
    connect(txtDoctorID_, &QLineEdit::textEdited, this, [this] { checkedDoctor_.clear(); });
    // The screen swallows Enter, so without this a keyboard clerk stays stuck in the name box.
    connect(txtDoctor_, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    Ui::DoctorCodeCheck doctorCheck = ChargeEntry::doctorCheck(*grid_);
    // Enter has just looked the doctor up and named him: leaving the box does not rename him.
    doctorCheck.known = [this](const QString& code) {
        return !checkedDoctor_.isEmpty() && code == checkedDoctor_;
    };
    doctorCheck.install(txtDoctorID_, txtDoctor_);
    Ui::LeaveCheck::bypass(cmdClose_);

    connect(cmdDoctor_, &QPushButton::clicked, this, &frmOutPatient::chooseDoctor);
    connect(cmdSave_, &QPushButton::clicked, this, &frmOutPatient::saveOnly);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmOutPatient::saveAndPrint);
    connect(cmdClose_, &QPushButton::clicked, this, &frmOutPatient::reject);
}

frmOutPatient::~frmOutPatient() = default;

void frmOutPatient::buildLayout() {
    Ui::PatientPanel::Options options;
    options.admissionDate = false;
    options.idCaption = QStringLiteral("OPD No.");
    patient_ = new Ui::PatientPanel(this, options);
    patient_->setSearchable(false); // the opener names the patient

    fraExam_ = Ui::Form::group(QStringLiteral("Examinations"), QStringLiteral("fraExam"), this);
    txtDoctorID_ = Ui::Form::box(QStringLiteral("txtDoctorID"), fraExam_, 0, true);
    doctorCode_ = txtDoctorID_;
    txtDoctorID_->setMaximumWidth(90);
    cmdDoctor_ = Ui::Form::dotsButton(QStringLiteral("cmdDoctor"), fraExam_);
    txtDoctor_ = Ui::Form::box(QStringLiteral("txtDoctor"), fraExam_, 0, true);
    auto* doctorRow = new QHBoxLayout;
    doctorRow->addWidget(Ui::Form::caption(QStringLiteral("Attending Doctor"), fraExam_));
    doctorRow->addWidget(txtDoctorID_);
    doctorRow->addWidget(cmdDoctor_);
    doctorRow->addWidget(txtDoctor_, 1);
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
    auto* legend = new QHBoxLayout;
    ChargeEntry::addLegendTitle(legend, this);
    for (int i = 0; i < int(lblDept_.size()); ++i) {
        lblDept_[i] = new QLabel(this);
        lblDept_[i]->setObjectName(QStringLiteral("lblDept(%1)").arg(i));
        lblDept_[i]->hide();
        legend->addWidget(lblDept_[i]);
        legend->addSpacing(10);
    }
    legend->addStretch(1);

    const ChargeEntry::Commands commands = ChargeEntry::addCommands(legend, this);
    cmdSave_ = commands.save;
    cmdPrint_ = commands.print;
    cmdClose_ = commands.close;

    QHBoxLayout* top = ChargeEntry::patientTopRow(*patient_);
    QHBoxLayout* middle = ChargeEntry::patientMiddleRow(*patient_);

    QVBoxLayout* body = Ui::titledBody(this, makeTitleBand(QStringLiteral("Out-Patient Request Entry")));
    body->addLayout(top);
    body->addLayout(middle);
    body->addWidget(fraExam_, 1);
    body->addLayout(legend);
    resize(980, 660);
    setTabOrder(txtDoctorID_, cmdDoctor_);
    setTabOrder(cmdDoctor_, txtDoctor_);
    setTabOrder(txtDoctor_, grid_);
}

void frmOutPatient::runOpeningSteps() {
    if (opened_)
        return;
    opened_ = true;
    loadLegend();
    if (!NursingRequest)
        return;
    ChargeEntry::showWardRequests(*grid_, IDNum, QStringLiteral("The clinic's requests could not be read."));
    grid_->setEnabled(false);
}

void frmOutPatient::loadLegend() {
    try {
        const ResultSet codes = db().execute(ChargingStatements::activeRevenueCodes());
        // The legend has four places; a fifth active department is left out.
        for (int i = 0; i < int(lblDept_.size()); ++i) {
            lblDept_[i]->setVisible(i < codes.rowCount());
            if (i < codes.rowCount())
                lblDept_[i]->setText(codes.text(i, QStringLiteral("RevenueID")) + u'-' +
                                     codes.text(i, QStringLiteral("ItemName")));
        }
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The department codes could not be read."), e);
    }
}

void frmOutPatient::showEvent(QShowEvent* e) {
    runOpeningSteps();
    if (!firstActivationDone_) {
        firstActivationDone_ = true;
        if (NursingRequest) {
            for (int c = 3; c <= 6; ++c)
                grid_->setColumnLocked(c, true);
            txtTotal_->setText(ChargeEntry::totalOf(chargeLines()));
        }
        txtDoctorID_->setFocus(Qt::OtherFocusReason);
    }
    Ui::Screen::showEvent(e);
}

void frmOutPatient::done(int result) {
    firstActivationDone_ = false;
    ChargeEntryScreen::done(result);
}

void frmOutPatient::fillPatient(const PatientRecord& p) {
    patient_->fill(p);
    txtDoctorID_->setText(p.AttendingDrID);
    txtDoctor_->setText(p.AttendingDr);
}

void frmOutPatient::fillRegistration(const PatientRecord& registration) {
    PatientRecord p = registration;
    p.RoomID = QStringLiteral("OPD");
    p.AttendingDrID.clear();
    p.AttendingDr.clear();
    p.Sex = p.Sex.trimmed() == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("F");
    if (p.CivilStatus.trimmed().isEmpty())
        p.CivilStatus = QStringLiteral("1");
    fillPatient(p);
}

void frmOutPatient::chooseDoctor() {
    if (ChargeEntry::pickDoctor(txtDoctorID_, txtDoctor_))
        checkedDoctor_ = txtDoctorID_->text();
}

void frmOutPatient::doctorEntered() {
    if (!Ui::enterDoctorCode(txtDoctorID_, txtDoctor_))
        return;
    checkedDoctor_ = txtDoctorID_->text();
    txtDoctor_->setFocus(Qt::OtherFocusReason);
}

bool frmOutPatient::isHmo() const {
    return !db().execute(ChargingStatements::checkIfHmo(patient_->idNumber()->text().trimmed())).isEmpty();
}

QList<InChargePosting::Line> frmOutPatient::chargeLines() const {
    QList<InChargePosting::Line> lines;
    for (int r = 1; r <= grid_->rowCount(); ++r) {
        // A ward's request carries the ward's own reference, which the list handed over.
        lines << ChargeEntry::postingLine(r, grid_->line(r), NursingRequest ? RequestReference : QString());
    }
    return lines;
}

bool frmOutPatient::refusedBeforeSaving() {
    if (txtDoctorID_->text().trimmed().isEmpty() || txtDoctor_->text().trimmed().isEmpty()) {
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
                                           txtDoctorID_->text(), patient_->room()->text()};
    const bool wardRequest = NursingRequest;
    const std::optional<QString> slip = ChargeEntry::postUnderNewSlip(
        [&](const QString& number) { OutChargePosting::post(number, patient, lines, wardRequest); });
    if (!slip)
        return false;
    SlipNumber = *slip;
    Ui::message(QStringLiteral("Requests have been saved."), Ui::appTitle(), Ui::Icon::Information);
    return true;
}

} // namespace tavrix
