// The log-in dialog of the user-session component on a demo hospital.

#include "components/LoginCurrentUser.h"
#include "components/frmLogin.h"
#include "data/Encryption.h"
#include "server/Database.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/Settings.h"

#include <sqlite3.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tavrix;
using tavrix::test::ScriptedPrompts;
using tavrix::test::TestSession;

namespace {

// Looks a line edit up by its objectName among the dialog's children; every caller uses the result
// at once, so each name passed here must match a widget the dialog really has.
QLineEdit* box(QDialog& d, const char* name) {
    return d.findChild<QLineEdit*>(name);
}
QPushButton* button(QDialog& d, const char* name) {
    return d.findChild<QPushButton*>(name);
}

// Types the text one key at a time into the named box and then presses Return in that same box,
// which is how the tests move from the user ID to the password and how they submit.
void typeAndEnter(QDialog& d, const char* name, const QString& text) {
    QTest::keyClicks(box(d, name), text);
    QTest::keyClick(box(d, name), Qt::Key_Return);
}

// The warning a refused log-in raises: text and title come from frmLogin itself, with a warning
// icon and only an OK button. A wrong password and an unknown user ID both expect exactly this
// prompt, so the two cases look the same to the person logging in.
Ui::Message refused() {
    return {frmLogin::refusedText(), frmLogin::title(), Ui::Icon::Warning, Ui::Buttons::Ok, {}};
}

} // namespace

// Qt Test calls init before each test function and cleanup after it, so every test here runs
// against a session built just for it.
class TestComponentLogin : public QObject {
    Q_OBJECT

private slots:
    void init() {
        session_ = std::make_unique<TestSession>(TestSession::Data::Demo);
        // Pointing the last-used database at the session's file makes the dialog open that file,
        // which is why the database box then shows this path.
        Ui::Settings().setLastDatabase(session_->path());
    }
    // Drops the session after each test, so the next init builds a new one.
    void cleanup() { session_.reset(); }

    // The user ID box has the focus, Enter moves to the password, Enter there logs in.
    void acceptsTheDemoUser() {
        // The handler runs when ShowMain opens the frmLogin dialog modally; it drives the dialog
        // and hands back d.result() as the dialog's outcome.
        ScriptedPrompts prompts;
        QStringList seen;
        prompts.expectModal("frmLogin", [&](QDialog& d) {
            d.show();
            // The focus checks below need an active window; a failure is recorded in seen so the
            // comparison at the end shows the cause.
            if (!QTest::qWaitForWindowActive(&d))
                seen << "not active";
            seen << QApplication::focusWidget()->objectName() << box(d, "txtDatabase")->text();
            // The ID is typed in lower case, and the expected list holds "DEMO", so the box
            // upper-cases what is typed.
            typeAndEnter(d, "txtUserID", "demo");
            // After Enter in the user ID box, focus is on txtPassword and its echo mode is
            // Password; the mode is compared as a number.
            seen << box(d, "txtUserID")->text() << QApplication::focusWidget()->objectName()
                 << QString::number(box(d, "txtPassword")->echoMode());
            // Enter in the password box submits; with the demo credentials the dialog ends
            // Accepted.
            typeAndEnter(d, "txtPassword", "demo");
            return d.result();
        });
        LoginCurrentUser user;
        user.ShowMain();
        VERIFY_PROMPTS(prompts);
        // Trace of seen: the focus at start, the database path in native form, the upper-cased ID,
        // the focus after Enter, and the echo mode.
        QCOMPARE(seen, (QStringList{"txtUserID", QDir::toNativeSeparators(session_->path()), "DEMO",
                                    "txtPassword", QString::number(QLineEdit::Password)}));
        QVERIFY(user.Connected());
        QVERIFY(user.sqlconnection().isOpen());
        QCOMPARE(user.sqlconnection().databaseName(), session_->path());
        // The fields LoginCurrentUser fills from the demo employee once the password matches.
        QCOMPARE(QStringList({user.employeecode(), user.initial(), user.EmployeeName(), user.UserID(),
                              user.station()}),
                 QStringList({"E0101", "AMS", "ANA M. SANTIAGO", "DEMO", "MRI-1"}));
        QVERIFY(!user.ServerName().isEmpty());
        // A successful log-in leaves the last-used database setting on the file it opened.
        QCOMPARE(Ui::Settings().lastDatabase(), session_->path());
    }

