// Verification: the password scrambling, the edit-rights prompt, the list of
// results waiting for verification and the verification screen.

#include "data/Encryption.h"
#include "data/StoredProcs.h"
#include "results/ResultEditor.h"
#include "results/frmDeletePassword.h"
#include "results/frmVerificationList.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/Prompts.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// The digest the verification screen takes of a stored result text.
QString digestOfStored(TestSession& t, const QString& requestNum) {
    // The text is read straight from the table, not from any screen, so the digest reflects what
    // is stored at this moment. verify() reads it before any click and expects the screen to send
    // the same value with spMRI_CheckShownResult.
    const QString text =
        t.scalar("SELECT Interpretation FROM RADIOLOGY..tbMRIResult WHERE RequestNum = '" + requestNum + "'");
    // The MD5 is taken over the UTF-8 bytes, and toHex gives 32 lowercase hex characters, which is
    // the form the expected spMRI_CheckShownResult statement carries.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// Every ordinary refusal must show exactly this message. promptTellsWhyItDidNotCheck also compares
// message text against it to tell a plain refusal from the server's wait message.
const Ui::Message kNotValid{
    "Password not valid!", Ui::appTitle(), Ui::Icon::Information, Ui::Buttons::Ok, {}};

// Read when called, after the Verify click, so the date matches the one the screen is expected to
// pass to spMRI_VerifyResult in MM/dd/yyyy form.
QString today() {
    return QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
}

// Looks up a line edit by its object name. Callers use the pointer without a null check, so every
// name passed must exist on that screen.
QLineEdit* box(QWidget& screen, const char* name) {
    return screen.findChild<QLineEdit*>(name);
}

// Types the ID and the password the way a user does: Enter after each.
void typeAndEnter(frmDeletePassword& prompt, const QString& id, const QString& password) {
    // Both boxes are cleared first because keyClicks appends at the cursor. Without this, the
    // repeated attempts in promptTellsWhyItDidNotCheck would pile the typed text onto the previous
    // attempt's text.
    box(prompt, "txtUserID")->clear();
    box(prompt, "txtPassword")->clear();
    QTest::keyClicks(box(prompt, "txtUserID"), id);
    // Enter is also pressed in the ID box, as a user would. The counts in promptPasses and
    // promptRefuses show that this key alone sends nothing to the server.
    QTest::keyClick(box(prompt, "txtUserID"), Qt::Key_Return);
    QTest::keyClicks(box(prompt, "txtPassword"), password);
    // Enter in the password box is what submits. promptPasses expects exactly one check statement
    // in the log afterwards.
    QTest::keyClick(box(prompt, "txtPassword"), Qt::Key_Return);
}

// O'BRIEN's knee, with a result stored but not yet verified.
void storeObrienResult(TestSession& t) {
    // The result is stored with radiologist code 2001 and no verifier, so request 26000011 is
    // listed as waiting. Its backquote is the stored form of an apostrophe, and listSearch's
    // apostrophe row expects this request.
    t.run("INSERT INTO RADIOLOGY..tbMRIResult (RequestNum, HospNum, IDNum, ExamID, TransDate, ResultDate, "
          "Interpretation, RadCode) VALUES ('26000011', '000111', '260111', 'MRI007', '2026-01-05 10:00:00', "
          "'2026-01-06 00:00:00', 'The patient`s ACL is torn.', '2001')");
}

// The verification list, searched for a surname.
struct VerificationList {
    // list is declared before grid, so it is fully constructed by the time grid's initializer runs
    // findChild on it. Reordering these two members would search a list that does not exist yet.
    frmVerificationList list;
    // The grid shows the request number in column 2. rowOf reads that column and open clicks
    // column 3 of the same row.
    QTableWidget* grid = list.findChild<QTableWidget*>("grdVerify");

    void search(const QString& typed) {
        // The list is shown before typing so the key events reach a visible widget. Enter in the
        // surname box starts the search, one statement per search as listSearch checks.
        list.show();
        auto* surname = box(list, "txtLastname");
        surname->clear();
        QTest::keyClicks(surname, typed);
        QTest::keyClick(surname, Qt::Key_Return);
    }
    int rowOf(const QString& requestNum) const {
        // A linear scan over the rows in display order. It assumes every row has an item in column
        // 2.
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 2)->text() == requestNum)
                return r;
        // Returns -1 when the request is not listed, which open reports as a failure.
        return -1;
    }
    // Double-clicks the request's row.
    void open(const QString& requestNum) {
        const int row = rowOf(requestNum);
        // On failure QVERIFY returns from open only. The failure is still recorded, but the
        // calling test goes on.
        QVERIFY(row >= 0);
        // visualRect is in viewport coordinates, which is why the mouse events go to the viewport
        // and not to the grid itself.
        const QPoint cell = grid->visualRect(grid->model()->index(row, 3)).center();
        // The single click makes the row current, then the double-click opens it. The
        // frmVerification dialog runs modally inside this call and is handled by the callback the
        // test registered with expectModal.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    }
};

} // namespace

