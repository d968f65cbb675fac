// The result entry screen: finding and loading a request, the film file
// number, the ICD-10 rows, the editing aids and keys, and the five commands
// with the exact statements they send.

#include "data/StoredProcs.h"
#include "reporting/DirectPrintCapture.h"
#include "results/ResultEditor.h"
#include "results/ResultStatements.h"
#include "results/frmEntry.h"
#include "results/frmPrevious.h"
#include "tests/results/EntryFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// These commands need a loaded request. They are disabled on opening and after the clear step, and
// enabled once a request is loaded. cmdCoded is left out because it is already enabled with no
// patient.
const QStringList kRequestCommands{
    "cmdSave", "cmdPrint", "cmdSaveVerify", "cmdPrintVerify", "cmdDirectPrintVerify", "cmdPreviousresult"};

// Returns the first logged statement that starts with the prefix, or an empty string when none
// does. A size of zero therefore means the statement was never sent.
QString statementStarting(const QStringList& log, const QString& start) {
    for (const QString& s : log)
        if (s.startsWith(start))
            return s;
    return {};
}

} // namespace

// Each test builds an EntryFixture. Through fx.t it reads and clears the statement log and runs
// SQL; fx.radiology and fx.codes record the picker calls made and return the records the test puts
// in them.
class TestResultEntry : public QObject {
    Q_OBJECT

private slots:
    // Before any request is loaded, the radiologist fields hold code 2001 and its name, and the
    // result date is today. Every request command is disabled, but Coded is enabled.
    void opening() {
        EntryFixture fx;
        frmEntry f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Result Entry"));
        QCOMPARE(text(f, "txtRadioID"), QStringLiteral("2001"));
        QCOMPARE(text(f, "txtRadio"), QStringLiteral("MARIA LOURDES SANTOS REYES"));
        QCOMPARE(control<QDateEdit>(f, "dtpResultDate")->date(), QDate::currentDate());
        for (const QString& c : kRequestCommands)
            QVERIFY2(!enabled(f, c), qPrintable(c));
        QVERIFY(enabled(f, "cmdCoded"));
        auto* tabs = control<QTabWidget>(f, "tabResult");
        QCOMPARE(tabs->tabText(0), QStringLiteral("Interpretation       "));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Admitting Diagmosis"));
        QCOMPARE(tabs->tabText(3), QStringLiteral("ICD10"));
    }

