// tavrix-screens: pictures of the real program on a fresh demo hospital, for
// docs/user-guide.md and for looking at the screens as a clerk would. It logs
// in as the demo clerk (the first start creates the demo hospital), walks the
// main road (charge an in-patient, print the slip, type, verify and print the
// result) and opens every other screen the main window offers.
//   tavrix-screens OUTDIR [NAME...]      (the guide's pictures: docs/images)
// With names, only those pictures' entries are run (the main road always is,
// the later screens look at what it made).
//
// Adding a screen is one line in entries(): its picture's name and what to
// press on the main window. A command whose screen this build does not have
// yet is disabled in the main window; its entry is then skipped and said so.

#include "app/MainScreensFactory.h"
#include "app/PendingBanner.h"
#include "app/frmMain.h"
#include "charging/frmInPatient.h"
#include "components/ComponentSet.h"
#include "tests/cash/AssessDriver.h"
#include "tests/charging/InPatientDriver.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <iostream>
#include <map>

using namespace tavrix;

namespace {

QString g_out;
QStringList g_made;
QString g_slip;       // the charge slip the road posts
QString g_patient;    // its patient's surname
QString g_firstGuess; // a screen without a step of its own takes the entry's name
frmMain* g_window = nullptr;

void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
}

// Headings a list cuts while it has room to spare: a picture of the guide must
// show every heading whole unless the window itself is too narrow.
void checkHeadings(QWidget* w, const QString& name) {
    for (const QHeaderView* header : w->findChildren<QHeaderView*>()) {
        const auto* view = qobject_cast<const QAbstractItemView*>(header->parentWidget());
        if (!view || header->orientation() != Qt::Horizontal || !header->isVisible())
            continue;
        const auto needed = [&](int c) {
            const QString heading = view->model()->headerData(c, Qt::Horizontal).toString();
            return heading.isEmpty()
                       ? 0
                       : header->fontMetrics().horizontalAdvance(heading) +
                             2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        };
        int last = -1;
        for (int c = 0; c < header->count(); ++c)
            if (!header->isSectionHidden(c))
                last = c;
        // The room a list has: what its stretching columns hold beyond their own heading.
        int room = std::max(0, view->viewport()->width() - header->length());
        for (int c = 0; c < header->count(); ++c) {
            const bool stretches = header->sectionResizeMode(c) == QHeaderView::Stretch ||
                                   (c == last && header->stretchLastSection());
            if (!header->isSectionHidden(c) && stretches)
                room += std::max(0, header->sectionSize(c) - needed(c));
        }
        if (room <= 2)
            continue;
        for (int c = 0; c < header->count(); ++c)
            if (!header->isSectionHidden(c) && header->sectionSize(c) < needed(c))
                std::cerr << name.toStdString() << ": the heading \""
                          << view->model()->headerData(c, Qt::Horizontal).toString().toStdString()
                          << "\" is cut while its list has room\n";
    }
}

void save(QWidget* w, const QString& name) {
    settle();
    checkHeadings(w, name);
    const QString file = QDir(g_out).filePath(name + QStringLiteral(".png"));
    if (w->grab().save(file)) {
        g_made << name;
        std::cout << "  " << file.toStdString() << "\n";
    } else {
        std::cerr << "cannot write " << file.toStdString() << "\n";
    }
}

using Step = std::function<int(QDialog&)>;

// A screen pictured as it opens, then left.
Step picture(const QString& name) {
    return [name](QDialog& d) {
        save(&d, name);
        return int(QDialog::Rejected);
    };
}

// One entry of the guide: the picture of the first screen that opens (or of
// the main window when none does), what to press, and what the clerk does on
// screens that need more than a look.
struct Entry {
    QString name;
    QStringList press; // object names of the main window's buttons or actions, in order
    std::map<QString, Step> steps = {};
    bool pictureMessages = false; // a message box is the screen ("About")
};

class Camera : public Ui::PromptResponder {
public:
    const Entry* entry = nullptr;

