// A paid receipt taken up through the main window, on the demo hospital with
// the program's own components: "Out-Patient Request", "Cash Patient Entry",
// the receipt of CRUZ chosen in the list, "&Save" in the request entry; the
// requests then wait for their results and result entry finds them. The list
// and the entry screen are rendered to PNG for a person to look at.

#include "app/MainScreensFactory.h"
#include "app/frmMain.h"
#include "components/ComponentSet.h"
#include "tests/support/MainWindowWalk.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "tests/support/WalkShots.h"
#include "ui/ListGrid.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// Collects the text of column c from every row, with an empty string where a cell has no item, so
// a value's index in the list is its row in the grid.
QStringList column(const QTableWidget* grid, int c) {
    QStringList values;
    for (int r = 0; r < grid->rowCount(); ++r)
        values << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return values;
}

// Reads the text of the line edit with the given object name inside the dialog.
QString text(QDialog& d, const char* name) {
    return d.findChild<QLineEdit*>(QLatin1String(name))->text();
}

} // namespace

class TestCashRequestsWalk : public QObject {
    Q_OBJECT

private slots:
    void paidReceiptBecomesRequests() {
        // The walk supplies both the main window and its test session; the window must be shown
        // before any button is clicked.
        MainWindowWalk walk;
        frmMain& window = walk.window;
        TestSession& t = walk.t;
        QVERIFY(walk.show());

        // The expected dialogs and messages are registered before the click that opens them; each
        // handler stores what it sees in locals captured by reference, and those are checked only
        // after VERIFY_PROMPTS.
        ScriptedPrompts prompts;
        QStringList listedFirst, entryFields, paidCodes;
        bool singleChosen = false;
        bool entryActive = false;
        prompts.expectModal("frmCashList", [&](QDialog& list) {
            list.show();
            auto* grid = list.findChild<Ui::ListGrid*>("grdList");
            listedFirst = column(grid, 1);
            list.grab().save(shot("cash-list.png"));
            // If OR-104502 is not listed, nothing is clicked and the later contains check fails.
            const int row = static_cast<int>(listedFirst.indexOf("OR-104502"));
            if (row >= 0) {
                // A click on the centre of the row's column-2 cell selects it, and the double
                // click then chooses the receipt.
                const QPoint cell = grid->visualRect(grid->model()->index(row, 2)).center();
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
            }
            return list.result();
        });
        prompts.expectModal("frmCashTrans", [&](QDialog& entry) {
            entry.show();
            entry.activateWindow();
            // Records whether the entry window became active, which is checked after the prompts
            // are verified.
            entryActive = QTest::qWaitForWindowActive(&entry);
            for (const char* name : {"txtSname", "txtFname", "txtHospNo", "txtRoomNo", "txtDoctorID"})
                entryFields << text(entry, name);
            singleChosen = entry.findChild<QRadioButton*>("optCivil(1)")->isChecked();
            // The charge codes are read from column 2 of the charges grid.
            paidCodes = column(entry.findChild<Ui::ListGrid*>("grdCharges"), 2);
            entry.grab().save(shot("cash-entry.png"));
            // Clicking Save raises the "Requests have been saved." message expected below.
            QTest::mouseClick(entry.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
            return entry.result();
        });
        // The message must carry the program's title, the information icon and only an Ok button;
        // it is answered Ok.
        prompts.expect(
            {"Requests have been saved.", Ui::appTitle(), Ui::Icon::Information, Ui::Buttons::Ok, {}},
            Ui::Answer::Ok);
        // Out-Patient shows its panel, and Cash Patient opens the list; the panel must be hidden
        // again once both dialogs have closed.
        window.findChild<QAbstractButton*>("cmdOutPatient")->click();
        QVERIFY(window.outPatientPanel()->isVisible());
        window.findChild<QAbstractButton*>("cmdCashPatient")->click();
        VERIFY_PROMPTS(prompts);
        QVERIFY(!window.outPatientPanel()->isVisible());
        QVERIFY(listedFirst.contains("OR-104502"));
        QCOMPARE(entryFields, QStringList({"CRUZ", "MARIBEL", "T000002", "OPD", "1003"}));
        QVERIFY(singleChosen);
        QVERIFY(entryActive);
        QCOMPARE(paidCodes, QStringList({"MRI007", "MRI017", "10002"}));

        // Two requests of the receipt wait for their results; both exam lines are taken up.
        QCOMPARE(
            t.scalar(
                "SELECT group_concat(ItemID || ':' || Status || ':' || PatientType || ':' || HospNum, ' ') "
                "FROM (SELECT * FROM RADIOLOGY..tbMRIRequest WHERE RefNum = 'OR-104502' "
                "ORDER BY RequestNum)"),
            QStringLiteral("MRI007:W:C:T000002 MRI017:W:C:T000002"));
        // Of the three receipt lines only the two MRI codes are marked served; 10002 stays at 0.
        QCOMPARE(t.scalar("SELECT group_concat(ItemID || '=' || Served, ' ') FROM (SELECT * FROM "
                          "BILLING..tbCashReceiptDetail WHERE ORNumber = 'OR-104502' ORDER BY LineNo)"),
                 QStringLiteral("MRI007=1 MRI017=1 10002=0"));

        // Result entry's request search finds them by the surname.
        QStringList found;
        // Typing CRUZ and pressing Return in the surname field opens the request search; the
        // handler returns int so its type matches the other handlers, which return result().
        prompts.expectModal("frmEntry", [&](QDialog& entry) {
            entry.show();
            auto* surname = entry.findChild<QLineEdit*>("txtSname");
            QTest::keyClicks(surname, "CRUZ");
            QTest::keyClick(surname, Qt::Key_Return);
            return int(QDialog::Rejected);
        });
        prompts.expectModal("frmSearchRequest", [&](QDialog& search) {
            search.show();
            auto* grid = search.findChild<QTableWidget*>("grdTable");
            // Each found row is read as its column 4 and column 8 texts joined by a space.
            for (int r = 0; r < grid->rowCount(); ++r)
                found << grid->item(r, 4)->text() + u' ' + grid->item(r, 8)->text();
            return int(QDialog::Rejected);
        });
        window.findChild<QAbstractButton*>("cmdResultEntry")->click();
        VERIFY_PROMPTS(prompts);
        QCOMPARE(found, QStringList({"CRUZ MRI KNEE (RIGHT)", "CRUZ MRI ANKLE"}));

        // The receipt has left the list.
        QStringList listedAfter;
        // The list is opened again: OR-104502 must be gone, while OR-104501 is still listed, so an
        // empty list cannot pass.
        prompts.expectModal("frmCashList", [&](QDialog& list) {
            list.show();
            listedAfter = column(list.findChild<Ui::ListGrid*>("grdList"), 1);
            return int(QDialog::Rejected);
        });
        window.findChild<QAbstractButton*>("cmdOutPatient")->click();
        window.findChild<QAbstractButton*>("cmdCashPatient")->click();
        VERIFY_PROMPTS(prompts);
        QVERIFY(!listedAfter.contains("OR-104502"));
        QVERIFY(listedAfter.contains("OR-104501"));
    }
};

TAVRIX_TEST_MAIN(TestCashRequestsWalk)
#include "tst_cashrequests_walk.moc"
