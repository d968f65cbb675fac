/*
 * Finds one patient by admission or OPD number and previews that patient's MRI ledger beside the
 * main window. A combo box picks the in- or out-patient list, and Return in the number box runs
 * search. search stores the found record in patient_ together with the list code, fills the locked
 * name boxes, and enables View. view prepares the ledger with a statement keyed by that stored
 * code and number, then shows the preview. The dialog closes only when the preview was shown.
 */
#include "reports/frmLedger.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/components/Pick.h"
#include "reporting/NamedPreview.h"
#include "reporting/Reports.h"
#include "reports/DepartmentReportStatements.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/FormRows.h"
#include "ui/Prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrix {

frmLedger::frmLedger(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmLedger"));
    setWindowTitle(QStringLiteral("Patient's Ledger"));

    auto* fraSearch = Ui::Form::group(QStringLiteral("Search Patient"), QStringLiteral("fraSearch"), this);
    auto* rows = new Ui::FormRows(fraSearch);
    cmbPatientCode_ = new QComboBox(fraSearch);
    cmbPatientCode_->setObjectName(QStringLiteral("cmbPatientCode"));
    cmbPatientCode_->addItems({QStringLiteral("Inpatient"), QStringLiteral("Outpatient")});
    // Index 0 is Inpatient, which inPatients relies on.
    cmbPatientCode_->setCurrentIndex(0);
    txtIDNum_ = Ui::Form::box(QStringLiteral("txtIDNum"), fraSearch, 0, true);
    txtHospNum_ = Ui::Form::lockedBox(QStringLiteral("txtHospNum"), fraSearch);
    txtLastName_ = Ui::Form::lockedBox(QStringLiteral("txtLastName"), fraSearch);
    txtFirstName_ = Ui::Form::lockedBox(QStringLiteral("txtFirstName"), fraSearch);
    txtMiddleName_ = Ui::Form::lockedBox(QStringLiteral("txtMiddleName"), fraSearch);
    rows->add(QStringLiteral("Patient Code:"), cmbPatientCode_);
    rows->add(QStringLiteral("Admission No.:"), txtIDNum_);
    rows->add(QStringLiteral("Hospital No.:"), txtHospNum_);
    rows->add(QStringLiteral("Last Name:"), txtLastName_);
    rows->add(QStringLiteral("First Name:"), txtFirstName_);
    rows->add(QStringLiteral("Middle Name:"), txtMiddleName_);

    cmdView_ = Ui::Form::button(QStringLiteral("&View"), QStringLiteral("cmdView"), this);
    // View stays off until a search finds someone.
    cmdView_->setEnabled(false);
    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);

    QVBoxLayout* content = body(QStringLiteral("Patient's Ledger"));
    content->addWidget(fraSearch);
    content->addLayout(commandRow({cmdView_, cmdClose_}));
    setMinimumWidth(420);

    // The filter lets single keys on the combo pick a list and jump to the number box; see
    // eventFilter.
    cmbPatientCode_->installEventFilter(this);
    connect(txtIDNum_, &QLineEdit::returnPressed, this, &frmLedger::search);
    connect(cmdView_, &QPushButton::clicked, this, &frmLedger::view);
    connect(cmdClose_, &QPushButton::clicked, this, &frmLedger::reject);
}

// The clerk opens the ledger to type an admission number; the patient code
// keeps its place first in the tab order.
void frmLedger::opening() {
    txtIDNum_->setFocus();
}

bool frmLedger::eventFilter(QObject* watched, QEvent* event) {
    // Qt reports the same key code for upper and lower case, so "i" and "I" both select Inpatient.
    // I, O, Return and Enter each move the focus to the number box and are consumed. Other keys
    // reach the combo as usual.
    if (watched == cmbPatientCode_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_I || key == Qt::Key_O)
            cmbPatientCode_->setCurrentIndex(key == Qt::Key_I ? 0 : 1);
        if (key == Qt::Key_I || key == Qt::Key_O || key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtIDNum_->setFocus();
            return true;
        }
    }
    return Ui::Screen::eventFilter(watched, event);
}

