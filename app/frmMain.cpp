/*
 * The main window: a top bar with the title, discharge notice, pending-request banner and
 * request-status button, a group bar of command panels on the left, and a work area that hosts
 * three floating option panels. Each command that opens a screen is registered in needs_ with a
 * rule on MainScreens, and applyAvailability enables or disables it whenever setScreens brings new
 * screens. load must run after construction: it logs in, fills the session, connects the
 * components and starts the background checks. Two timer pairs drive the notices: a ten-second
 * pending check feeds a 50 ms typing banner, and a one-minute discharge check re-announces every
 * 20 seconds while notices exist.
 */
#include "app/frmMain.h"

#include "data/AuditEvents.h"

#include "app/DischargeNotifier.h"
#include "app/GroupBar.h"
#include "app/MainStatements.h"
#include "app/OutPatientCheck.h"
#include "app/PendingBanner.h"
#include "app/WorkArea.h"
#include "data/AuditEvents.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/StoredProcs.h"
#include "ui/BusyCursor.h"
#include "ui/ColorScheme.h"
#include "ui/CommandIcon.h"
#include "ui/ErrorLog.h"
#include "ui/Prompts.h"
#include "ui/ScreenPlacement.h"
#include "ui/Settings.h"
#include "ui/Twips.h"
#include "ui/frmHelp.h"
#ifdef TAVRIX_WORKLIST
#include "worklist/WorklistService.h"
#endif

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrix {

namespace {

SessionContext& session() {
    return SessionContext::instance();
}

// Turns a pointer to one MainScreens member into an availability rule: needs(&MainScreens::ledger)
// is true exactly when screens_.ledger holds a callable.
template <typename F> std::function<bool(const MainScreens&)> needs(F member) {
    return [member](const MainScreens& s) { return static_cast<bool>(s.*member); };
}

// A failure of a background check or a command is told, never fatal.
void reportFailure(const QString& action, const DbError& e) {
    // The message is the action plus " failed.", e.g. "Opening the screen failed.", reported
    // together with the error.
    Ui::reportError(action + QStringLiteral(" failed."), e);
}

} // namespace

// Builds every widget, command and timer, but touches no database and starts no timer; that waits
// for load. All registered commands start disabled until setScreens supplies screens.
frmMain::frmMain(ComponentSet components, QWidget* parent)
    : QMainWindow(parent), components_(std::move(components)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tavrix - MAGNETIC RESONANCE IMAGING"));

    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Top bar: the title, the request-status button and the pending-request banner.
    auto* top = new QFrame(central);
    top->setObjectName(QStringLiteral("picTop"));
    top->setFrameShape(QFrame::StyledPanel);
    auto* topLayout = new QHBoxLayout(top);
    auto* title = new QLabel(QLatin1String(Title), top);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.8);
    tf.setBold(true);
    title->setFont(tf);
    requestStatusButton_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                           QStringLiteral("Request Status"), top);
    requestStatusButton_->setObjectName(QStringLiteral("cmdRequestStatus"));
    banner_ = new PendingBanner(top);
    // Beside the banner, so that no screen opened in the work area hides it.
    notifier_ = new DischargeNotifier(top);
    topLayout->addWidget(title);
    topLayout->addStretch();
    topLayout->addWidget(notifier_);
    topLayout->addWidget(banner_);
    topLayout->addWidget(requestStatusButton_);
    // The bar keeps the height of its tallest piece whether the notices show or
    // not: the group bar and the work area under it never move.
    int tallest = 0;
    // Example: pieces 40, 44, 34 and 30 pixels high give tallest 44. The bar's minimum then adds
    // the layout's top and bottom margins and the frame on both edges.
    for (const QWidget* w :
         std::initializer_list<const QWidget*>{title, notifier_, banner_, requestStatusButton_})
        tallest = std::max(tallest, w->sizeHint().height());
    const QMargins margins = topLayout->contentsMargins();
    top->setMinimumHeight(tallest + margins.top() + margins.bottom() + 2 * top->frameWidth());
    outer->addWidget(top);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    groupBar_ = new GroupBar(central);
    groupBar_->setObjectName(QStringLiteral("picGroups"));
    // A starting width only; it is widened below once the group buttons exist.
    groupBar_->setFixedWidth(150);
    workArea_ = new WorkArea(central);
    workArea_->setObjectName(QLatin1String(Ui::WorkAreaName));
    workArea_->setAutoFillBackground(true);
    body->addWidget(groupBar_);
    body->addWidget(workArea_, 1);
    outer->addLayout(body, 1);
    setCentralWidget(central);

    userField_ = new QLabel(this);
    userField_->setObjectName(QStringLiteral("sbUser"));
    captionField_ = new QLabel(this);
    captionField_->setObjectName(QStringLiteral("sbCaption"));
    dateField_ = new QLabel(this);
    dateField_->setObjectName(QStringLiteral("sbDate"));
    statusBar()->addWidget(userField_);
    statusBar()->addWidget(captionField_, 1);
    statusBar()->addPermanentWidget(dateField_);

    buildGroups();
    // As wide as the widest label under an icon, so none is cut short ("Monthly Transaction Report").
    int barWidth = groupBar_->width();
    // Each button's hint gets 16 pixels of room: a button hinting 170 wide makes the bar 186, and
    // the bar never narrows below the width it started with.
    for (const QToolButton* b : groupBar_->findChildren<QToolButton*>())
        barWidth = std::max(barWidth, b->sizeHint().width() + 16);
    groupBar_->setFixedWidth(barWidth);
    buildOptionPanels();
    buildMenus();

    // No timer starts here. load starts the pending check, and checkDischargeNotices starts the
    // minute check and drives the announcement timer. checkPending starts and stops the banner
    // timer.
    pendingTimer_ = new QTimer(this);
    pendingTimer_->setInterval(10000);
    connect(pendingTimer_, &QTimer::timeout, this, &frmMain::checkPending);
    bannerTimer_ = new QTimer(this);
    bannerTimer_->setInterval(50);
    connect(bannerTimer_, &QTimer::timeout, this, &frmMain::bannerTick);
    noticeTimer_ = new QTimer(this);
    noticeTimer_->setInterval(60000);
    connect(noticeTimer_, &QTimer::timeout, this, &frmMain::checkDischargeNotices);
    announceTimer_ = new QTimer(this);
    announceTimer_->setInterval(20000);
    connect(announceTimer_, &QTimer::timeout, this, &frmMain::announce);

    // Both notices open the same screens as their menu commands, so they do nothing while that
    // screen is missing.
    connect(banner_, &PendingBanner::openRequested, this, [this] { open(screens_.nursingRequest); });
    connect(notifier_, &DischargeNotifier::doubleClicked, this, &frmMain::processNotice);
    connect(requestStatusButton_, &QPushButton::clicked, this, [this] { open(screens_.requestStatus); });
    needs_.insert(requestStatusButton_, needs(&MainScreens::requestStatus));
    // screens_ is still empty here, so every registered command is disabled and both notices say
    // they cannot be opened.
    applyAvailability();
    resize(1200, 800);
}

