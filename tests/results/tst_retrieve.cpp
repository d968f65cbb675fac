// Result retrieval: the opening steps in order, the edit protection of a
// verified result, the five commands with the statements they send, the film
// file number, the diagnoses and what a failed save leaves.

#include "data/SqlText.h"
#include "data/StoredProcs.h"
#include "reporting/DirectPrintCapture.h"
#include "results/ResultEditor.h"
#include "results/ResultStatements.h"
#include "results/frmRetrieve.h"
#include "tests/results/EntryFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// The five command buttons in the order used by the "commands" strings of stateTable and by the
// check after verifying. Character i of a string such as "00011" stands for kCommands[i], so
// "00011" means only cmdVerifyPrint and cmdDirectPrintVerify are enabled.
const QStringList kCommands{"cmdSave", "cmdPrint", "cmdSaveVerify", "cmdVerifyPrint", "cmdDirectPrintVerify"};
// The question that comes before the screen closes after a command. Tests answer Yes to let it
// close and No to keep it open.
const QString kAbandon = QStringLiteral("Abandon current entry?");
// The text the password dialog's lblRemarks must show. answerPrompt checks it before any key is
// typed.
const QString kVerifiedMessage = QStringLiteral(
    "The patient is already verified. Confirm your access rights to edit or press ESC to view.");

// How the password prompt is answered, when it comes.
enum class Check { NotAsked, Pass, Escape, WrongPassword, NoRights };

// Expects the password prompt and answers it as a user would.
void answerPrompt(ScriptedPrompts& prompts, Check check) {
    // NotAsked registers no expectation at all, so this case scripts nothing for the password
    // dialog.
    if (check == Check::NotAsked)
        return;
    // The handler runs when the screen opens the modal named frmDeletePassword. It returns the
    // dialog's result as the typed keys left it.
    prompts.expectModal("frmDeletePassword", [check](QDialog& d) {
        d.show();
        // QCOMPARE returns from the enclosing function when it fails. Wrapping it in a lambda that
        // is called at once keeps that plain return out of a handler that must return an int.
        [&] { QCOMPARE(d.findChild<QLabel*>("lblRemarks")->text(), kVerifiedMessage); }();
        auto* id = d.findChild<QLineEdit*>("txtUserID");
        auto* password = d.findChild<QLineEdit*>("txtPassword");
        // Types the user ID, presses Return to move on, then types the password and presses Return
        // to submit. Every case that enters credentials uses this sequence.
        auto type = [&](const char* user, const char* pass) {
            QTest::keyClicks(id, user);
            QTest::keyClick(id, Qt::Key_Return);
            QTest::keyClicks(password, pass);
            QTest::keyClick(password, Qt::Key_Return);
        };
        // Pass submits credentials that are accepted. WrongPassword and NoRights submit
        // credentials that are refused, then press Escape to leave the dialog. Escape, the default
        // case, leaves at once from the ID box.
        switch (check) {
        case Check::Pass:
            type("RADIO", "radio");
            break;
        // The same user ID as Pass, with a password that does not match it.
        case Check::WrongPassword:
            type("RADIO", "oidar");
            QTest::keyClick(password, Qt::Key_Escape);
            break;
        // A different user. By the expectation below, its refusal shows the same message as a
        // wrong password.
        case Check::NoRights:
            type("NURSE", "nurse");
            QTest::keyClick(password, Qt::Key_Escape);
            break;
        default:
            QTest::keyClick(id, Qt::Key_Escape);
            break;
        }
        return d.result();
    });
    // Both refused cases expect one information box with only Ok. It is registered after the
    // dialog's handler, matching the order in which the refusal follows the typed password.
    if (check == Check::WrongPassword || check == Check::NoRights)
        prompts.expect(
            Ui::Message{"Password not valid!", Ui::appTitle(), Ui::Icon::Information, Ui::Buttons::Ok, {}},
            Ui::Answer::Ok);
}

// The demo hospital with the doctors' catalogue behind the code search.
struct RetrieveFixture : EntryFixture {
    // Fills the doctors' catalogue from the database, then clears the statement log. Each test's
    // log comparisons then start with the screen's own statements and not with the fixture's
    // setup.
    RetrieveFixture() {
        codes.loadFrom(t.db());
        t.clearLog();
    }
};

// The printed result's preview, closed at once; its caption is kept.
void expectPreview(ScriptedPrompts& prompts, QString* caption = nullptr) {
    // The handler never shows the preview; it accepts it at once. When a caption pointer is given,
    // the window title is copied into it so tests can compare it with "CHARGESLIP", or find it
    // still empty when no preview came.
    prompts.expectModal("frmReport", [caption](QDialog& d) {
        if (caption)
            *caption = d.windowTitle();
        return int(QDialog::Accepted);
    });
}