    Ui::Answer answer(const Ui::Message& m) override {
        std::cout << "  message: " << QString(m.text).replace(u'\n', u' ').toStdString() << "\n";
        if (entry && entry->pictureMessages) {
            QMessageBox box(m.icon == Ui::Icon::Information ? QMessageBox::Information : QMessageBox::NoIcon,
                            m.title, m.text, QMessageBox::Ok, g_window);
            box.show();
            save(&box, entry->name);
        }
        return m.buttons == Ui::Buttons::YesNo ? Ui::Answer::Yes : Ui::Answer::Ok;
    }

    int runModal(QDialog& d) override {
        d.show();
        d.activateWindow();
        settle();
        // A screen is known by its class (the look-up lists name themselves after their list).
        const QString cls =
            QString::fromLatin1(d.metaObject()->className()).section(QStringLiteral("::"), -1);
        const QString name = d.objectName().isEmpty() ? cls : d.objectName();
        if (cls == QLatin1String("frmLogin"))
            return logIn(d);
        if (entry) {
            for (const QString& key : {cls, name})
                if (auto it = entry->steps.find(key); it != entry->steps.end())
                    return it->second(d);
        }
        const QString picName =
            g_firstGuess.isEmpty()
                ? QStringLiteral("%1-%2").arg(entry ? entry->name : QStringLiteral("screen"), name.toLower())
                : g_firstGuess;
        g_firstGuess.clear();
        save(&d, picName);
        return QDialog::Rejected;
    }

private:
    static int logIn(QDialog& d) {
        d.findChild<QLineEdit*>("txtUserID")->setText("DEMO");
        d.findChild<QLineEdit*>("txtPassword")->setText("demo");
        save(&d, "login");
        d.findChild<QAbstractButton*>("cmdOK")->click();
        return d.result();
    }
};

// The row of a list whose column holds the text, or -1.
int rowWith(QTableWidget* grid, int column, const QString& text) {
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, column) && grid->item(r, column)->text() == text)
            return r;
    return -1;
}

int rowWithAnywhere(QTableWidget* grid, const QString& text) {
    for (int c = 0; c < grid->columnCount(); ++c)
        if (const int r = rowWith(grid, c, text); r >= 0)
            return r;
    return -1;
}

void doubleClickRow(QTableWidget* grid, int row, int column) {
    const QPoint cell = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
}

// ------------------------------------------------------------ the main road

// The clerk charges an MRI of the shoulder, the reader's fee and a medicine to
// an admitted patient found by last name, and saves and prints the slip.
int chargeInPatient(QDialog& d) {
    auto& screen = static_cast<frmInPatient&>(d);
    test::InPatientDriver drive(screen);
    g_patient = QStringLiteral("MAGBANUA");
    drive.findPatient(g_patient.toLower()); // the lists come in the next steps
    drive.exam("MRI009");
    drive.fee("2001");
    drive.stockItem("MZ", "20003", "2");
    save(&d, "inpatient-entry");
    QTest::mouseClick(drive.button("cmdPrint"), Qt::LeftButton);
    g_slip = screen.SlipNumber;
    return d.result();
}

int pickAdmission(QDialog& d) {
    auto* grid = d.findChild<QTableWidget*>();
    const int row = rowWithAnywhere(grid, "260104");
    grid->setCurrentCell(row < 0 ? 0 : row, 0);
    save(&d, "inpatient-patients");
    QTest::keyClick(grid, Qt::Key_Return);
    return d.result();
}

int readerFee(QDialog& d) {
    auto* fee = d.findChild<QLineEdit*>("txtFee");
    QTest::keyClicks(fee, "1500");
    QTest::keyClick(fee, Qt::Key_Return);
    return d.result();
}

