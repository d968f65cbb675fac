// The main window: start-up, command groups, option panels, the out-patient
// checks, the background notices and the colour scheme.

#include "app/DischargeNotifier.h"
#include "app/GroupBar.h"
#include "app/MainScreensFactory.h"
#include "app/PendingBanner.h"
#include "app/frmMain.h"
#include "data/SessionContext.h"
#include "tests/support/Fakes.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/Screen.h"
#include "ui/TitleBand.h"
#include "ui/frmHelp.h"

#include <QAction>
#include <QFrame>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// Builds the main window over a demo database with fake look-up components, then drives it through
// its public hooks and checks the results. The checks cover start-up and its failures, the
// stacking of the group buttons, the option panels, and which commands are enabled for the screens
// given. They also cover the out-patient checks, the typing banner and discharge notices behind
// the timers, unique Alt letters, exit, the shortcut help, and the stored band colour.
// ScriptedPrompts answers each expected message box or modal dialog, and each test ends by
// verifying that every expected prompt appeared.
struct Started {
    std::unique_ptr<frmMain> window;
    FakeRadiologySearch* radiology;
    FakeSuppliesList* supplies;
    FakeDrugInfo* drugs;
};

// A main window over the session's database, with fake look-up components.
Started makeWindow(TestSession& t, bool loggedIn = true, bool suppliesOk = true, bool drugsOk = true) {
    // The raw pointers go into the result before the unique_ptrs are moved into the set, because
    // after the move those unique_ptrs are empty. Tests use the pointers to set up and read the
    // fakes, which is only valid while the components live.
    ComponentSet c;
    auto radiology = std::make_unique<FakeRadiologySearch>();
    auto supplies = std::make_unique<FakeSuppliesList>();
    auto drugs = std::make_unique<FakeDrugInfo>();
    // Setting usable to false makes start-up fail with that component's message, as startUpEnds
    // checks.
    supplies->usable = suppliesOk;
    drugs->usable = drugsOk;
    Started s{nullptr, radiology.get(), supplies.get(), drugs.get()};
    c.radiologySearch = std::move(radiology);
    c.suppliesList = std::move(supplies);
    c.drugInfo = std::move(drugs);
    c.icdSearch = std::make_unique<FakeIcdSearch>();
    if (loggedIn) {
        c.currentUser = t.newUser();
    } else {
        c.currentUser = std::make_unique<TestCurrentUser>(); // ShowMain gives up
    }
    c.codeSearch = std::make_unique<FakeCodeSearch>();
    s.window = std::make_unique<frmMain>(std::move(c));
    return s;
}

// Wipes the user-scope INI store that colourScheme writes to. init calls it before every test
// function, so each test starts with the default grey band.
void clearColours() {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "TavRixColor", "TavRixColor");
    s.clear();
}

// The smallest Screen there can be, with only a body text. The colour-scheme and modeless tests
// use it without needing a window or a session.
class ProbeScreen : public Ui::Screen {
public:
    explicit ProbeScreen(QWidget* parent = nullptr) : Ui::Screen(parent) { body("Probe"); }
};