// Each slot builds its own TestSession on the demo data, so no log, row or verification carries
// over from one slot to the next.
class TestVerification : public QObject {
    Q_OBJECT

private slots:
    // The scrambled form the server's hashes were made from: the starting
    // value, then two characters per character, a value below 16 as a blank and a digit.
    void scramblePassword_data() {
        // The empty password gives only the starting value, "A5". Each character adds two: "a"
        // gives 4 characters, "demo" gives 2+8=10 and "radio" gives 2+10=12, and the blank in its
        // eleventh place comes from a value below 16.
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("scrambled");
        QTest::newRow("empty") << ""
                               << "A5";
        QTest::newRow("one character") << "a"
                                       << "A556";
        QTest::newRow("demo") << "demo"
                              << "A55B975D81";
        QTest::newRow("a value below 16") << "radio"
                                          << "A549FD3AEE E";
    }
    void scramblePassword() {
        QFETCH(QString, password);
        QFETCH(QString, scrambled);
        // These scrambled strings reappear elsewhere: promptPasses expects them inside the check
        // statements, and the audit test logs in with "A55B975D81".
        QCOMPARE(Encryption::ScramblePassword("E", QLatin1String(Encryption::PasswordKey), password),
                 scrambled);
    }

    void promptPasses_data() {
        // statement is the exact text the prompt sends. verifyName is the name the prompt must
        // take from the server's answer.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("verifyName");
        QTest::newRow("DEMO") << "DEMO"
                              << "demo"
                              << "RADIOLOGY..spMRI_CheckIfCanVerify '','DEMO','A55B975D81'"
                              << "ANA M. SANTIAGO";
        // The ID and password are both typed with blanks around them. The expected ID is RADIO and
        // the expected scramble equals that of "radio" in scramblePassword, so both fields are
        // trimmed, only the ID is upper-cased, and the password keeps its case.
        QTest::newRow("typed with blanks") << " radio "
                                           << " radio "
                                           << "RADIOLOGY..spMRI_CheckIfCanVerify '','RADIO','A549FD3AEE E'"
                                           << "MARIA LOURDES S. REYES";
    }
    void promptPasses() {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(QString, statement);
        QFETCH(QString, verifyName);
        // TestSession gives fresh demo data and a log of every statement sent, which t.log()
        // returns.
        TestSession t(TestSession::Data::Demo);
        frmDeletePassword prompt;
        QCOMPARE(prompt.windowTitle(), QStringLiteral("Password Verification"));
        // The message is set before show and then read back from lblRemarks, so it must survive
        // the dialog being shown.
        prompt.setMessage("Confirm your access rights.");
        prompt.show();
        QCOMPARE(prompt.findChild<QLabel*>("lblRemarks")->text(),
                 QStringLiteral("Confirm your access rights."));
        QCOMPARE(box(prompt, "txtPassword")->echoMode(), QLineEdit::Password);
        typeAndEnter(prompt, id, password);
        // Exactly one statement is sent: the check itself, with no lookup before it.
        QCOMPARE(t.log(), QStringList{statement});
        QVERIFY(prompt.OKProceed);
        // VerifyID holds the cleaned ID, " radio " becoming RADIO, not the text as typed.
        QCOMPARE(prompt.VerifyID, id.trimmed().toUpper());
        QCOMPARE(prompt.VerifyName, verifyName);
        // On success the prompt hides itself with the Accepted result, so a caller running it
        // modally gets Accepted back.
        QVERIFY(!prompt.isVisible());
        QCOMPARE(prompt.result(), int(QDialog::Accepted));

        // Shown again, it starts unconfirmed.
        prompt.show();
        // Showing the prompt again resets OKProceed and VerifyID, so a caller reusing one prompt
        // never reads the previous user's confirmation.
        QVERIFY(!prompt.OKProceed);
        QVERIFY(prompt.VerifyID.isEmpty());
    }

