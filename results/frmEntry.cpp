/*
 * The Result Entry screen finds a request that is waiting for its result through the surname box,
 * and loadRequest then fills the patient, doctor, film file and control number fields, the
 * admission notes and the stored diagnoses. The user types the report and saves it with one of
 * five command buttons, all handled by run. requestLoaded_ and examCode_ are the shared state:
 * only a successful load sets them, and clearScreen resets them. The request commands and the
 * three editors stay disabled until a load succeeds, so the order is search, load, type, then a
 * command. After a save succeeds, run clears the screen for the next patient.
 */
#include "results/frmEntry.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/ModFunc.h"
#include "data/ResultSet.h"
#include "data/SessionContext.h"
#include "data/ValueText.h"
#include "data/components/Pick.h"
#include "results/ResultEditor.h"
#include "results/ResultSaving.h"
#include "results/ResultStatements.h"
#include "results/clsRequestSearch.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/Keys.h"
#include "ui/NoticeLine.h"
#include "ui/PatientPanel.h"
#include "ui/Prompts.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <optional>

namespace tavrix {

namespace {

// Adds one to the number ValueText::leadingNumber reads from the last control number and left-pads
// it with zeros to ten digits. For example, a read of 41 gives "0000000042". The field width is a
// minimum, so a number longer than ten digits is not cut.
QString nextControlNumber(const QString& last) {
    return QStringLiteral("%1").arg(static_cast<qlonglong>(ValueText::leadingNumber(last)) + 1, 10, 10,
                                    QLatin1Char('0'));
}

} // namespace

// The screen starts in the unloaded state that clearScreen also leaves: no request, commands off,
// editors off, today's date and the session's default radiologist.
frmEntry::frmEntry(QWidget* parent) : ResultScreen(QStringLiteral("Result Entry"), Options{}, parent) {
    setObjectName(QStringLiteral("frmEntry"));
    // Nothing can be saved, verified or printed before a request is loaded.
    setRequestCommands(false);
    // The three editors accept no typing until findRequest enables them after a successful load.
    for (QWidget* w : {static_cast<QWidget*>(txtInterpret), static_cast<QWidget*>(rtfRemarks),
                       static_cast<QWidget*>(rtfDiagnosis)})
        w->setEnabled(false);
    // This is only a starting value; loadRequest replaces it with the request's transaction date.
    dtpResultDate->setDate(QDate::currentDate());
    txtSname->setPlaceholderText(QStringLiteral("surname, request, slip or file no."));
    // clearScreen puts back the same session defaults after every saved result.
    txtRadioID->setText(session().DefaultRadiologistCode);
    txtRadio->setText(session().DefaultRadiologistName);

    connect(cmdFileNum, &QPushButton::clicked, this, &frmEntry::listPatientFiles);
    // A doctor named from the list moves on to what is typed next.
    connect(physician_, &Ui::DoctorField::named, this, [this] { focusIfVisible(txtRadioID); });
    // Naming either the radiologist or the co-radiologist switches to the interpretation tab
    // before focusing, so the result date is on the visible page.
    for (Ui::DoctorField* radiologist : {radiologist_, coRadiologist_})
        connect(radiologist, &Ui::DoctorField::named, this, [this] {
            tabResult->setCurrentIndex(InterpretationTab);
            focusIfVisible(dtpResultDate);
        });
    // Each button passes its Command to run, which decides from it whether to verify and what to
    // print.
    connect(cmdSave, &QPushButton::clicked, this, [this] { run(Command::Save); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { run(Command::SavePrint); });
    connect(cmdSaveVerify, &QPushButton::clicked, this, [this] { run(Command::SaveVerify); });
    connect(cmdPrintVerify, &QPushButton::clicked, this, [this] { run(Command::PrintVerify); });
    connect(cmdDirectPrintVerify, &QPushButton::clicked, this, [this] { run(Command::DirectPrintVerify); });
}

void frmEntry::activated(bool first) {
    // Only on the first activation; later activations leave the focus where it was.
    if (first)
        focusIfVisible(txtSname);
}

void frmEntry::setRequestCommands(bool enabled) {
    // cmdPreviousresult is switched along with the five command buttons.
    for (QPushButton* b :
         {cmdSave, cmdPrint, cmdSaveVerify, cmdPrintVerify, cmdDirectPrintVerify, cmdPreviousresult})
        b->setEnabled(enabled);
}

// ---- keys -----------------------------------------------------------------

bool frmEntry::controlTakesF1(QWidget* control) const {
    // These six doctor boxes claim F1; controlKey returns this for F1, so F1 on any other control
    // is reported unhandled.
    return control == txtRadioID || control == txtRadio || control == txtRadioID2 || control == txtRadio2 ||
           control == txtDoctorID || control == txtDoctor;
}

// The checks run in a fixed order: surname search, file number Enter, radiologist code, Delete in
// name boxes, F1 pickers, Enter moves, and then ResultScreen for everything else.
bool frmEntry::controlKey(QWidget* control, QKeyEvent* event) {
    const int key = event->key();
    const bool enter = Ui::isEnter(event);
    if (control == txtSname) {
        // The surname box searches only while no request is loaded.
        if (txtSname->isReadOnly() || !(enter || key == Qt::Key_F12))
            return false;
        // Enter passes true so that a typed file number can be tried first; F12 always uses the
        // general search.
        findRequest(enter);
        return true;
    }
    if (control == txtXrayNo && enter) {
        fileNumberEntered();
        return true;
    }
    // Both Enter and F1 in the radiologist code open the radiologist list, so F1 on this box never
    // reaches the F1 branch below.
    if (control == txtRadioID && (enter || key == Qt::Key_F1)) {
        radiologist_->choose();
        return true;
    }
    if (control == txtRadio || control == txtRadio2 || control == txtDoctor) {
        // Delete empties the whole name box at once; the code boxes keep the normal Delete.
        if (key == Qt::Key_Delete) {
            static_cast<QLineEdit*>(control)->clear();
            return true;
        }
    }
    if (key == Qt::Key_F1) {
        if (control == txtRadio)
            radiologist_->choose();
        else if (control == txtRadioID2 || control == txtRadio2)
            coRadiologist_->choose();
        else if (control == txtDoctorID || control == txtDoctor)
            physician_->choose();
        // The picker has already run for the doctor boxes, so true consumes F1 there; false is
        // returned everywhere else.
        return controlTakesF1(control);
    }
    if (enter) {
        // The Enter moves are: referring doctor code to radiologist code, doctor name to
        // radiologist name, and radiologist name, co-radiologist code or result date to the
        // interpretation.
        QWidget* next = nullptr;
        if (control == txtDoctorID)
            next = txtRadioID;
        else if (control == txtDoctor)
            next = txtRadio;
        else if (control == txtRadio || control == txtRadioID2 || control == dtpResultDate)
            next = txtInterpret;
        if (next) {
            if (next == txtInterpret)
                tabResult->setCurrentIndex(InterpretationTab);
            focusIfVisible(next);
            return true;
        }
    }
    return ResultScreen::controlKey(control, event);
}

// ---- finding and loading a request ----------------------------------------

bool frmEntry::isFileNumber(const QString& text) {
    // The text counts as a file number when the checkIfFileNumber query for it, under the
    // session's revenue, returns any row.
    return !db().execute(ResultStatements::checkIfFileNumber(text, session().RevenueID)).isEmpty();
}

void frmEntry::findRequest(bool enterKey) {
    const QString typed = txtSname->text();
    try {
        clsRequestSearch search(db());
        search.RevenueID = session().RevenueID;
        search.CancelMode = false;
        // Only the file number check uses trimmed text; both validators receive the text as typed.
        // A success leaves the chosen request in search.RequestNum.
        const bool found = enterKey && isFileNumber(typed.trimmed()) ? search.ValidateFileNum(typed, this)
                                                                     : search.Validate(typed, this);
        // A failed validation returns with the screen unchanged.
        if (!found)
            return;
        switch (loadRequest(search.RequestNum)) {
        case Load::Loaded:
            break;
        case Load::NotFound:
            Ui::message(
                QStringLiteral("Request %1 could not be loaded. Please search again.").arg(search.RequestNum),
                Ui::appTitle(), Ui::Icon::Information);
            return;
        case Load::HasResult:
            // Entry never shows a stored text, so it must not replace one.
            Ui::message(QStringLiteral("Request %1 already has a stored result; open it from Inquiry / "
                                       "Retrieve (F12) to change it.")
                            .arg(search.RequestNum),
                        Ui::appTitle(), Ui::Icon::Information);
            focusIfVisible(txtSname);
            // The surname is selected so the next search is typed over it.
            txtSname->selectAll();
            return;
        }
        // The editors and commands are enabled only on the Loaded path, because the other cases
        // return first.
        for (QWidget* w : {static_cast<QWidget*>(txtInterpret), static_cast<QWidget*>(rtfRemarks),
                           static_cast<QWidget*>(rtfDiagnosis)})
            w->setEnabled(true);
        setRequestCommands(true);
        if (enterKey)
            txtXrayNo->setText(ModFunc::FindFileNumber(txtHospNo->text().trimmed()));
    } catch (const DbError& e) {
        // A database error from the search or the load is reported, and focus is not moved.
        Ui::reportError(QStringLiteral("The request could not be found or loaded."), e);
        return;
    }
    focusIfVisible(txtXrayNo);
}

frmEntry::Load frmEntry::loadRequest(const QString& requestNum) {
    // Only the first row returned is used.
    const ResultSet rows = db().execute(ResultStatements::loadRequest(requestNum));
    if (rows.isEmpty())
        return Load::NotFound;
    const ResultRow row = rows.first();
    auto text = [&](const char* column) { return row.text(QLatin1String(column)); };
    // X: a result is saved; Y: it is verified. Either is reopened from retrieval, where its text shows.
    const QString status = text("Status").trimmed();
    // The status check comes before any field is filled, so a request that already has a result
    // leaves the screen as it was.
    if (status == QLatin1String("X") || status == QLatin1String("Y"))
        return Load::HasResult;
    auto date = [&](const char* column) { return ValueText::usDate(row.dateTime(QLatin1String(column))); };

    // The exam code is not shown on screen; values() sends it with the result.
    examCode_ = text("Code");
    PatientRecord patient;
    patient.LastName = text("LastName");
    patient.FirstName = text("FirstName");
    patient.MiddleName = text("MiddleName");
    patient.HospitalNumber = text("HospNum");
    patient.IdNumber = text("IDNum");
    patient.AdmDate = date("AdmDate");
    patient.RoomID = text("RoomID");
    // A patient without a civil status on file reads as single.
    patient.CivilStatus =
        row.isNull(QStringLiteral("CivilStatus")) ? QStringLiteral("1") : text("CivilStatus");
    patient.Sex = text("Sex");
    patient.BirthDate = date("BirthDate");
    patient.Age = text("Age");
    // The request's columns are copied into a PatientRecord, which patient_ then shows.
    patient_->fill(patient);
    txtTransNo->setText(text("RequestNum"));
    txtTransDate->setText(date("TransDate"));
    const QDateTime transDate = row.dateTime(QStringLiteral("TransDate"));
    // A null or invalid transaction date falls back to today.
    dtpResultDate->setDate(transDate.isValid() ? transDate.date() : QDate::currentDate());
    txtXrayNo->setText(text("FileNum"));
    txtTest->setText(text("Description"));
    txtDoctorID->setText(text("DoctorID"));
    // The doctor name is built only when a DoctorID is set. The three name parts are joined with
    // single spaces, so a blank middle name leaves two spaces.
    txtDoctor->setText(text("DoctorID").trimmed().isEmpty()
                           ? QString()
                           : text("DrFirstName") + u' ' + text("DrMiddleName") + u' ' + text("DrLastName"));
    // The proposed control number follows the request's stored one; fileNumberEntered may replace
    // it.
    txtControlNum->setText(nextControlNumber(text("ControlNum")));
    // The interpretation editor opens with the exam description as its starting text.
    txtInterpret->setStoredText(text("Description"));

    // This runs after the patient panel is filled because it reads txtAdmNo.
    loadAdmissionNotes();
    // Diagnoses are kept per admission: show the ones already stored so that
    // saving this result keeps them.
    clearIcdRows();
    loadStoredDiagnoses(txtAdmNo->text(), IcdRows);
    patient_->setSearchable(false);
    // The loaded flag is set only after every field is filled. If a query throws earlier, the flag
    // keeps its old value, but the fields filled so far stay on screen.
    requestLoaded_ = true;
    notice_->dismiss();
    return Load::Loaded;
}

void frmEntry::loadAdmissionNotes() {
    // A non-numeric admission number disables the diagnosis tab, and no notes are read.
    const bool admitted = ValueText::isNumeric(txtAdmNo->text());
    tabResult->setTabEnabled(DiagnosisTab, admitted);
    if (!admitted)
        return;
    const ResultSet notes = db().execute(ResultStatements::admissionHistory(txtAdmNo->text()));
    if (notes.isEmpty())
        return;
    // Only the first history row supplies the admission diagnosis and chief complaint.
    rtfDiagnosis->setStoredText(notes.first().text(QStringLiteral("AdmDiagnosis")));
    rtfRemarks->setStoredText(notes.first().text(QStringLiteral("ChiefComplaint")));
}

// ---- film file number -------------------------------------------------------

void frmEntry::listPatientFiles() {
    std::optional<FileNumRecord> folder;
    bool nothingFound = false;
    try {
        // The list is seeded with the surname box text. nothingFound tells an empty list apart
        // from the case where nothing was chosen.
        folder =
            Pick::patientFile(txtSname->text(), QStringLiteral("XR"), QStringLiteral("MI"), &nothingFound);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The patients' film files could not be listed."), e);
        return;
    }
    if (!folder) {
        // Without a choice, a notice appears only when nothing matched; otherwise it returns
        // silently.
        if (nothingFound)
            notice_->say(Ui::NoticeLine::nothingMatches(QStringLiteral("film file"), txtSname->text()),
                         txtXrayNo);
        return;
    }
    notice_->dismiss();
    // Unlike fileNumberEntered, a number chosen from this list leaves the control number
    // untouched.
    txtXrayNo->setText(folder->FileNum);
    focusIfVisible(txtXrayNo);
}

void frmEntry::fileNumberEntered() {
    const QString fileNum = txtXrayNo->text().trimmed();
    // Enter in an empty file number box opens the patient's file list instead.
    if (fileNum.isEmpty()) {
        listPatientFiles();
        return;
    }
    std::optional<FileNumRecord> folder;
    try {
        folder = Pick::fileNumber(fileNum);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The film file number could not be checked."), e);
        return;
    }
    if (folder) {
        // A file number assigned to a different hospital number needs confirmation. For the same
        // patient, the control number set by loadRequest is kept.
        if (txtHospNo->text().trimmed() != folder->HospNum) {
            const QString question =
                QStringLiteral("The File Num. ") + folder->FileNum + QStringLiteral(" is assigned to ") +
                folder->LastName + QStringLiteral(", ") + folder->FirstName + u' ' + folder->MiddleName +
                QStringLiteral(". ") + QStringLiteral("Do you want to continue to use this number?");
            if (!Ui::ask(question, Ui::appTitle())) {
                // On No, focus returns to the file number box for another entry.
                focusIfVisible(txtXrayNo);
                return;
            }
            // On Yes, numbering continues from that folder's last control number.
            txtControlNum->setText(nextControlNumber(folder->ControlNum));
        }
    } else {
        // A file number with no folder on record starts its count at one.
        txtControlNum->setText(QStringLiteral("0000000001"));
    }
    focusIfVisible(txtDoctorID);
}

// ---- pickers ----------------------------------------------------------------

bool frmEntry::mayChooseDoctor(const Ui::DoctorField& field) {
    // An outside doctor (0000) is on no list: the user types the name.
    if (&field != radiologist_ || txtRadioID->text() != QLatin1String("0000"))
        return true;
    Ui::message(QStringLiteral("Please enter the name of the Doctor."), QStringLiteral("Outside Doctor"),
                Ui::Icon::Information);
    focusIfVisible(txtRadio);
    // Returning false keeps the radiologist list from opening.
    return false;
}

// ---- the five commands --------------------------------------------------------

ResultValues frmEntry::values() const {
    ResultValues v;
    v.hospNum = txtHospNo->text();
    v.idNum = txtAdmNo->text();
    v.requestNum = txtTransNo->text();
    v.examCode = examCode_;
    v.transDate = txtTransDate->text();
    // The result date is sent as MM/dd/yyyy text, while transDate is sent as the box shows it.
    v.resultDate = dtpResultDate->date().toString(QStringLiteral("MM/dd/yyyy"));
    v.doctorId = txtDoctorID->text();
    v.radiologistId = txtRadioID->text();
    v.interpretation = txtInterpret->storedText();
    v.room = txtRoomNo->text();
    // The transcriber is the signed-in employee, not a field on the screen.
    v.transcriber = session().employeeCode();
    v.fileNum = txtXrayNo->text();
    v.controlNum = txtControlNum->text();
    v.testTaken = txtTest->text();
    v.coRadiologistId = txtRadioID2->text();
    v.remarks = rtfRemarks->storedText();
    return v;
}

void frmEntry::run(Command command) {
    // No result is ever stored under empty keys.
    if (!requestLoaded_ || txtTransNo->text().trimmed().isEmpty())
        return;
    // ICD rows and the radiologist question can each stop the command before anything is sent.
    if (!settleIcdRows())
        return;
    if (!radiologistQuestion())
        return;
    // The request number is copied now because clearScreen empties txtTransNo before the report is
    // shown.
    const QString requestNum = txtTransNo->text();
    const bool verify = command == Command::SaveVerify || command == Command::PrintVerify ||
                        command == Command::DirectPrintVerify;

    // The busy cursor is optional so that each error path can end it before its message box
    // appears.
    std::optional<Ui::BusyCursor> busy(std::in_place);
    try {
        // A Failure names the step that failed, and that step appears in the message.
        ResultSaving::save(poster(), values(), icdCodes());
    } catch (const ResultSaving::Failure& e) {
        busy.reset();
        Ui::reportError(
            QStringLiteral("The result of request %1 was not saved: %2 failed. Nothing was stored; "
                           "everything is still on the screen.")
                .arg(requestNum, e.step),
            e);
        return;
    }
    // Verification runs only after the save succeeded. If it fails, the screen is not cleared, so
    // verification can be run again.
    if (verify) {
        try {
            ResultSaving::verify(poster(), requestNum);
        } catch (const DbError& e) {
            busy.reset();
            Ui::reportError(
                QStringLiteral("The result of request %1 was saved but could not be verified. It is still "
                               "on the screen; verify it again.")
                    .arg(requestNum),
                e);
            return;
        }
    }
    // cmdCoded is disabled after every command except a plain Save.
    if (command != Command::Save)
        cmdCoded->setEnabled(false);
    clearScreen();
    // The pointer is normal again while the report window is open.
    busy.reset();
    switch (command) {
    case Command::SavePrint:
        // SavePrint previews the CHARGESLIP report, and PrintVerify previews the MRI RESULT
        // report.
        ResultStatements::previewResult(db(), requestNum, QStringLiteral("CHARGESLIP"));
        break;
    case Command::PrintVerify:
        ResultStatements::previewResult(db(), requestNum, QStringLiteral("MRI RESULT"));
        break;
    case Command::DirectPrintVerify:
        // DirectPrintVerify prints without a preview and then closes the screen.
        ResultStatements::printResult(db(), requestNum);
        closeScreen();
        break;
    case Command::Save:
    case Command::SaveVerify:
        break;
    }
}

void frmEntry::clearScreen() {
    // Every patient and request box is cleared, including the surname box, which is the search box
    // again.
    for (QLineEdit* box :
         {txtHospNo, txtAdmNo,     txtAdmDate, txtAge,    txtBirth,    txtControlNum, txtDoctorID,
          txtDoctor, txtFname,     txtMname,   txtSname,  txtRadioID,  txtRadio,      txtRoomNo,
          txtTest,   txtTransDate, txtTransNo, txtXrayNo, txtRadioID2, txtRadio2})
        box->clear();
    // The next patient's result is read by the department's radiologist unless the user names another.
    txtRadioID->setText(session().DefaultRadiologistCode);
    txtRadio->setText(session().DefaultRadiologistName);
    txtInterpret->clear();
    // Nothing of this patient may reach the next one's result.
    rtfRemarks->clear();
    rtfDiagnosis->clear();
    clearIcdRows();
    patient_->clear();
    dtpResultDate->setDate(QDate::currentDate());
    // The diagnosis tab is enabled again; the next loadAdmissionNotes decides it anew.
    tabResult->setTabEnabled(DiagnosisTab, true);
    restoreNormalView();
    examCode_.clear();
    // The flag, the commands and the editors go back to their state in the constructor, so run
    // refuses until the next load.
    requestLoaded_ = false;
    setRequestCommands(false);
    for (QWidget* w : {static_cast<QWidget*>(txtInterpret), static_cast<QWidget*>(rtfRemarks),
                       static_cast<QWidget*>(rtfDiagnosis)})
        w->setEnabled(false);
    focusIfVisible(txtSname);
}

} // namespace tavrix