// The session is cleared only while it still points at this window's user; a session holding
// another user is left alone.
frmMain::~frmMain() {
    auto& s = session();
    if (s.currentUser == components_.currentUser.get())
        s.reset();
}

// ApplicationShortcut lets the key work while another window of the program has focus. Without a
// menu, the action is added to the window itself so its shortcut still fires. The action is
// returned for the caller to register in needs_.
QAction* frmMain::addCommand(QMenu* menu, const QString& name, const QString& text, const QKeySequence& key,
                             std::function<void()> run) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    if (!key.isEmpty())
        a->setShortcut(key);
    a->setShortcutContext(Qt::ApplicationShortcut);
    connect(a, &QAction::triggered, this, std::move(run));
    if (menu)
        menu->addAction(a);
    else
        addAction(a);
    return a;
}

// Finds a command by its object name, such as "mnuLedger"; returns nullptr when there is none.
QAction* frmMain::action(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

// Each screen-opening command is registered with its rule; Shortcut Keys, Check the Audit Trail
// and About have no rule and stay enabled. The audit, statistical, contribution and logbook
// reports all depend on dateRange and differ only in the codes they pass.
void frmMain::buildMenus() {
    QMenu* charging = menuBar()->addMenu(QStringLiteral("Charging/Assessment Entry"));
    charging->setObjectName(QStringLiteral("mnuCharging"));
    needs_.insert(addCommand(charging, "mnuAssessment", "Assessment Entry", Qt::Key_F6,
                             [this] { open(screens_.assessment); }),
                  needs(&MainScreens::assessment));
    needs_.insert(addCommand(charging, "mnuOutPatient", "Out Patient Entry", Qt::Key_F5,
                             [this] { chargePatientEntry(); }),
                  needs(&MainScreens::outPatient));
    needs_.insert(addCommand(charging, "mnuInPatient", "In Patient Entry", Qt::Key_F4,
                             [this] { open(screens_.inPatient); }),
                  needs(&MainScreens::inPatient));

    QMenu* results = menuBar()->addMenu(QStringLiteral("Result Entry"));
    results->setObjectName(QStringLiteral("mnuResults"));
    needs_.insert(addCommand(results, "mnuResultEntry", "Result Entry", Qt::Key_F11,
                             [this] { open(screens_.resultEntry); }),
                  needs(&MainScreens::resultEntry));
    needs_.insert(addCommand(results, "mnuResultEditing", "Result Editing", Qt::Key_F12,
                             [this] { open(screens_.retrieve); }),
                  needs(&MainScreens::retrieve));
    needs_.insert(addCommand(results, "mnuVerification", "Result Verification",
                             QKeySequence(Qt::CTRL | Qt::Key_V), [this] { open(screens_.verification); }),
                  needs(&MainScreens::verification));

    QMenu* file = menuBar()->addMenu(QStringLiteral("File Maintanance"));
    file->setObjectName(QStringLiteral("mnuFile"));
    addCommand(file, "mnuShortcutKeys", "Shortcut Keys", Qt::Key_F1,
               [this] { frmHelp::showPage(frmHelp::MainWindowPage, this); });
    needs_.insert(addCommand(file, "mnuPendingRequest", "Pending Request", Qt::Key_F7,
                             [this] { open(screens_.nursingRequest); }),
                  needs(&MainScreens::nursingRequest));
    needs_.insert(addCommand(file, "mnuRequestCancellation", "Request Cancellation", Qt::Key_F8,
                             [this] { open(screens_.requestCancellation); }),
                  needs(&MainScreens::requestCancellation));
    needs_.insert(addCommand(file, "mnuRequestStatus", "Request Status", Qt::Key_F9,
                             [this] { open(screens_.requestStatus); }),
                  needs(&MainScreens::requestStatus));
    needs_.insert(addCommand(file, "mnuLedger", "Patient Ledger", QKeySequence(Qt::CTRL | Qt::Key_L),
                             [this] {
                                 // Ledger and duplicate also sit on the Other Options panel, so
                                 // these commands close that panel and re-enable the group bar
                                 // before opening.
                                 hidePanel(otherPanel_);
                                 open(screens_.ledger);
                             }),
                  needs(&MainScreens::ledger));
    needs_.insert(addCommand(file, "mnuDuplicate", "Request Form/Chargeslip Duplicate",
                             QKeySequence(Qt::CTRL | Qt::Key_R),
                             [this] {
                                 hidePanel(otherPanel_);
                                 open(screens_.reprint);
                             }),
                  needs(&MainScreens::reprint));

    // Alt+R is the Request group's: the menu takes its own letter.
    otherReportsMenu_ = menuBar()->addMenu(QStringLiteral("&Other Reports"));
    // The same menu pops up at the cursor from the Other Reports group button.
    otherReportsMenu_->setObjectName(QStringLiteral("mnuOtherReports"));
    needs_.insert(addCommand(otherReportsMenu_, "mnuAssessStatus", "&Assessment Status", {},
                             [this] { open(screens_.assessStatus); }),
                  needs(&MainScreens::assessStatus));
    needs_.insert(
        addCommand(otherReportsMenu_, "mnuAudit", "A&udit Report", {}, [this] { openDateRange("audit"); }),
        needs(&MainScreens::dateRange));
    needs_.insert(addCommand(otherReportsMenu_, "mnuAuditTrail", "Audit &Trail", {},
                             [this] { open(screens_.auditTrail); }),
                  needs(&MainScreens::auditTrail));
    otherReportsMenu_->addSeparator();
    needs_.insert(addCommand(otherReportsMenu_, "mnuStatistical", "&Statistical Report", {},
                             [this] { openDateRange("stat"); }),
                  needs(&MainScreens::dateRange));
    needs_.insert(addCommand(otherReportsMenu_, "mnuDocContribution", "Doctors &Contribution", {},
                             [this] { openDateRange("DocContribution"); }),
                  needs(&MainScreens::dateRange));
    QMenu* logbook = otherReportsMenu_->addMenu(QStringLiteral("LogBook"));
    logbook->setObjectName(QStringLiteral("mnuLogBook"));
    needs_.insert(
        addCommand(logbook, "mnuLogBookIn", "InPatient", {}, [this] { openDateRange("Logbook", "I"); }),
        needs(&MainScreens::dateRange));
    needs_.insert(
        addCommand(logbook, "mnuLogBookOut", "OutPatient", {}, [this] { openDateRange("Logbook", "O"); }),
        needs(&MainScreens::dateRange));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    addCommand(help, "mnuCheckAudit", "&Check the Audit Trail", {}, [this] { checkAuditTrail(); });
    addCommand(help, "mnuAbout", "&About Tavrix MRI", {}, [this] { showAbout(); });
}

// Created without a parent; the panel's layout takes it over when buildGroups adds it.
QToolButton* frmMain::panelButton(const QString& name, const QString& text, const QString& glyph,
                                  const QColor& colour, std::function<void()> run) {
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setText(text);
    b->setIcon(Ui::commandIcon(glyph, colour));
    b->setIconSize(QSize(44, 44));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumWidth(130);
    connect(b, &QToolButton::clicked, this, std::move(run));
    return b;
}

// Builds the five groups in order, each with its panel of buttons. The group's index picks its
// object name and colour from the two arrays, which must stay as long as the group list. Entries
// with an empty rule (Out-Patient Request, Other Reports, Other Options) open a panel or menu
// rather than a screen and are never disabled.
void frmMain::buildGroups() {
    struct Entry {
        const char* name;
        const char* text;
        const char* glyph;
        std::function<void()> run;
        std::function<bool(const MainScreens&)> need;
    };
    const std::vector<std::pair<QString, std::vector<Entry>>> groups = {
        {"&Request",
         {{"cmdAssessment", "Assessment", "AS", [this] { open(screens_.assessment); },
           needs(&MainScreens::assessment)},
          {"cmdOutPatient", "Out-Patient Request", "OP", [this] { showOutPatientOptions(); }, {}},
          {"cmdInPatient", "In-Patient Request", "IP", [this] { open(screens_.inPatient); },
           needs(&MainScreens::inPatient)}}},
        {"R&esults",
         {{"cmdResultEntry", "Result Entry", "RE", [this] { open(screens_.resultEntry); },
           needs(&MainScreens::resultEntry)},
          {"cmdRetrieve", "Inquiry / Retrieve", "IQ", [this] { open(screens_.retrieve); },
           needs(&MainScreens::retrieve)},
          {"cmdVerification", "Verification", "VF", [this] { open(screens_.verification); },
           needs(&MainScreens::verification)}}},
        {"Re&ports",
         {{"cmdMonthly", "Monthly Transaction Report", "MR", [this] { openDateRange("MONTH"); },
           needs(&MainScreens::dateRange)},
          {"cmdDailyCensus", "Daily Census  Report", "DC", [this] { showDailyCensusOptions(); },
           needs(&MainScreens::daily)},
          {"cmdOtherReports",
           "Other Reports",
           "OR",
           [this] { otherReportsMenu_->popup(QCursor::pos()); },
           {}}}},
        {"&Build File",
         {{"cmdInterpretation", "Interpretation", "IN", [this] { open(screens_.interpretation); },
           needs(&MainScreens::interpretation)},
          {"cmdDefaultRadiologist", "Default Radiologist", "DR",
           [this] { open(screens_.defaultRadiologist); }, needs(&MainScreens::defaultRadiologist)}}},
        {"&Maintenance",
         {{"cmdRequestCancellation", "Request Cancellation", "RC",
           [this] { open(screens_.requestCancellation); }, needs(&MainScreens::requestCancellation)},
          {"cmdOtherOptions", "Other Options", "OO", [this] { showOtherOptions(); }, {}}}},
    };
    static const char* groupNames[] = {"cmdGroupRequest", "cmdGroupResults", "cmdGroupReports",
                                       "cmdGroupBuildFile", "cmdGroupMaintenance"};
    static const QColor groupColours[] = {QColor(0x1f, 0x6f, 0xb2), QColor(0x2e, 0x8b, 0x57),
                                          QColor(0x8e, 0x44, 0xad), QColor(0xc0, 0x6c, 0x1a),
                                          QColor(0x7f, 0x8c, 0x8d)};
    // g advances as each group's name is taken, so g - 1 inside the loop is the current group's
    // index.
    int g = 0;
    for (const auto& [caption, entries] : groups) {
        auto* button = new QPushButton(caption);
        button->setObjectName(QLatin1String(groupNames[g++]));
        QFont bf = button->font();
        bf.setBold(true);
        button->setFont(bf);
        auto* panel = new QWidget;
        panel->setObjectName(button->objectName() + QStringLiteral("Panel"));
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(6, 10, 6, 6);
        layout->setSpacing(10);
        for (const auto& e : entries) {
            QToolButton* b = panelButton(QLatin1String(e.name), QLatin1String(e.text), QLatin1String(e.glyph),
                                         groupColours[g - 1], e.run);
            layout->addWidget(b, 0, Qt::AlignHCenter);
            // Only entries with a rule enter needs_.
            if (e.need)
                needs_.insert(b, e.need);
        }
        layout->addStretch();
        groupBar_->addGroup(button, panel);
    }
    auto* exit = new QPushButton(QStringLiteral("E&xit Application"));
    exit->setObjectName(QStringLiteral("cmdExit"));
    connect(exit, &QPushButton::clicked, this, &frmMain::exitApplication);
    groupBar_->setExitButton(exit);
    // The Request group is open at start.
    groupBar_->choose(1);
}

// Appends to the panel's vertical layout, under its title, so the order of calls is the order on
// the panel.
QPushButton* frmMain::optionButton(QFrame* panel, const QString& name, const QString& text,
                                   std::function<void()> run) {
    auto* b = new QPushButton(text, panel);
    b->setObjectName(name);
    b->setMinimumHeight(30);
    connect(b, &QPushButton::clicked, this, std::move(run));
    panel->layout()->addWidget(b);
    return b;
}

// The three option panels float inside the work area, hidden. Each is a raised frame with a
// centred title and buttons ending in Back to Menu; showPanel places and shows them.
void frmMain::buildOptionPanels() {
    auto makePanel = [this](const QString& name, const QString& title) {
        auto* panel = new QFrame(workArea_);
        panel->setObjectName(name);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        panel->setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(panel);
        auto* t = new QLabel(title, panel);
        t->setObjectName(name + QStringLiteral("Title"));
        QFont f = t->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.25);
        t->setFont(f);
        t->setAlignment(Qt::AlignCenter);
        layout->addWidget(t);
        panel->setMinimumWidth(260);
        panel->hide();
        return panel;
    };
    outPatientPanel_ = makePanel(QStringLiteral("picOutPatient"), QStringLiteral("Out-Patient Options"));
    needs_.insert(optionButton(outPatientPanel_, "cmdCashPatient", "Cash Patient Entry",
                               [this] {
                                   backToMenu();
                                   open(screens_.cashList);
                               }),
                  needs(&MainScreens::cashList));
    needs_.insert(optionButton(outPatientPanel_, "cmdChargePatient", "Charge Patient Entry",
                               [this] { chargePatientEntry(); }),
                  needs(&MainScreens::outPatient));
    optionButton(outPatientPanel_, "cmdBackOutPatient", "Back to Menu", [this] { backToMenu(); });

    dailyPanel_ = makePanel(QStringLiteral("picDailyCensus"), QStringLiteral("Daily Census Report"));
    needs_.insert(
        optionButton(dailyPanel_, "cmdInDaily", "In-Patient Daily Census", [this] { openDaily("IN"); }),
        needs(&MainScreens::daily));
    needs_.insert(
        optionButton(dailyPanel_, "cmdOutDaily", "Out-Patient Daily Census", [this] { openDaily("OUT"); }),
        needs(&MainScreens::daily));
    optionButton(dailyPanel_, "cmdBackDaily", "Back to Menu", [this] { backToMenu(); });

    otherPanel_ = makePanel(QStringLiteral("picOtherOptions"), QStringLiteral("Other Options"));
    // Builds a click handler that closes every panel and re-enables the group bar before opening
    // the given screen.
    auto thenOpen = [this](std::function<void()> MainScreens::*member) {
        return [this, member] {
            backToMenu();
            open(screens_.*member);
        };
    };
    needs_.insert(optionButton(otherPanel_, "cmdWalkIn", "&Walk-in Master File Update",
                               thenOpen(&MainScreens::walkInUpdate)),
                  needs(&MainScreens::walkInUpdate));
    needs_.insert(
        optionButton(otherPanel_, "cmdDuplicate", "Charge Slip &Duplicate", thenOpen(&MainScreens::reprint)),
        needs(&MainScreens::reprint));
    needs_.insert(
        optionButton(otherPanel_, "cmdVerifySlip", "Slip &Verification", thenOpen(&MainScreens::verifySlip)),
        needs(&MainScreens::verifySlip));
    needs_.insert(optionButton(otherPanel_, "cmdLedger", "Patient's &Ledger", thenOpen(&MainScreens::ledger)),
                  needs(&MainScreens::ledger));
    needs_.insert(optionButton(otherPanel_, "cmdCensus", "&Inpatient Census", thenOpen(&MainScreens::census)),
                  needs(&MainScreens::census));
    needs_.insert(
        optionButton(otherPanel_, "cmdScheduling", "&Scheduling", [this] { open(screens_.scheduling); }),
        needs(&MainScreens::scheduling));
    // The notices stay reachable when the assistant is gone (all cleared, or cleared
    // elsewhere): the list also shows the cleared ones.
    needs_.insert(optionButton(otherPanel_, "cmdDischargeNotices", "Discharge &Notices",
                               [this] {
                                   backToMenu();
                                   processNotice();
                               }),
                  needs(&MainScreens::dischargeNotice));
    optionButton(otherPanel_, "cmdBackOther", "Back to Menu", [this] { backToMenu(); });
}