bool frmLedger::inPatients() const {
    return cmbPatientCode_->currentIndex() == 0;
}

void frmLedger::search() {
    const bool in = inPatients();
    std::optional<PatientRecord> found;
    try {
        // On a read error the message is shown and nothing changes: patient_, foundCode_ and the
        // boxes keep the last patient found.
        found = in ? Pick::inPatient(txtIDNum_->text()) : Pick::outPatient(txtIDNum_->text());
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The patient list could not be read."), e);
        return;
    }
    if (!found) {
        // An out-patient search that finds nothing leaves the patient shown as it was.
        if (in)
            cmdView_->setEnabled(false);
        return;
    }
    patient_ = *found;
    // The code is fixed together with the record, so a later change of the combo does not change
    // which stay view prints.
    foundCode_ = in ? QStringLiteral("I") : QStringLiteral("O");
    txtIDNum_->setText(patient_.IdNumber);
    txtHospNum_->setText(patient_.HospitalNumber);
    txtLastName_->setText(patient_.LastName);
    txtFirstName_->setText(patient_.FirstName);
    txtMiddleName_->setText(patient_.MiddleName);
    cmdView_->setEnabled(true);
    cmdView_->setFocus();
}

void frmLedger::view() {
    // Empty until the first successful search, so View pressed before that does nothing.
    if (foundCode_.isEmpty())
        return;
    const auto& s = session();
    const PatientRecord& p = patient_;
    // Any code other than "I" prints "OP" in place of a room.
    const QString room = foundCode_ == QLatin1String("I") ? p.RoomID : QStringLiteral("OP");
    Reports::ReportRequest report;
    report.prepare = [&] {
        // The statement is keyed by the stored code and admission number, the session's RevenueID
        // and the employee code.
        db().execute(
            DepartmentReportStatements::ledger({foundCode_, p.IdNumber, s.RevenueID, s.employeeCode()}));
    };
    report.notPrepared = QStringLiteral("The patient's ledger of %1 could not be prepared.").arg(p.IdNumber);
    report.preview = {
        Reports::programPath(QStringLiteral("\\Report\\MRILedger.rpt")),
        QStringLiteral("RADIOLOGY"),
        QStringLiteral("PATIENT'S LEDGER"),
        {{QStringLiteral("TIN"), QString()},
         {QStringLiteral("TITLE"), QStringLiteral("PATIENT'S MRI LEDGER")},
         {QStringLiteral("USERID"), s.employeeCode()},
         {QStringLiteral("PATIENT"), p.LastName + QStringLiteral(", ") + p.FirstName + u' ' + p.MiddleName},
         {QStringLiteral("ADDRESS1"), p.HouseStreet + QStringLiteral(", ") + p.Barangay},
         {QStringLiteral("ADDRESS2"), p.Town + QStringLiteral(", ") + p.Province},
         {QStringLiteral("ACCTNO"), p.AccountNum},
         {QStringLiteral("COMPANY"), p.Company},
         {QStringLiteral("ADMISSION"), p.IdNumber},
         {QStringLiteral("HOSPITALNO"), p.HospitalNumber},
         {QStringLiteral("ROOM"), room},
         {QStringLiteral("ADMITTED"), p.AdmDate},
         {QStringLiteral("ADMITTEDTIME"), p.AdmTime},
         {QStringLiteral("DISCHARGED"), p.DcrDate},
         {QStringLiteral("DISCHARGEDTIME"), p.DcrTime}},
        Reports::FieldMatch::UpperCase,
        {}};
    report.hospitalFields = true;
    // Shown beside the main window with the main window as parent, so accept can close this dialog
    // while the ledger stays open.
    report.show = Reports::ReportRequest::Show::Beside;
    // The screen stays with its patient when the ledger could not be shown.
    if (Reports::show(report, parentWidget()))
        accept();
}

} // namespace tavrix
