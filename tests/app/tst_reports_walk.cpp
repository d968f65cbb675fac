// The department's reports from the main window: each command opens its
// screen with the values it sets, and a clerk's walk on the demo hospital
// through the real components, screens and previews.

#include "app/GroupBar.h"
#include "app/MainScreensFactory.h"
#include "app/frmMain.h"
#include "components/ComponentSet.h"
#include "data/SessionContext.h"
#include "reporting/ReportDocument.h"
#include "reporting/frmReport.h"
#include "reports/frmDateRange.h"
#include "tests/support/Fakes.h"
#include "tests/support/ReportPreviews.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/DateBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QSettings>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// The main window over the test's database, logged in as E0101, with the
// program's own components and this build's screens.
std::unique_ptr<frmMain> startedWindow(TestSession& t) {
    // The component set is moved into the window on the next line, so the session's new user has
    // to be put on it first; c is not used after the move.
    ComponentSet c = createComponents();
    c.currentUser = t.newUser();
    auto window = std::make_unique<frmMain>(std::move(c));
    // A failed load returns null instead of a half-started window, and clerksWalk stops on
    // QVERIFY(window).
    if (!window->load())
        return nullptr;
    // Screens are set only after a successful load, and they are built from the window's own
    // pointer, so the window must already exist.
    window->setScreens(mainScreens(window.get()));
    return window;
}

// Where the pictures go for a person to look at.
void shot(QWidget* w, const QString& name) {
    // TAVRIX_SHOTS_DIR is a macro fixed at build time; mkpath creates the folder and any missing
    // parents, and does nothing if it already exists.
    const QString dir = QStringLiteral(TAVRIX_SHOTS_DIR);
    QDir().mkpath(dir);
    // The callers show each widget before this call. The result of save is ignored, so a picture
    // that cannot be written does not fail the test.
    w->grab().save(dir + u'/' + name);
}

QString allPages(ReportDocument& doc) {
    // The pages are joined with newlines so the checks can search the whole report as one string,
    // even across page breaks.
    return doc.pageTexts().join(u'\n');
}

// The part of the monthly report between a department's heading and its subtotal.
QString departmentLines(const QString& pages, const QString& department) {
    // Takes the first occurrence of the name and the first "Subtotal " plus the name, and returns
    // the text between them without the subtotal line. With the heading at 100 and the subtotal at
    // 400, it returns 300 characters from 100. If the heading is missing, the name is found inside
    // the subtotal, so to < from; a missing subtotal gives to = -1. Either way the result is
    // empty, and the checks on that department fail.
    const qsizetype from = pages.indexOf(department);
    const qsizetype to = pages.indexOf(QStringLiteral("Subtotal ") + department);
    return from < 0 || to < from ? QString() : pages.mid(from, to - from);
}

} // namespace

