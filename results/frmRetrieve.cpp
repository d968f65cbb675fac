/*
 * Opens a stored result by request number, lets it be edited, and saves, prints or verifies it.
 * Opening has two stages tracked by stage_. openBeforeShowing, reached from exec or setVisible,
 * finds the request and fills the form, or keeps the window from showing. opening() then queues
 * openAfterShowing, which asks for a password on a verified result and loads the admission's
 * diagnoses. state_ records whether the result is unverified, unlocked after the check, or locked
 * for viewing. All five command buttons go through run, which saves through ResultSaving and then
 * closes, previews or prints.
 */
#include "results/frmRetrieve.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/ResultSet.h"
#include "data/SessionContext.h"
#include "data/SqlText.h"
#include "data/StoredProcs.h"
#include "data/ValueText.h"
#include "data/components/Pick.h"
#include "results/ResultEditor.h"
#include "results/ResultSaving.h"
#include "results/ResultStatements.h"
#include "results/clsPatientInfo.h"
#include "results/clsRequestSearch.h"
#include "results/frmDeletePassword.h"
#include "results/frmHistory.h"
#include "ui/Form.h"
#include "ui/Keys.h"
#include "ui/PatientPanel.h"
#include "ui/Prompts.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace tavrix {

namespace {

// A stored result may be read in another department's screen: diagnoses are
// kept in nineteen places, all of which the save writes back.
constexpr int kKeptIcdRows = 19;

// Applied to the interpretation only; the remarks get the plain fromBackquotes conversion.
QString shownText(const QString& text) {
    QString shown = SqlText::fromBackquotes(text);
    shown.remove(QString(QChar(236)) + u'\n');
    return shown;
}

} // namespace