// A stored result's date as the screen shows it.
QString resultDate(TestSession& t, const QString& requestNum) {
    // Reads ResultDate straight from tbMRIResult and formats it as MM/dd/yyyy. That is the form in
    // which txtTransDate and dtpResultDate are compared below.
    return t.db()
        .execute("SELECT ResultDate FROM RADIOLOGY..tbMRIResult WHERE RequestNum = '" + requestNum + "'")
        .first()
        .dateTime(QStringLiteral("ResultDate"))
        .toString(QStringLiteral("MM/dd/yyyy"));
}

// Shows the screen for the request and lets its opening finish (the prompt, the diagnoses).
void open(frmRetrieve& f, const QString& requestNum) {
    // RequestNum must be set before show() because the opening reads it. processEvents lets the
    // queued opening work finish before the test inspects the screen.
    f.RequestNum = requestNum;
    f.show();
    QCoreApplication::processEvents();
}

} // namespace

// Each slot builds its own RetrieveFixture and screen, so no state passes between slots. Each
// _data slot feeds its rows to the slot of the same name, by QtTest convention.
class TestRetrieve : public QObject {
    Q_OBJECT

private slots:
    void layoutDiffersFromEntry() {
        RetrieveFixture fx;
        frmRetrieve f;
        open(f, "26000004");
        QCOMPARE(f.windowTitle(), QStringLiteral("Retrieve / Inquiry Result"));
        // Compared with the entry screen, the patient's surname, the control number and the test
        // are locked, while the transaction date, the doctors and the file number stay editable.
        QVERIFY(control<QLineEdit>(f, "txtSname")->isReadOnly());
        QVERIFY(!control<QLineEdit>(f, "txtTransDate")->isReadOnly());
        // The file number button is hidden, while the control number box shows but is read-only.
        QVERIFY(!control(f, "cmdFileNum")->isVisible());
        QVERIFY(control(f, "txtControlNum")->isVisible());
        QVERIFY(control<QLineEdit>(f, "txtControlNum")->isReadOnly());
        QVERIFY(control<QLineEdit>(f, "txtTest")->isReadOnly());
        for (const char* box :
             {"txtDoctorID", "txtDoctor", "txtRadioID", "txtRadio", "txtRadioID2", "txtXrayNo"})
            QVERIFY2(!control<QLineEdit>(f, box)->isReadOnly(), box);
        QCOMPARE(control<QPushButton>(f, "cmdVerifyPrint")->text(), QStringLiteral("Print/Verif&y"));
        QCOMPARE(control<QPushButton>(f, "cmdPrint")->text(), QStringLiteral("Print"));
        // The hospital number holds up to 15 characters and the admission number up to 20.
        QCOMPARE(control<QLineEdit>(f, "txtHospNo")->maxLength(), 15);
        QCOMPARE(control<QLineEdit>(f, "txtAdmNo")->maxLength(), 20);
        // Print must sit to the left of Save, compared by x position.
        QVERIFY(control(f, "cmdPrint")->x() < control(f, "cmdSave")->x());
        // The frame is found by its title among all group boxes, so only its caption is checked.
        bool examFrame = false;
        for (auto* frame : f.findChildren<QGroupBox*>())
            examFrame |= frame->title() == QLatin1String("Exam Information");
        QVERIFY(examFrame);

        // ICD codes keep the letter case they are typed in, and the panel stays when a code box is left.
        f.activateWindow();
        // Key clicks and setFocus act on the active window, so the window must be active before
        // F11 and the focus checks.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        control<QTabWidget>(f, "tabResult")->setCurrentIndex(ResultScreen::IcdTab);
        auto* code = control<QLineEdit>(f, "txtICDCode(0)");
        code->setFocus();
        // Lowercase "g43.9" must stay lowercase, so no case conversion is applied to the box.
        QTest::keyClicks(code, "g43.9");
        QCOMPARE(code->text(), QStringLiteral("g43.9"));
        // F11 opens the frmICD panel. Moving focus to the next code box afterwards must leave the
        // panel visible.
        QTest::keyClick(code, Qt::Key_F11);
        QVERIFY(control(f, "frmICD")->isVisible());
        QTest::keyClick(code, Qt::Key_F11); // the screen's enlarged view back to normal
        control(f, "txtICDCode(1)")->setFocus();
        QCOMPARE(QApplication::focusWidget(), control(f, "txtICDCode(1)"));
        QVERIFY(control(f, "frmICD")->isVisible());
    }