// The radiologist finds the request by the patient's surname, types the
// reading with its diagnosis and prints it verified.
int typeResult(QDialog& d) {
    auto* surname = d.findChild<QLineEdit*>("txtSname");
    QTest::keyClicks(surname, g_patient.isEmpty() ? QStringLiteral("MAGBANUA") : g_patient);
    QTest::keyClick(surname, Qt::Key_Return);
    auto* editor = d.findChild<QTextEdit*>("txtInterpret");
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "Partial-thickness tear of the supraspinatus tendon at its insertion. "
                             "No retraction. Mild subacromial bursitis.");
    auto* code = d.findChild<QLineEdit*>(QStringLiteral("txtICDCode(0)"));
    QTest::keyClicks(code, "M75.1");
    QTest::keyClick(code, Qt::Key_Return);
    save(&d, "result-entry");
    QTest::mouseClick(d.findChild<QPushButton*>("cmdPrintVerify"), Qt::LeftButton);
    return d.result();
}

int pickRequest(QDialog& d) {
    auto* grid = d.findChild<QTableWidget*>("grdTable");
    save(&d, "result-search");
    const int row = rowWith(grid, 8, "MRI SHOULDER");
    if (grid->rowCount() > 0)
        doubleClickRow(grid, row < 0 ? 0 : row, 4);
    return d.result();
}

// A slip found by its number, as the clerk cancelling it would.
int findSlip(QDialog& d) {
    auto* type = d.findChild<QComboBox*>("cmbSearch");
    auto* text = d.findChild<QLineEdit*>("txtSearch");
    type->setCurrentIndex(type->findText("Slip #"));
    text->selectAll();
    QTest::keyClicks(text, g_slip.isEmpty() ? QStringLiteral("C996S") : g_slip);
    QTest::keyClick(text, Qt::Key_Return);
    save(&d, "cancellation-search");
    QTest::mouseClick(d.findChild<QPushButton*>("cmdSelect"), Qt::LeftButton);
    return d.result();
}

int pickReceipt(QDialog& d) {
    auto* grid = d.findChild<Ui::ListGrid*>("grdList");
    save(&d, "cash-list");
    if (const int row = rowWith(grid, 1, "OR-104502"); row >= 0)
        doubleClickRow(grid, row, 2);
    return d.result();
}

int pickFirstOutPatient(QDialog& d) {
    auto* grid = d.findChild<QTableWidget*>();
    save(&d, "outpatient-patients");
    if (grid && grid->rowCount() > 0) {
        grid->setCurrentCell(0, 0);
        QTest::keyClick(grid, Qt::Key_Return);
    }
    return d.result();
}

// Today's bookings, as the clerk lists them first.
int listToday(QDialog& d) {
    QTest::mouseClick(d.findChild<QPushButton*>("cmdGo"), Qt::LeftButton);
    save(&d, "scheduling");
    return int(QDialog::Rejected);
}

int pickFirstPatient(QDialog& d) {
    auto* grid = d.findChild<QTableWidget*>();
    if (grid && grid->rowCount() > 0) {
        grid->setCurrentCell(0, 1);
        QTest::keyClick(grid, Qt::Key_Return);
    }
    return d.result();
}

// An out-patient found by name, with the doctor and an exam on the first line.
int assessOutPatient(QDialog& d) {
    auto& screen = static_cast<frmAssess&>(d);
    test::AssessDriver drive(screen);
    drive.find(QStringLiteral("MORALES"));
    drive.doctor(QStringLiteral("1002"));
    drive.enterGrid();
    drive.exam(QStringLiteral("MRI001"));
    save(&d, "assessment");
    return int(QDialog::Rejected);
}

int runMonthly(QDialog& d) {
    save(&d, "reports-monthly");
    QTest::mouseClick(d.findChild<QAbstractButton*>("cmdOk"), Qt::LeftButton);
    return int(QDialog::Rejected);
}

// The result the walk typed and verified, found again for its history.
int findWalkResult(QDialog& d) {
    auto* search = d.findChild<QLineEdit*>("txtSearch");
    QTest::keyClicks(search, g_patient.isEmpty() ? QStringLiteral("MAGBANUA") : g_patient);
    QTest::keyClick(search, Qt::Key_Return);
    if (auto* grid = d.findChild<QTableWidget*>(); grid && grid->rowCount() > 0)
        grid->setCurrentCell(0, 1);
    if (auto* select = d.findChild<QPushButton*>("cmdSelect"); select && select->isEnabled())
        QTest::mouseClick(select, Qt::LeftButton);
    return d.result();
}

