// The charge and result screens as they open over the main window on the demo
// hospital, with the program's own components: where they sit, the keyboard
// back in the main window when they close, the notices that promise only what
// opens, whole titles and labels, the PDF name of a printout, and the walk of
// a clerk and a radiologist from the main window's keys.

#include "app/DischargeNotifier.h"
#include "app/GroupBar.h"
#include "app/MainScreensFactory.h"
#include "app/PendingBanner.h"
#include "app/frmMain.h"
#include "charging/frmInPatient.h"
#include "components/ComponentSet.h"
#include "data/SessionContext.h"
#include "data/ValueText.h"
#include "reporting/frmReport.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/ChargeCellEditor.h"
#include "ui/ChargeGrid.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

const QString kTitle = QStringLiteral("Tavrix MRI");

// The main window over the demo hospital with the program's own components and screens, shown and active.
struct MainOnDemo {
    TestSession t{TestSession::Data::Demo};
    std::unique_ptr<frmMain> window;

    MainOnDemo() {
        ComponentSet c = createComponents();
        c.currentUser = t.newUser();
        window = std::make_unique<frmMain>(std::move(c));
        if (!window->load())
            qFatal("the main window did not start");
        window->setScreens(mainScreens(window.get()));
        window->setGeometry(80, 40, 1300, 900);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("the main window is not active");
        t.clearLog();
    }
    ~MainOnDemo() {
        window->pendingTimer()->stop();
        window->noticeTimer()->stop();
        window->announceTimer()->stop();
        window->bannerTimer()->stop();
    }
    // A key as the user presses it: to the window that has the keyboard.
    static void press(int key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* target =
            QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QVERIFY2(target, "no window has the keyboard");
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    QRect globalRect(const QString& name) const {
        auto* w = window->findChild<QWidget*>(name);
        return {w->mapToGlobal(QPoint(0, 0)), w->size()};
    }
};

template <class T = QWidget> T* in(QWidget& screen, const char* name) {
    T* w = screen.findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

void typeInto(QWidget* box, const QString& text, Qt::Key key = Qt::Key_Return) {
    box->setFocus();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, key);
}

// Where the pictures go for a person to look at.
void shot(QWidget& w, const QString& name) {
    const QString dir = QStringLiteral(TAVRIX_SHOTS_DIR);
    QDir().mkpath(dir);
    w.grab().save(dir + u'/' + name);
}

} // namespace