// Replaces all screens at once and re-runs the availability rules, so commands and notices follow
// the new set.
void frmMain::setScreens(MainScreens screens) {
    screens_ = std::move(screens);
    applyAvailability();
}

// Keys of needs_ are either actions or widgets, and qobject_cast picks which kind to enable.
// Example: with screens_.ledger empty, both mnuLedger and cmdLedger are disabled.
void frmMain::applyAvailability() {
    // The notices ask for a double-click only when it opens something.
    banner_->setOpenable(static_cast<bool>(screens_.nursingRequest));
    notifier_->setOpenable(static_cast<bool>(screens_.dischargeNotice));
    for (auto it = needs_.cbegin(); it != needs_.cend(); ++it) {
        const bool available = it.value()(screens_);
        if (auto* a = qobject_cast<QAction*>(it.key()))
            a->setEnabled(available);
        else if (auto* w = qobject_cast<QWidget*>(it.key()))
            w->setEnabled(available);
    }
}

// An empty screen is ignored. Only DbError is caught and reported; other exceptions pass on to the
// caller.
void frmMain::open(const std::function<void()>& screen) {
    if (!screen)
        return;
    try {
        screen();
    } catch (const DbError& e) {
        reportFailure(QStringLiteral("Opening the screen"), e);
    }
}