int pickFirstResult(QDialog& d) {
    if (auto* grid = d.findChild<QTableWidget*>(); grid && grid->rowCount() > 0)
        grid->setCurrentCell(0, 1);
    if (auto* select = d.findChild<QPushButton*>("cmdSelect"); select && select->isEnabled())
        QTest::mouseClick(select, Qt::LeftButton);
    return d.result();
}

int openHistory(QDialog& d) {
    d.show();
    QTest::mouseClick(d.findChild<QPushButton*>("cmdHistory"), Qt::LeftButton);
    return int(QDialog::Rejected);
}

// The month's audit trail, with the result the walk typed and verified.
int runAuditTrail(QDialog& d) {
    save(&d, "audit-trail");
    QTest::mouseClick(d.findChild<QAbstractButton*>("cmdPrint"), Qt::LeftButton);
    return int(QDialog::Rejected);
}

// ------------------------------------------------------------ the entries

QList<Entry> entries() {
    const QStringList other{"cmdGroupMaintenance", "cmdOtherOptions"};
    return {
        // The main road, in the guide's order.
        {"main-window", {}},
        {"inpatient",
         {"cmdGroupRequest", "cmdInPatient"},
         {{"frmInPatient", chargeInPatient},
          {"frmLookup", pickAdmission},
          {"frmPF", readerFee},
          {"frmReport", picture("charge-slip")}}},
        {"result",
         {"cmdGroupResults", "cmdResultEntry"},
         {{"frmEntry", typeResult},
          {"frmSearchRequest", pickRequest},
          {"frmReport", picture("result-printed")}}},
        {"retrieve", {"cmdGroupResults", "cmdRetrieve"}},
        {"verification", {"cmdGroupResults", "cmdVerification"}},
        // The other roads and screens.
        {"outpatient-options", {"cmdGroupRequest", "cmdOutPatient"}},
        {"outpatient",
         {"cmdGroupRequest", "cmdOutPatient", "cmdChargePatient"},
         {{"frmLookup", pickFirstOutPatient}, {"frmOutPatient", picture("outpatient-entry")}}},
        {"cash",
         {"cmdGroupRequest", "cmdOutPatient", "cmdCashPatient"},
         {{"frmCashList", pickReceipt}, {"frmCashTrans", picture("cash-entry")}}},
        {"assessment",
         {"cmdGroupRequest", "cmdAssessment"},
         {{"frmAssess", assessOutPatient}, {"frmPatientList", pickFirstPatient}}},
        {"assessment-status", {"mnuAssessStatus"}},
        {"cancellation",
         {"cmdGroupMaintenance", "cmdRequestCancellation"},
         {{"frmSearchRequest", findSlip}, {"frmCancelChargeSlip", picture("cancellation")}}},
        {"request-status", {"mnuRequestStatus"}},
        {"pending-requests", {"mnuPendingRequest"}},
        {"reports",
         {"cmdGroupReports", "cmdMonthly"},
         {{"frmDateRange", runMonthly}, {"frmReport", picture("reports-monthly-preview")}}},
        {"daily-census", {"cmdGroupReports", "cmdDailyCensus", "cmdInDaily"}},
        {"retrieve-history",
         {"cmdGroupResults", "cmdRetrieve"},
         {{"frmResultMaster", findWalkResult},
          {"frmResultsFile", pickFirstResult},
          {"frmDeletePassword", [](QDialog&) { return int(QDialog::Rejected); }},
          {"frmRetrieve", openHistory},
          {"frmHistory", picture("history")}}},
        {"audit-trail",
         {"mnuAuditTrail"},
         {{"frmAuditTrail", runAuditTrail}, {"frmReport", picture("audit-trail-preview")}}},
        {"other-options", other},
        {"ledger", other + QStringList{"cmdLedger"}},
        {"duplicate", other + QStringList{"cmdDuplicate"}},
        {"inpatient-census", other + QStringList{"cmdCensus"}},
        {"slip-verification", other + QStringList{"cmdVerifySlip"}},
        {"walk-in", other + QStringList{"cmdWalkIn"}},
        {"scheduling", other + QStringList{"cmdScheduling"}, {{"frmScheduling", listToday}}},
        {"interpretation", {"cmdGroupBuildFile", "cmdInterpretation"}},
        {"default-radiologist", {"cmdGroupBuildFile", "cmdDefaultRadiologist"}},
        {"shortcut-keys", {"mnuShortcutKeys"}},
        {"about", {"mnuAbout"}, {}, true},
    };
}

