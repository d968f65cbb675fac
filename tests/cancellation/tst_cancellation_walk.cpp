// The front desk's upkeep on the demo hospital, through the main window and
// the program's own components: F8 finds slip C996S by its number and
// cancels it whole (bill and stock back), F9 shows the exam cancelled,
// Slip Verification shows every line cancelled, and the announcement opens
// the discharge notices, where 260114 is cleared and the announcement goes.

#include "app/DischargeNotifier.h"
#include "app/GroupBar.h"
#include "app/MainScreensFactory.h"
#include "app/frmMain.h"
#include "cancellation/frmRequestStatus.h"
#include "cancellation/frmVerifySlip.h"
#include "components/ComponentSet.h"
#include "tests/support/MainWindowWalk.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "tests/support/WalkShots.h"
#include "ui/ListGrid.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

// One long walk through the main window. Each dialog's handling is registered with ScriptedPrompts
// before the key press or click that opens it, and is then checked with VERIFY_PROMPTS.
class TestCancellationWalk : public QObject {
    Q_OBJECT

private slots:
    void frontDeskUpkeep() {
        MainWindowWalk walk;
        frmMain& window = walk.window;
        TestSession& t = walk.t;
        QVERIFY(walk.show());
        // Yields the on-hand quantities of 10006 at MRISUP and 20004 at MRIPHA, joined by a space
        // in ItemID order. The size check proves both stock rows exist before anything is
        // cancelled.
        const QString onHand =
            "SELECT group_concat(OnHand, ' ') FROM (SELECT OnHand FROM BUILD_FILE..tbInvMaster "
            "WHERE (ItemID = '10006' AND LocationID = 'MRISUP') OR (ItemID = '20004' AND "
            "LocationID = 'MRIPHA') ORDER BY ItemID)";
        const QStringList stockBefore = t.scalar(onHand).split(u' ');
        QCOMPARE(stockBefore.size(), 2);

        // F8: the cancellation search opens on "a"; the clerk searches by slip number.
        ScriptedPrompts prompts;
        // Returning Rejected when the search does not open on Last Name with "a", or when any
        // found row's column 2 is not C996S, ends the walk early. The expected question and
        // completion message then go unanswered and VERIFY_PROMPTS fails.
        prompts.expectModal("frmSearchRequest", [](QDialog& d) {
            d.show();
            auto* type = d.findChild<QComboBox*>("cmbSearch");
            auto* text = d.findChild<QLineEdit*>("txtSearch");
            if (type->currentText() != "Last Name" || text->text() != "a")
                return int(QDialog::Rejected);
            // selectAll makes the typed slip number replace the initial "a" instead of being
            // appended to it.
            type->setCurrentIndex(type->findText("Slip #"));
            text->selectAll();
            QTest::keyClicks(text, "C996S");
            QTest::keyClick(text, Qt::Key_Return);
            auto* grid = d.findChild<Ui::ListGrid*>("grdTable");
            for (int r = 0; r < grid->dataRows(); ++r)
                if (grid->text(r, 2) != "C996S")
                    return int(QDialog::Rejected);
            snap(d, "cancellation-search-slip.png");
            QTest::mouseClick(d.findChild<QPushButton*>("cmdSelect"), Qt::LeftButton);
            return d.result();
        });
        QStringList lines;
        // Records each line's column 2 and 5, its code and amount, before Cancel is clicked, so
        // that the grid order can be compared afterwards.
        prompts.expectModal("frmCancelChargeSlip", [&lines](QDialog& d) {
            d.show();
            auto* grid = d.findChild<Ui::ListGrid*>("grdExams");
            for (int r = 0; r < grid->dataRows(); ++r)
                lines << grid->text(r, 2) + u' ' + grid->text(r, 5);
            snap(d, "cancellation-C996S.png");
            QTest::mouseClick(d.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
            return d.result();
        });
        // The question and the completion message are expected in this order, after the
        // cancellation dialog has been handled.
        prompts.expect({"Cancel charge slip C996S?", "Tavrix MRI", Ui::Icon::Question, Ui::Buttons::YesNo,
                        Ui::Answer::No},
                       Ui::Answer::Yes);
        prompts.expect(
            {"Charge slip cancellation completed.", "Tavrix MRI", Ui::Icon::Information, Ui::Buttons::Ok, {}},
            Ui::Answer::Ok);
        // One F8 press drives the whole chain: search, slip, question, completion.
        QVERIFY(press(window, Qt::Key_F8));
        VERIFY_PROMPTS(prompts);
        QCOMPARE(lines, (QStringList{"MRI003 10350.00", "2004 1500.00", "10006 35.00", "20004 65.00"}));
        // All four lines of C996S end as R, each marked with E0101, the logged-in user.
        QCOMPARE(
            t.scalar("SELECT group_concat(Status || ':' || CancelledBy, ' ') FROM RADIOLOGY..tbMRIRequest "
                     "WHERE RefNum = 'C996S'"),
            QStringLiteral("R:E0101 R:E0101 R:E0101 R:E0101"));
        // The bill is back to a zero sum for C996S.
        QCOMPARE(t.scalar("SELECT sum(Amount) FROM BILLING..tbPatientCharges WHERE RefNum = 'C996S'"),
                 QStringLiteral("0"));
        const QStringList stockAfter = t.scalar(onHand).split(u' ');
        // Each of the two stock items gains exactly one unit. The values are compared as numbers
        // so that decimal formatting in the text does not matter.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(stockAfter[i].toDouble(), stockBefore[i].toDouble() + 1);

        // F9: today's board shows that exam in the cancelled colour.
        QColor examColour;
        // Finds the MRI003 exam of 260112, keeps the foreground colour of its column 1 and selects
        // it for the shot.
        prompts.expectModal("frmRequestStatus", [&examColour](QDialog& d) {
            d.show();
            auto* grid = d.findChild<Ui::ListGrid*>("grdRequest");
            for (int r = 0; r < grid->dataRows(); ++r)
                if (grid->text(r, 2) == "260112" && grid->text(r, 4) == "MRI003") {
                    examColour = grid->item(r, 1)->foreground().color();
                    grid->setCurrentDataRow(r);
                }
            snap(d, "request-status-today.png");
            QTest::mouseClick(d.findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
            return d.result();
        });
        QVERIFY(press(window, Qt::Key_F9));
        VERIFY_PROMPTS(prompts);
        QCOMPARE(examColour, frmRequestStatus::Cancelled);

        // Slip Verification, from the other options: every line of C996S cancelled.
        QStringList statuses;
        prompts.expectModal("frmVerifySlip", [&statuses](QDialog& d) {
            d.show();
            auto* box = d.findChild<QLineEdit*>("txtRefNum");
            QTest::keyClicks(box, "C996S");
            QTest::keyClick(box, Qt::Key_Return);
            auto* grid = d.findChild<Ui::ListGrid*>("grdSlip");
            for (int r = 0; r < grid->dataRows(); ++r)
                statuses << grid->text(r, 6);
            snap(d, "slip-verification-C996S.png");
            QTest::keyClick(box, Qt::Key_Escape);
            return d.result();
        });
        // The other options are shown first, so that cmdVerifySlip can be clicked.
        window.showOtherOptions();
        QTest::mouseClick(window.findChild<QPushButton*>("cmdVerifySlip"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // Column 6 must read CANCELLED on exactly four rows.
        QCOMPARE(statuses, QStringList(4, "CANCELLED"));
        QVERIFY(window.groupBar()->isEnabled());

        // The announcement: a double-click opens the notices, quiet while they are up.
        DischargeNotifier* notifier = window.notifier();
        QVERIFY(notifier->isVisible());
        // "Quiet" means the announcement is hidden and neither the notice timer nor the announce
        // timer is running.
        auto quiet = [&window, notifier] {
            return notifier->isHidden() && !window.noticeTimer()->isActive() &&
                   !window.announceTimer()->isActive();
        };
        bool quietInList = false, quietInClearance = false;
        // Quiet is sampled while each dialog is up; the asserts come only after the chain has
        // finished.
        prompts.expectModal("frmDischargeNotice", [&](QDialog& d) {
            d.show();
            quietInList = quiet();
            auto* list = d.findChild<QTreeWidget*>("lvwRequest");
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(2) == "260114")
                    list->setCurrentItem(list->topLevelItem(i));
            snap(d, "discharge-notices.png");
            QTest::mouseClick(d.findChild<QPushButton*>("cmdSelect"), Qt::LeftButton);
            return d.result();
        });
        QString forClearing;
        prompts.expectModal("frmClearPatient", [&](QDialog& d) {
            d.show();
            quietInClearance = quiet();
            forClearing = d.findChild<QLineEdit*>("txtClearDate")->text();
            snap(d, "clear-patient-open.png");
            QTest::mouseClick(d.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
            return d.result();
        });
        prompts.expect({"Patient has been cleared for discharge.",
                        "Tavrix MRI",
                        Ui::Icon::Information,
                        Ui::Buttons::Ok,
                        {}},
                       Ui::Answer::Ok);
        // A double-click on the announcement opens the notices, then the clearance screen, then
        // the confirmation.
        QTest::mouseDClick(notifier, Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QVERIFY(quietInList);
        QVERIFY(quietInClearance);
        QCOMPARE(forClearing, QStringLiteral("For clearing"));
        QCOMPARE(t.scalar("SELECT UserID FROM RADIOLOGY..tbDischargeClearance WHERE IDNum = '260114'"),
                 QStringLiteral("E0101"));
        // Once 260114 has been cleared, the announcement stays hidden and its timer stopped, while
        // the notice timer runs again.
        QVERIFY(notifier->isHidden());
        QVERIFY(!window.announceTimer()->isActive());
        QVERIFY(window.noticeTimer()->isActive());
    }
};

TAVRIX_TEST_MAIN(TestCancellationWalk)
#include "tst_cancellation_walk.moc"