    // A wrong password says so, stays open with the password cleared and
    // focused; the right one then logs in.
    void wrongPasswordStaysOpen() {
        ScriptedPrompts prompts;
        // Exactly one refusal is scripted: "Demo" differs from "demo" only in case, so the
        // password is compared with case kept, unlike the upper-cased user ID.
        prompts.expect(refused(), Ui::Answer::Ok);
        QStringList seen;
        prompts.expectModal("frmLogin", [&](QDialog& d) {
            d.show();
            if (!QTest::qWaitForWindowActive(&d))
                seen << "not active";
            typeAndEnter(d, "txtUserID", "DEMO");
            typeAndEnter(d, "txtPassword", "Demo");
            // After the refusal the dialog is still shown, the password box is empty and it has
            // the focus, so the user can type again at once.
            seen << (d.isVisible() ? "open" : "closed") << box(d, "txtPassword")->text()
                 << QApplication::focusWidget()->objectName();
            // The second try in the same dialog succeeds, so a refusal leaves the dialog able to
            // log in.
            typeAndEnter(d, "txtPassword", "demo");
            return d.result();
        });
        LoginCurrentUser user;
        user.ShowMain();
        VERIFY_PROMPTS(prompts);
        QCOMPARE(seen, (QStringList{"open", "", "txtPassword"}));
        QVERIFY(user.Connected());
    }

    // An ID with no account raises the same refused() prompt; Cancel then closes the dialog, and
    // nothing is connected or filled in.
    void unknownUserIsRefusedTheSameWay() {
        ScriptedPrompts prompts;
        prompts.expect(refused(), Ui::Answer::Ok);
        prompts.expectModal("frmLogin", [](QDialog& d) {
            typeAndEnter(d, "txtUserID", "NOBODY");
            typeAndEnter(d, "txtPassword", "demo");
            QTest::mouseClick(button(d, "cmdCancel"), Qt::LeftButton);
            return d.result();
        });
        LoginCurrentUser user;
        user.ShowMain();
        VERIFY_PROMPTS(prompts);
        QVERIFY(!user.Connected());
        QVERIFY(user.employeecode().isEmpty());
    }

    // From the third refusal on, the next attempt must wait, OK disabled;
    // the dialog keeps working meanwhile.
    void repeatedRefusalsSlowDown() {
        ScriptedPrompts prompts;
        // Three refusals are scripted; any fourth prompt, such as one for the Enter typed while
        // waiting, would not match.
        for (int i = 0; i < 3; ++i)
            prompts.expect(refused(), Ui::Answer::Ok);
        QStringList seen;
        prompts.expectModal("frmLogin", [&](QDialog& d) {
            auto& login = static_cast<frmLogin&>(d);
            // Shrinks the wait so it ends within the 2000 ms qWaitFor below, while the status
            // label still words it as 2 seconds.
            login.setWaitUnit(30);
            typeAndEnter(d, "txtUserID", "DEMO");
            for (int i = 0; i < 2; ++i)
                typeAndEnter(d, "txtPassword", "guess");
            // Two refusals do not yet make the dialog wait.
            seen << (login.waiting() ? "waits" : "free");
            typeAndEnter(d, "txtPassword", "guess");
            // The third refusal starts the wait: OK is disabled and lblStatus tells how long is
            // left.
            seen << (login.waiting() ? "waits" : "free") << (button(d, "cmdOK")->isEnabled() ? "ok" : "no ok")
                 << d.findChild<QLabel*>("lblStatus")->text();
            typeAndEnter(d, "txtPassword", "demo"); // ignored while waiting
            seen << (d.result() == QDialog::Accepted ? "in" : "still");
            // Polls until the wait ends; if it never ends, "never free" breaks the comparison.
            if (!QTest::qWaitFor([&] { return !login.waiting(); }, 2000))
                seen << "never free";
            seen << (button(d, "cmdOK")->isEnabled() ? "ok" : "no ok");
            // The password box still holds the "demo" typed during the wait, so clicking OK once
            // OK is enabled again logs in.
            QTest::mouseClick(button(d, "cmdOK"), Qt::LeftButton);
            return d.result();
        });
        LoginCurrentUser user;
        user.ShowMain();
        VERIFY_PROMPTS(prompts);
        QCOMPARE(seen,
                 (QStringList{"free", "waits", "no ok",
                              "Too many refused attempts: you can try again in 2 seconds.", "still", "ok"}));
        QVERIFY(user.Connected());
    }