    // Enter checks for a film file number first and then takes the patient's
    // registered file number; F12 does neither.
    void enterVersusF12_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("fileNumberSteps");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("F12") << int(Qt::Key_F12) << false;
    }
    // Both keys load the same request; they differ only in the file-number statements around it.
    void enterVersusF12() {
        QFETCH(int, key);
        QFETCH(bool, fileNumberSteps);
        EntryFixture fx;
        // The registered folder differs from the one the request load reports.
        fx.t.run(
            "INSERT INTO RADIOLOGY..tbRadioFileNum (RevenueID, FileNum, HospNum, ControlNum, CreatedDate) "
            "VALUES ('MI', 'M26-00051', '000112', '0000000004', '2026-01-05 08:00:00')");
        frmEntry f;
        ScriptedPrompts prompts;
        // The request is found by its number, with the row's key in place of Enter.
        findRequest(f, "26000010", Qt::Key(key));
        VERIFY_PROMPTS(prompts);
        // Both keys send these four statements in this order: exact search, load, patient history
        // for admission 260112, and the stored diagnoses. Enter adds CheckIfFileNum before them
        // and SearchFileNum for hospital number 000112 after them.
        QStringList expected{"RADIOLOGY..spMRI_SearchRequest '0','MI','26000010'",
                             "RADIOLOGY..spMRI_LoadRequest '26000010'",
                             "select * from PATIENT_DATA..tbPatientHistory where IDNum = '260112'",
                             ResultStatements::storedDiagnoses("260112", "MI")};
        if (fileNumberSteps) {
            expected.prepend("RADIOLOGY..spRadio_CheckIfFileNum '26000010','MI'");
            expected.append("Radiology..spRadio_SearchFileNum 'MI','2','000112'");
        }
        QCOMPARE(fx.t.log(), expected);
        QCOMPARE(text(f, "txtTransNo"), QStringLiteral("26000010"));
        // Both keys must leave the same file number and control number on screen; only the
        // statements sent differ.
        QCOMPARE(text(f, "txtXrayNo"), QStringLiteral("M26-00051"));
        QCOMPARE(text(f, "txtControlNum"), QStringLiteral("0000000005"));
    }

    // A single load fills the name boxes, the sex and civil-status options, birth date, room,
    // doctor, diagnosis and remarks. The interpretation editor starts with the exam name as its
    // heading. The result date is taken from the request's transaction date, not from today.
    void loadFillsTheScreen() {
        EntryFixture fx;
        frmEntry f;
        findRequest(f, "26000011");
        QCOMPARE(text(f, "txtSname"), QStringLiteral("O'BRIEN"));
        QCOMPARE(text(f, "txtFname"), QStringLiteral("PATRICK"));
        QCOMPARE(text(f, "txtMname"), QStringLiteral("JAMES"));
        QVERIFY(control<QRadioButton>(f, "optSex(0)")->isChecked());
        QVERIFY(control<QRadioButton>(f, "optCivil(2)")->isChecked());
        QCOMPARE(text(f, "txtBirth"), QStringLiteral("10/10/1978"));
        QCOMPARE(text(f, "txtHospNo"), QStringLiteral("000111"));
        QCOMPARE(text(f, "txtAdmNo"), QStringLiteral("260111"));
        QCOMPARE(text(f, "txtRoomNo"), QStringLiteral("302"));
        QCOMPARE(text(f, "txtTransDate"), fx.transDate("26000011"));
        QCOMPARE(control<QDateEdit>(f, "dtpResultDate")->date().toString("MM/dd/yyyy"),
                 fx.transDate("26000011"));
        QCOMPARE(text(f, "txtTest"), QStringLiteral("MRI KNEE (RIGHT)"));
        QCOMPARE(text(f, "txtDoctorID"), QStringLiteral("1007"));
        QCOMPARE(text(f, "txtDoctor"), QStringLiteral("VICENTE OCAMPO RAMOS"));
        QCOMPARE(text(f, "txtXrayNo"), QString()); // no film folder yet
        QCOMPARE(text(f, "txtControlNum"), QStringLiteral("0000000001"));
        QCOMPARE(text(f, "txtInterpret"), QStringLiteral("MRI KNEE (RIGHT)"));
        QCOMPARE(text(f, "rtfDiagnosis"), QStringLiteral("Right knee injury, r/o ACL tear"));
        QVERIFY(text(f, "rtfRemarks").endsWith(QStringLiteral("patient's knee gives way")));
        QCOMPARE(f.examCode(), QStringLiteral("MRI007"));
        // While a patient is shown, the surname box is read-only, so the search cannot be rerun
        // over a loaded request.
        QVERIFY(control<QLineEdit>(f, "txtSname")->isReadOnly());
        for (const QString& c : kRequestCommands)
            QVERIFY2(enabled(f, c), qPrintable(c));
        // For an admitted patient, the admitting-diagnosis tab is enabled.
        QVERIFY(control<QTabWidget>(f, "tabResult")->isTabEnabled(ResultScreen::DiagnosisTab));
    }

    // For this request, with admission number OPD260201, the diagnosis tab is disabled and the
    // patient-history query is never sent.
    void outPatientHasNoAdmittingDiagnosis() {
        EntryFixture fx;
        frmEntry f;
        findRequest(f, "26000014", Qt::Key_F12);
        QCOMPARE(text(f, "txtAdmNo"), QStringLiteral("OPD260201"));
        QVERIFY(!control<QTabWidget>(f, "tabResult")->isTabEnabled(ResultScreen::DiagnosisTab));
        QVERIFY(!statementStarting(fx.t.log(), "select * from PATIENT_DATA..tbPatientHistory").size());
    }

    // A film file number typed in the surname box that two waiting requests
    // share loads the first of them and the patient's registered number.
    void fileNumberInTheSurnameBox() {
        // M26-00031 is given to 000105, who has waiting requests 26000008 and 26000009.
        EntryFixture fx;
        fx.t.run(
            "INSERT INTO RADIOLOGY..tbRadioFileNum (RevenueID, FileNum, HospNum, ControlNum, CreatedDate) "
            "VALUES ('MI', 'M26-00031', '000105', '0000000002', '2026-01-05 08:00:00')");
        frmEntry f;
        findRequest(f, "M26-00031");
        QVERIFY(fx.t.log().contains("RADIOLOGY..spRadio_SearchRequestFileNum '0','MI','M26-00031'"));
        // The load receives the joined key exactly as ValidateFileNum built it, yet the screen
        // shows only the first request.
        QVERIFY(fx.t.log().contains("RADIOLOGY..spMRI_LoadRequest '26000008|26000009'"));
        QCOMPARE(text(f, "txtTransNo"), QStringLiteral("26000008"));
        QCOMPARE(text(f, "txtTest"), QStringLiteral("MRI BRAIN PLAIN"));
        QCOMPARE(text(f, "txtXrayNo"), QStringLiteral("M26-00031"));
        QCOMPARE(text(f, "txtControlNum"), QStringLiteral("0000000003"));
    }

    // Each row types a file number into the loaded request's file-number box and presses Enter.
    void fileNumberCases_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("folderHolder"); // "" when the number is new
        QTest::addColumn<int>("answer");           // to the "assigned to" question, -1 when none comes
        QTest::addColumn<QString>("controlNum");
        QTest::addColumn<QString>("focus");
        // For the same patient there is no question, and focus moves on to the doctor code. For
        // another patient, Yes takes that folder's control number and No keeps the loaded one and
        // returns focus to the file-number box. A new number gets control number 0000000001.
        QTest::newRow("same patient") << "M26-00031"
                                      << "000105" << -1 << "0000000003"
                                      << "txtDoctorID";
        QTest::newRow("another patient, Yes") << "M26-00012"
                                              << "000101" << int(Ui::Answer::Yes) << "0000000010"
                                              << "txtDoctorID";
        QTest::newRow("another patient, No") << "M26-00012"
                                             << "000101" << int(Ui::Answer::No) << "0000000003"
                                             << "txtXrayNo";
        QTest::newRow("new number") << "M26-00099"
                                    << "" << -1 << "0000000001"
                                    << "txtDoctorID";
    }
    void fileNumberCases() {
        QFETCH(QString, typed);
        QFETCH(QString, folderHolder);
        QFETCH(int, answer);
        QFETCH(QString, controlNum);
        QFETCH(QString, focus);
        EntryFixture fx;
        fx.t.run(
            "INSERT INTO RADIOLOGY..tbRadioFileNum (RevenueID, FileNum, HospNum, ControlNum, CreatedDate) "
            "VALUES ('MI', 'M26-00031', '000105', '0000000002', '2026-01-05 08:00:00')");
        // knownFolder names whoever holds the typed number. For 000105, the patient of 26000008,
        // no question is expected; for 000101 the holder is DELA PAZ.
        if (folderHolder == "000105")
            fx.radiology.knownFolder =
                FileNumRecord{typed, folderHolder, "PADILLA", "EDUARDO", "MARTINEZ", "0000000002"};
        else if (!folderHolder.isEmpty())
            fx.radiology.knownFolder =
                FileNumRecord{typed, folderHolder, "DELA PAZ", "ROBERTO", "SANTOS", "0000000009"};
        frmEntry f;
        // The screen is shown so that focusWidget reflects where focus moved after Enter.
        f.show();
        findRequest(f, "26000008");
        // This is the control number after loading, which the No row expects to keep.
        QCOMPARE(text(f, "txtControlNum"), QStringLiteral("0000000003"));
        ScriptedPrompts prompts;
        // The question is scripted only for the other-patient rows. It names the holder as
        // surname, first name and middle name, and its default answer is Yes.
        if (answer >= 0)
            prompts.expect(
                Ui::Message{"The File Num. " + typed +
                                " is assigned to DELA PAZ, ROBERTO SANTOS. Do you want to continue to "
                                "use this number?",
                            Ui::appTitle(), Ui::Icon::Question, Ui::Buttons::YesNo, Ui::Answer::Yes},
                Ui::Answer(answer));
        auto* box = control<QLineEdit>(f, "txtXrayNo");
        box->setText(typed);
        QTest::keyClick(box, Qt::Key_Return);
        VERIFY_PROMPTS(prompts);
        // Whatever the answer, the last picker call records the look-up of the typed number.
        QCOMPARE(fx.radiology.calls.last(), "FileNumFound(" + typed + ")");
        QCOMPARE(text(f, "txtControlNum"), controlNum);
        QCOMPARE(f.focusWidget()->objectName(), focus);
    }

    // Enter in the empty file-number box opens the patient's file listing instead of a look-up.
    // The recorded call carries the patient's surname, and the picked record's number fills the
    // box.
    void emptyFileNumberListsThePatientsFiles() {
        EntryFixture fx;
        fx.radiology.pickedFile =
            FileNumRecord{"M26-00077", "000112", "PEÑAFLOR", "JOSÉ", "MIGUEL", "0000000001"};
        frmEntry f;
        findRequest(f, "26000010");
        QTest::keyClick(control(f, "txtXrayNo"), Qt::Key_Return);
        QCOMPARE(fx.radiology.calls, QStringList{"PatientListing(PEÑAFLOR,206) XR/MI"});
        QCOMPARE(text(f, "txtXrayNo"), QStringLiteral("M26-00077"));
    }

    // The three statements of a save, exactly: a co-radiologist, a new film
    // file, a typed apostrophe, admission notes with an apostrophe, an ICD row
    // accepted, one only typed (checked when the command runs), and one in the
    // twentieth row (never sent).
    void exactSaveStatements() {
        EntryFixture fx;
        // Registers M23.2 so that the command's own check on the typed-only row finds its
        // description.
        fx.icd.add("M23.2", "DERANGEMENT OF MENISCUS DUE TO OLD TEAR OR INJURY");
        // The co-radiologist picker returns this record; the box shows it as first name, middle
        // name, surname.
        fx.codes.picks.push_back(DoctorRecord{"2004", "TAN", "BENJAMIN", "LIM"});
        frmEntry f;
        findRequest(f, "26000011");
        QTest::mouseClick(control(f, "cmdRadio2"), Qt::LeftButton);
        QCOMPARE(text(f, "txtRadio2"), QStringLiteral("BENJAMIN LIM TAN"));
        // M26-00040 is held by nobody, so no question comes. The save creates its folder row for
        // 000111 with control number 0000000001.
        control<QLineEdit>(f, "txtXrayNo")->setText("M26-00040");
        QTest::keyClick(control(f, "txtXrayNo"), Qt::Key_Return);
        // The result date becomes 01/15/2026 in the statement, while the transaction date stays as
        // loaded.
        control<QDateEdit>(f, "dtpResultDate")->setDate(QDate(2026, 1, 15));
        auto* editor = control<ResultEditor>(f, "txtInterpret");
        // Return at the end of the heading puts the typed sentence on its own line. Its apostrophe
        // reaches the statement as a backquote.
        editor->moveCursor(QTextCursor::End);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, "The patient's ACL is torn.");
        ScriptedPrompts prompts;
        // The code is typed in lower case and confirmed with Enter; the message shows it
        // upper-cased with its description.
        prompts.expect(Ui::appTitle(), "S83.5 - SPRAIN AND STRAIN INVOLVING CRUCIATE LIGAMENT OF KNEE",
                       Ui::Answer::Ok);
        QTest::keyClicks(control(f, "txtICDCode(0)"), "s83.5");
        QTest::keyClick(control(f, "txtICDCode(0)"), Qt::Key_Return);
        // Row 2 is only typed and is checked when F5 runs. Row 19, the twentieth, is typed but is
        // never sent.
        QTest::keyClicks(control(f, "txtICDCode(2)"), "M23.2");
        QTest::keyClicks(control(f, "txtICDCode(19)"), "Z01.8");
        const QString transDate = fx.transDate("26000011");
        // Only the statements of the save itself are compared from here on.
        fx.t.clearLog();
        // This second message comes from F5, when the typed-only M23.2 is checked.
        prompts.expect(Ui::appTitle(), "M23.2 - DERANGEMENT OF MENISCUS DUE TO OLD TEAR OR INJURY",
                       Ui::Answer::Ok);
        QTest::keyClick(editor, Qt::Key_F5);
        VERIFY_PROMPTS(prompts);

        // The remarks from admission hold an apostrophe, which the statement doubles. The check on
        // the stored Remarks undoes the doubling to show the text is stored as it reads.
        const QString remarks =
            "Knee pain and swelling after a fall while playing basketball; patient''s knee gives way";
        // The three statements go in this order: the result (hospital number, admission, request,
        // exam code, both dates, doctor, radiologist, interpretation, room, file and control
        // numbers, co-radiologist 2004, remarks), then the ICD rows, then AutoPrint. Empty row 1
        // keeps its place as "" between S83.5 and M23.2.
        QCOMPARE(
            fx.t.log(),
            (QStringList{
                "RADIOLOGY..spMRI_SaveResult2 '000111','260111','26000011','MRI007','" + transDate +
                    "','01/15/2026','1007','2001','MRI KNEE (RIGHT)\nThe patient`s ACL is torn.','302',"
                    "'E0101','','','','','','M26-00040','0000000001','1007','MRI KNEE (RIGHT)', '2004', '" +
                    remarks + "'",
                icdCall("260111", {"S83.5", "", "M23.2"}),
                "RADIOLOGY..spRadio_SaveComm_AutoPrint '26000011', '260111', '000111', '302', 'MRI007', "
                "'MI','E0101', 'N'"}));
        // Stored as it reads.
        QCOMPARE(fx.t.scalar("SELECT Remarks FROM RADIOLOGY..tbMRIResult WHERE RequestNum = '26000011'"),
                 QString(remarks).replace("''", "'"));
        // The stored diagnoses skip the empty slot, giving S83.5,M23.2.
        QCOMPARE(
            fx.t.scalar("SELECT group_concat(DiagnosisID) FROM RADIOLOGY..tbXRICD10 WHERE IDNum = '260111'"),
            QStringLiteral("S83.5,M23.2"));
        // The saved request's status becomes 'X', and the new folder row records the patient and
        // control number.
        QCOMPARE(fx.t.scalar("SELECT Status FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = '26000011'"),
                 QStringLiteral("X"));
        QCOMPARE(fx.t.scalar("SELECT HospNum || ' ' || ControlNum FROM RADIOLOGY..tbRadioFileNum "
                             "WHERE FileNum = 'M26-00040'"),
                 QStringLiteral("000111 0000000001"));
    }

    void radiologistQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes saves without a radiologist") << int(Ui::Answer::Yes);
        QTest::newRow("No sends nothing") << int(Ui::Answer::No);
    }
    // Clearing the radiologist code makes Save ask first; the question's default answer is No.
    void radiologistQuestion() {
        QFETCH(int, answer);
        EntryFixture fx;
        frmEntry f;
        findRequest(f, "26000010");
        control<QLineEdit>(f, "txtRadioID")->clear();
        fx.t.clearLog();
        ScriptedPrompts prompts;
        prompts.expect(
            Ui::Message{"Please fill up the entry for the RADIOLOGIST. Do you want to save the entry without "
                        "a Radiologist?",
                        Ui::appTitle(), Ui::Icon::Question, Ui::Buttons::YesNo, Ui::Answer::No},
            Ui::Answer(answer));
        QTest::mouseClick(control(f, "cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // With No, nothing is sent and the request stays on screen.
        if (Ui::Answer(answer) == Ui::Answer::No) {
            QVERIFY(fx.t.log().isEmpty());
            QCOMPARE(text(f, "txtTransNo"), QStringLiteral("26000010"));
            return;
        }
        // With Yes, the usual three statements go out with an empty radiologist field right after
        // doctor 1012, and the screen clears.
        QCOMPARE(fx.t.log().size(), 3);
        QVERIFY(fx.t.log()[0].contains("','1012','','MRI CERVICAL SPINE PLAIN','402','E0101',"));
        QCOMPARE(text(f, "txtTransNo"), QString());
    }

    // Which commands verify, which preview with which caption, which print at
    // once and close the screen.
    void commandSequences_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("verified");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("codedAfter");
        QTest::newRow("Save (F5)") << int(Qt::Key_F5) << "" << false << false << false << true;
        QTest::newRow("Save/Print (F6)")
            << int(Qt::Key_F6) << "CHARGESLIP" << false << false << false << false;
        QTest::newRow("Save/Verify (F3)") << int(Qt::Key_F3) << "" << true << false << false << false;
        QTest::newRow("Print/Verify (F4)")
            << int(Qt::Key_F4) << "MRI RESULT" << true << false << false << false;
        QTest::newRow("Direct Print/Verify (F2)") << int(Qt::Key_F2) << "" << true << true << true << false;
    }
    void commandSequences() {
        QFETCH(int, key);
        QFETCH(QString, caption);
        QFETCH(bool, verified);
        QFETCH(bool, printed);
        QFETCH(bool, closes);
        QFETCH(bool, codedAfter);
        EntryFixture fx;
        frmEntry f;
        f.show();
        findRequest(f, "26000010");
        fx.t.clearLog();
        ScriptedPrompts prompts;
        // Records whether the screen was already cleared when the preview opened, since previewing
        // comes after the clear.
        bool clearedBeforePreview = false;
        if (!caption.isEmpty())
            prompts.expectModal("frmReport", [&](QDialog& d) {
                clearedBeforePreview = text(f, "txtTransNo").isEmpty();
                [&] { QCOMPARE(d.windowTitle(), caption); }();
                return int(QDialog::Accepted);
            });
        // capture.prints() is read afterwards to count the direct prints; only F2 makes one.
        DirectPrintCapture capture;
        QTest::keyClick(control(f, "txtInterpret"), Qt::Key(key));
        VERIFY_PROMPTS(prompts);

        const QStringList log = fx.t.log();
        // Every command starts with the same three save statements in this order. Verifying adds
        // VerifyResult with today's date.
        QVERIFY(log.value(0).startsWith("RADIOLOGY..spMRI_SaveResult2 '000112','260112','26000010',"));
        QVERIFY(log.value(1).startsWith("radiology..sp_saveICD10  '260112'"));
        QVERIFY(log.value(2).startsWith("RADIOLOGY..spRadio_SaveComm_AutoPrint '26000010'"));
        QCOMPARE(log.contains("RADIOLOGY..spMRI_VerifyResult '26000010','E0101','" + today() + "'"),
                 verified);
        // The stored result's verified state must agree with the logged statement.
        QCOMPARE(StoredProcs::IsResultVerified("26000010"), verified);
        QCOMPARE(capture.prints().size(), printed ? 1 : 0);
        if (printed)
            QVERIFY(capture.prints()[0].pageTexts.join(' ').contains("26000010"));
        if (!caption.isEmpty())
            QVERIFY(clearedBeforePreview);
        QCOMPARE(f.isVisible(), !closes);
        QCOMPARE(enabled(f, "cmdCoded"), codedAfter);
        // Every command ends with the surname box empty and editable again, ready for the next
        // search.
        QVERIFY(text(f, "txtSname").isEmpty());
        QVERIFY(!control<QLineEdit>(f, "txtSname")->isReadOnly());
    }

    // Nothing of one patient stays for the next: the clear step empties every
    // area and nothing can be saved until a request is loaded again.
    void clearLeavesNothingOfThePatient() {
        // A co-radiologist, an ICD row and a result date are set, so there is something to clear.
        EntryFixture fx;
        fx.codes.picks.push_back(DoctorRecord{"2004", "TAN", "BENJAMIN", "LIM"});
        frmEntry f;
        findRequest(f, "26000011");
        QTest::mouseClick(control(f, "cmdRadio2"), Qt::LeftButton);
        ScriptedPrompts prompts;
        prompts.expect(Ui::appTitle(), "S83.5 - SPRAIN AND STRAIN INVOLVING CRUCIATE LIGAMENT OF KNEE",
                       Ui::Answer::Ok);
        QTest::keyClicks(control(f, "txtICDCode(0)"), "S83.5");
        QTest::keyClick(control(f, "txtICDCode(0)"), Qt::Key_Return);
        control<QDateEdit>(f, "dtpResultDate")->setDate(QDate(2026, 1, 15));
        QTest::mouseClick(control(f, "cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);

        // Each area holding the first patient's data must be empty after the save's clear step.
        for (const char* box :
             {"txtRadioID2", "txtRadio2", "txtICDCode(0)", "txtICDDescription(0)", "rtfRemarks",
              "rtfDiagnosis", "txtTransNo", "txtHospNo", "txtAdmNo", "txtInterpret"})
            QVERIFY2(text(f, box).isEmpty(), qPrintable(box));
        // The description box is disabled again until a code is accepted, and the date resets to
        // today.
        QVERIFY(!enabled(f, "txtICDDescription(0)"));
        QCOMPARE(control<QDateEdit>(f, "dtpResultDate")->date(), QDate::currentDate());
        for (const QString& c : kRequestCommands)
            QVERIFY2(!enabled(f, c), qPrintable(c));
        fx.t.clearLog();
        // With nothing loaded, none of the command keys sends anything.
        for (Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6})
            QTest::keyClick(control(f, "txtSname"), key);
        QVERIFY(fx.t.log().isEmpty());

        // The next patient's request shows its own remarks and none of the cleared ICD rows.
        findRequest(f, "26000010"); // the next patient, another admission
        QCOMPARE(text(f, "txtICDCode(0)"), QString());
        QCOMPARE(text(f, "rtfRemarks"), QStringLiteral("Neck pain with numbness of both hands"));
    }

    // A failing save stores nothing and keeps the screen as it was, naming what
    // failed. The server refuses a result stored at another workstation since
    // the request was loaded here.
    void failingSaveKeepsEverything_data() {
        // The added request 26000090 has an empty admission number, so its ICD step is refused
        // after the result statement. The second row stores a result for 26000010 after it was
        // loaded.
        QTest::addColumn<QString>("requestNum");
        QTest::addColumn<bool>("storedMeanwhile");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("serverMessage");
        QTest::newRow("diagnoses refused after the result")
            << "26000090" << false << "storing the ICD-10 diagnoses"
            << "No admission number was given for the diagnoses.";
        QTest::newRow("result stored meanwhile")
            << "26000010" << true << "storing the result"
            << "Request 26000010 already has a stored result. Open it from Inquiry / Retrieve (F12) to "
               "change it.";
    }
    void failingSaveKeepsEverything() {
        QFETCH(QString, requestNum);
        QFETCH(bool, storedMeanwhile);
        QFETCH(QString, step);
        QFETCH(QString, serverMessage);
        EntryFixture fx;
        // An out-patient request with an empty IDNum, added so the diagnoses step has no admission
        // number.
        fx.t.run(
            "INSERT INTO RADIOLOGY..tbMRIRequest (RequestNum, RefNum, RevenueID, PatientType, HospNum, "
            "IDNum, "
            "ItemID, Description, TransDate, Status) VALUES ('26000090', 'C1090S', 'MI', 'O', '000121', '', "
            "'MRI001', 'MRI BRAIN PLAIN', '2026-01-05 10:00:00', 'W')");
        frmEntry f;
        findRequest(f, requestNum, Qt::Key_F12);
        // The result row is inserted after the load, as another workstation would have done.
        if (storedMeanwhile)
            fx.t.run("INSERT INTO RADIOLOGY..tbMRIResult (RequestNum, HospNum, Interpretation) VALUES ('" +
                     requestNum + "', '000112', 'Typed at another workstation.')");
        // The count and the interpretation are read as one string, so both "no row" and the other
        // workstation's row can be compared afterwards.
        const QString before = fx.t.scalar("SELECT count(*) || Interpretation FROM RADIOLOGY..tbMRIResult "
                                           "WHERE RequestNum = '" +
                                           requestNum + "'");
        QTest::keyClicks(control(f, "txtInterpret"), " Typed text.");
        const QString typed = text(f, "txtInterpret");
        ScriptedPrompts prompts;
        // The message names the request and the failed step, adds a fixed sentence, then a blank
        // line and the server's text. It has a Critical icon and OK only.
        prompts.expect(Ui::Message{"The result of request " + requestNum + " was not saved: " + step +
                                       " failed. Nothing was stored; everything is still on the screen.\n\n" +
                                       serverMessage,
                                   Ui::appTitle(),
                                   Ui::Icon::Critical,
                                   Ui::Buttons::Ok,
                                   {}},
                       Ui::Answer::Ok);
        QTest::mouseClick(control(f, "cmdPrintVerify"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // Even when the result statement itself went through, as for 26000090, nothing of this
        // save remains stored.
        QCOMPARE(
            fx.t.scalar("SELECT count(*) || Interpretation FROM RADIOLOGY..tbMRIResult WHERE RequestNum = '" +
                        requestNum + "'"),
            before);
        // The request, the typed text and the command all stay, so the user can try again.
        QCOMPARE(text(f, "txtTransNo"), requestNum);
        QCOMPARE(text(f, "txtInterpret"), typed);
        QVERIFY(enabled(f, "cmdPrintVerify"));
        QVERIFY(enabled(f, "cmdCoded"));
    }

    // Sex names the sex a code must not be used for.
    void icdSexCheck_data() {
        // 26000011 is a male patient (O'BRIEN) and 26000007 a female one. Codes restricted to one
        // sex are refused for the other; an unrestricted code is refused only when its
        // confirmation is cancelled.
        QTest::addColumn<QString>("requestNum");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("female-only code, male patient")
            << "26000011"
            << "D25.9"
            << "ICD Code D25.9 is only applied to female patients..." << int(Ui::Answer::Ok) << false;
        QTest::newRow("male-only code, female patient")
            << "26000007"
            << "N40"
            << "ICD code N40 is only applied to male patients..." << int(Ui::Answer::Ok) << false;
        QTest::newRow("female-only code, female patient")
            << "26000007"
            << "D25.9"
            << "D25.9 - LEIOMYOMA OF UTERUS, UNSPECIFIED" << int(Ui::Answer::Ok) << true;
        QTest::newRow("male-only code, male patient")
            << "26000011"
            << "N40"
            << "N40 - HYPERPLASIA OF PROSTATE" << int(Ui::Answer::Ok) << true;
        QTest::newRow("question cancelled") << "26000011"
                                            << "R51"
                                            << "R51 - HEADACHE" << int(Ui::Answer::Cancel) << false;
    }
    void icdSexCheck() {
        QFETCH(QString, requestNum);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        EntryFixture fx;
        frmEntry f;
        findRequest(f, requestNum);
        ScriptedPrompts prompts;
        prompts.expect(Ui::appTitle(), message, Ui::Answer(answer));
        QTest::keyClicks(control(f, "txtICDCode(1)"), code);
        // The search button of row 1 runs the same check as Enter on the typed code.
        QTest::mouseClick(control(f, "cmdSearch(1)"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // Sex warnings use the Warning icon, unlike the confirmation of an accepted code.
        if (message.contains("only applied"))
            QCOMPARE(prompts.messages().first().icon, Ui::Icon::Warning);
        // A refused or cancelled code is cleared, and its description box stays disabled.
        QCOMPARE(text(f, "txtICDCode(1)"), accepted ? code : QString());
        QCOMPARE(enabled(f, "txtICDDescription(1)"), accepted);
        fx.t.clearLog();
        QTest::mouseClick(control(f, "cmdSave"), Qt::LeftButton);
        // Statement 1 of the save is the ICD statement; the code appears there only when it was
        // accepted.
        QCOMPARE(fx.t.log().value(1).contains("'" + code + "'"), accepted);
    }

    void icdPanel() {
        EntryFixture fx;
        frmEntry f;
        f.show();
        findRequest(f, "26000011");
        ScriptedPrompts prompts;
        prompts.expect(Ui::appTitle(), "S83.5 - SPRAIN AND STRAIN INVOLVING CRUCIATE LIGAMENT OF KNEE",
                       Ui::Answer::Ok);
        auto* tabs = control<QTabWidget>(f, "tabResult");
        // F9 in the interpretation editor switches to the ICD tab.
        QTest::keyClick(control(f, "txtInterpret"), Qt::Key_F9);
        QCOMPARE(tabs->currentIndex(), int(ResultScreen::IcdTab));
        QTest::keyClicks(control(f, "txtICDCode(0)"), "S83.5");
        QTest::keyClick(control(f, "txtICDCode(0)"), Qt::Key_Return);
        VERIFY_PROMPTS(prompts);
        // F11 in an ICD code box opens the description panel with the full text and enlarges the
        // view as well.
        QTest::keyClick(control(f, "txtICDCode(0)"), Qt::Key_F11); // the panel, and the enlarged view as well
        QVERIFY(control(f, "frmICD")->isVisible());
        QCOMPARE(control<QLabel>(f, "lblICD")->text(),
                 "SPRAIN AND STRAIN INVOLVING CRUCIATE LIGAMENT OF KNEE");
        QVERIFY(f.isEnlarged());
        // The focus-out is sent directly, so no second widget is needed to take the focus; it
        // hides the panel.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(control(f, "txtICDCode(0)"), &out);
        QVERIFY(!control(f, "frmICD")->isVisible());
    }

    // A typed apostrophe is kept as a backquote: the boxes show it so, the
    // result texts show the apostrophe and store the backquote.
    void apostropheBecomesBackquote_data() {
        // Single-line boxes and the ICD code box show a typed apostrophe as a backquote; the
        // result texts keep showing the apostrophe.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        for (const char* box : {"txtTest", "txtRadio", "txtXrayNo", "txtICDCode(4)"})
            QTest::newRow(box) << box << "D`A";
        for (const char* box : {"txtInterpret", "rtfRemarks", "rtfDiagnosis"})
            QTest::newRow(box) << box << "D'A";
    }
    void apostropheBecomesBackquote() {
        QFETCH(QString, box);
        QFETCH(QString, shown);
        EntryFixture fx;
        frmEntry f;
        findRequest(f, "26000010");
        // The box is emptied first so the comparison sees only the typed text. The widget is cast
        // to whichever of the two kinds it is.
        QWidget* w = control(f, box);
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->clear();
        else if (auto* edit = qobject_cast<QTextEdit*>(w))
            edit->clear();
        QTest::keyClicks(w, "D'A");
        QCOMPARE(text(f, box), shown);
        // Only result editors have a stored form, and there the apostrophe is stored as a
        // backquote.
        if (auto* editor = qobject_cast<ResultEditor*>(w))
            QCOMPARE(editor->storedText(), QStringLiteral("D`A"));
    }

    // A result text shows a stored backquote as an apostrophe and stores
    // exactly what it was given, typed, pasted or copied: an apostrophe that
    // came as one stays one, and one that stood for a backquote is a backquote again.
    void resultTextStoresWhatItWasGiven() {
        ResultEditor editor;
        // The stored text holds one backquote and three apostrophes. All of them show as
        // apostrophes, and storedText returns the input unchanged.
        editor.setStoredText("Bell`s palsy; O'Hara's sign.");
        QCOMPARE(editor.text(), QStringLiteral("Bell's palsy; O'Hara's sign."));
        QCOMPARE(editor.storedText(), QStringLiteral("Bell`s palsy; O'Hara's sign."));

        editor.moveCursor(QTextCursor::End);
        // A typed apostrophe is stored as a backquote: doctor`s.
        QTest::keyClicks(&editor, " The doctor's note.");
        QCOMPARE(editor.storedText(), QStringLiteral("Bell`s palsy; O'Hara's sign. The doctor`s note."));

        // From another program: a backquote reads as an apostrophe and is stored as it came.
        QApplication::clipboard()->setText(QStringLiteral(" It`s clear; it's normal."));
        editor.paste();
        QCOMPARE(editor.text(),
                 QStringLiteral("Bell's palsy; O'Hara's sign. The doctor's note. It's clear; it's normal."));
        QCOMPARE(editor.storedText(),
                 QStringLiteral("Bell`s palsy; O'Hara's sign. The doctor`s note. It`s clear; it's normal."));

        // Copied within the text, each apostrophe keeps what it stands for.
        QTextCursor head(editor.document());
        // 29 characters cover "Bell's palsy; O'Hara's sign. " including the trailing space.
        head.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 29); // up to "sign. "
        editor.setTextCursor(head);
        editor.copy();
        editor.moveCursor(QTextCursor::End);
        editor.paste();
        // The copy keeps what each apostrophe stood for: Bell`s stays a backquote and O'Hara's an
        // apostrophe.
        QVERIFY(editor.storedText().endsWith(QStringLiteral("it's normal.Bell`s palsy; O'Hara's sign. ")));
        QVERIFY(editor.text().endsWith(QStringLiteral("it's normal.Bell's palsy; O'Hara's sign. ")));

        // A text without backquotes is stored as it reads.
        editor.setStoredText("Knee pain; patient's knee gives way");
        QCOMPARE(editor.storedText(), QStringLiteral("Knee pain; patient's knee gives way"));
    }

    // The typed "o'brien" reaches the surname search upper-cased, with its apostrophe as a
    // backquote. The single matching row is selected as the dialog opens it.
    void apostropheInTheSurnameBox() {
        EntryFixture fx;
        frmEntry f;
        ScriptedPrompts prompts;
        prompts.expectModal("frmSearchRequest", [&](QDialog& d) {
            d.show();
            [&] {
                QVERIFY(fx.t.log().contains("RADIOLOGY..spMRI_SearchRequest '1','MI','O`BRIEN'"));
                QCOMPARE(d.findChild<QTableWidget*>("grdTable")->rowCount(), 1); // the server reads ` as '
            }();
            d.findChild<QPushButton*>("cmdSelect")->click();
            return d.result();
        });
        findRequest(f, "o'brien");
        VERIFY_PROMPTS(prompts);
        QCOMPARE(text(f, "txtTransNo"), QStringLiteral("26000011"));
    }

    // F11 with nothing loaded refuses with an information message titled "ERROR". With a patient
    // loaded, F11 toggles the enlarged view: the patient fields are hidden and a label shows
    // "surname, first middle", and a second press restores the fields and empties the label.
    void enlargedView() {
        EntryFixture fx;
        frmEntry f;
        f.show();
        ScriptedPrompts prompts;
        prompts.expect(Ui::Message{"Unable to proceed, No patient selected",
                                   "ERROR",
                                   Ui::Icon::Information,
                                   Ui::Buttons::Ok,
                                   {}},
                       Ui::Answer::Ok);
        QTest::keyClick(control(f, "txtSname"), Qt::Key_F11);
        VERIFY_PROMPTS(prompts);
        QVERIFY(!f.isEnlarged());
        findRequest(f, "26000011");
        QTest::keyClick(control(f, "txtInterpret"), Qt::Key_F11);
        QVERIFY(f.isEnlarged());
        QVERIFY(!control(f, "txtHospNo")->isVisible());
        QCOMPARE(control<QLabel>(f, "lblPatientName")->text(), QStringLiteral("O'BRIEN, PATRICK JAMES"));
        QTest::keyClick(control(f, "txtInterpret"), Qt::Key_F11);
        QVERIFY(!f.isEnlarged());
        QVERIFY(control(f, "txtHospNo")->isVisible());
        QVERIFY(control<QLabel>(f, "lblPatientName")->text().isEmpty());
    }

    // While a patient is shown, Escape and Cancel both ask "Abandon current entry?". The scripted
    // answers are used in order: No keeps the screen and Yes closes it. An empty screen closes on
    // Escape without asking.
    void closingAsksWhileAPatientIsShown() {
        EntryFixture fx;
        frmEntry f;
        f.show();
        findRequest(f, "26000011");
        ScriptedPrompts prompts;
        prompts.expect(Ui::appTitle(), "Abandon current entry?", Ui::Answer::No);
        prompts.expect(Ui::appTitle(), "Abandon current entry?", Ui::Answer::Yes);
        QTest::keyClick(control(f, "txtInterpret"), Qt::Key_Escape);
        QVERIFY(f.isVisible());
        QTest::mouseClick(control(f, "cmdCancel"), Qt::LeftButton);
        QVERIFY(!f.isVisible());
        VERIFY_PROMPTS(prompts);

        frmEntry empty;
        empty.show();
        QTest::keyClick(control(empty, "txtSname"), Qt::Key_Escape); // no question
        QVERIFY(!empty.isVisible());
    }

    void pickers() {
        EntryFixture fx;
        frmEntry f;
        findRequest(f, "26000010");
        ScriptedPrompts prompts;
        // Code 0000 counts as an outside doctor: Enter in the code box and its "..." button each
        // ask for the doctor's name, and no search is made.
        const Ui::Message outside{"Please enter the name of the Doctor.",
                                  "Outside Doctor",
                                  Ui::Icon::Information,
                                  Ui::Buttons::Ok,
                                  {}};
        prompts.expect(outside, Ui::Answer::Ok); // Enter in the code box
        prompts.expect(outside, Ui::Answer::Ok); // and its "..." alike
        auto* code = control<QLineEdit>(f, "txtRadioID");
        code->setText("0000");
        QTest::keyClick(code, Qt::Key_Return);
        QTest::mouseClick(control(f, "cmdRadio"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QVERIFY(fx.codes.calls.isEmpty()); // an outside doctor is never searched

        // The picks are used in order: the first for the radiologist, the second for the referring
        // doctor, as the boxes show.
        fx.codes.picks = {DoctorRecord{"2003", "VILLANUEVA", "CARMEN", "ROSARIO"},
                          DoctorRecord{"1002", "MENDOZA", "ELENA", "TORRES"}};
        code->setText("2003");
        QTest::keyClick(code, Qt::Key_F1);
        QTest::keyClick(control(f, "txtDoctor"), Qt::Key_F1);
        // F1 in the code box searches with the typed code; F1 in the name box searches with an
        // empty one.
        QCOMPARE(fx.codes.calls, (QStringList{"2003|1|", "|1|"}));
        QCOMPARE(text(f, "txtRadio"), QStringLiteral("CARMEN ROSARIO VILLANUEVA"));
        QCOMPARE(text(f, "txtDoctorID"), QStringLiteral("1002"));
        // The referring doctor is shown as first name and surname only, while the radiologist also
        // gets the middle name.
        QCOMPARE(text(f, "txtDoctor"), QStringLiteral("ELENA MENDOZA"));
        // Delete empties the doctor's name but keeps the code.
        QTest::keyClick(control(f, "txtDoctor"), Qt::Key_Delete);
        QCOMPARE(text(f, "txtDoctor"), QString());
        QCOMPARE(text(f, "txtDoctorID"), QStringLiteral("1002"));
    }

    // "Coded" (F8) puts the template under what the editor holds, on a line
    // of its own; the template's backquotes show as apostrophes and are
    // stored as backquotes again.
    void codedInterpretationIsAppended_data() {
        QTest::addColumn<QString>("typed"); // over the loaded heading; null: the heading stays
        QTest::addColumn<QString>("shown");
        // The template's special character and the line break after it do not appear. Its text
        // follows the editor's content on a new line unless the editor is empty or already ends in
        // a line break.
        QTest::newRow("under the heading")
            << QString() << "MRI CERVICAL SPINE PLAIN\nRight Bell's palsy.IMPRESSION: Normal.";
        QTest::newRow("into an empty editor") << ""
                                              << "Right Bell's palsy.IMPRESSION: Normal.";
        QTest::newRow("after a line break typed") << "FINDINGS:\n"
                                                  << "FINDINGS:\nRight Bell's palsy.IMPRESSION: Normal.";
    }
    void codedInterpretationIsAppended() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        EntryFixture fx;
        fx.radiology.pickedTemplate =
            InterpretationRecord{"MI0008", "BELL'S PALSY", "NR",
                                 QString("Right Bell`s palsy.") + QChar(236) + "\nIMPRESSION: Normal."};
        frmEntry f;
        findRequest(f, "26000010");
        auto* editor = control<ResultEditor>(f, "txtInterpret");
        // A typed value replaces the loaded heading. Its line break is entered with Return,
        // because keyClicks does not send the newline as Enter.
        if (!typed.isNull()) {
            editor->clear();
            QTest::keyClicks(editor, QString(typed).remove(u'\n'));
            if (typed.endsWith(u'\n'))
                QTest::keyClick(editor, Qt::Key_Return);
        }
        QTest::keyClick(editor, Qt::Key_F8);
        // F8 opens the template listing once, with an empty search.
        QCOMPARE(fx.radiology.calls, QStringList{"SearchListing(,201) XR/MI"});
        QCOMPARE(text(f, "txtInterpret"), shown);

        fx.t.clearLog();
        QTest::keyClick(editor, Qt::Key_F5);
        // The stored form turns the template's apostrophe back into the backquote it came as.
        const QString stored = QString(shown).replace("Bell's", "Bell`s");
        QVERIFY2(statementStarting(fx.t.log(), "RADIOLOGY..spMRI_SaveResult2").contains("'" + stored + "'"),
                 qPrintable(fx.t.log().join('\n')));
        QCOMPARE(
            fx.t.scalar("SELECT Interpretation FROM RADIOLOGY..tbMRIResult WHERE RequestNum = '26000010'"),
            stored);
    }

    // "View Previous Result" opens the window only on something to show: with
    // only former-system results it opens on them; with nothing it says so
    // and opens nothing.
    void viewPreviousResult_data() {
        QTest::addColumn<bool>("formerResults");
        QTest::newRow("former system's results") << true;
        QTest::newRow("nothing at all") << false;
    }
    void viewPreviousResult() {
        QFETCH(bool, formerResults);
        EntryFixture fx;
        // Registers file number M26-00051 for 000112, the patient of 26000010.
        fx.t.run(
            "INSERT INTO RADIOLOGY..tbRadioFileNum (RevenueID, FileNum, HospNum, ControlNum, CreatedDate) "
            "VALUES ('MI', 'M26-00051', '000112', '0000000004', '2026-01-05 08:00:00')");
        // Points the former system's results at that file number, so there is something to show.
        if (formerResults)
            fx.t.run("UPDATE RADIOLOGY..tbDOSInterpretation SET FileNum = 'M26-00051'");
        frmEntry f;
        ScriptedPrompts prompts;
        // With former results, frmPrevious opens with the hospital number, the file number and
        // department code OLD. Without them, "No data found!" is shown and no window opens.
        if (formerResults)
            prompts.expectModal("frmPrevious", [](QDialog& d) {
                auto& previous = static_cast<frmPrevious&>(d);
                d.show();
                [&] {
                    QCOMPARE(previous.strHospNum, QStringLiteral("000112"));
                    QCOMPARE(previous.strFileNo, QStringLiteral("M26-00051"));
                    QCOMPARE(previous.departmentCode(), QStringLiteral("OLD"));
                    QVERIFY(d.findChild<QFrame*>("fraList")->isEnabled());
                }();
                return int(QDialog::Rejected);
            });
        else
            prompts.expect(Ui::appTitle(), "No data found!");
        // F7 before a request is loaded must do nothing, so the scripted prompts cover only the
        // second press.
        QTest::keyClick(control(f, "txtSname"), Qt::Key_F7); // nothing loaded: disabled
        findRequest(f, "26000010");
        QTest::keyClick(control(f, "txtInterpret"), Qt::Key_F7);
        VERIFY_PROMPTS(prompts);
    }

    void helpKey() {
        EntryFixture fx;
        frmEntry f;
        ScriptedPrompts prompts;
        // F1 in the surname box opens the help window on its second tab.
        prompts.expectModal("frmHelp", [](QDialog& d) {
            [&] { QCOMPARE(d.findChild<QTabWidget*>()->currentIndex(), 1); }();
            return int(QDialog::Rejected);
        });
        QTest::keyClick(control(f, "txtSname"), Qt::Key_F1);
        VERIFY_PROMPTS(prompts);
    }
};

TAVRIX_TEST_MAIN(TestResultEntry)
#include "tst_resultentry.moc"