// QtTest runs init before each slot below and cleanup after it.
class TestReportsWalk : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // This empties the user-scope INI store for the "TavRixColor" organisation and
        // application, so settings saved by one test are not read by the next.
        QSettings(QSettings::IniFormat, QSettings::UserScope, "TavRixColor", "TavRixColor").clear();
    }
    void cleanup() {
        // Every preview still open is deleted here, such as the non-modal ledger that clerksWalk
        // leaves beside the window, so a later test's openPreviews() starts from none.
        for (frmReport* r : openPreviews())
            delete r;
    }

    // Each command opens its screen with the code, patient type or daily
    // mode it sets; the option panels behave as their commands say.
    void commandsOpenTheirScreens_data() {
        // With "" no panel is opened, shownPanel stays null, and panelAfter is not checked.
        QTest::addColumn<QString>("panel");   // shown first: "daily", "other" or ""
        QTest::addColumn<QString>("command"); // an action's or a button's name
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("reportCode");
        QTest::addColumn<QString>("patientType");
        QTest::addColumn<QString>("dailyMode");
        // This is compared only when a panel was opened first; true means the panel must still be
        // shown after the command.
        QTest::addColumn<bool>("panelAfter");
        // For the date-range rows only reportCode and patientType are compared; their dailyMode is
        // never read.
        QTest::newRow("Monthly Transaction Report") << ""
                                                    << "cmdMonthly"
                                                    << "frmDateRange"
                                                    << "MONTH"
                                                    << ""
                                                    << "" << false;
        QTest::newRow("A&udit Report") << ""
                                       << "mnuAudit"
                                       << "frmDateRange"
                                       << "audit"
                                       << ""
                                       << "" << false;
        QTest::newRow("&Statistical Report") << ""
                                             << "mnuStatistical"
                                             << "frmDateRange"
                                             << "stat"
                                             << ""
                                             << "" << false;
        QTest::newRow("Doctors &Contribution") << ""
                                               << "mnuDocContribution"
                                               << "frmDateRange"
                                               << "DocContribution"
                                               << ""
                                               << "" << false;
        // Both logbook rows set the code "Logbook" and differ only in the patient type, "I" or
        // "O".
        QTest::newRow("LogBook, InPatient") << ""
                                            << "mnuLogBookIn"
                                            << "frmDateRange"
                                            << "Logbook"
                                            << "I"
                                            << "" << false;
        QTest::newRow("LogBook, OutPatient") << ""
                                             << "mnuLogBookOut"
                                             << "frmDateRange"
                                             << "Logbook"
                                             << "O"
                                             << "" << false;
        // For the daily rows only the mode is compared, because these screens are not
        // frmDateRange.
        QTest::newRow("In-Patient Daily Census: the panel stays") << "daily"
                                                                  << "cmdInDaily"
                                                                  << "frmDaily"
                                                                  << ""
                                                                  << ""
                                                                  << "IN" << true;
        QTest::newRow("Out-Patient Daily Census: the panel stays") << "daily"
                                                                   << "cmdOutDaily"
                                                                   << "frmDaily"
                                                                   << ""
                                                                   << ""
                                                                   << "OUT" << true;
        // For census and ledger no value is compared: only that the screen opened, and that the
        // "other" panel is hidden afterwards.
        QTest::newRow("&Inpatient Census") << "other"
                                           << "cmdCensus"
                                           << "frmCensus"
                                           << ""
                                           << ""
                                           << "" << false;
        QTest::newRow("Patient's &Ledger") << "other"
                                           << "cmdLedger"
                                           << "frmLedger"
                                           << ""
                                           << ""
                                           << "" << false;
        // mnuLedger is an action and cmdLedger a button on the panel; both must reach frmLedger
        // and leave the panel hidden.
        QTest::newRow("Patient Ledger, Ctrl+L, over the panel") << "other"
                                                                << "mnuLedger"
                                                                << "frmLedger"
                                                                << ""
                                                                << ""
                                                                << "" << false;
    }
    void commandsOpenTheirScreens() {
        QFETCH(QString, panel);
        QFETCH(QString, command);
        QFETCH(QString, screen);
        QFETCH(QString, reportCode);
        QFETCH(QString, patientType);
        QFETCH(QString, dailyMode);
        QFETCH(bool, panelAfter);
        TestSession t(TestSession::Data::Demo);
        // Unlike startedWindow, this set has fakes for the five look-ups and no call to
        // createComponents.
        ComponentSet c;
        c.radiologySearch = std::make_unique<FakeRadiologySearch>();
        c.suppliesList = std::make_unique<FakeSuppliesList>();
        c.drugInfo = std::make_unique<FakeDrugInfo>();
        c.icdSearch = std::make_unique<FakeIcdSearch>();
        c.codeSearch = std::make_unique<FakeCodeSearch>();
        c.currentUser = t.newUser();
        frmMain window(std::move(c));
        QVERIFY(window.load());
        window.setScreens(mainScreens(&window));
        QFrame* shownPanel = nullptr;
        if (panel == "daily") {
            window.showDailyCensusOptions();
            shownPanel = window.dailyCensusPanel();
        } else if (panel == "other") {
            window.showOtherOptions();
            shownPanel = window.otherOptionsPanel();
        }
        // The "-" marks a value that was never recorded. A row expecting "" for patientType then
        // fails if frmDateRange never opened, instead of passing on an unset string.
        QString seenCode = "-", seenType = "-", seenMode = "-";
        ScriptedPrompts prompts;
        // The handler runs while the screen is up and reads what the command set on it. It returns
        // Rejected, so the screen closes without doing its work.
        prompts.expectModal(screen, [&](QDialog& d) {
            // Only frmDateRange carries ReportCode and PatientType; qobject_cast gives null for
            // every other screen.
            if (auto* range = qobject_cast<frmDateRange*>(&d)) {
                seenCode = range->ReportCode;
                seenType = range->PatientType;
            }
            // The mode is read from the session singleton for every screen but compared only for
            // frmDaily.
            seenMode = SessionContext::instance().DailyReportMode;
            return int(QDialog::Rejected);
        });
        // A command is first looked up as an action; when window.action gives null, a child button
        // of that name is used. Either one must be enabled, so a disabled command fails the test
        // instead of quietly doing nothing.
        if (QAction* a = window.action(command)) {
            QVERIFY(a->isEnabled());
            a->trigger();
        } else {
            auto* b = window.findChild<QAbstractButton*>(command);
            QVERIFY(b);
            QVERIFY(b->isEnabled());
            b->click();
        }
        // The scripted prompts are checked before the values they recorded are compared.
        VERIFY_PROMPTS(prompts);
        if (screen == "frmDateRange") {
            QCOMPARE(seenCode, reportCode);
            QCOMPARE(seenType, patientType);
        }
        if (screen == "frmDaily")
            QCOMPARE(seenMode, dailyMode);
        // isHidden is used because this window is never shown: isVisible would be false for every
        // child, while isHidden tells whether the panel itself was hidden.
        if (shownPanel)
            QCOMPARE(!shownPanel->isHidden(), panelAfter);
        // After the screen closes, the group bar must be usable again.
        QVERIFY(window.groupBar()->isEnabled());
    }

    // The clerk keeps the default month of "Monthly Transaction Report": the
    // preview shows today's lines of all four departments with subtotals.
    // Then Ctrl+L, 260101, Enter, "&View": the ledger screen closes and DELA
    // PAZ's ledger with slip C991S stays beside the main window.
    void clerksWalk() {
        TestSession t(TestSession::Data::Demo);
        std::unique_ptr<frmMain> window = startedWindow(t);
        QVERIFY(window);
        window->show();
        window->activateWindow();
        // The wait lets the window become active, so the Ctrl+L sent later reaches its shortcut.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Today's date in the MM/dd/yyyy form that the date boxes and the report lines are
        // compared in.
        const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));

        ScriptedPrompts prompts;
        QString pages, start, end;
        // The default dates are read before anything is clicked; then OK and Cancel are clicked,
        // and d.result() passes on whatever result those two clicks left.
        prompts.expectModal("frmDateRange", [&](QDialog& d) {
            d.show();
            start = d.findChild<Ui::DateBox*>("mskRange1")->text();
            end = d.findChild<Ui::DateBox*>("mskRange2")->text();
            shot(&d, "reports-daterange.png");
            QTest::mouseClick(d.findChild<QAbstractButton*>("cmdOk"), Qt::LeftButton);
            QTest::mouseClick(d.findChild<QAbstractButton*>("cmdCancel"), Qt::LeftButton);
            return d.result();
        });
        prompts.expectModal("frmReport", [&](QDialog& d) {
            auto& preview = static_cast<frmReport&>(d);
            // Only the preview titled "MonthlyReport" has its pages kept; any other preview is
            // just shown, pictured and rejected.
            if (preview.windowTitle() == "MonthlyReport")
                pages = allPages(*preview.reportSource());
            preview.show();
            shot(&preview, "reports-monthly-preview.png");
            return int(QDialog::Rejected);
        });
        // As the clerk does it: the reports group first, then its monthly command.
        window->findChild<QAbstractButton*>("cmdGroupReports")->click();
        window->findChild<QAbstractButton*>("cmdMonthly")->click();
        VERIFY_PROMPTS(prompts);
        // The default range must match frmDateRange::monthOf for today, the first and last day of
        // that month.
        const auto [first, last] = frmDateRange::monthOf(QDate::currentDate());
        QCOMPARE(start, first.toString("MM/dd/yyyy"));
        QCOMPARE(end, last.toString("MM/dd/yyyy"));
        // Each department's section must hold a line dated today and slip C1000S. The department's
        // name is the failure message, and an empty section fails here too.
        for (const char* dept : {"MI-MRI Procedures", "MD-Readers Fee", "MS-MRI Supply", "MZ-MRI Medicine"}) {
            const QString lines = departmentLines(pages, QString::fromLatin1(dept));
            QVERIFY2(lines.contains(today), dept);
            QVERIFY2(lines.contains("C1000S"), dept);
        }
        QVERIFY(pages.contains("TOTAL"));

        bool closed = false;
        // The number goes in by keys and Return before View. closed is read right after View, so
        // the ledger screen must already be gone by then.
        prompts.expectModal("frmLedger", [&](QDialog& d) {
            d.show();
            auto* idNum = d.findChild<QLineEdit*>("txtIDNum");
            QTest::keyClicks(idNum, "260101");
            QTest::keyClick(idNum, Qt::Key_Return);
            shot(&d, "reports-ledger.png");
            QTest::mouseClick(d.findChild<QAbstractButton*>("cmdView"), Qt::LeftButton);
            closed = !d.isVisible();
            return d.result();
        });
        // The shortcut goes to the main window itself, not through a menu click, and opens
        // frmLedger.
        QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
        VERIFY_PROMPTS(prompts);
        QVERIFY(closed);
        // Once the modals are done, exactly one preview remains: the non-modal ledger, which
        // cleanup deletes.
        const QList<frmReport*> previews = openPreviews();
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews[0]->windowTitle(), QStringLiteral("PATIENT'S LEDGER"));
        shot(previews[0], "reports-ledger-preview.png");
        QVERIFY(!previews[0]->isModal());
        const QString ledger = allPages(*previews[0]->reportSource());
        // On failure the whole ledger text is printed.
        QVERIFY2(ledger.contains("DELA PAZ"), qPrintable(ledger));
        QVERIFY(ledger.contains("C991S"));
        QVERIFY(ledger.contains("260101"));
    }
};

// The macro supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
TAVRIX_TEST_MAIN(TestReportsWalk)
#include "tst_reports_walk.moc"