    // Every refusal says the same and keeps the prompt open with the focus on the password.
    void promptRefuses_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("checked"); // whether the server is asked
        // Only the empty ID is refused without asking the server. The empty password is still
        // sent, as the scramble "A5" that scramblePassword's empty row gives.
        QTest::newRow("empty ID") << ""
                                  << "demo" << false;
        QTest::newRow("unknown ID") << "NOBODY"
                                    << "demo" << true;
        QTest::newRow("wrong password") << "DEMO"
                                        << "omed" << true;
        QTest::newRow("user without edit rights") << "NURSE"
                                                  << "nurse" << true;
        QTest::newRow("empty password") << "DEMO"
                                        << "" << true;
    }
    void promptRefuses() {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(bool, checked);
        TestSession t(TestSession::Data::Demo);
        frmDeletePassword prompt;
        prompt.show();
        prompt.activateWindow();
        // The prompt must be the active window so that QApplication::focusWidget at the end
        // reflects the prompt's own focus and not some other window's.
        QVERIFY(QTest::qWaitForWindowActive(&prompt));
        ScriptedPrompts prompts;
        // ScriptedPrompts answers the expected message with Ok, and VERIFY_PROMPTS fails the test
        // if the message did not appear as expected.
        prompts.expect(kNotValid, Ui::Answer::Ok);
        typeAndEnter(prompt, id, password);
        VERIFY_PROMPTS(prompts);
        // A checked row expects exactly one statement, the empty ID none. Either way the prompt
        // stays open and unconfirmed.
        QCOMPARE(t.log().size(), checked ? 1 : 0);
        QVERIFY(prompt.isVisible());
        QVERIFY(!prompt.OKProceed);
        // The focus goes back to the password box so the user can retype at once.
        QCOMPARE(QApplication::focusWidget(), box(prompt, "txtPassword"));
    }

    // A password the scrambling cannot carry is not checked; one that the
    // server makes wait gets the server's own words.
    void promptTellsWhyItDidNotCheck() {
        TestSession t(TestSession::Data::Demo);
        frmDeletePassword prompt;
        prompt.show();
        {
            // This block has its own ScriptedPrompts, which ends before the second one is made, so
            // each checks only its own messages.
            ScriptedPrompts prompts;
            prompts.expect(Ui::appTitle(), Encryption::CannotScrambleText());
            // setText is used instead of typing because the character in the password has no key
            // the test can press. Only Enter is sent as a key event.
            box(prompt, "txtUserID")->setText("DEMO");
            box(prompt, "txtPassword")
                ->setText(QStringLiteral("d\u0113mo")); // not typeable by the test's keys
            QTest::keyClick(box(prompt, "txtPassword"), Qt::Key_Return);
            VERIFY_PROMPTS(prompts);
            // A password that cannot be scrambled sends nothing at all, not even a check with a
            // partial scramble.
            QVERIFY(t.log().isEmpty());
        }
        // No messages are expected here. This ScriptedPrompts answers whatever the prompt shows
        // and records each message for the checks below.
        ScriptedPrompts prompts; // answers each refusal; read below
        // Each attempt must add exactly one message, or the loop stops. It also stops after eight
        // attempts or at the first message that is not kNotValid. For example, if the third
        // attempt is made to wait, messages holds two "Password not valid!" texts and then the
        // server's.
        for (int attempt = 0; attempt < 8 && prompts.messages().size() == attempt; ++attempt) {
            typeAndEnter(prompt, "RADIO", "wrong");
            if (prompts.messages().last().text != kNotValid.text)
                break;
        }
        // If all eight attempts were plain refusals, the last text is kNotValid, the prefix check
        // fails, and QVERIFY2 prints that text.
        const QString last = prompts.messages().last().text;
        QVERIFY2(last.startsWith("Too many refused attempts for this user ID: try again in "),
                 qPrintable(last));
        // Being made to wait does not close the prompt, and nothing is confirmed.
        QVERIFY(prompt.isVisible());
        QVERIFY(!prompt.OKProceed);
    }

    void escapeInEitherBox_data() {
        QTest::addColumn<QString>("boxName");
        // Escape is pressed in each box in turn, and both must cancel the same way.
        QTest::newRow("ID box") << "txtUserID";
        QTest::newRow("password box") << "txtPassword";
    }
    void escapeInEitherBox() {
        QFETCH(QString, boxName);
        TestSession t(TestSession::Data::Demo);
        frmDeletePassword prompt;
        prompt.show();
        QTest::keyClicks(box(prompt, "txtUserID"), "DEMO");
        QTest::keyClicks(box(prompt, "txtPassword"), "demo");
        // The box to press Escape in is found by the name from the data row.
        QTest::keyClick(prompt.findChild<QLineEdit*>(boxName), Qt::Key_Escape);
        QVERIFY(!prompt.isVisible());
        QVERIFY(!prompt.OKProceed);
        // Escape cancels even with both fields filled, hides the prompt unconfirmed and sends no
        // statement.
        QVERIFY(t.log().isEmpty());
    }

    // The list searches by the surname as typed (upper-cased), an apostrophe too.
    void listSearch_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("requests");
        // "garcia" is upper-cased to GARCIA, "o'brien" reaches the server with its apostrophe
        // doubled as O''BRIEN, and an empty surname lists all four waiting requests in the order
        // the server returns them.
        QTest::newRow("surname") << "garcia"
                                 << "RADIOLOGY..spMRI_VerificationList 'GARCIA'" << QStringList{"26000004"};
        QTest::newRow("surname with an apostrophe")
            << "o'brien"
            << "RADIOLOGY..spMRI_VerificationList 'O''BRIEN'" << QStringList{"26000011"};
        QTest::newRow("everybody") << ""
                                   << "RADIOLOGY..spMRI_VerificationList ''"
                                   << QStringList{"26000004", "26000011", "26000018", "26000013"};
    }
    void listSearch() {
        QFETCH(QString, typed);
        QFETCH(QString, statement);
        QFETCH(QStringList, requests);
        TestSession t(TestSession::Data::Demo);
        // The O'BRIEN result is stored before the list is made, so 26000011 is among the waiting
        // requests for both the apostrophe row and the everybody row.
        storeObrienResult(t);
        VerificationList v;
        // The title is checked before any search, so it does not depend on having results.
        QCOMPARE(v.list.windowTitle(), QStringLiteral("Search Mode"));
        v.search(typed);
        QCOMPARE(t.log(), QStringList{statement});
        QStringList listed;
        // The request numbers are collected in grid order and compared as a whole list, so order
        // and count both matter.
        for (int r = 0; r < v.grid->rowCount(); ++r)
            listed << v.grid->item(r, 2)->text();
        QCOMPARE(listed, requests);
    }

    // A row fills the screen by position: sex "M" is male and anything else
    // female, a civil status outside 0 to 5 chooses none, the stored backquote
    // reads as an apostrophe.
    void rowIntoTheScreen_data() {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("civilStatus");
        QTest::addColumn<int>("sexOption");
        QTest::addColumn<int>("civilOption"); // -1: none
        QTest::newRow("female, widowed") << "F"
                                         << "3" << 1 << 3;
        QTest::newRow("male, child") << "M"
                                     << "0" << 0 << 0;
        QTest::newRow("no sex, unknown civil status") << ""
                                                      << "9" << 1 << -1;
    }
    void rowIntoTheScreen() {
        QFETCH(QString, sex);
        QFETCH(QString, civilStatus);
        QFETCH(int, sexOption);
        QFETCH(int, civilOption);
        TestSession t(TestSession::Data::Demo);
        // Only the GARCIA patient's sex and civil status change, before the list reads its rows.
        // Every other field the screen shows comes from the demo data.
        t.run("UPDATE PATIENT_DATA..tbMaster SET Sex = '" + sex + "', CivilStatus = '" + civilStatus +
              "' WHERE HospNum = '000102'");
        VerificationList v;
        v.search("GARCIA");
        // The log is cleared after the search, so it holds only the statements sent by opening the
        // row.
        t.clearLog();
        ScriptedPrompts prompts;
        // The callback runs once frmVerification starts its modal loop. It receives the dialog and
        // returns the result code that the modal call gives back.
        prompts.expectModal("frmVerification", [&](QDialog& d) {
            d.show();
            auto field = [&](const char* name) { return box(d, name)->text(); };
            // The checks sit in an immediately called lambda because a failing QCOMPARE returns
            // only from the lambda. Cancel is then still clicked, so a failure cannot leave the
            // modal dialog open.
            [&] {
                QCOMPARE(d.windowTitle(), QStringLiteral("Verification of Result"));
                QCOMPARE(field("txtHospNo"), QStringLiteral("000102"));
                QCOMPARE(field("txtTransNo"), QStringLiteral("26000004"));
                QCOMPARE(field("txtSname"), QStringLiteral("GARCIA"));
                QCOMPARE(field("txtMname"), QStringLiteral("REYES"));
                QCOMPARE(field("txtTest"), QStringLiteral("MRI002 - MRI BRAIN WITH CONTRAST"));
                QCOMPARE(field("txtAdmNo"), QStringLiteral("260102"));
                // The demo dates are set relative to the day of the run: the transaction and the
                // admission three days back, the result date two days back.
                QCOMPARE(field("txtTransDate"), QDate::currentDate().addDays(-3).toString("MM/dd/yyyy"));
                QCOMPARE(field("txtAdmDate"), QDate::currentDate().addDays(-3).toString("MM/dd/yyyy"));
                QCOMPARE(field("txtFilms"), QStringLiteral("0"));
                QCOMPARE(field("txtRoomNo"), QStringLiteral("201"));
                QCOMPARE(field("txtDoctor"), QStringLiteral("DR. ELENA MENDOZA"));
                QCOMPARE(field("txtBirth"), QStringLiteral("09/30/1975"));
                QCOMPARE(field("txtExamNo"), QString());
                QCOMPARE(field("txtRadio"), QStringLiteral("BENJAMIN LIM TAN"));
                QCOMPARE(d.findChild<QLabel*>("lblResultDate")->text(),
                         QDate::currentDate().addDays(-2).toString("MM/dd/yyyy"));
                auto* editor = d.findChild<ResultEditor*>("txtInterpret");
                // The stored backquote must read as an apostrophe in "patient's".
                QVERIFY(editor->text().endsWith("to explain the patient's headache."));
                QVERIFY(editor->isReadOnly());
                QCOMPARE(editor->font().pointSize(), 12);
                // Sex "M" selects optSex(0), and anything else, the empty value included, selects
                // optSex(1).
                QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("optSex(%1)").arg(sexOption))->isChecked());
                // Each of the six civil buttons must be checked only at civilOption. With -1, as
                // for status "9", none of them is checked.
                for (int i = 0; i < 6; ++i)
                    QCOMPARE(d.findChild<QRadioButton*>(QStringLiteral("optCivil(%1)").arg(i))->isChecked(),
                             i == civilOption);
            }();
            QTest::mouseClick(d.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
            return d.result();
        });
        v.open("26000004");
        VERIFY_PROMPTS(prompts);
        // Cancel sends nothing.
        QCOMPARE(t.log(), (QStringList{"RADIOLOGY..spMRI_MayVerify 'E0101'",
                                       "Radiology..sp_GetInterpretationOnly 'MRI','26000004'"}));
        // After Cancel the result is still unverified.
        QVERIFY(!StoredProcs::IsResultVerified("26000004"));
    }

    // Verify sends the verification by the user, today, closes only the
    // screen and leaves the list as it was; Enter in the grid opens a row too.
    void verify() {
        TestSession t(TestSession::Data::Demo);
        VerificationList v;
        v.search("GARCIA");
        // The current cell is set on row 0 so that Enter in the grid opens that row. GARCIA lists
        // exactly one row.
        v.grid->setCurrentCell(0, 3);
        // The expected digest is taken before the log is cleared, so the log below holds only the
        // screen's statements.
        const QString shownDigest = digestOfStored(t, "26000004");
        t.clearLog();
        ScriptedPrompts prompts;
        prompts.expectModal("frmVerification", [&](QDialog& d) {
            d.show();
            QTest::mouseClick(d.findChild<QPushButton*>("cmdVerify"), Qt::LeftButton);
            // Verify hides the screen by itself. The check sits in a lambda so that a failure
            // still reaches the return.
            [&] { QVERIFY(!d.isVisible()); }();
            return d.result();
        });
        QTest::keyClick(v.grid, Qt::Key_Return);
        VERIFY_PROMPTS(prompts);
        // The order matters: the right check, the text fetch, the digest of the text shown
        // compared with what is stored, and only then the verification with the user's employee ID
        // and today's date.
        QCOMPARE(t.log(),
                 (QStringList{"RADIOLOGY..spMRI_MayVerify 'E0101'",
                              "Radiology..sp_GetInterpretationOnly 'MRI','26000004'",
                              "RADIOLOGY..spMRI_CheckShownResult '26000004','" + shownDigest + "'",
                              "RADIOLOGY..spMRI_VerifyResult '26000004','E0101','" + today() + "'"}));
        QVERIFY(StoredProcs::IsResultVerified("26000004"));
        QVERIFY(v.list.isVisible());
        // The verified row stays and the row count is still one, because the list does not search
        // again after Verify.
        QCOMPARE(v.grid->rowCount(), 1); // the list is not searched again
    }

    // Each row opens a fresh screen: a result whose text has gone since the
    // list was read shows an empty editor, never the row before's text; a
    // Verify the server refuses is reported and the screen stays.
    void eachRowAfresh() {
        TestSession t(TestSession::Data::Demo);
        VerificationList v;
        // The empty search lists every waiting request, so both 26000004 and 26000013 can be
        // opened from one list.
        v.search("");
        ScriptedPrompts prompts;
        // The first screen is just rejected without a click. It opens 26000004 first so that a
        // second screen could show 26000004's text if screens were reused.
        prompts.expectModal("frmVerification", [](QDialog& d) {
            d.show();
            return int(QDialog::Rejected);
        });
        v.open("26000004");
        // Another workstation removes 26000013's result.
        t.run("DELETE FROM RADIOLOGY..tbMRIResult WHERE RequestNum = '26000013'");
        // This message is expected only after Verify is clicked on the second screen: Critical,
        // with the refusal and then the server's reason in a second paragraph.
        prompts.expect(Ui::Message{"The result of request 26000013 was not verified.\n\nThere is no stored "
                                   "result of request 26000013 to verify.",
                                   Ui::appTitle(),
                                   Ui::Icon::Critical,
                                   Ui::Buttons::Ok,
                                   {}},
                       Ui::Answer::Ok);
        prompts.expectModal("frmVerification", [&](QDialog& d) {
            d.show();
            [&] {
                QCOMPARE(box(d, "txtTransNo")->text(), QStringLiteral("26000013"));
                // The editor must be empty, not still holding 26000004's text from the first
                // screen.
                QCOMPARE(d.findChild<ResultEditor*>("txtInterpret")->text(), QString());
            }();
            QTest::mouseClick(d.findChild<QPushButton*>("cmdVerify"), Qt::LeftButton);
            // The refused Verify leaves the screen open, so it is closed with Cancel.
            [&] { QVERIFY(d.isVisible()); }();
            QTest::mouseClick(d.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
            return d.result();
        });
        v.open("26000013");
        VERIFY_PROMPTS(prompts);
    }

    // A user without the right to verify is told so by the list before any
    // result opens; nothing is verified.
    void listRefusesAUserWithoutTheRight() {
        TestSession t(TestSession::Data::Demo);
        // The logged-in employee becomes E0103 before the list is made, and the right check is
        // asked for that ID.
        t.user().setEmployee(QStringLiteral("E0103"), QStringLiteral("GRACE O. LIM"));
        VerificationList v;
        v.search("GARCIA");
        t.clearLog();
        ScriptedPrompts prompts;
        prompts.expect(Ui::Message{"You have no right to verify results: ask a radiologist to verify them.",
                                   Ui::appTitle(),
                                   Ui::Icon::Information,
                                   Ui::Buttons::Ok,
                                   {}},
                       Ui::Answer::Ok);
        v.open("26000004");
        VERIFY_PROMPTS(prompts);
        // Only the right check is sent. No text is fetched, and no expectModal is registered
        // because the screen never opens.
        QCOMPARE(t.log(), QStringList{"RADIOLOGY..spMRI_MayVerify 'E0103'"});
        QVERIFY(!StoredProcs::IsResultVerified("26000004"));
    }

    // Another workstation stores other text while the result is open here:
    // Verify is refused with the server's reason and the screen stays, so
    // nobody signs text they never saw; opened again, it verifies.
    void textChangedElsewhereIsNotVerified() {
        TestSession t(TestSession::Data::Demo);
        VerificationList v;
        v.search("GARCIA");
        // A second user on a connection of its own stands for another workstation.
        auto other = t.newUser(QStringLiteral("E0102"), QStringLiteral("MARIA L. REYES"));
        ScriptedPrompts prompts;
        prompts.expectModal("frmVerification", [&](QDialog& d) {
            d.show();
            // The new text is saved after the screen has read and shown the old one, so the digest
            // check on Verify no longer matches.
            other->sqlconnection().execute("RADIOLOGY..spMRI_SaveRetrieve2 '26000004','2001','1001', "
                                           "'Changed at the other desk.', '', '', ''");
            QTest::mouseClick(d.findChild<QPushButton*>("cmdVerify"), Qt::LeftButton);
            [&] { QVERIFY(d.isVisible()); }();
            QTest::mouseClick(d.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
            return d.result();
        });
        // This message is answered while the callback above is still running, right after the
        // Verify click inside it.
        prompts.expect(
            Ui::Message{"The result of request 26000004 was not verified.\n\nThe result of request 26000004 "
                        "was changed at another workstation after it was opened here: open it again and "
                        "read it before verifying.",
                        Ui::appTitle(),
                        Ui::Icon::Critical,
                        Ui::Buttons::Ok,
                        {}},
            Ui::Answer::Ok);
        v.open("26000004");
        VERIFY_PROMPTS(prompts);
        QVERIFY(!StoredProcs::IsResultVerified("26000004"));

        // A fresh screen reads the changed text, so its digest matches and Verify goes through.
        prompts.expectModal("frmVerification", [&](QDialog& d) {
            d.show();
            [&] {
                QCOMPARE(d.findChild<ResultEditor*>("txtInterpret")->text(),
                         QStringLiteral("Changed at the other desk."));
            }();
            QTest::mouseClick(d.findChild<QPushButton*>("cmdVerify"), Qt::LeftButton);
            return d.result();
        });
        v.open("26000004");
        VERIFY_PROMPTS(prompts);
        QVERIFY(StoredProcs::IsResultVerified("26000004"));
    }

    // Closing with a surname typed asks first.
    void closingAsks() {
        TestSession t(TestSession::Data::Demo);
        VerificationList v;
        v.search("GARCIA");
        ScriptedPrompts prompts;
        // The first close asks with No as the default button and is answered No, so the list must
        // stay visible.
        prompts.expect(Ui::Message{"Abandon current entry?", Ui::appTitle(), Ui::Icon::Question,
                                   Ui::Buttons::YesNo, Ui::Answer::No},
                       Ui::Answer::No);
        // Escape in the surname box asks the same question. It is answered Yes, and the list
        // closes.
        prompts.expect(Ui::appTitle(), "Abandon current entry?", Ui::Answer::Yes);
        QTest::mouseClick(v.list.findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
        QVERIFY(v.list.isVisible());
        QTest::keyClick(box(v.list, "txtLastname"), Qt::Key_Escape);
        VERIFY_PROMPTS(prompts);
        QVERIFY(!v.list.isVisible());

        // With no surname typed, Close shuts the list without asking anything.
        VerificationList empty;
        empty.list.show();
        QTest::mouseClick(empty.list.findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
        QVERIFY(!empty.list.isVisible());
    }
};

TAVRIX_TEST_MAIN(TestVerification)
#include "tst_verification.moc"
