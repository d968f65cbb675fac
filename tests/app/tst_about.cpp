// What the program tells about itself: --help and --version on the command
// line, and "About" in the help menu with the version and the database in use.

#include "app/CommandLine.h"
#include "app/MainScreensFactory.h"
#include "app/frmMain.h"
#include "data/SessionContext.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/ErrorLog.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// Every message box the program shows, read as it comes and answered Ok.
struct Reader : Ui::PromptResponder {
    // Holds every message in the order it was shown, so a test can check how many boxes one action
    // raised and read each box's title, icon and text.
    QList<Ui::Message> seen;
    // Records the message and answers Ok at once, so no box waits for a person and the triggered
    // action runs to its end.
    Ui::Answer answer(const Ui::Message& m) override {
        seen << m;
        return Ui::Answer::Ok;
    }
    // Any dialog run modally through the responder is closed as rejected without being shown.
    int runModal(QDialog&) override { return QDialog::Rejected; }
};

} // namespace

// Each private slot is a Qt Test case; commandLine_data supplies one row per command line, and
// commandLine runs once for each row.
class TestAbout : public QObject {
    Q_OBJECT

private slots:
    // An empty expected text in the out or err column means that stream must stay empty; any other
    // text only has to start the stream.
    void commandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("exits");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out"); // the start of standard output
        QTest::addColumn<QString>("err"); // the start of standard error
        const QString none;
        const QString version = QStringLiteral("tavrix-mri 9.8\n");
        const QString help = QStringLiteral("Tavrix MRI 9.8, the workstation");
        // With no options, or only Qt's own options, the program goes on to start (exits false,
        // code 0) with nothing written.
        QTest::newRow("nothing: the program starts") << QStringList{} << false << 0 << none << none;
        QTest::newRow("Qt's own options are Qt's")
            << QStringList{"-platform", "offscreen", "-style", "fusion"} << false << 0 << none << none;
        QTest::newRow("version") << QStringList{"--version"} << true << 0 << version << none;
        QTest::newRow("version, short") << QStringList{"-v"} << true << 0 << version << none;
        QTest::newRow("version after Qt's options")
            << QStringList{"-platform", "offscreen", "--version"} << true << 0 << version << none;
        QTest::newRow("help") << QStringList{"--help"} << true << 0 << help << none;
        QTest::newRow("help, short") << QStringList{"-h"} << true << 0 << help << none;
        // A misspelled option exits with code 2, writes nothing to standard output, and names the
        // option in the error.
        QTest::newRow("an option we do not know")
            << QStringList{"--verison"} << true << 2 << none
            << QStringLiteral("tavrix-mri: unknown option --verison (tavrix-mri --help lists the options)");
    }
    void commandLine() {
        QFETCH(QStringList, args);
        QFETCH(bool, exits);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // The version is passed in as "9.8", which is why the expected version and help texts
        // carry 9.8.
        const CommandLine::Outcome o = CommandLine::handle(args, "9.8");
        QCOMPARE(o.exit, exits);
        QCOMPARE(o.code, code);
        // startsWith alone would accept any output when the expected text is empty, since every
        // string starts with an empty one; comparing isEmpty makes an empty expectation mean no
        // output at all.
        QVERIFY2(o.out.startsWith(out) && o.out.isEmpty() == out.isEmpty(), qPrintable(o.out));
        QVERIFY2(o.err.startsWith(err) && o.err.isEmpty() == err.isEmpty(), qPrintable(o.err));
    }

    // The help names the options and where the clerk's files are.
    void helpTellsWhereTheFilesAre() {
        // The help must name both options, the demo database file and the error log's path.
        const QString help = CommandLine::helpText("9.8");
        for (const QString& part : {QStringLiteral("--help"), QStringLiteral("--version"),
                                    QStringLiteral("tavrix-demo.db"), Ui::ErrorLog::path()})
            QVERIFY2(help.contains(part), qPrintable(part + " missing from:\n" + help));
    }

    void aboutShowsVersionAndDatabase() {
        // A demo-data session with a new user; load must succeed before the main screens are set.
        TestSession t(TestSession::Data::Demo);
        ComponentSet c = createComponents();
        c.currentUser = t.newUser();
        frmMain window(std::move(c));
        QVERIFY(window.load());
        window.setScreens(mainScreens(&window));

        // The last menu of the bar, reachable with the keyboard.
        const QList<QAction*> menus = window.menuBar()->actions();
        // The Help menu must be the last in the bar, and its "&" gives it a keyboard shortcut.
        QCOMPARE(menus.last()->text(), QStringLiteral("&Help"));
        QAction* about = window.action("mnuAbout");
        QVERIFY(about && about->isEnabled());
        QCOMPARE(about->text(), QStringLiteral("&About Tavrix MRI"));
        // The action must sit in the Help menu itself, not only exist on the window.
        QVERIFY(menus.last()->menu()->actions().contains(about));

        // The text carries this build's version: the box is read as it comes.
        Reader reader;
        // The earlier responder is put back straight after the trigger, before any check; a
        // failing QCOMPARE returns from the slot, and the stack-local reader would otherwise stay
        // installed.
        Ui::PromptResponder* before = Ui::responder();
        Ui::setResponder(&reader);
        about->trigger();
        Ui::setResponder(before);
        QCOMPARE(reader.seen.size(), 1);
        const Ui::Message shown = reader.seen.first();
        QCOMPARE(shown.title, QStringLiteral("About Tavrix MRI"));
        QCOMPARE(shown.icon, Ui::Icon::Information);
        const QStringList lines = shown.text.split(u'\n');
        // The first line must start with "Tavrix MRI" and a version of digits, dot, digits, so the
        // check holds for any build's version.
        QVERIFY2(QRegularExpression("^Tavrix MRI \\d+\\.\\d+").match(lines.first()).hasMatch(),
                 qPrintable(shown.text));
        QVERIFY2(lines.contains("Database: " + t.path()), qPrintable(shown.text));
        QVERIFY2(lines.contains("Server: (embedded)"), qPrintable(shown.text));
        QVERIFY2(lines.contains("Hospital: " + SessionContext::instance().HospitalCompany),
                 qPrintable(shown.text));
        // Without this, an empty hospital name would still pass the previous check with the bare
        // line "Hospital: ".
        QVERIFY(!SessionContext::instance().HospitalCompany.isEmpty());
        QVERIFY2(lines.contains(Ui::ErrorLog::path()), qPrintable(shown.text));
        // Nothing answers the scanners on this machine during the test.
        QVERIFY2(lines.indexOf(QRegularExpression("^Scanner worklist: (not answering at localhost:11112 "
                                                  "\\(TAVRIX_MRI\\)|not part of this build)$")) >= 0,
                 qPrintable(shown.text));
    }

    // "Check the Audit Trail" in the help menu: intact while only the server
    // wrote it; a row changed behind its back is named, with the error icon.
    void checkTheAuditTrail() {
        // Two calls of the procedure with different texts leave two events in the audit trail.
        TestSession t(TestSession::Data::Demo);
        t.db().execute("RADIOLOGY..spMRI_SaveRetrieve2 '26000004','E0101','','First','','',''");
        t.db().execute("RADIOLOGY..spMRI_SaveRetrieve2 '26000004','E0101','','Second','','',''");
        ComponentSet c = createComponents();
        c.currentUser = t.newUser();
        frmMain window(std::move(c));
        QVERIFY(window.load());
        window.setScreens(mainScreens(&window));
        QAction* check = window.action("mnuCheckAudit");
        QVERIFY(check && check->isEnabled());
        QCOMPARE(check->text(), QStringLiteral("&Check the Audit Trail"));
        Reader reader;
        Ui::PromptResponder* before = Ui::responder();
        Ui::setResponder(&reader);
        check->trigger();
        // The row is changed directly as the owner, not through the server; the table name is
        // written in lower case when the test runs on the department server.
        t.runAsOwner(TestSession::onDepartmentServer()
                         ? "UPDATE radiology__tbmriaudittrail SET After = 'Normal.' WHERE AuditID = 2"
                         : "UPDATE RADIOLOGY__tbMRIAuditTrail SET After = 'Normal.' WHERE AuditID = 2");
        // The first check ran before the change, the second runs after it, so the two boxes are
        // intact and then broken.
        check->trigger();
        Ui::setResponder(before);
        // Exactly two boxes: an information box counting 2 events, then a critical box naming
        // event 2, the row changed.
        QCOMPARE(reader.seen.size(), 2);
        QCOMPARE(reader.seen[0].title, QStringLiteral("Audit Trail"));
        QCOMPARE(reader.seen[0].icon, Ui::Icon::Information);
        QVERIFY2(reader.seen[0].text.startsWith("The audit trail is intact: 2 events"),
                 qPrintable(reader.seen[0].text));
        QCOMPARE(reader.seen[1].icon, Ui::Icon::Critical);
        QVERIFY2(
            reader.seen[1].text.startsWith("The audit trail is broken at event 2: its digest does not match"),
            qPrintable(reader.seen[1].text));
    }
};

TAVRIX_TEST_MAIN(TestAbout)
#include "tst_about.moc"