frmRetrieve::frmRetrieve(QWidget* parent)
    : ResultScreen(QStringLiteral("Retrieve / Inquiry Result"),
                   Options{.upperCaseIcdCodes = false,
                           .hideIcdPanelWhenCodeLeft = false,
                           .coRadiologistListFromCode = true},
                   parent) {
    setObjectName(QStringLiteral("frmRetrieve"));

    // The patient is the stored result's: nothing of it is typed here.
    patient_->setSearchable(false);
    txtHospNo->setMaxLength(15);
    txtAdmNo->setMaxLength(20);
    txtAdmDate->setMaxLength(15);
    lblTransDate->setText(QStringLiteral("Result Date"));
    Ui::Form::setLocked(txtTransDate, false);
    cmdFileNum->hide();
    lblControlNum->show();
    txtControlNum->show();
    fraExam->setTitle(QStringLiteral("Exam Information"));
    Ui::Form::setLocked(txtTest, true);
    txtTest->setMaxLength(30);
    // Opens the doctor ID, doctor and co-radiologist ID boxes for editing. lockForViewing locks
    // them again when a verified result's check is not passed.
    for (QLineEdit* box : {txtDoctorID, txtDoctor, txtRadioID2})
        Ui::Form::setLocked(box, false);
    lblRemarks->setText(QStringLiteral("Interpretation"));
    lblRemarks->show();

    cmdPrintVerify->setObjectName(QStringLiteral("cmdVerifyPrint"));
    cmdPrint->setText(QStringLiteral("Print"));
    // Stays off until the result is read. showVerifier turns it on for an unverified result, and
    // fillStoredResult turns it on for one the stored procedure reports verified.
    cmdDirectPrintVerify->setEnabled(false);
    // Print stands before Save on this screen.
    for (QBoxLayout* row : findChildren<QBoxLayout*>()) {
        const int at = row->indexOf(cmdSave);
        if (at >= 0 && row->indexOf(cmdPrint) > at) {
            row->removeWidget(cmdPrint);
            row->insertWidget(at, cmdPrint);
            break;
        }
    }

    connect(coRadiologist_, &Ui::DoctorField::named, this, [this] {
        tabResult->setCurrentIndex(InterpretationTab);
        focusIfVisible(dtpResultDate);
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] { run(Command::Save); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { run(Command::Print); });
    connect(cmdSaveVerify, &QPushButton::clicked, this, [this] { run(Command::SaveVerify); });
    connect(cmdPrintVerify, &QPushButton::clicked, this, [this] { run(Command::PrintVerify); });
    connect(cmdDirectPrintVerify, &QPushButton::clicked, this, [this] { run(Command::DirectPrintVerify); });

    // Who changed this result, and what it said before.
    auto* history = Ui::Form::button(QStringLiteral("&History"), QStringLiteral("cmdHistory"), this);
    for (QBoxLayout* row : findChildren<QBoxLayout*>())
        if (const int at = row->indexOf(cmdCancel); at >= 0) {
            row->insertWidget(at, history);
            break;
        }
    connect(history, &QPushButton::clicked, this, [this] { frmHistory::show(RequestNum, this); });
}

// ---- opening ----------------------------------------------------------------

int frmRetrieve::exec() {
    // A request that cannot be opened closes the screen before it shows.
    if (!openBeforeShowing())
        return Rejected;
    return ResultScreen::exec();
}

// Reached from show() as well as exec(). openBeforeShowing does its work only on the first call
// and afterwards returns the remembered answer, so a refused request is never shown.
void frmRetrieve::setVisible(bool visible) {
    if (visible && !openBeforeShowing()) {
        setResult(Rejected);
        return;
    }
    ResultScreen::setVisible(visible);
}

void frmRetrieve::opening() {
    // The password prompt comes up over the result it protects.
    QMetaObject::invokeMethod(this, &frmRetrieve::openAfterShowing, Qt::QueuedConnection);
}

// stage_ is set to Refused before any work, so a declined look-up or a DbError in any fill step
// leaves it refused, and later calls return false without retrying. loadedFileNum_ keeps the file
// number as opened, so run can tell whether a save changes it.
bool frmRetrieve::openBeforeShowing() {
    if (stage_ != Stage::NotYet)
        return stage_ != Stage::Refused;
    stage_ = Stage::Refused;
    try {
        if (!findRequest())
            return false;
        fillStoredResult();
        fillTexts();
        fillPatient();
    } catch (const DbError& e) {
        // Half a result on the screen could be saved over the whole one.
        Ui::reportError(QStringLiteral("The result of request %1 could not be opened.").arg(RequestNum), e);
        return false;
    }
    loadedFileNum_ = txtXrayNo->text().trimmed();
    stage_ = Stage::Filled;
    return true;
}

// Validate decides, with the session's department, whether the request may be opened. On success
// its findings fill the hospital, admission, exam and transaction boxes.
bool frmRetrieve::findRequest() {
    clsRequestSearch search(db());
    search.RevenueID = session().RevenueID;
    if (!search.Validate(RequestNum, parentWidget()))
        return false;
    // The one the look-up found is the one everything below belongs to.
    RequestNum = search.RequestNum;
    txtHospNo->setText(search.HospNum);
    txtAdmNo->setText(search.IDNum);
    txtTest->setText(search.Exam);
    txtTransNo->setText(RequestNum);
    return true;
}

// Without a stored row every box keeps its text and the three doctor codes stay empty, so
// nameDoctors names nobody. verifierCode_ must be read before showVerifier, which decides from it.
// A result the stored procedure reports verified loses Save and Print and gets Direct Print &
// Verify.
void frmRetrieve::fillStoredResult() {
    const ResultSet rows = db().execute(ResultStatements::inquiryResult(RequestNum));
    QString coRadiologistId, doctorId, radiologistId;
    if (!rows.isEmpty()) {
        const ResultRow row = rows.first();
        auto text = [&](const char* column) { return row.text(QLatin1String(column)); };
        const QDateTime resultDate = row.dateTime(QStringLiteral("ResultDate"));
        txtControlNum->setText(text("ControlNum"));
        txtTest->setText(text("Examination"));
        txtTransDate->setText(ValueText::usDate(resultDate));
        doctorId = text("DoctorID");
        radiologistId = text("RadiologistID");
        coRadiologistId = text("CoRadiologistID");
        txtDoctorID->setText(doctorId);
        txtDoctor->setText(text("Doctor"));
        txtRadioID->setText(radiologistId);
        txtRadio->setText(text("Radiologist"));
        // Kept even when no doctor carries it, so a save does not drop it.
        txtRadioID2->setText(coRadiologistId);
        txtXrayNo->setText(text("FileNum"));
        txtRoomNo->setText(text("RoomID"));
        if (resultDate.isValid())
            dtpResultDate->setDate(resultDate.date());
        txtAdmDate->setText(ValueText::usDate(row.dateTime(QStringLiteral("TransDate"))));
        rtfRemarks->setPlainText(SqlText::fromBackquotes(text("Remarks")));
        verifierCode_ = text("VerifyByID");
    }
    nameDoctors(coRadiologistId, doctorId, radiologistId);

    txtInterpret->useReadingFont(12);
    txtInterpret->setReadOnly(false);
    showVerifier();
    cmdPreviousresult->setEnabled(true);
    if (StoredProcs::IsResultVerified(RequestNum)) {
        cmdSave->setEnabled(false);
        cmdPrint->setEnabled(false);
        cmdDirectPrintVerify->setEnabled(true);
        cmdPreviousresult->setEnabled(true);
    }
}

// codes[i] belongs to boxes[i]: co-radiologist, doctor, radiologist. A blank code, or one that
// names no doctor, keeps the stored text. A found doctor puts its ResultCode in the code box and
// its full name beside it.
void frmRetrieve::nameDoctors(const QString& coRadiologistId, const QString& doctorId,
                              const QString& radiologistId) {
    const std::pair<QLineEdit*, QLineEdit*> boxes[] = {
        {txtRadioID2, txtRadio2}, {txtDoctorID, txtDoctor}, {txtRadioID, txtRadio}};
    const QString codes[] = {coRadiologistId, doctorId, radiologistId};
    for (int i = 0; i < 3; ++i) {
        if (codes[i].trimmed().isEmpty())
            continue;
        // Only the doctor the code names, never the list: an unknown code keeps the stored name.
        const std::optional<DoctorRecord> doctor = Pick::doctorByCode(codes[i]);
        if (!doctor)
            continue;
        boxes[i].first->setText(doctor->ResultCode);
        boxes[i].second->setText(Pick::fullName(*doctor));
    }
}

// Gives LAST, FIRST MIDDLE for a user code, or the code itself when no user has it. A DbError
// passes to the caller.
QString frmRetrieve::verifierName(const QString& code) {
    const ResultSet rows = db().execute(ResultStatements::userName(code));
    if (rows.isEmpty())
        return code;
    const ResultRow row = rows.first();
    return row.text(QStringLiteral("LastName")) + QStringLiteral(", ") +
           row.text(QStringLiteral("FirstName")) + u' ' + row.text(QStringLiteral("MiddleName"));
}

// With no verifier, the label the constructor captioned Interpretation is cleared and the state
// becomes NotVerified. Otherwise it names the verifier and turns off four commands. Of those, only
// Print & Verify comes back, and only when CanUpdate_Results passes the check.
void frmRetrieve::showVerifier() {
    if (verifierCode_.isEmpty()) {
        lblRemarks->clear();
        cmdDirectPrintVerify->setEnabled(true);
        state_ = State::NotVerified;
        return;
    }
    lblRemarks->setText(QStringLiteral("Verified by: ") + verifierName(verifierCode_));
    for (QPushButton* b : {cmdSaveVerify, cmdPrintVerify, cmdPrint, cmdSave})
        b->setEnabled(false);
}

// When a row is found, these remarks replace the ones fillStoredResult set; without a row the
// earlier remarks stay.
void frmRetrieve::fillTexts() {
    const ResultSet rows = db().execute(ResultStatements::inquiryInterpret(RequestNum));
    if (rows.isEmpty())
        return;
    txtInterpret->setText(shownText(rows.first().text(QStringLiteral("Interpretation"))));
    rtfRemarks->setPlainText(SqlText::fromBackquotes(rows.first().text(QStringLiteral("Remarks"))));
}

void frmRetrieve::fillPatient() {
    clsPatientInfo patient(db());
    if (patient.Search(txtHospNo->text())) {
        txtSname->setText(patient.LastName);
        txtFname->setText(patient.FirstName);
        txtMname->setText(patient.MiddleName);
        patient_->setCivilStatus(patient.CivilStatus.trimmed());
        patient_->setSex(patient.Sex.trimmed());
        txtBirth->setText(patient.BirthDate);
        txtAge->setText(patient.Age);
        // Only a result without a file number takes one from the patient, chosen by the session's
        // department. Departments other than CT, XR and US leave it empty.
        if (txtXrayNo->text().isEmpty()) {
            const QString& department = session().RevenueID;
            if (department == QLatin1String("CT"))
                txtXrayNo->setText(patient.CTNum);
            else if (department == QLatin1String("XR"))
                txtXrayNo->setText(patient.XRayNum);
            else if (department == QLatin1String("US"))
                txtXrayNo->setText(patient.UltraNum);
        }
    }
}

// Queued by opening() so it runs once the window is up. stage_ becomes Done only after the
// admission's diagnoses are loaded, and run refuses every command until then.
void frmRetrieve::openAfterShowing() {
    if (!isVisible())
        return; // closed before its opening could end: nothing is left to protect
    CanUpdate_Results(verifierCode_);
    try {
        clearIcdRows();
        loadStoredDiagnoses(txtAdmNo->text(), kKeptIcdRows);
        stage_ = Stage::Done;
    } catch (const DbError& e) {
        // Saving without them would delete the admission's diagnoses.
        Ui::reportError(
            QStringLiteral("The diagnoses of admission %1 could not be read; the result is closed.")
                .arg(txtAdmNo->text()),
            e);
        closeScreen();
    }
}

// An unverified result returns true with nothing changed. Passing the prompt reopens the texts and
// the date, turns Print off and Print & Verify on, and sets VerifiedPassed; Save and Save & Verify
// stay as showVerifier left them. Any other answer locks the rest through lockForViewing and sets
// VerifiedNotPassed, which run refuses.
bool frmRetrieve::CanUpdate_Results(const QString& verifierCode) {
    if (verifierCode.isEmpty())
        return true;
    // Behind the prompt the verified result is only shown.
    rtfRemarks->setReadOnly(true);
    txtInterpret->setReadOnly(true);
    dtpResultDate->setEnabled(false);
    frmDeletePassword prompt(this);
    prompt.setMessage(QStringLiteral(
        "The patient is already verified. Confirm your access rights to edit or press ESC to view."));
    Ui::runModal(prompt);
    if (prompt.OKProceed) {
        rtfRemarks->setReadOnly(false);
        txtInterpret->setReadOnly(false);
        dtpResultDate->setEnabled(true);
        cmdPrint->setEnabled(false);
        cmdPrintVerify->setEnabled(true);
        state_ = State::VerifiedPassed;
        return true;
    }
    rtfRemarks->setReadOnly(true);
    txtInterpret->setReadOnly(true);
    dtpResultDate->setEnabled(false);
    cmdPrint->setEnabled(false);
    cmdPrintVerify->setEnabled(false);
    lockForViewing();
    state_ = State::VerifiedNotPassed;
    return false;
}

void frmRetrieve::lockForViewing() {
    // Nothing of a verified result changes without the check: no command
    // stores it, and nothing that a command would store can be typed.
    cmdDirectPrintVerify->setEnabled(false);
    cmdCoded->setEnabled(false);
    for (QLineEdit* box :
         {txtXrayNo, txtTransDate, txtDoctorID, txtDoctor, txtRadioID, txtRadio, txtRadioID2})
        Ui::Form::setLocked(box, true);
    for (QPushButton* picker : {cmdDoctor, cmdRadio, cmdRadio2})
        picker->setEnabled(false);
    // Every diagnosis box is made read-only and its search button turned off, so no code can be
    // changed or looked up.
    for (int i = 0; i < IcdRows; ++i) {
        txtICDCode[i]->setReadOnly(true);
        cmdSearch[i]->setEnabled(false);
    }
}

// ---- editing ----------------------------------------------------------------

bool frmRetrieve::controlKey(QWidget* control, QKeyEvent* event) {
    // Enter in a radiologist or co-radiologist code box opens that doctor's chooser. Delete in a
    // doctor or radiologist name box clears the box only when it is editable, but is consumed
    // either way. Enter in a locked diagnosis box is swallowed, and all other keys go to
    // ResultScreen.
    const bool enter = Ui::isEnter(event);
    if (control == txtRadioID && enter) {
        radiologist_->choose();
        return true;
    }
    if (control == txtRadioID2 && enter) {
        coRadiologist_->choose();
        return true;
    }
    if ((control == txtDoctor || control == txtRadio) && event->key() == Qt::Key_Delete) {
        if (auto* box = static_cast<QLineEdit*>(control); !box->isReadOnly())
            box->clear();
        return true;
    }
    if (enter) {
        for (const QLineEdit* code : txtICDCode)
            if (control == code && code->isReadOnly())
                return true; // a locked diagnosis is not checked again
    }
    return ResultScreen::controlKey(control, event);
}

bool frmRetrieve::mayChooseDoctor(const Ui::DoctorField& field) {
    return !field.code()->isReadOnly(); // a result locked for viewing names no other doctor
}

// ---- the five commands ------------------------------------------------------

RetrievedValues frmRetrieve::values() const {
    RetrievedValues v;
    v.requestNum = RequestNum;
    v.radiologistId = txtRadioID->text();
    v.doctorId = txtDoctorID->text();
    v.interpretation = txtInterpret->text();
    v.remarks = rtfRemarks->toPlainText();
    v.coRadiologistId = txtRadioID2->text();
    // The result date goes to the save as month/day/year with two-digit month and day.
    v.resultDate = dtpResultDate->date().toString(QStringLiteral("MM/dd/yyyy"));
    return v;
}

// Every command saves first. It stops for a result locked for viewing, before openAfterShowing has
// finished, when a diagnosis code fails its check, or when radiologistQuestion declines. The save
// is told whether the file number differs from the one last stored, and loadedFileNum_ moves on
// only after success. After saving, Save closes, Print previews, Save & Verify stays open, Print &
// Verify previews then closes, and Direct Print & Verify prints then closes.
void frmRetrieve::run(Command command) {
    // A verified result whose check was not passed is only read.
    if (state_ == State::VerifiedNotPassed || stage_ != Stage::Done)
        return;
    if (!settleIcdRows()) // a code typed here is checked before it is stored
        return;
    if (!radiologistQuestion())
        return;
    const bool verify = command == Command::SaveVerify || command == Command::PrintVerify ||
                        command == Command::DirectPrintVerify;
    const QString fileNum = txtXrayNo->text().trimmed();
    ResultSaving::Retrieval save{values(), txtAdmNo->text(),          icdCodes(), txtHospNo->text(),
                                 fileNum,  fileNum != loadedFileNum_, verify};
    try {
        ResultSaving::saveRetrieved(poster(), save);
    } catch (const ResultSaving::Failure& e) {
        Ui::reportError(QStringLiteral("The result of request %1 was not saved: %2 failed. Nothing was "
                                       "changed; everything is still on the screen.")
                            .arg(RequestNum, e.step),
                        e);
        return;
    }
    loadedFileNum_ = fileNum;
    if (verify)
        becomeVerified();

    switch (command) {
    case Command::Save:
        reject();
        break;
    case Command::Print:
        ResultStatements::previewResult(db(), txtTransNo->text(), QStringLiteral("CHARGESLIP"));
        break;
    case Command::SaveVerify:
        break;
    case Command::PrintVerify:
        ResultStatements::previewResult(db(), RequestNum, QStringLiteral("CHARGESLIP"));
        reject();
        break;
    case Command::DirectPrintVerify:
        ResultStatements::printResult(db(), RequestNum);
        reject();
        break;
    }
}

// The verifier becomes the session's employee, shown by code if the name cannot be read. Save,
// Print and Save & Verify turn off, and the two print-and-verify commands stay on. VerifiedPassed
// keeps run accepting them.
void frmRetrieve::becomeVerified() {
    // Verified now by this user: any further change must be verified again.
    verifierCode_ = session().employeeCode();
    try {
        lblRemarks->setText(QStringLiteral("Verified by: ") + verifierName(verifierCode_));
    } catch (const DbError&) {
        lblRemarks->setText(QStringLiteral("Verified by: ") +
                            verifierCode_); // the code names the verifier too
    }
    for (QPushButton* b : {cmdSave, cmdPrint, cmdSaveVerify})
        b->setEnabled(false);
    cmdPrintVerify->setEnabled(true);
    cmdDirectPrintVerify->setEnabled(true);
    state_ = State::VerifiedPassed;
}

} // namespace tavrix