// Presses the entry's commands; false when one is not available in this build.
bool press(const QString& name) {
    if (auto* b = g_window->findChild<QAbstractButton*>(name)) {
        if (!b->isEnabled())
            return false;
        b->click();
        return true;
    }
    if (QAction* a = g_window->action(name)) {
        if (!a->isEnabled())
            return false;
        a->trigger();
        return true;
    }
    std::cerr << "  no command " << name.toStdString() << " in the main window\n";
    return false;
}

// The offscreen platform says at every window what it cannot do; nobody needs to read that.
void quietPlatform(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (type != QtDebugMsg)
        std::cerr << text.toStdString() << "\n";
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietPlatform);
    // The demo hospital, settings and error log of a new user, not of the one running this.
    QTemporaryDir home;
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString dir = home.filePath(QString::fromLatin1(v));
        QDir().mkpath(dir);
        qputenv(v, dir.toLocal8Bit());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setApplicationName(QStringLiteral("Tavrix MRI"));
    QApplication::setOrganizationName(QStringLiteral("Tavrix"));
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first().startsWith(u'-')) {
        std::cerr << "usage: tavrix-screens OUTDIR [NAME...]\n";
        return 2;
    }
    g_out = args.first();
    const QStringList only = args.mid(1);
    QDir().mkpath(g_out);
    Camera camera;
    Ui::setResponder(&camera);

    frmMain window(createComponents());
    g_window = &window;
    window.setScreens(mainScreens(&window));
    if (!window.load()) {
        std::cerr << "log-in failed\n";
        return 1;
    }
    window.resize(1280, 800);
    window.show();
    // The banner types itself out: the pictures show it whole.
    window.bannerTimer()->stop();
    for (int i = 0; i < 40 && !window.banner()->shownText().endsWith(u'.'); ++i)
        window.bannerTick();
    settle();

    QStringList skipped;
    for (const Entry& e : entries()) {
        const bool road = e.name == u"inpatient" || e.name == u"result";
        if (!only.isEmpty() && !only.contains(e.name) && !road)
            continue;
        std::cout << e.name.toStdString() << "\n";
        camera.entry = &e;
        g_firstGuess = e.name;
        const qsizetype before = g_made.size();
        bool available = true;
        for (const QString& p : e.press)
            if (!(available = press(p)))
                break;
        settle();
        if (!available) {
            skipped << e.name;
            std::cout << "  not in this build yet\n";
        } else if (g_made.size() == before) {
            // A screen that opens beside the main window (the pending requests), or a panel of
            // the main window itself.
            QWidget* shown = &window;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != &window && w->isVisible() && w->parentWidget() == &window && w->isWindow())
                    shown = w;
            save(shown, e.name);
            if (shown != &window)
                shown->close();
        }
        camera.entry = nullptr;
        window.backToMenu();
        window.chooseGroup(1);
        settle();
    }
    Ui::setResponder(nullptr);
    std::cout << g_made.size() << " pictures in " << g_out.toStdString() << "\n";
    if (!skipped.isEmpty())
        std::cout << "not in this build yet: " << skipped.join(u' ').toStdString() << "\n";
    return 0;
}