    // A password that is not checked says why and leaves the dialog open, with
    // no wait of its own: a character the scrambling cannot carry (it would
    // share a scrambled form with other passwords), or a user ID the server
    // makes wait after too many refusals. Neither counts as a refusal.
    void refusedWithoutChecking_data() {
        // The "refusals" column is the expected content of the server's attempt table as
        // UserID:Refusals pairs, or empty when the table has no row.
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("refusals");
        // A password holding the euro sign is stopped before any check and leaves no row in the
        // attempt table.
        QTest::newRow("password outside Latin-1")
            << QStringLiteral("d\u20ACmo") << false << Encryption::CannotScrambleText() << "";
        // The lock for DEMO is inserted below with 5 refusals; after the try it still reads
        // DEMO:5, so a locked ID's attempt adds nothing to the count.
        QTest::newRow("user ID waiting")
            << "demo" << true << "Too many refused attempts for this user ID: try again in 10 minutes."
            << "DEMO:5";
    }
    void refusedWithoutChecking() {
        QFETCH(QString, password);
        QFETCH(bool, waiting);
        QFETCH(QString, message);
        QFETCH(QString, refusals);
        // The test writes to and reads from the SQLite file directly, which a department server
        // does not offer.
        if (TestSession::onDepartmentServer())
            QSKIP("writes the embedded server's own attempt table directly");
        // Opens the same database file the dialog will use, through the embedded server, to seed
        // and read the attempt table.
        auto server = server::Database::open(session_->path().toStdString());
        // LockedUntil lies 600 seconds ahead, which is the 10 minutes the expected message names.
        if (waiting)
            QCOMPARE(sqlite3_exec(
                         server->handle(),
                         "INSERT INTO PASSWORD__tbPasswordAttempt (UserID, Matched, Refusals, LockedUntil, "
                         "LastAttempt) VALUES ('DEMO', 0, 5, add_seconds(getdate(), 600), getdate())",
                         nullptr, nullptr, nullptr),
                     SQLITE_OK);
        ScriptedPrompts prompts;
        prompts.expect({message, frmLogin::title(), Ui::Icon::Warning, Ui::Buttons::Ok, {}}, Ui::Answer::Ok);
        QStringList seen;
        prompts.expectModal("frmLogin", [&](QDialog& d) {
            auto& login = static_cast<frmLogin&>(d);
            typeAndEnter(d, "txtUserID", "DEMO");
            box(d, "txtPassword")->insert(password); // key clicks carry ASCII only
            QTest::keyClick(box(d, "txtPassword"), Qt::Key_Return);
            // Records whether the dialog closed, what is left in the password box, whether the
            // dialog's own wait started, and its local refusal count.
            seen << (d.result() == QDialog::Accepted ? "in" : "open") << box(d, "txtPassword")->text()
                 << (login.waiting() ? "waits" : "free") << QString::number(login.failures());
            QTest::mouseClick(button(d, "cmdCancel"), Qt::LeftButton);
            return d.result();
        });
        LoginCurrentUser user;
        user.ShowMain();
        VERIFY_PROMPTS(prompts);
        // In both rows the dialog stays open with the password cleared, does not wait and counts
        // no refusal.
        QCOMPARE(seen, (QStringList{"open", "", "free", "0"}));
        QVERIFY(!user.Connected());
        // Reads the attempt table back to check that the server counted nothing new.
        sqlite3_stmt* s = nullptr;
        QCOMPARE(sqlite3_prepare_v2(
                     server->handle(),
                     "SELECT group_concat(UserID || ':' || Refusals) FROM PASSWORD__tbPasswordAttempt", -1,
                     &s, nullptr),
                 SQLITE_OK);
        sqlite3_step(s);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // group_concat gives NULL when the table has no row, which becomes an empty string to
        // match the empty "refusals" column.
        const QString counted = text ? QString::fromUtf8(text) : QString();
        // The statement is finalized before the comparison, because a failing QCOMPARE leaves the
        // function at once.
        sqlite3_finalize(s);
        QCOMPARE(counted, refusals);
    }

    // Escape with only an ID typed rejects the dialog, so no connection is left open.
    void cancelLeavesNoConnection() {
        ScriptedPrompts prompts;
        prompts.expectModal("frmLogin", [](QDialog& d) {
            QTest::keyClicks(box(d, "txtUserID"), "DEMO");
            QTest::keyClick(&d, Qt::Key_Escape);
            return d.result();
        });
        LoginCurrentUser user;
        user.ShowMain();
        VERIFY_PROMPTS(prompts);
        QVERIFY(!user.Connected());
        QVERIFY(!user.sqlconnection().isOpen());
    }