    // Opening a verified result: every step's statement in order, the doctors
    // named by their codes without a list, the texts, the patient, the check
    // and the admission's diagnoses.
    void openingStepsInOrder() {
        RetrieveFixture fx;
        ScriptedPrompts prompts;
        // Request 26000001 is stored as verified, so the opening asks for the password. Pass makes
        // the result editable.
        answerPrompt(prompts, Check::Pass);
        frmRetrieve f;
        open(f, "26000001");
        VERIFY_PROMPTS(prompts);
        // The exact order is: the request search, the result inquiry, the user name, the verified
        // check, the interpretation, the patient's data, the can-verify check, and last the stored
        // diagnoses for admission 260101 and department MI.
        QCOMPARE(fx.t.log(), (QStringList{"RADIOLOGY..spMRI_SearchRequest '0','MI','26000001'",
                                          "RADIOLOGY..spMRI_InquiryResult '26000001'",
                                          "PASSWORD..spPass_GetUserName 'E0102'",
                                          "Radiology..spRadio_IsResultVerified '26000001', '4'",
                                          "RADIOLOGY..spMRI_InquiryInterpret '26000001'",
                                          "RADIOLOGY..spRadio_PatientInfo '000101'",
                                          "RADIOLOGY..spMRI_CheckIfCanVerify '','RADIO','A549FD3AEE E'",
                                          ResultStatements::storedDiagnoses("260101", "MI")}));
        // Co-radiologist, physician, radiologist: each code looked up as it is, never as a list.
        QCOMPARE(fx.codes.calls, (QStringList{"2004|1|", "1001|1|", "2001|1|"}));

        // The expected date is read from the database rather than written out, so it follows the
        // demo data.
        const QString storedDate = resultDate(fx.t, "26000001");
        QCOMPARE(text(f, "txtTransNo"), QStringLiteral("26000001"));
        QCOMPARE(text(f, "txtHospNo"), QStringLiteral("000101"));
        QCOMPARE(text(f, "txtAdmNo"), QStringLiteral("260101"));
        QCOMPARE(text(f, "txtControlNum"), QStringLiteral("0000000003"));
        QCOMPARE(text(f, "txtTest"), QStringLiteral("MRI BRAIN PLAIN"));
        QCOMPARE(text(f, "txtTransDate"), storedDate);
        QCOMPARE(control<QDateEdit>(f, "dtpResultDate")->date().toString("MM/dd/yyyy"), storedDate);
        // The admission date box shows the request's transaction date from the fixture.
        QCOMPARE(text(f, "txtAdmDate"), fx.transDate("26000001"));
        QCOMPARE(text(f, "txtRadioID2"), QStringLiteral("2004"));
        QCOMPARE(text(f, "txtRadio2"), QStringLiteral("BENJAMIN LIM TAN"));
        QCOMPARE(text(f, "txtDoctor"), QStringLiteral("RAMON GARCIA AQUINO"));
        QCOMPARE(text(f, "txtRadio"), QStringLiteral("MARIA LOURDES SANTOS REYES"));
        QCOMPARE(text(f, "txtXrayNo"), QStringLiteral("M26-00012"));
        QCOMPARE(text(f, "txtRoomNo"), QStringLiteral("101"));
        QCOMPARE(text(f, "txtSname"), QStringLiteral("DELA PAZ"));
        QCOMPARE(text(f, "txtMname"), QStringLiteral("SANTOS"));
        QVERIFY(control<QRadioButton>(f, "optCivil(2)")->isChecked());
        QCOMPARE(text(f, "lblRemarks"), QStringLiteral("Verified by: REYES, MARIA LOURDES SANTOS"));
        // The interpretation opens with the test name and a blank line before the stored text.
        QVERIFY(text(f, "txtInterpret").startsWith("MRI BRAIN PLAIN\n\nThere is an acute infarct"));
        QCOMPARE(control<ResultEditor>(f, "txtInterpret")->font().pointSize(), 12);
        QCOMPARE(text(f, "txtICDCode(0)"), QStringLiteral("I63.9"));
        QCOMPARE(text(f, "txtICDDescription(1)"), QStringLiteral("DIZZINESS AND GIDDINESS"));
        QVERIFY(enabled(f, "cmdPreviousresult"));
        // The Pass answer leaves the screen in VerifiedPassed, which allows editing.
        QCOMPARE(f.state(), frmRetrieve::State::VerifiedPassed);
    }