// The check on dateRange is needed here because the wrapper lambda given to open is never empty,
// so open's own check cannot catch a missing screen. The lambda captures by reference, which holds
// because open runs it before returning.
void frmMain::openDateRange(const QString& code, const QString& patientType) {
    if (screens_.dateRange)
        open([&] { screens_.dateRange(code, patientType); });
}

void frmMain::openDaily(const QString& mode) {
    groupBar_->setEnabled(true); // the panel stays up
    // Stored in the session before the screen opens, so the screen finds "IN" or "OUT" as chosen
    // on the Daily Census panel.
    session().setDailyReportMode(mode);
    open(screens_.daily);
}

// ---------------------------------------------------------------- start-up

bool frmMain::load() {
    // Start-up after construction, in order: reset the session and hand it this window's user, log
    // in, read the hospital and department settings, connect the components, then start the
    // background checks. A failed log-in or an unusable component closes the window and returns
    // false.
    auto& s = session();
    s.reset();
    s.currentUser = components_.currentUser.get();
    CurrentUser& user = *components_.currentUser;

    user.PasswordDeptCode = s.PasswordDeptCode;
    user.hwndParentForm = this;
    user.ShowMain();
    // Nothing below runs without a connection.
    if (!user.Connected()) {
        close();
        return false;
    }
    Connection& db = user.sqlconnection();
    db.setCommandTimeout(120);

    const ResultSet hospital = db.execute(MainStatements::hospitalInfo());
    // Missing hospital info only warns; the session's hospital fields keep what reset left in
    // them.
    if (hospital.isEmpty()) {
        Ui::message(QStringLiteral("The hospital's name and address are missing from the server "
                                   "(PATIENT_DATA..tbHospitalInfo). Reports will print without them."),
                    Ui::appTitle(), Ui::Icon::Warning);
    } else {
        s.HospitalCompany = hospital.first().text("Company");
        s.HospitalAddress = hospital.first().text("Address1");
        s.HospitalTitle = hospital.first().text("Title");
    }

    // Set before the options and notice queries, which both filter by it.
    s.RevenueID = QStringLiteral("MI");

    const ResultSet options = db.execute(MainStatements::departmentOptions(s.RevenueID));
    // No options row means no doctor fee.
    s.IncludeDoctorFee = !options.isEmpty() && options.first().flag("IncludeDoctorFee");

    // Panels and banner are hidden and the typing stopped, so the window opens on the bare menu.
    outPatientPanel_->hide();
    dailyPanel_->hide();
    otherPanel_->hide();
    banner_->hide();
    bannerTimer_->stop();
    userField_->setText(QStringLiteral(" User : ") + user.initial());
    dateField_->setText(
        QStringLiteral(" Today is ") +
        QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dddd, dd MMMM yyyy")));

    s.EmployeeName = user.EmployeeName();

    // Either unusable component ends start-up with its own message.
    switch (connectComponents(components_, db)) {
    case ComponentCheck::SuppliesListUnusable:
        Ui::message(QStringLiteral("Cannot load supplies list."), Ui::appTitle(), Ui::Icon::Critical);
        close();
        return false;
    case ComponentCheck::DrugInfoUnusable:
        Ui::message(QStringLiteral("Cannot load supplies information."), Ui::appTitle(), Ui::Icon::Critical);
        close();
        return false;
    case ComponentCheck::Ready:
        break;
    }
    StoredProcs::LoadDefaultRadiologist();
    setWindowTitle(QStringLiteral("Tavrix - MAGNETIC RESONANCE IMAGING") + QStringLiteral(": ") +
                   s.HospitalCompany);
    workArea_->setWatermark(s.HospitalCompany,
                            QStringLiteral("Department of Radiology - Magnetic Resonance Imaging"));

    // Checked at once so banner and notice appear without waiting for the first tick;
    // checkDischargeNotices starts its own timer.
    checkPending();
    pendingTimer_->start();
    checkDischargeNotices();
    return true;
}

void frmMain::closeEvent(QCloseEvent* e) {
    // The timers stop first, so no check runs against the connection being closed.
    pendingTimer_->stop();
    bannerTimer_->stop();
    noticeTimer_->stop();
    announceTimer_->stop();
    // The user may be absent, so the connection is closed only when there is one.
    if (components_.currentUser)
        components_.currentUser->sqlconnection().close();
    e->accept();
    // Every other window goes with the main window, without being asked.
    QCoreApplication::exit(0);
}

QWidget* frmMain::workArea() const {
    return workArea_;
}

QString frmMain::statusUser() const {
    return userField_->text();
}
QString frmMain::statusDate() const {
    return dateField_->text();
}

// ---------------------------------------------------------------- commands

void frmMain::chooseGroup(int group) {
    groupBar_->choose(group);
}

// Shows one option panel and hides the others, and disables the group bar until backToMenu,
// hidePanel or a command re-enables it. Other Options sits at the left edge, twips(2340) from the
// top. The others are centred horizontally and placed a third of the way down: a 260x300 panel in
// a 1000x600 work area goes to (370, 100).
void frmMain::showPanel(QFrame* panel, bool atOtherOptionsPlace) {
    for (QFrame* p : {outPatientPanel_, dailyPanel_, otherPanel_})
        if (p != panel)
            p->hide();
    groupBar_->setEnabled(false);
    panel->adjustSize();
    if (atOtherOptionsPlace)
        panel->move(0, Ui::twips(2340));
    else
        panel->move(qMax(0, (workArea_->width() - panel->width()) / 2),
                    qMax(0, (workArea_->height() - panel->height()) / 3));
    panel->show();
    panel->raise();
}

void frmMain::hidePanel(QFrame* panel) {
    // Gives the group bar back before hiding the one panel.
    groupBar_->setEnabled(true);
    panel->hide();
}

void frmMain::showOutPatientOptions() {
    showPanel(outPatientPanel_, false);
}
void frmMain::showDailyCensusOptions() {
    showPanel(dailyPanel_, false);
}
void frmMain::showOtherOptions() {
    showPanel(otherPanel_, true);
}

void frmMain::backToMenu() {
    // Closes any panel and gives the group bar back.
    groupBar_->setEnabled(true);
    for (QFrame* p : {outPatientPanel_, dailyPanel_, otherPanel_})
        p->hide();
}

void frmMain::chargePatientEntry() {
    // The out-patient panel closes first. The checks may end with a message and no patient; the
    // screen opens only for a patient that passed, and only when the screen is provided.
    groupBar_->setEnabled(true);
    outPatientPanel_->hide();
    try {
        if (const auto patient = runOutPatientChargeChecks(); patient && screens_.outPatient)
            screens_.outPatient(*patient);
    } catch (const DbError& e) {
        reportFailure(QStringLiteral("Checking the out-patient"), e);
    }
}

void frmMain::exitApplication() {
    if (Ui::ask(QStringLiteral("Want to Exit Program ?"), QStringLiteral("Message")))
        close();
}

// Whether the scanner's worklist service answers for this database: asked
// where the database is (this machine for a file), on the usual port, with a
// C-ECHO. The settings [Worklist] Host, Port and AETitle say otherwise.
QString frmMain::worklistAnswer() const {
#ifdef TAVRIX_WORKLIST
    // The host is the database's server name cut at its first colon, e.g. "dbhost:1433" gives
    // "dbhost". An empty name, or one starting with '(' or '/', keeps localhost. Settings can
    // override host, port and AE title.
    QString host = QStringLiteral("localhost");
    if (CurrentUser* user = components_.currentUser.get(); user && user->Connected()) {
        const QString server = user->sqlconnection().serverName();
        if (!server.isEmpty() && !server.startsWith(u'(') && !server.startsWith(u'/'))
            host = server.section(u':', 0, 0);
    }
    const Ui::Settings settings;
    host = settings.worklist(QStringLiteral("Host"), host);
    // A port value that does not parse as a number becomes 0.
    const auto port =
        static_cast<quint16>(settings.worklist(QStringLiteral("Port"), QStringLiteral("11112")).toUInt());
    const QString ae = settings.worklist(QStringLiteral("AETitle"), QStringLiteral("TAVRIX_MRI"));
    // The busy cursor lasts while echo waits for an answer.
    Ui::BusyCursor busy;
    const bool answers = Worklist::echo(host, port, ae, 2);
    return QStringLiteral("Scanner worklist: %1 at %2:%3 (%4)")
        .arg(answers ? QStringLiteral("answering") : QStringLiteral("not answering"), host)
        .arg(port)
        .arg(ae);
#else
    return QStringLiteral("Scanner worklist: not part of this build");
#endif
}

void frmMain::showAbout() {
    // Without a connected user the database line reads "(not connected)".
    QString database = QStringLiteral("(not connected)");
    if (CurrentUser* user = components_.currentUser.get(); user && user->Connected()) {
        const Connection& db = user->sqlconnection();
        database = db.databaseName() + QStringLiteral("\nServer: ") + db.serverName();
    }
    Ui::message(QStringLiteral("Tavrix MRI %1\nThe workstation of the hospital's MRI department.\n\n"
                               "Database: %2\nHospital: %3\n%5\n\nErrors that end an action are also written "
                               "to\n%4")
                    .arg(QStringLiteral(TAVRIX_VERSION), database, session().HospitalCompany,
                         Ui::ErrorLog::path(), worklistAnswer()),
                QStringLiteral("About Tavrix MRI"), Ui::Icon::Information);
}

// Every event's digest again, from the first: says whether somebody with
// direct access to the database changed, removed or slipped in an event.
void frmMain::checkAuditTrail() {
    // Returns silently when not connected. The busy cursor ends with the try block, so it is gone
    // before the result shows. A broken chain is shown with the critical icon.
    CurrentUser* user = components_.currentUser.get();
    if (!user || !user->Connected())
        return;
    AuditEvents::ChainCheck check;
    try {
        Ui::BusyCursor busy;
        check = AuditEvents::checkChain(user->sqlconnection());
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The audit trail could not be checked."), e);
        return;
    }
    Ui::message(check.sentence, QStringLiteral("Audit Trail"),
                check.intact ? Ui::Icon::Information : Ui::Icon::Critical);
}

// ---------------------------------------------------------------- notices

void frmMain::checkPending() {
    CurrentUser* user = components_.currentUser.get();
    // Skipped without a connected user; the banner keeps its state.
    if (!user || !user->Connected())
        return;
    try {
        const ResultSet rs = user->sqlconnection().execute(StoredProcs::PendingCheckCommand());
        // More than zero pending requests shows the banner. The typing timer starts only when
        // idle, so the animation keeps its place across checks. Otherwise the banner hides and the
        // typing stops.
        if (!rs.isEmpty() && rs.first().number("TotalPending") > 0) {
            banner_->show();
            if (!bannerTimer_->isActive())
                bannerTimer_->start();
        } else {
            banner_->hide();
            bannerTimer_->stop();
        }
    } catch (const DbError&) {
        // The next tick tries again; a clerk is not interrupted every ten seconds.
    }
}

void frmMain::bannerTick() {
    banner_->tick();
}

void frmMain::checkDischargeNotices() {
    // The minute timer stops during the query and restarts at the end, even after an error, so the
    // next check comes a full minute after this one finished.
    noticeTimer_->stop();
    try {
        const ResultSet rs =
            session().connection().execute(MainStatements::dischargeNoticeCount(session().RevenueID));
        if (!rs.isEmpty() && rs.first().number("RecCount") > 0) {
            // With notices, announce now and restart the 20-second repetition from this moment;
            // without notices, stop repeating and hide the notifier.
            announceTimer_->stop();
            announce();
            announceTimer_->start();
        } else {
            announceTimer_->stop();
            notifier_->hide();
        }
    } catch (const DbError&) {
        // Tried again at the next minute.
    }
    noticeTimer_->start();
}

void frmMain::announce() {
    notifier_->announce();
}

void frmMain::processNotice() {
    // The announcement keeps quiet while the clerk works on the notices.
    noticeTimer_->stop();
    // While the list is open, nothing re-announces or re-checks.
    announceTimer_->stop();
    notifier_->hide();
    if (screens_.dischargeNotice) {
        QString idNum;
        try {
            // The clearing screen opens only when the notice screen returns true with a chosen ID
            // and a clearing screen exists.
            if (screens_.dischargeNotice(&idNum) && screens_.clearPatient)
                screens_.clearPatient(idNum);
        } catch (const DbError& e) {
            reportFailure(QStringLiteral("Processing the discharge notice"), e);
        }
    }
    // The closing check restarts both timers or keeps the notifier hidden, by the count after the
    // clerk's work.
    checkDischargeNotices();
}

void frmMain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // On each activation the work area's background is read again from the colour scheme, so a
    // scheme changed while the window was inactive is applied.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Ui::ColorScheme::applyBackground(workArea_, Ui::ColorScheme::read().back);
}

} // namespace tavrix
