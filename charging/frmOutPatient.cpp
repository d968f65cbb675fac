#include "charging/frmOutPatient.h"

#include "charging/ChargeEntry.h"
#include "charging/ChargeLookup.h"
#include "charging/ChargeSlip.h"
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

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrix {

frmOutPatient::frmOutPatient(QWidget* parent) : Ui::Screen(parent) {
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
    Ui::DoctorCodeCheck doctorCheck;
    doctorCheck.nameOf = [](const DoctorRecord& d) {
        return QStringLiteral("DR. ") + d.LastName + u',' + d.FirstName + u' ' + d.MiddleName;
    };
    doctorCheck.refused = [this] { grid_->hideEditor(); };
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
    txtTotal_ = Ui::Form::shownBox(QStringLiteral("txtTotal"), fraExam_);
    txtTotal_->setText(QStringLiteral("0.00"));
    txtTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTotal_->setMaximumWidth(150);
    QFont totalFont = txtTotal_->font();
    totalFont.setBold(true);
    totalFont.setPointSizeF(totalFont.pointSizeF() * 1.2);
    txtTotal_->setFont(totalFont);
    auto* totalLabel = new QLabel(QStringLiteral("Total:"), fraExam_);
    totalLabel->setFont(totalFont);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(totalLabel);
    totalRow->addWidget(txtTotal_);
    auto* examBox = new QVBoxLayout(fraExam_);
    examBox->addLayout(doctorRow);
    examBox->addWidget(grid_, 1);
    examBox->addLayout(totalRow);

    // Four places, filled at opening from the departments active for MRI.
    auto* legend = new QHBoxLayout;
    auto* legendTitle = new QLabel(QStringLiteral("Dept. Codes : "), this);
    legendTitle->setObjectName(QStringLiteral("lblDeptCodes"));
    QFont bold = legendTitle->font();
    bold.setBold(true);
    legendTitle->setFont(bold);
    legend->addWidget(legendTitle);
    for (int i = 0; i < int(lblDept_.size()); ++i) {
        lblDept_[i] = new QLabel(this);
        lblDept_[i]->setObjectName(QStringLiteral("lblDept(%1)").arg(i));
        lblDept_[i]->hide();
        legend->addWidget(lblDept_[i]);
        legend->addSpacing(10);
    }
    legend->addStretch(1);

    cmdSave_ = Ui::Form::button(QStringLiteral("&Save"), QStringLiteral("cmdSave"), this);
    cmdPrint_ = Ui::Form::button(QStringLiteral("Save/&Print"), QStringLiteral("cmdPrint"), this);
    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);
    for (QPushButton* b : {cmdSave_, cmdPrint_, cmdClose_}) {
        b->setMinimumWidth(100);
        legend->addWidget(b);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(patient_->names(), 2);
    top->addWidget(patient_->hospital(), 3);
    auto* middle = new QHBoxLayout;
    middle->addWidget(patient_->civilStatus());
    middle->addWidget(patient_->sex());
    middle->addWidget(patient_->birth(), 1);
    middle->addWidget(patient_->address(), 2);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 8);
    outer->addWidget(makeTitleBand(QStringLiteral("Out-Patient Request Entry")));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 4, 10, 0);
    body->addLayout(top);
    body->addLayout(middle);
    body->addWidget(fraExam_, 1);
    body->addLayout(legend);
    outer->addLayout(body, 1);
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
    try {
        const ResultSet requests = db().execute(ChargingStatements::nurseRequests(IDNum));
        if (!requests.isEmpty())
            grid_->showResult(requests);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The clinic's requests could not be read."), e);
    }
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
            double total = 0;
            for (const auto& line : chargeLines())
                if (!line.code.trimmed().isEmpty())
                    total += ValueText::leadingNumber(line.amount);
            txtTotal_->setText(ValueText::amount(total));
        }
        txtDoctorID_->setFocus(Qt::OtherFocusReason);
    }
    Ui::Screen::showEvent(e);
}

void frmOutPatient::keyPressEvent(QKeyEvent* e) {
    // Esc would throw away what was typed; Enter belongs to the fields.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    Ui::Screen::keyPressEvent(e);
}

void frmOutPatient::done(int result) {
    NursingRequest = false;
    firstActivationDone_ = false;
    Ui::Screen::done(result);
}

void frmOutPatient::reject() {
    if (ChargeEntry::mayClose(*grid_))
        Ui::Screen::reject();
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

void frmOutPatient::lockPatientFields() {
    patient_->lock();
}

void frmOutPatient::chooseDoctor() {
    const auto lastFirstMiddle = [](const DoctorRecord& d) {
        return d.LastName + QStringLiteral(", ") + d.FirstName + u' ' + d.MiddleName;
    };
    if (Ui::pickDoctorInto(txtDoctorID_, txtDoctor_, QString(), lastFirstMiddle))
        checkedDoctor_ = txtDoctorID_->text();
}

void frmOutPatient::doctorEntered() {
    std::optional<DoctorRecord> doctor;
    try {
        doctor = Pick::doctor(txtDoctorID_->text());
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The list of doctors could not be read."), e);
        return;
    }
    if (!doctor)
        return; // leaving the box says what is wrong with the code
    txtDoctor_->setText(QStringLiteral("DR. ") + doctor->FirstName + u' ' + doctor->LastName);
    txtDoctorID_->setText(doctor->ResultCode);
    checkedDoctor_ = doctor->ResultCode;
    txtDoctor_->setFocus(Qt::OtherFocusReason);
}

bool frmOutPatient::isHmo() const {
    return !db().execute(ChargingStatements::checkIfHmo(patient_->idNumber()->text().trimmed())).isEmpty();
}

QList<InChargePosting::Line> frmOutPatient::chargeLines() const {
    QList<InChargePosting::Line> lines;
    for (int r = 1; r <= grid_->rowCount(); ++r) {
        const Ui::ChargeLine g = grid_->line(r);
        InChargePosting::Line l;
        l.row = r;
        l.department = g.department;
        l.code = g.code;
        l.name = g.name;
        l.quantity = g.quantity;
        l.amount = ValueText::amount(ValueText::leadingNumber(g.amount));
        // A ward's request carries the ward's own reference, which the list handed over.
        l.requestRef = NursingRequest ? RequestReference : QString();
        l.location = g.location;
        l.inventoryCode = g.inventoryCode;
        lines << l;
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

void frmOutPatient::saveOnly() {
    if (save())
        accept();
}

void frmOutPatient::saveAndPrint() {
    if (!save())
        return;
    ChargeSlip::print(SlipNumber, patient_->idNumber()->text());
    accept();
}

} // namespace tavrix