    // What the screen allows after opening, by the stored result and the password prompt.
    void stateTable_data() {
        QTest::addColumn<QString>("requestNum");
        QTest::addColumn<int>("check");
        // Example: "11111" (not verified) enables all five; "00011" (verified, passed) enables
        // only Print/Verify and Direct Print/Verify; "00000" enables none.
        QTest::addColumn<QString>("commands"); // Save, Print, Save/Verify, Print/Verify, Direct: 1 on
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("label");
        const QString verifiedBy = QStringLiteral("Verified by: REYES, MARIA LOURDES SANTOS");
        QTest::newRow("not verified") << "26000004" << int(Check::NotAsked) << "11111" << true << "";
        QTest::newRow("verified, passed") << "26000001" << int(Check::Pass) << "00011" << true << verifiedBy;
        // Escape leaves the result shown only. No command is enabled, yet the label still names
        // the verifier.
        QTest::newRow("verified, Esc") << "26000001" << int(Check::Escape) << "00000" << false << verifiedBy;
        // The refused rows use other verified requests, so each opening starts from a fresh stored
        // result.
        QTest::newRow("verified, wrong password")
            << "26000006" << int(Check::WrongPassword) << "00000" << false << verifiedBy;
        QTest::newRow("verified, user without edit rights")
            << "26000012" << int(Check::NoRights) << "00000" << false << verifiedBy;
    }
    void stateTable() {
        QFETCH(QString, requestNum);
        QFETCH(int, check);
        QFETCH(QString, commands);
        QFETCH(bool, editable);
        QFETCH(QString, label);
        RetrieveFixture fx;
        ScriptedPrompts prompts;
        // The column holds an int, so it is cast back to Check for answerPrompt.
        answerPrompt(prompts, Check(check));
        frmRetrieve f;
        open(f, requestNum);
        VERIFY_PROMPTS(prompts);
        // Each button is compared with its character; '1' must mean enabled and any other
        // character disabled.
        for (int i = 0; i < kCommands.size(); ++i)
            QVERIFY2(enabled(f, kCommands[i]) == (commands[i] == u'1'), qPrintable(kCommands[i]));
        QCOMPARE(text(f, "lblRemarks"), label);
        QCOMPARE(!control<QTextEdit>(f, "txtInterpret")->isReadOnly(), editable);
        QCOMPARE(!control<QTextEdit>(f, "rtfRemarks")->isReadOnly(), editable);
        // The editors and the date picker follow one flag. The previous-result button stays
        // enabled in every row.
        QCOMPARE(enabled(f, "dtpResultDate"), editable);
        QVERIFY(enabled(f, "cmdPreviousresult"));
        // What a command would store cannot be changed on a result only shown.
        for (const char* box : {"txtXrayNo", "txtDoctorID", "txtRadioID", "txtRadioID2", "txtICDCode(0)"})
            QVERIFY2(control<QLineEdit>(f, box)->isReadOnly() == !editable, box);
        for (const char* picker : {"cmdDoctor", "cmdRadio", "cmdRadio2", "cmdSearch(0)", "cmdCoded"})
            QVERIFY2(enabled(f, picker) == editable, picker);

        // No key stores a result that is only shown, nor names another doctor.
        if (!editable) {
            // The log is cleared and the count of code lookups noted. Any statement or lookup
            // triggered by the keys below would then show as growth.
            fx.t.clearLog();
            const qsizetype searches = fx.codes.calls.size();
            // F2 to F6 are the five command keys, as commands_data maps them.
            for (Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6})
                QTest::keyClick(control(f, "txtInterpret"), key);
            // Return on a code box would otherwise check or look up the code, as the pickers test
            // shows for txtRadioID.
            QTest::keyClick(control(f, "txtICDCode(0)"), Qt::Key_Return);
            for (const char* code : {"txtRadioID", "txtRadioID2"})
                QTest::keyClick(control(f, code), Qt::Key_Return);
            QVERIFY(fx.t.log().isEmpty());
            // No ICD code may have been checked.
            QVERIFY(fx.icd.checked.isEmpty());
            QCOMPARE(fx.codes.calls.size(), searches);
        }
    }

    // A stored code that is no doctor's (here the start of several) keeps the
    // stored code and name and never opens the doctor list.
    void unknownCodesKeepTheStoredValues() {
        RetrieveFixture fx;
        // RadCode '200' matches no doctor exactly; by the comment above, it is the start of
        // several codes. '7777' matches no doctor at all.
        fx.t.run("UPDATE RADIOLOGY..tbMRIResult SET RadCode = '200', CoRadiologistID = '7777' "
                 "WHERE RequestNum = '26000004'");
        // A list choice and one pick are queued, so that any opening of the doctor list would
        // consume them. The pick count still being one proves the list never opened.
        fx.codes.listChoice = "2002";
        fx.codes.picks.push_back(DoctorRecord{"2003", "VILLANUEVA", "CARMEN", "ROSARIO"});
        frmRetrieve f;
        open(f, "26000004");
        QCOMPARE(text(f, "txtRadioID"), QStringLiteral("200"));
        // With no exact match, the radiologist's name box stays empty while the stored code stays
        // in place.
        QCOMPARE(text(f, "txtRadio"), QString());
        QCOMPARE(text(f, "txtRadioID2"), QStringLiteral("7777"));
        QCOMPARE(fx.codes.picks.size(), size_t(1)); // nobody was asked to choose
        QCOMPARE(text(f, "txtDoctor"), QStringLiteral("ELENA TORRES MENDOZA"));

        // Saved as they stand: nothing of the stored result is lost.
        ScriptedPrompts prompts;
        // Save closes the screen, so the question before closing is answered Yes.
        prompts.expect(Ui::appTitle(), kAbandon, Ui::Answer::Yes);
        fx.t.clearLog();
        QTest::mouseClick(control(f, "cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // The save statement carries the radiologist '200' and the physician '1002' as they stand,
        // and further on the co-radiologist '7777'.
        QVERIFY(fx.t.log().value(0).startsWith("RADIOLOGY..spMRI_SaveRetrieve2 '26000004','200','1002', '"));
        QVERIFY(fx.t.log().value(0).contains("', '7777', '"));
    }

    // Each command: what it sends, whether it verifies, previews or prints,
    // whether the screen closes, and what it allows afterwards.
    void commands_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("caption"); // of the preview, "" when none
        QTest::addColumn<bool>("verifies");
        QTest::addColumn<bool>("prints");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Save (F5)") << int(Qt::Key_F5) << "" << false << false << true;
        // Print shows a preview captioned CHARGESLIP and keeps the screen open.
        QTest::newRow("Print (F6)") << int(Qt::Key_F6) << "CHARGESLIP" << false << false << false;
        QTest::newRow("Save/Verify (F3)") << int(Qt::Key_F3) << "" << true << false << false;
        // Print/Verify verifies, previews and then closes the screen.
        QTest::newRow("Print/Verify (F4)") << int(Qt::Key_F4) << "CHARGESLIP" << true << false << true;
        // Direct Print/Verify prints through DirectPrintCapture with no preview, then closes.
        QTest::newRow("Direct Print/Verify (F2)") << int(Qt::Key_F2) << "" << true << true << true;
    }
    void commands() {
        QFETCH(int, key);
        QFETCH(QString, caption);
        QFETCH(bool, verifies);
        QFETCH(bool, prints);
        QFETCH(bool, closes);
        RetrieveFixture fx;
        frmRetrieve f;
        open(f, "26000004");
        auto* editor = control<ResultEditor>(f, "txtInterpret");
        editor->moveCursor(QTextCursor::End);
        // The typed sentence and the date 2026-01-15 make the statement's text and its last
        // argument, '01/15/2026', predictable.
        QTest::keyClicks(editor, " Seen again.");
        control<QDateEdit>(f, "dtpResultDate")->setDate(QDate(2026, 1, 15));
        // The text is captured as shown, with apostrophes, before the conversion that the
        // statement applies.
        const QString shown = editor->text();
        QVERIFY(shown.contains("the patient's headache. Seen again."));
        fx.t.clearLog();

        ScriptedPrompts prompts;
        QString previewed;
        // A preview is expected only where a caption is given, and the question before closing
        // only for the commands that close.
        if (!caption.isEmpty())
            expectPreview(prompts, &previewed);
        if (closes)
            prompts.expect(Ui::appTitle(), kAbandon, Ui::Answer::Yes);
        // Collects whatever is printed directly while the capture is in scope.
        DirectPrintCapture capture;
        QTest::keyClick(editor, Qt::Key(key));
        VERIFY_PROMPTS(prompts);

        // The save statement carries the text with apostrophes turned into backquotes by
        // SqlText::toBackquotes, the stored remarks, an empty field and the date. It is followed
        // by the diagnoses call for admission 260102 with no codes.
        QStringList expected{"RADIOLOGY..spMRI_SaveRetrieve2 '26000004','2004','1002', '" +
                                 SqlText::toBackquotes(shown) +
                                 "', 'For correlation with EEG.', '', '01/15/2026'",
                             icdCall("260102", {})};
        // Verifying adds the verify statement for user E0101 dated today, then a lookup of that
        // user's name.
        if (verifies)
            expected << "RADIOLOGY..spMRI_VerifyResult '26000004','E0101','" + today() + "'"
                     << "PASSWORD..spPass_GetUserName 'E0101'";
        // What follows them is the printed result reading the server.
        QCOMPARE(fx.t.log().mid(0, expected.size()), expected);
        // With neither a preview nor a print, the log must end right after the expected
        // statements.
        if (caption.isEmpty() && !prints)
            QCOMPARE(fx.t.log().size(), expected.size());
        QCOMPARE(previewed, caption);
        QCOMPARE(capture.prints().size(), prints ? 1 : 0);
        if (prints)
            QVERIFY(capture.prints()[0].pageTexts.join(' ').contains("Seen again."));
        QCOMPARE(f.isVisible(), !closes);
        // The database must show the result verified only for the three verifying commands.
        QCOMPARE(StoredProcs::IsResultVerified("26000004"), verifies);
        QVERIFY(fx.t.scalar("SELECT Interpretation FROM RADIOLOGY..tbMRIResult WHERE RequestNum = '26000004'")
                    .endsWith("the patient`s headache. Seen again."));
        // After verifying, the label names the verifying user. Only indexes 3 and 4 (Print/Verify
        // and Direct Print/Verify) stay enabled, matching the "00011" row of stateTable.
        if (verifies) {
            // Verified now: further changes only go with a new verification.
            QCOMPARE(f.state(), frmRetrieve::State::VerifiedPassed);
            QCOMPARE(text(f, "lblRemarks"), QStringLiteral("Verified by: SANTIAGO, ANA MAGALLANES"));
            for (int i = 0; i < kCommands.size(); ++i)
                QVERIFY2(enabled(f, kCommands[i]) == (i >= 3), qPrintable(kCommands[i]));
        }
    }

    // Closing after Save asks first; No keeps the screen with everything on it.
    void abandonQuestionAfterSave() {
        RetrieveFixture fx;
        frmRetrieve f;
        open(f, "26000004");
        ScriptedPrompts prompts;
        // The question uses a question icon with Yes and No, and No is the default. Answering No
        // must keep the screen with the request still loaded.
        prompts.expect(
            Ui::Message{kAbandon, Ui::appTitle(), Ui::Icon::Question, Ui::Buttons::YesNo, Ui::Answer::No},
            Ui::Answer::No);
        QTest::mouseClick(control(f, "cmdSave"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QVERIFY(f.isVisible());
        QCOMPARE(text(f, "txtTransNo"), QStringLiteral("26000004"));
    }

    void radiologistQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("No sends nothing") << int(Ui::Answer::No);
        QTest::newRow("Yes saves without one") << int(Ui::Answer::Yes);
    }
    void radiologistQuestion() {
        QFETCH(int, answer);
        RetrieveFixture fx;
        frmRetrieve f;
        open(f, "26000004");
        // With the radiologist's code cleared, Save/Verify asks whether to save without one.
        // Save/Verify keeps the screen open, so no question before closing follows.
        control<QLineEdit>(f, "txtRadioID")->clear();
        fx.t.clearLog();
        ScriptedPrompts prompts;
        prompts.expect(
            Ui::appTitle(),
            "Please fill up the entry for the RADIOLOGIST. Do you want to save the entry without a "
            "Radiologist?",
            Ui::Answer(answer));
        QTest::mouseClick(control(f, "cmdSaveVerify"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // No must send no statement at all. Yes sends the save with an empty radiologist code.
        if (Ui::Answer(answer) == Ui::Answer::No)
            QVERIFY(fx.t.log().isEmpty());
        else
            QVERIFY(fx.t.log().value(0).startsWith("RADIOLOGY..spMRI_SaveRetrieve2 '26000004','','1002', '"));
    }

    // The film file number call goes only with a changed number; a new number
    // is registered to the patient and the result is filed under it.
    void fileNumberChange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        // The stored file number of request 26000004 is M26-00030, so this row changes nothing.
        QTest::newRow("unchanged") << "M26-00030" << false;
        // Blanks around the same number do not count as a change.
        QTest::newRow("blanks around the same number") << " M26-00030 " << false;
        QTest::newRow("a new number") << "M26-00099" << true;
    }
    void fileNumberChange() {
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        RetrieveFixture fx;
        frmRetrieve f;
        open(f, "26000004");
        control<QLineEdit>(f, "txtXrayNo")->setText(typed);
        fx.t.clearLog();
        ScriptedPrompts prompts;
        // Two previews are registered because Print is clicked twice in this test.
        expectPreview(prompts);
        expectPreview(prompts);
        QTest::mouseClick(control(f, "cmdPrint"), Qt::LeftButton); // Print: the screen stays
        // The arguments are the patient's hospital number 000102, the new number and the request.
        const QString call = "Radiology..spRadio_UpdateFileNumber '000102', 'M26-00099', '26000004'";
        // When sent, the call is the third statement, after the save and the diagnoses.
        QCOMPARE(fx.t.log().value(2) == call, sent);
        QCOMPARE(fx.t.log().filter("spRadio_UpdateFileNumber").size(), sent ? 1 : 0);
        if (sent) {
            QCOMPARE(fx.t.scalar("SELECT HospNum FROM RADIOLOGY..tbRadioFileNum WHERE FileNum = 'M26-00099'"),
                     QStringLiteral("000102"));
            // The result now carries the new file number, while its control number 0000000001 is
            // unchanged.
            QCOMPARE(fx.t.scalar("SELECT FileNum || ' ' || ControlNum FROM RADIOLOGY..tbMRIResult WHERE "
                                 "RequestNum = '26000004'"),
                     QStringLiteral("M26-00099 0000000001"));
        }
        // Saved again without a change since: no second call.
        fx.t.clearLog();
        // The second Print compares against the number now stored, so it sends no second call.
        QTest::mouseClick(control(f, "cmdPrint"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QVERIFY(fx.t.log().filter("spRadio_UpdateFileNumber").isEmpty());
    }

    // Every stored diagnosis up to the nineteen the save keeps is shown and
    // saved back; none of the admission's diagnoses is lost by a save.
    void diagnosesUpToNineteen_data() {
        QTest::addColumn<int>("stored");
        QTest::newRow("twelve") << 12;
        QTest::newRow("nineteen") << 19;
    }
    void diagnosesUpToNineteen() {
        QFETCH(int, stored);
        RetrieveFixture fx;
        // Nineteen codes; each row stores the first "stored" of them.
        const QStringList all{"G43.9", "R51",   "R42",   "G40.9", "G35",   "I63.9", "I67.1",
                              "D32.0", "D35.2", "S06.5", "H47.0", "Z01.8", "G20",   "C71.9",
                              "M51.1", "M54.5", "C50.9", "S83.5", "M50.1"};
        const QStringList codes = all.mid(0, stored);
        // Rows are inserted with Seq numbered from 1, in list order.
        for (int i = 0; i < codes.size(); ++i)
            fx.t.run(QStringLiteral("INSERT INTO RADIOLOGY..tbXRICD10 (IDNum, Dept, Seq, DiagnosisID) VALUES "
                                    "('260102', 'MI', %1, '%2')")
                         .arg(i + 1)
                         .arg(codes[i]));
        frmRetrieve f;
        open(f, "26000004");
        // All twenty boxes are checked. codes.value(i) gives an empty string past the list's end,
        // so for twelve stored codes, boxes 12 to 19 must be empty, and for nineteen, box 19 must
        // be.
        for (int i = 0; i < 20; ++i)
            QCOMPARE(text(f, QStringLiteral("txtICDCode(%1)").arg(i)), codes.value(i));
        // Box 11 holds the twelfth code, Z01.8, which both rows store, so its description is the
        // same in both.
        QCOMPARE(text(f, "txtICDDescription(11)"), QStringLiteral("OTHER SPECIFIED SPECIAL EXAMINATIONS"));
        fx.t.clearLog();
        ScriptedPrompts prompts;
        expectPreview(prompts);
        QTest::mouseClick(control(f, "cmdPrint"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // The second statement sends back every stored code, in order.
        QCOMPARE(fx.t.log().value(1), icdCall("260102", codes));
        // The admission keeps exactly the stored number of diagnoses, none lost and none doubled.
        QCOMPARE(fx.t.scalar("SELECT count(*) FROM RADIOLOGY..tbXRICD10 WHERE IDNum = '260102'"),
                 QString::number(stored));
    }

    // A failing step stores nothing of the command (no text, no verification,
    // no file number), says which step failed, and leaves the screen as it was.
    void failedSaveChangesNothing_data() {
        QTest::addColumn<QString>("requestNum");
        QTest::addColumn<QString>("setup"); // run after opening, as another workstation would
        QTest::addColumn<QString>("fileNum");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("serverMessage");
        // Request 26009091 is inserted below with an empty admission number, so its diagnoses step
        // is refused.
        QTest::newRow("diagnoses refused after the result")
            << "26009091"
            << ""
            << ""
            << "storing the ICD-10 diagnoses"
            << "No admission number was given for the diagnoses.";
        // Deleting the request after the screen opened lets the opening succeed but makes the file
        // number step fail. The new file number makes that step run.
        QTest::newRow("file number refused after the result and diagnoses, before verifying")
            << "26000004"
            << "DELETE FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = '26000004'"
            << "M26-00099"
            << "changing the film file number"
            << "Request 26000004 has no stored result to file.";
    }
    void failedSaveChangesNothing() {
        QFETCH(QString, requestNum);
        QFETCH(QString, setup);
        QFETCH(QString, fileNum);
        QFETCH(QString, step);
        QFETCH(QString, serverMessage);
        RetrieveFixture fx;
        // A stored result of a request without an admission number.
        fx.t.run("INSERT INTO RADIOLOGY..tbMRIRequest (RequestNum, RefNum, RevenueID, PatientType, HospNum, "
                 "IDNum, ItemID, Description, TransDate, Status) VALUES ('26009091', 'C1091S', 'MI', 'O', "
                 "'000121', '', 'MRI001', 'MRI BRAIN PLAIN', '2026-01-05 10:00:00', 'X');"
                 "INSERT INTO RADIOLOGY..tbMRIResult (RequestNum, HospNum, IDNum, ExamID, Interpretation, "
                 "RadCode) VALUES ('26009091', '000121', '', 'MRI001', 'Normal study.', '2001')");
        // The interpretation, the verifier and the file number joined into one string. isnull
        // keeps a null column from making the whole concatenation null.
        const QString before = "SELECT Interpretation || '|' || isnull(VerifyByID, '') || '|' || "
                               "isnull(FileNum, '') FROM RADIOLOGY..tbMRIResult WHERE RequestNum = '" +
                               requestNum + "'";
        const QString stored = fx.t.scalar(before);
        frmRetrieve f;
        open(f, requestNum);
        // Setup runs only after the opening, so the screen loads normally first.
        if (!setup.isEmpty())
            fx.t.run(setup);
        if (!fileNum.isEmpty())
            control<QLineEdit>(f, "txtXrayNo")->setText(fileNum);
        auto* editor = control<ResultEditor>(f, "txtInterpret");
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, " Changed.");
        const QString typed = editor->text();

        ScriptedPrompts prompts;
        // The message names the request and the failed step, then adds the server's own message
        // after a blank line.
        prompts.expect(
            Ui::Message{"The result of request " + requestNum + " was not saved: " + step +
                            " failed. Nothing was changed; everything is still on the screen.\n\n" +
                            serverMessage,
                        Ui::appTitle(),
                        Ui::Icon::Critical,
                        Ui::Buttons::Ok,
                        {}},
            Ui::Answer::Ok);
        // Print/Verify runs every step in turn: save, diagnoses, file number and verification.
        QTest::mouseClick(control(f, "cmdVerifyPrint"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // The stored snapshot must be unchanged, and the screen must stay open and unverified,
        // with the typed text and Save still available.
        QCOMPARE(fx.t.scalar(before), stored);
        QVERIFY(f.isVisible());
        QCOMPARE(editor->text(), typed);
        QCOMPARE(f.state(), frmRetrieve::State::NotVerified);
        QVERIFY(enabled(f, "cmdSave"));
    }

    // Apostrophes: a stored backquote shows as an apostrophe, a typed one
    // shows as typed, and both are stored as backquotes.
    void apostrophesAreStoredAsBackquotes() {
        RetrieveFixture fx;
        frmRetrieve f;
        open(f, "26000004");
        auto* editor = control<ResultEditor>(f, "txtInterpret");
        // A backquote stored in the demo data shows as an apostrophe in the editor.
        QVERIFY(editor->text().endsWith("the patient's headache."));
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, " Doctor's note.");
        QVERIFY(editor->text().endsWith("the patient's headache. Doctor's note."));
        auto* remarks = control<QTextEdit>(f, "rtfRemarks");
        // The remarks are set directly, so the apostrophe in them is also stored as a backquote.
        remarks->setPlainText("The patient's EEG.");
        fx.t.clearLog();
        ScriptedPrompts prompts;
        expectPreview(prompts);
        QTest::mouseClick(control(f, "cmdPrint"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        const QString save = fx.t.log().value(0);
        // In the save statement, the interpretation is followed at once by the remarks, both with
        // backquotes.
        QVERIFY(save.contains("the patient`s headache. Doctor`s note.', 'The patient`s EEG.', "));
    }

    // A request that the look-up no longer finds (cancelled since it was
    // picked) never shows the screen and loads nothing.
    void requestNoLongerFound() {
        RetrieveFixture fx;
        // Status 'R' keeps the request search from finding this request.
        fx.t.run("UPDATE RADIOLOGY..tbMRIRequest SET Status = 'R' WHERE RequestNum = '26000004'");
        ScriptedPrompts prompts;
        // With nothing found, the screen opens the request search dialog, which is rejected here.
        prompts.expectModal("frmSearchRequest", [](QDialog&) { return int(QDialog::Rejected); });
        frmRetrieve f;
        f.RequestNum = "26000004";
        // exec() returns Rejected without the screen ever being shown.
        QCOMPARE(f.exec(), int(QDialog::Rejected));
        VERIFY_PROMPTS(prompts);
        QVERIFY(!f.isVisible());
        // Only the search statement is logged, and no patient data is loaded.
        QCOMPARE(fx.t.log(), QStringList{"RADIOLOGY..spMRI_SearchRequest '0','MI','26000004'"});
        QVERIFY(text(f, "txtHospNo").isEmpty());
    }

    // The pickers of this screen: the typed codes search, the physician's is
    // free; Delete empties a name box only.
    void pickers() {
        RetrieveFixture fx;
        frmRetrieve f;
        open(f, "26000004");
        auto* radio = control<QLineEdit>(f, "txtRadioID");
        // setText followed by Return looks up the typed radiologist's code.
        radio->setText("2002");
        QTest::keyClick(radio, Qt::Key_Return);
        QCOMPARE(text(f, "txtRadio"), QStringLiteral("ANTONIO BAUTISTA DELA CRUZ"));
        auto* coRadio = control<QLineEdit>(f, "txtRadioID2");
        // The co-radiologist's code is typed key by key, then looked up on Return.
        QTest::keyClicks(coRadio, "2003");
        QTest::keyClick(coRadio, Qt::Key_Return);
        QCOMPARE(text(f, "txtRadio2"), QStringLiteral("CARMEN ROSARIO VILLANUEVA"));
        // The queued pick answers the physician's list, which cmdDoctor opens with an empty code,
        // "|1|".
        fx.codes.picks.push_back(DoctorRecord{"1003", "GONZALES", "FERNANDO", "CRUZ"});
        QTest::mouseClick(control(f, "cmdDoctor"), Qt::LeftButton);
        QCOMPARE(text(f, "txtDoctorID"), QStringLiteral("1003"));
        // The physician's name shows the given name first, then the surname.
        QCOMPARE(text(f, "txtDoctor"), QStringLiteral("FERNANDO GONZALES"));
        // The last three lookups are the two typed codes and the empty physician search.
        QCOMPARE(fx.codes.calls.mid(fx.codes.calls.size() - 3), (QStringList{"2002|1|", "2003|1|", "|1|"}));
        // Delete on the name box empties only the name; the code stays.
        QTest::keyClick(control(f, "txtDoctor"), Qt::Key_Delete);
        QCOMPARE(text(f, "txtDoctor"), QString());
        QCOMPARE(text(f, "txtDoctorID"), QStringLiteral("1003"));
    }
};

TAVRIX_TEST_MAIN(TestRetrieve)
#include "tst_retrieve.moc"