// The letter Alt reaches a command by: the one after a single '&'.
QChar mnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toLower();
        // Together with the loop's own step, this moves past both characters of "&&", so the
        // second one cannot start a mnemonic.
        ++i;
    }
    return {};
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init before each test function, so a band colour stored by one colourScheme row
    // cannot leak into the next row.
    void init() { clearColours(); }

    void startUp_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("doctorFee");
        QTest::addColumn<QString>("radiologist");
        QTest::newRow("demo hospital") << "" << true << "MARIA LOURDES SANTOS REYES";
        // Removes the MI options row and the default radiologist. Start-up must then fall back to
        // no doctor fee and an empty radiologist name instead of failing.
        QTest::newRow("no options row, no default radiologist")
            << "DELETE RADIOLOGY..tbRadioOptions WHERE RevenueID = 'MI';DELETE "
               "RADIOLOGY..tbMRIDefaultRadiologist WHERE 1 = 1"
            << false << "";
    }
    void startUp() {
        QFETCH(QString, fixture);
        QFETCH(bool, doctorFee);
        QFETCH(QString, radiologist);
        TestSession t(TestSession::Data::Demo);
        t.run(fixture);
        Started s = makeWindow(t);
        // load fills the shared SessionContext singleton. The checks below read it from there
        // rather than from the window.
        QVERIFY(s.window->load());
        const auto& session = SessionContext::instance();
        QCOMPARE(s.window->windowTitle(),
                 QStringLiteral("Tavrix - MAGNETIC RESONANCE IMAGING: ST. ANSELM MEDICAL CENTER"));
        QCOMPARE(session.RevenueID, QStringLiteral("MI"));
        QCOMPARE(session.HospitalAddress, QStringLiteral("1200 Mabini Street, Jaro, Iloilo City"));
        QCOMPARE(session.HospitalTitle, QStringLiteral("DEPARTMENT OF RADIOLOGY"));
        QCOMPARE(session.IncludeDoctorFee, doctorFee);
        QCOMPARE(session.DefaultRadiologistName, radiologist);
        QCOMPARE(session.EmployeeName, QStringLiteral("ANA M. SANTIAGO"));
        QCOMPARE(s.radiology->Hospital, QStringLiteral("ST. ANSELM MEDICAL CENTER"));
        QCOMPARE(s.radiology->RevenueID, QStringLiteral("MI"));
        QCOMPARE(session.codeSearch->CompanyName, QStringLiteral("ST. ANSELM MEDICAL CENTER"));
        // 120 is the command timeout the session's connection is left with after start-up.
        QCOMPARE(session.currentUser->sqlconnection().commandTimeout(), 120);
        QVERIFY(s.window->statusUser().startsWith(" User : "));
        // The workstation's date, not the server's.
        QCOMPARE(s.window->statusDate(),
                 " Today is " +
                     QLocale(QLocale::English).toString(QDate::currentDate(), "dddd, dd MMMM yyyy"));
        QVERIFY(s.window->pendingTimer()->isActive());
        // The pending-request check repeats every 10000 ms, that is, every ten seconds.
        QCOMPARE(s.window->pendingTimer()->interval(), 10000);
        QVERIFY(s.window->noticeTimer()->isActive());
    }

    void startUpEnds_data() {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("suppliesOk");
        QTest::addColumn<bool>("drugsOk");
        QTest::addColumn<QString>("message");
        // A user that never logged in gives no message box, so this row expects no prompt at all.
        QTest::newRow("log-in given up") << false << true << true << "";
        QTest::newRow("supplies list unusable") << true << false << true << "Cannot load supplies list.";
        QTest::newRow("drug information unusable")
            << true << true << false << "Cannot load supplies information.";
    }
    void startUpEnds() {
        QFETCH(bool, loggedIn);
        QFETCH(bool, suppliesOk);
        QFETCH(bool, drugsOk);
        QFETCH(QString, message);
        TestSession t(TestSession::Data::Demo);
        ScriptedPrompts prompts;
        if (!message.isEmpty())
            prompts.expect({message, "Tavrix MRI", Ui::Icon::Critical, Ui::Buttons::Ok, {}}, Ui::Answer::Ok);
        Started s = makeWindow(t, loggedIn, suppliesOk, drugsOk);
        // After each failure the window stays hidden and the pending timer is never started.
        QVERIFY(!s.window->load());
        QVERIFY(!s.window->isVisible());
        QVERIFY(!s.window->pendingTimer()->isActive());
        VERIFY_PROMPTS(prompts);
    }

    void groupBarStacking_data() {
        QTest::addColumn<QList<int>>("choices");
        // The bar is a stack of buttons, 300 twips apart. Buttons up to the chosen group sit at
        // the top, and the rest sit at the bottom, starting at 6300. For example, choosing group 2
        // gives tops 0 and 300 for groups 1 and 2, and 6600, 6900 and 7200 for groups 3 to 5.
        // Choosing group 5 puts all five at the top.
        QTest::addColumn<QList<int>>("tops"); // groups 1 to 5, twips
        QTest::newRow("start-up") << QList<int>{} << QList<int>{0, 6300, 6600, 6900, 7200};
        QTest::newRow("reports then results") << QList<int>{3, 2} << QList<int>{0, 300, 6600, 6900, 7200};
        QTest::newRow("maintenance") << QList<int>{5} << QList<int>{0, 300, 600, 900, 1200};
        QTest::newRow("back to request") << QList<int>{5, 1} << QList<int>{0, 6300, 6600, 6900, 7200};
        QTest::newRow("build file") << QList<int>{4} << QList<int>{0, 300, 600, 900, 7200};
    }
    void groupBarStacking() {
        QFETCH(QList<int>, choices);
        QFETCH(QList<int>, tops);
        TestSession t(TestSession::Data::Demo);
        Started s = makeWindow(t);
        for (int c : choices)
            s.window->chooseGroup(c);
        for (int g = 1; g <= 5; ++g)
            QCOMPARE(s.window->groupBar()->buttonTop(g), tops[g - 1]);
        // With no choice made, group 1 is current. Only the current group's panel is visible
        // inside the bar.
        const int current = choices.isEmpty() ? 1 : choices.last();
        for (int g = 1; g <= 5; ++g)
            QCOMPARE(s.window->groupBar()->panel(g)->isVisibleTo(s.window->groupBar()), g == current);
    }

    void optionPanelsDisableTheBar() {
        TestSession t(TestSession::Data::Demo);
        Started s = makeWindow(t);
        s.window->show();
        s.window->showOtherOptions();
        QVERIFY(s.window->otherOptionsPanel()->isVisible());
        QVERIFY(!s.window->groupBar()->isEnabled());
        // 2340 twips at 15 twips per pixel, the 96-dpi ratio, gives 156 pixels.
        QCOMPARE(s.window->otherOptionsPanel()->pos(), QPoint(0, 156)); // 2340 twips from the top
        s.window->showOutPatientOptions();                              // at most one panel at a time
        QVERIFY(!s.window->otherOptionsPanel()->isVisible());
        // backToMenu hides whichever panel is up and enables the bar again.
        s.window->backToMenu();
        QVERIFY(!s.window->outPatientPanel()->isVisible());
        QVERIFY(s.window->groupBar()->isEnabled());
        QVERIFY(s.window->action("mnuShortcutKeys")->isEnabled()); // the menu stays usable
    }

    void commandsFollowTheirScreens() {
        TestSession t(TestSession::Data::Demo);
        Started s = makeWindow(t);
        // The command stays disabled until a screen callback is set for it. The F4 shortcut is
        // assigned from the start anyway.
        QVERIFY(!s.window->action("mnuInPatient")->isEnabled());
        QCOMPARE(s.window->action("mnuInPatient")->shortcut(), QKeySequence(Qt::Key_F4));
        int opened = 0;
        MainScreens screens;
        screens.inPatient = [&] { ++opened; };
        s.window->setScreens(screens);
        QVERIFY(s.window->action("mnuInPatient")->isEnabled());
        // Result entry stays disabled because only the in-patient callback was set.
        QVERIFY(!s.window->action("mnuResultEntry")->isEnabled());
        s.window->action("mnuInPatient")->trigger();
        s.window->findChild<QAbstractButton*>("cmdInPatient")->click();
        // The menu command and the group button both call the same callback, so opening twice
        // means both paths are wired to it.
        QCOMPARE(opened, 2);
    }

    // The screens this build provides open from their commands and keys.
    void providedScreensOpen_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("screen");
        QTest::newRow("in-patient request, F4") << "mnuInPatient"
                                                << "cmdInPatient"
                                                << "frmInPatient";
        QTest::newRow("result entry, F11") << "mnuResultEntry"
                                           << "cmdResultEntry"
                                           << "frmEntry";
        QTest::newRow("assessment, F6") << "mnuAssessment"
                                        << "cmdAssessment"
                                        << "frmAssess";
    }
    void providedScreensOpen() {
        QFETCH(QString, action);
        QFETCH(QString, button);
        QFETCH(QString, screen);
        TestSession t(TestSession::Data::Demo);
        Started s = makeWindow(t);
        QVERIFY(s.window->load());
        // mainScreens supplies this build's real screens instead of counting lambdas.
        s.window->setScreens(mainScreens(s.window.get()));
        ScriptedPrompts prompts;
        auto close = [](QDialog&) { return int(QDialog::Rejected); };
        // Two modals are expected, one opened from the command and one from the button. Each is
        // closed at once as Rejected.
        prompts.expectModal(screen, close).expectModal(screen, close);
        QVERIFY(s.window->action(action)->isEnabled());
        s.window->action(action)->trigger();
        s.window->findChild<QAbstractButton*>(button)->click();
        VERIFY_PROMPTS(prompts);
    }

    void outPatientChecks_data() {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("billedToday");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // The closed-bill message also has a title of its own and a warning icon. All other rows
        // use "Message" with an information icon.
        const QString closed = "Cannot post charges because the patient's account has already been closed. \n"
                               "Please contact BILLING DEPARTMENT for further instructions.";
        const QString personal = "Patient`s with Personal Account is Not Allowed.\n"
                                 "Please Use Cash Assessment Entry Option for this Patient.";
        const QString revoked = "Registration for the selected patient is revoked.";
        QTest::newRow("closed bill") << "OPD260205"
                                     << "000125"
                                     << "C003" << true << "Closed Bill" << closed;
        QTest::newRow("personal account") << "OPD260203"
                                          << "000123"
                                          << "000123" << false << "Message" << personal;
        QTest::newRow("revoked registration") << "OPD260204"
                                              << "000124"
                                              << "C002" << false << "Message" << revoked;
        QTest::newRow("no registration row") << "OPD999999"
                                             << "000121"
                                             << "C001" << false << "Message" << revoked;
        // The padded number must still pass the checks. The screen gets the record exactly as
        // picked, so the expected opened id keeps its blanks.
        QTest::newRow("accepted, blanks around the number") << " OPD260201 "
                                                            << "000121"
                                                            << "C001" << false << ""
                                                            << "";
    }
    void outPatientChecks() {
        QFETCH(QString, idNum);
        QFETCH(QString, hospNum);
        QFETCH(QString, account);
        QFETCH(bool, billedToday);
        QFETCH(QString, title);
        QFETCH(QString, message);
        TestSession t(TestSession::Data::Demo);
        Started s = makeWindow(t);
        QVERIFY(s.window->load());
        // The fake search returns this record as the out-patient the clerk picked.
        s.radiology->pickOutpatient = PatientRecord{};
        s.radiology->pickOutpatient->IdNumber = idNum;
        s.radiology->pickOutpatient->HospitalNumber = hospNum;
        s.radiology->pickOutpatient->AccountNum = account;
        s.radiology->pickOutpatient->BillingDate =
            billedToday ? QDate::currentDate().toString("MM/dd/yyyy") : QString();
        QString opened;
        MainScreens screens;
        screens.outPatient = [&](const PatientRecord& p) { opened = p.IdNumber; };
        s.window->setScreens(screens);
        ScriptedPrompts prompts;
        if (!message.isEmpty())
            prompts.expect({message,
                            title,
                            title == "Closed Bill" ? Ui::Icon::Warning : Ui::Icon::Information,
                            Ui::Buttons::Ok,
                            {}},
                           Ui::Answer::Ok);
        s.window->action("mnuOutPatient")->trigger(); // F5 runs the checks without the panel
        VERIFY_PROMPTS(prompts);
        // A screen opens only when no message was expected. A failed check opens nothing.
        QCOMPARE(opened, message.isEmpty() ? idNum : QString());
        // Exactly one patient listing is asked for, with the parameters recorded by the fake,
        // whatever the outcome.
        QCOMPARE(s.radiology->calls, QStringList{"PatientListing(,204) MI/"});
        // The bar is usable again afterwards, whether the checks passed or failed.
        QVERIFY(s.window->groupBar()->isEnabled());
    }

    // The fake's pick is left unset, which stands for the clerk closing the list without choosing
    // anyone.
    void nothingPickedOpensNothing() {
        TestSession t(TestSession::Data::Demo);
        Started s = makeWindow(t);
        QVERIFY(s.window->load());
        bool opened = false;
        MainScreens screens;
        screens.outPatient = [&](const PatientRecord&) { opened = true; };
        s.window->setScreens(screens);
        ScriptedPrompts prompts;
        s.window->showOutPatientOptions();
        s.window->findChild<QPushButton*>("cmdChargePatient")->click();
        // With nothing picked, no message is shown and the panel closes back to the groups.
        VERIFY_PROMPTS(prompts);
        QVERIFY(!opened);
        QVERIFY(!s.window->outPatientPanel()->isVisible());
        QVERIFY(s.window->groupBar()->isEnabled());
    }

    void bannerTypesItself() {
        PendingBanner banner;
        const QString text = "There are pending requests issued.";
        QCOMPARE(text.size(), 34);
        QStringList shown;
        // The loop runs 38 ticks: one blank, one letter per tick up to all 34, one held tick, and
        // two more into the next cycle.
        for (int i = 0; i < 38; ++i) {
            banner.tick();
            shown << banner.shownText();
        }
        QCOMPARE(shown[0], QString());
        QCOMPARE(shown[1], QString("T"));
        QCOMPARE(shown[34], text);
        QCOMPARE(shown[35], text); // complete for two ticks
        // After the hold, the next cycle starts again at one letter, without a blank tick.
        QCOMPARE(shown[36], QString("T"));
        QCOMPARE(shown[37], QString("Th"));
    }

    void pendingCheckShowsAndHidesTheBanner() {
        TestSession t(TestSession::Data::Demo);
        Started s = makeWindow(t);
        QVERIFY(s.window->load());
        QVERIFY(!s.window->banner()->isHidden());
        QVERIFY(s.window->bannerTimer()->isActive());
        // The banner types one letter every 50 ms.
        QCOMPARE(s.window->bannerTimer()->interval(), 50);
        // Marks every pending request as served, so the next check finds none.
        t.run("UPDATE RADIOLOGY..tbNurseRequest SET Status = 'S' WHERE Status = 'P'");
        // checkPending is called directly instead of waiting the ten seconds for the pending
        // timer.
        s.window->checkPending();
        QVERIFY(s.window->banner()->isHidden());
        QVERIFY(!s.window->bannerTimer()->isActive());
    }

    void dischargeNotices() {
        TestSession t(TestSession::Data::Demo);
        Started s = makeWindow(t);
        QVERIFY(s.window->load());
        QVERIFY(!s.window->notifier()->isHidden());
        // Without the discharge screens it asks for no double-click that would do nothing.
        QCOMPARE(s.window->notifier()->sentences(),
                 QStringLiteral("You have a discharge notice! This workstation cannot open them."));
        QVERIFY(s.window->announceTimer()->isActive());
        // The discharge announcement repeats every 20000 ms, that is, every 20 seconds.
        QCOMPARE(s.window->announceTimer()->interval(), 20000);

        // A notice the clerk abandons opens no clearance; the check runs again at once.
        int lists = 0, clearances = 0;
        MainScreens screens;
        // The callback returns whether a notice was chosen and writes the chosen id through the
        // pointer. Returning false means the clerk abandoned the list.
        screens.dischargeNotice = [&](QString*) {
            ++lists;
            return false;
        };
        screens.clearPatient = [&](const QString&) { ++clearances; };
        s.window->setScreens(screens);
        // Setting the screens changes the notifier's sentence. Only then does it invite a
        // double-click.
        QCOMPARE(s.window->notifier()->sentences(),
                 QStringLiteral("You have a discharge notice! Double Click on the wizard."));
        s.window->processNotice();
        QCOMPARE(lists, 1);
        QCOMPARE(clearances, 0);
        QVERIFY(s.window->noticeTimer()->isActive());

        // Cleared elsewhere: the next check hides it, mid-cycle or not.
        t.run("INSERT INTO RADIOLOGY..tbDischargeClearance (IDNum, RevenueID, ClearDate) VALUES ('260114', "
              "'MI', getdate())");
        screens.dischargeNotice = [&](QString* id) {
            *id = "260114";
            return true;
        };
        s.window->setScreens(screens);
        s.window->processNotice();
        // A notice that was chosen leads to exactly one clearance screen for its id.
        QCOMPARE(clearances, 1);
        QVERIFY(s.window->notifier()->isHidden());
        QVERIFY(!s.window->announceTimer()->isActive());
    }

    // Alt and a letter reaches one command of the window, whatever panel is up:
    // the menus, the group buttons and the buttons showing.
    void mnemonicsAreUnique_data() {
        QTest::addColumn<QString>("panel");
        QTest::newRow("the groups") << QString();
        QTest::newRow("out-patient options") << "outPatient";
        QTest::newRow("daily census options") << "daily";
        QTest::newRow("other options") << "other";
    }
    void mnemonicsAreUnique() {
        QFETCH(QString, panel);
        TestSession t(TestSession::Data::Demo);
        Started s = makeWindow(t);
        s.window->show();
        if (panel == "outPatient")
            s.window->showOutPatientOptions();
        else if (panel == "daily")
            s.window->showDailyCensusOptions();
        else if (panel == "other")
            s.window->showOtherOptions();
        // Maps each Alt letter to the text that first claimed it. A second claim fails the test
        // and names both texts.
        QMap<QChar, QString> taken;
        auto take = [&](const QString& text) {
            const QChar m = mnemonicOf(text);
            if (m.isNull())
                return;
            QVERIFY2(!taken.contains(m),
                     qPrintable(
                         QStringLiteral("Alt+%1: \"%2\" and \"%3\"").arg(m.toUpper(), taken.value(m), text)));
            taken.insert(m, text);
        };
        for (const QAction* menu : s.window->menuBar()->actions())
            take(menu->text());
        // Only visible buttons take part, because buttons on hidden panels cannot be reached by
        // Alt.
        for (const QAbstractButton* b : s.window->findChildren<QAbstractButton*>())
            if (b->isVisible())
                take(b->text());
        QVERIFY(taken.contains(u'o')); // the other reports' menu has a letter of its own
    }

    // The top bar keeps its height when the discharge notice hides: nothing below it moves.
    void topBarKeepsItsHeight() {
        TestSession t(TestSession::Data::Demo);
        Started s = makeWindow(t);
        QVERIFY(s.window->load());
        QVERIFY(!s.window->notifier()->isHidden());
        s.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
        const QWidget* top = s.window->findChild<QWidget*>("picTop");
        const int shown = top->height();
        const int groupsAt = s.window->groupBar()->mapTo(s.window.get(), QPoint(0, 0)).y();
        s.window->notifier()->hide();
        s.window->banner()->hide();
        // Posted events and a zero wait let the layout respond to the hides before heights and
        // positions are read again.
        QCoreApplication::sendPostedEvents();
        QTest::qWait(0);
        QCOMPARE(top->height(), shown);
        QCOMPARE(s.window->groupBar()->mapTo(s.window.get(), QPoint(0, 0)).y(), groupsAt);
    }

    // The discharge notices open from the other options too, so the list (with
    // the cleared notices) is there when the assistant is not.
    void dischargeNoticesWithoutTheAssistant() {
        TestSession t(TestSession::Data::Demo);
        Started s = makeWindow(t);
        int lists = 0;
        MainScreens screens;
        screens.dischargeNotice = [&](QString*) {
            ++lists;
            return false;
        };
        s.window->setScreens(screens);
        s.window->show();
        s.window->showOtherOptions();
        auto* command = s.window->findChild<QPushButton*>("cmdDischargeNotices");
        // The command is looked up by object name and must be showing and enabled on the other
        // options panel.
        QVERIFY(command && command->isVisible() && command->isEnabled());
        QCOMPARE(command->text(), QStringLiteral("Discharge &Notices"));
        command->click();
        QCOMPARE(lists, 1);
        // Clicking the command leaves the panel and returns to the groups, as well as opening the
        // list.
        QVERIFY(!s.window->otherOptionsPanel()->isVisible()); // back at the groups
        // An empty MainScreens clears every callback, and the command disables with it.
        s.window->setScreens({});
        QVERIFY(!command->isEnabled()); // a workstation without the screens offers nothing
    }

    void exitAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("yes") << int(Ui::Answer::Yes) << true;
        QTest::newRow("no") << int(Ui::Answer::No) << false;
    }
    void exitAsks() {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        TestSession t(TestSession::Data::Demo);
        Started s = makeWindow(t);
        QVERIFY(s.window->load());
        s.window->show();
        ScriptedPrompts prompts;
        // The prompt's default button is Yes, the last field of the expected prompt.
        prompts.expect(
            {"Want to Exit Program ?", "Message", Ui::Icon::Question, Ui::Buttons::YesNo, Ui::Answer::Yes},
            Ui::Answer(answer));
        s.window->findChild<QPushButton*>("cmdExit")->click();
        VERIFY_PROMPTS(prompts);
        QCOMPARE(s.window->isVisible(), !closes);
        // Answering Yes closes the window and also the session's database connection. Answering No
        // leaves both open.
        QCOMPARE(SessionContext::instance().currentUser->sqlconnection().isOpen(), !closes);
    }

    void shortcutHelpPages() {
        TestSession t(TestSession::Data::Demo);
        Started s = makeWindow(t);
        ScriptedPrompts prompts;
        int page = -1;
        // The help dialog is checked from inside its modal callback, because that is the only
        // point where it is open. The callback records the tab that was showing.
        prompts.expectModal("frmHelp", [&](QDialog& d) {
            page = static_cast<frmHelp&>(d).tabs()->currentIndex();
            return int(QDialog::Rejected);
        });
        s.window->action("mnuShortcutKeys")->trigger();
        VERIFY_PROMPTS(prompts);
        // When opened from the main window, the help starts on its first tab.
        QCOMPARE(page, 0);
        QCOMPARE(s.window->action("mnuShortcutKeys")->shortcut(), QKeySequence(Qt::Key_F1));
        // The page texts come from the static lines function, so they can be checked without
        // opening the dialog.
        const QStringList main = frmHelp::lines(frmHelp::MainWindowPage);
        QCOMPARE(main.size(), 10);
        QCOMPARE(main.first(), QStringLiteral("F1 = View Shortcut Keys"));
        QCOMPARE(main.last(), QStringLiteral("Ctrl + L = Patient's Ledger"));
        const QStringList results = frmHelp::lines(frmHelp::ResultScreensPage);
        QCOMPARE(results.size(), 12);
        QCOMPARE(results[9], QStringLiteral("F11 = To Enlarge Result Entry"));
        QCOMPARE(results.last(), QStringLiteral("Ctrl + V = Result Verification"));
    }

    void colourScheme_data() {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QColor>("expected");
        // An empty band stores nothing, so the screen falls back to its default, mid grey.
        QTest::newRow("default grey") << "" << QColor(128, 128, 128);
        // The stored band is a number with red in its lowest byte. So 255 reads as pure red, and
        // the "blue" row's value, which has only its third byte set, reads as pure blue.
        QTest::newRow("stored 255 is red") << "255" << QColor(255, 0, 0);
        QTest::newRow("blue") << "16711680" << QColor(0, 0, 255);
        // A value that does not parse as a number reads as 0, which is black.
        QTest::newRow("not a number reads as black") << "red" << QColor(0, 0, 0);
    }
    void colourScheme() {
        QFETCH(QString, band);
        QFETCH(QColor, expected);
        if (!band.isEmpty()) {
            // This writes the same user-scope INI store that clearColours wipes before each test.
            QSettings s(QSettings::IniFormat, QSettings::UserScope, "TavRixColor", "TavRixColor");
            s.setValue("FormColor/BandColor", band);
            s.sync();
        }
        ProbeScreen screen;
        screen.show();
        screen.activateWindow();
        // The colours are compared only once the window is active, so the stored colour has been
        // applied by then.
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QCOMPARE(screen.titleBand()->palette().color(QPalette::Window), expected);
        // The title text keeps a fixed light grey, whatever the band colour.
        QCOMPARE(screen.titleBand()->palette().color(QPalette::WindowText), QColor(224, 224, 224));
    }

    // A modeless screen stays up beside the main window, which goes on; it is deleted when it closes.
    void modelessScreen() {
        QWidget mainWindow;
        mainWindow.show();
        // openModeless returns a callable, which is invoked here at once. The screen is parented
        // to the window, so findChild can reach it.
        openModeless<ProbeScreen> (&mainWindow)();
        auto* screen = mainWindow.findChild<ProbeScreen*>();
        QVERIFY(screen);
        QPointer<ProbeScreen> alive(screen);
        QVERIFY(screen->isVisible());
        QVERIFY(!screen->isModal());
        QVERIFY(screen->isWindow());
        screen->close();
        // QTRY_VERIFY keeps the event loop running until the guarded pointer clears, so the
        // deletion after close need not happen inside close itself.
        QTRY_VERIFY(!alive);
    }
};

TAVRIX_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