    // The demo hospital in the user's data folder is made on first use; any
    // other missing file is reported and not created.
    void missingDatabase_data() {
        // Each row removes the file first; only the default demo path is then created on log-in.
        QTest::addColumn<bool>("demoPlace");
        QTest::newRow("demo hospital") << true;
        QTest::newRow("another file") << false;
    }
    void missingDatabase() {
        QFETCH(bool, demoPlace);
        QTemporaryDir dir;
        // The other path lies in a temporary folder, which is removed when dir goes out of scope.
        const QString path = demoPlace ? Ui::Settings::defaultDatabase() : dir.filePath("elsewhere.db");
        QFile::remove(path);
        Ui::Settings().setLastDatabase(path);
        ScriptedPrompts prompts;
        // Only the non-demo file raises a message; the demo file is made without asking.
        if (!demoPlace)
            prompts.expect(frmLogin::title(), "The database cannot be opened:\nCannot open database \"" +
                                                  path + "\": the file does not exist.");
        bool demoHint = false;
        prompts.expectModal("frmLogin", [&](QDialog& d) {
            // The demo hint is shown only when the database is the demo place.
            demoHint = d.findChild<QLabel*>("lblDemo")->isVisibleTo(&d);
            typeAndEnter(d, "txtUserID", "DEMO");
            typeAndEnter(d, "txtPassword", "demo");
            // Without a connection the dialog is still open, so Cancel closes it and lets ShowMain
            // return.
            if (d.result() != QDialog::Accepted)
                QTest::mouseClick(button(d, "cmdCancel"), Qt::LeftButton);
            return d.result();
        });
        LoginCurrentUser user;
        user.ShowMain();
        VERIFY_PROMPTS(prompts);
        QCOMPARE(user.Connected(), demoPlace);
        // The log-in did not create the missing non-demo file.
        QCOMPARE(QFile::exists(path), demoPlace);
        QCOMPARE(demoHint, demoPlace);
        // Closes the connection before the demo file is removed, so the next run starts without
        // it.
        user.sqlconnection().close();
        if (demoPlace)
            QFile::remove(path);
    }

    // A department server's address asks for the database role's log-in too;
    // a server that cannot be reached is named in the message and the dialog
    // keeps what was typed.
    void unreachableServerIsNamed() {
        // A server address on port 1 of the local host, where the connection is expected to be
        // refused.
        Ui::Settings().setLastDatabase("postgresql://127.0.0.1:1/hospital");
        ScriptedPrompts prompts;
        // The message names the server and port and then gives the driver's own text for the
        // failure.
        prompts.expect(frmLogin::title(),
                       "The database cannot be opened:\nCannot connect to the database server 127.0.0.1:1: "
                       "connection to server at \"127.0.0.1\", port 1 failed: Connection refused");
        QStringList seen;
        prompts.expectModal("frmLogin", [&](QDialog& d) {
            // For a server address, the boxes for the database role's log-in are shown and the
            // demo hint is hidden.
            seen << (box(d, "txtServerUser")->isVisibleTo(&d) ? "server user" : "no server user")
                 << (box(d, "txtServerPassword")->isVisibleTo(&d) ? "server password" : "no server password")
                 << (d.findChild<QLabel*>("lblDemo")->isVisibleTo(&d) ? "demo" : "no demo");
            box(d, "txtServerUser")->setText("clerk");
            box(d, "txtServerPassword")->setText("secret");
            typeAndEnter(d, "txtUserID", "DEMO");
            typeAndEnter(d, "txtPassword", "demo");
            // The dialog counts as still open if it is shown or did not end Accepted; the typed ID
            // and the server user are kept.
            seen << (d.isVisible() || d.result() != QDialog::Accepted ? "open" : "closed")
                 << box(d, "txtUserID")->text() << box(d, "txtServerUser")->text();
            QTest::mouseClick(button(d, "cmdCancel"), Qt::LeftButton);
            return d.result();
        });
        LoginCurrentUser user;
        user.ShowMain();
        VERIFY_PROMPTS(prompts);
        QCOMPARE(seen, (QStringList{"server user", "server password", "no demo", "open", "DEMO", "clerk"}));
        QVERIFY(!user.Connected());
        QVERIFY(!user.sqlconnection().isOpen());
    }

    // A file hides the server's log-in.
    void fileHidesServerLogin() {
        ScriptedPrompts prompts;
        // Starts true, so the comparison holds only if the handler ran and found both boxes hidden
        // on a file database.
        bool shown = true;
        prompts.expectModal("frmLogin", [&](QDialog& d) {
            shown = box(d, "txtServerUser")->isVisibleTo(&d) || box(d, "txtServerPassword")->isVisibleTo(&d);
            QTest::mouseClick(button(d, "cmdCancel"), Qt::LeftButton);
            return d.result();
        });
        LoginCurrentUser user;
        user.ShowMain();
        VERIFY_PROMPTS(prompts);
        // The server log-in is shown only when the session runs on a department server.
        QCOMPARE(shown, TestSession::onDepartmentServer());
    }

private:
    // Rebuilt by init and released by cleanup for every test function.
    std::unique_ptr<TestSession> session_;
};

TAVRIX_TEST_MAIN(TestComponentLogin)
#include "tst_component_login.moc"