class TestScreensOverMain : public QObject {
    Q_OBJECT

private slots:
    // A screen that closes behind a message leaves the keyboard with the main
    // window: its keys work at once, without a click.
    void keyboardBackAfterAScreenCloses_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("screen");
        QTest::newRow("in-patient entry refused (F4)") << int(Qt::Key_F4) << "frmInPatient";
        QTest::newRow("result entry abandoned (F11)") << int(Qt::Key_F11) << "frmEntry";
    }
    void keyboardBackAfterAScreenCloses() {
        QFETCH(int, key);
        QFETCH(QString, screen);
        MainOnDemo m;
        ScriptedPrompts prompts;
        prompts.expectModal(screen, [&](QDialog& d) {
            d.show();
            d.activateWindow();
            [&] { QVERIFY(QTest::qWaitForWindowActive(&d)); }();
            if (screen == "frmInPatient") {
                prompts.expect(kTitle, "Cannot post charges. The patient's account has been already closed. "
                                       "Please contact billing for further instructions.");
                typeInto(in(d, "txtSname"), "260109"); // the bill closes today
            } else {
                prompts.expect(kTitle, "Abandon current entry?", Ui::Answer::Yes);
                typeInto(in(d, "txtSname"), "26000010");
                QTest::keyClick(in(d, "txtInterpret"), Qt::Key_Escape);
            }
            [&] { QVERIFY(!d.isVisible()); }();
            // As on a display without a window manager: nobody takes the keyboard when a window closes.
            QApplication::setActiveWindow(nullptr);
            return d.result();
        });
        m.press(key);
        VERIFY_PROMPTS(prompts);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(m.window.get()));

        prompts.expectModal(screen, [](QDialog&) { return int(QDialog::Rejected); });
        m.press(key); // the same key again, straight away
        prompts.expect(
            {"Want to Exit Program ?", "Message", Ui::Icon::Question, Ui::Buttons::YesNo, Ui::Answer::Yes},
            Ui::Answer::No);
        m.press(Qt::Key_X, Qt::AltModifier);
        QTRY_VERIFY(prompts.messages().size() == 2);
        VERIFY_PROMPTS(prompts);
    }

    // The borderless screens open inside the work area: the menu bar and the
    // notices above it stay in sight.
    void screensSitInTheWorkArea_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("screen");
        QTest::newRow("in-patient entry") << "mnuInPatient"
                                          << "frmInPatient";
        QTest::newRow("result entry") << "mnuResultEntry"
                                      << "frmEntry";
    }
    void screensSitInTheWorkArea() {
        QFETCH(QString, action);
        QFETCH(QString, screen);
        MainOnDemo m;
        const QRect work = m.globalRect("picWorkArea");
        const QRect top = m.globalRect("picTop");
        const QRect menu(m.window->menuBar()->mapToGlobal(QPoint(0, 0)), m.window->menuBar()->size());
        QRect placed;
        ScriptedPrompts prompts;
        prompts.expectModal(screen, [&placed](QDialog& d) {
            d.show();
            placed = d.frameGeometry();
            return int(QDialog::Rejected);
        });
        m.window->action(action)->trigger();
        VERIFY_PROMPTS(prompts);
        QVERIFY2(work.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(placed.x())
                                                       .arg(placed.y())
                                                       .arg(placed.width())
                                                       .arg(placed.height())));
        QVERIFY(!placed.intersects(top));
        QVERIFY(!placed.intersects(menu));
    }

    // The banner and the discharge notice ask for a double-click only when it opens a screen.
    void noticesPromiseOnlyWhatOpens_data() {
        QTest::addColumn<bool>("provided");
        QTest::newRow("screens not in this program") << false;
        QTest::newRow("screens given") << true;
    }
    void noticesPromiseOnlyWhatOpens() {
        QFETCH(bool, provided);
        MainOnDemo m;
        int lists = 0, notices = 0;
        MainScreens screens = mainScreens(m.window.get());
        screens.nursingRequest = {};
        screens.dischargeNotice = {};
        if (provided) {
            screens.nursingRequest = [&] { ++lists; };
            screens.dischargeNotice = [&](QString*) {
                ++notices;
                return false;
            };
        }
        m.window->setScreens(screens);
        PendingBanner* banner = m.window->banner();
        DischargeNotifier* notifier = m.window->notifier();
        QVERIFY(banner->isVisible());
        QVERIFY(notifier->isVisible());
        QCOMPARE(banner->icon()->toolTip(), provided ? QStringLiteral("View Pending Request")
                                                     : QStringLiteral("The pending-request list cannot be "
                                                                      "opened on this workstation."));
        QCOMPARE(notifier->sentences(), provided
                                            ? QStringLiteral("You have a discharge notice! Double Click on "
                                                             "the wizard.")
                                            : QStringLiteral("You have a discharge notice! This workstation "
                                                             "cannot open them."));
        QTest::mouseDClick(banner->icon(), Qt::LeftButton);
        QTest::mouseDClick(notifier, Qt::LeftButton);
        QCOMPARE(lists, provided ? 1 : 0);
        QCOMPARE(notices, provided ? 1 : 0);
    }

    // A message box is wide enough for its whole title.
    void messageBoxFitsItsTitle() {
        QWidget owner;
        owner.show();
        Ui::PromptResponder* scripted = Ui::responder();
        Ui::setResponder(nullptr); // the real box this time
        int width = 0;
        QTimer::singleShot(0, [&width] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                width = box->width();
                box->accept();
            }
        });
        Ui::message(QStringLiteral("Invalid Code"), kTitle);
        Ui::setResponder(scripted);
        QFont bold = owner.font();
        bold.setBold(true);
        QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(kTitle) + 120,
                 qPrintable(QString::number(width)));
    }

    // Every label under a command icon is shown whole.
    void groupBarLabelsWhole() {
        MainOnDemo m;
        for (int group = 1; group <= 5; ++group) {
            m.window->chooseGroup(group);
            for (QToolButton* b : m.window->groupBar()->findChildren<QToolButton*>())
                if (b->isVisible())
                    QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
        }
    }

    // The walk the department asked for, from the main window's keys on the demo hospital.
    // Inside the screens the commands are clicked: a screen shown here is not
    // modal, so the main window's own F-keys would answer before it.
    void clerkAndRadiologistWalk() {
        MainOnDemo m;
        ScriptedPrompts prompts;

        // F4: a name nobody has is told; the slip saved by clicking Save right after picking the exam holds
        // its price.
        QString price, slip;
        prompts.expectModal("frmInPatient", [&](QDialog& d) {
            d.show();
            auto* lastName = in<QLineEdit>(d, "txtSname");
            typeInto(lastName, "XYZZY");
            [&] {
                QCOMPARE(in<QLabel>(d, "lblNotice")->text(),
                         QStringLiteral("No admitted patient matches 'XYZZY'."));
            }();
            shot(d, "walk-inpatient-nobody.png");
            lastName->clear();
            typeInto(lastName, "260104");
            auto* grid = d.findChild<Ui::ChargeGrid*>("grdTable");
            QTest::keyClick(grid->editor(), Qt::Key_Return);
            typeInto(grid->editor(), "MRI009");
            price = grid->text(1, 4);
            prompts.expect(kTitle, "Saving completed...");
            QTest::mouseClick(in(d, "cmdSave"), Qt::LeftButton);
            shot(d, "walk-inpatient-saved.png");
            slip = static_cast<frmInPatient&>(d).SlipNumber;
            return d.result();
        });
        m.press(Qt::Key_F4);
        VERIFY_PROMPTS(prompts);
        QVERIFY(!price.isEmpty() && price != "0.00");
        QCOMPARE(ValueText::amount(m.t.scalar("SELECT Amount FROM RADIOLOGY..tbMRIRequest WHERE RefNum = '" +
                                              slip + "' AND ItemID = 'MRI009'")
                                       .toDouble()),
                 price);

        // F11: two results of one admission keep the radiologist; a stored one cannot be overwritten;
        // look-ups that find nothing say so.
        prompts.expectModal("frmEntry", [&](QDialog& d) {
            d.show();
            auto* surname = in<QLineEdit>(d, "txtSname");
            prompts.expectModal("frmSearchRequest", [](QDialog& search) {
                search.show();
                [&] {
                    QCOMPARE(in<QLabel>(search, "lblNotice")->text(),
                             QStringLiteral("No request matches 'ZZZ'."));
                }();
                shot(search, "walk-search-nothing.png");
                return int(QDialog::Rejected);
            });
            typeInto(surname, "ZZZ");
            surname->clear();
            typeInto(surname, "26000008");
            typeInto(in(d, "txtXrayNo"), ""); // PADILLA has no film file
            [&] {
                QCOMPARE(in<QLabel>(d, "lblNotice")->text(),
                         QStringLiteral("No film file matches 'PADILLA'."));
            }();
            auto* tabs = in<QTabWidget>(d, "tabResult")->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center()); // ICD10
            typeInto(in(d, "txtICDCode(0)"), "ZEBRA");
            [&] {
                QCOMPARE(in<QLabel>(d, "lblNotice")->text(),
                         QStringLiteral("No ICD-10 code matches 'ZEBRA'."));
            }();
            shot(d, "walk-entry-icd-nothing.png");
            in<QLineEdit>(d, "txtICDCode(0)")->clear();
            QTest::mouseClick(in(d, "cmdSave"), Qt::LeftButton);
            typeInto(surname, "26000009");
            [&] { QCOMPARE(in<QLineEdit>(d, "txtRadioID")->text(), QStringLiteral("2001")); }();
            shot(d, "walk-entry-second-result.png");
            QTest::mouseClick(in(d, "cmdSave"), Qt::LeftButton);
            prompts.expect(kTitle,
                           "Request 26000008 already has a stored result; open it from Inquiry / Retrieve "
                           "(F12) to change it.");
            typeInto(surname, "26000008");
            shot(d, "walk-entry-refused.png");
            prompts.expect(kTitle, "Abandon current entry?", Ui::Answer::Yes);
            QTest::keyClick(surname, Qt::Key_Escape);
            return d.result();
        });
        m.press(Qt::Key_F11);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(m.t.scalar("SELECT group_concat(RequestNum || ':' || RadCode) FROM RADIOLOGY..tbMRIResult "
                            "WHERE RequestNum IN ('26000008', '26000009')"),
                 QStringLiteral("26000008:2001,26000009:2001"));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(m.window.get()));
    }

    // "Save as PDF" proposes a name that carries the request's number.
    void pdfNameCarriesTheRequestNumber() {
        MainOnDemo m;
        ScriptedPrompts prompts;
        QString proposed, offered;
        prompts.expectModal("frmEntry", [&](QDialog& d) {
            d.show();
            typeInto(in(d, "txtSname"), "26000010");
            prompts.expectModal("frmReport", [&](QDialog& preview) {
                preview.show();
                proposed = static_cast<frmReport&>(preview).proposedPdfName();
                prompts.expectModal("QFileDialog", [&offered](QDialog& files) {
                    offered = QFileInfo(static_cast<QFileDialog&>(files).selectedFiles().value(0)).fileName();
                    return int(QDialog::Rejected);
                });
                in<QPushButton>(preview, "btnExport")->click();
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(in(d, "cmdPrint"), Qt::LeftButton); // Save/Print
            d.reject();
            return d.result();
        });
        m.press(Qt::Key_F11);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(proposed, QStringLiteral("MRI Result 26000010.pdf"));
        QCOMPARE(offered, proposed);
    }
};

TAVRIX_TEST_MAIN(TestScreensOverMain)
#include "tst_screensovermain.moc"
