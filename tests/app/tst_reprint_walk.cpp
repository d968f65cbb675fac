// The clerk's road to a charge slip duplicate, through the main window on the
// demo hospital with the program's own components: Ctrl+R, an out-patient
// found through the registered out-patient list, a line of the second slip
// printed as a duplicate; then an admitted patient's slip the same way.
// Renders the screen, the list and the duplicate to PNG for a person to look at.

#include "app/MainScreensFactory.h"
#include "app/frmMain.h"
#include "components/ComponentSet.h"
#include "components/frmLookup.h"
#include "reporting/ReportDocument.h"
#include "reporting/frmReport.h"
#include "tests/support/MainWindowWalk.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "tests/support/WalkShots.h"
#include "ui/ListGrid.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// What the duplicate's preview showed.
struct Duplicate {
    // caption is the preview's window title; page is the text of all its pages joined, though only
    // the first page is painted.
    QString caption, page;
};

// The preview of the next "&Print", its first page kept as a picture.
void expectDuplicate(ScriptedPrompts& prompts, Duplicate* out, const QString& picture) {
    // This registers a handler for the next frmReport modal, so it must be called before the click
    // that prints. out and picture are captured by value, so the Duplicate pointed to must outlive
    // that preview; the test's locals do.
    prompts.expectModal("frmReport", [out, picture](QDialog& d) {
        auto& preview = static_cast<frmReport&>(d);
        out->caption = d.windowTitle();
        const auto doc = preview.reportSource();
        out->page = doc->pageTexts().join(u'\n');
        paintFirstPage(*doc, picture);
        // The handler accepts the preview, unlike the other handlers, which reject.
        return int(QDialog::Accepted);
    });
}

// One string per grid row, columns 1 and 3 joined by a space, for example "C987S MRI017" as the
// expectations below spell out.
QStringList gridLines(const Ui::ListGrid* grid) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->text(r, 1) + u' ' + grid->text(r, 3);
    return out;
}

} // namespace

class TestReprintWalk : public QObject {
    Q_OBJECT

private slots:
    void duplicatesFromTheMainWindow() {
        MainWindowWalk walk;
        frmMain& window = walk.window;
        TestSession& t = walk.t;
        // activate must succeed before any key is sent to the window.
        QVERIFY(walk.activate());

        ScriptedPrompts prompts;
        QStringList listedAtOpening, listedByNumber, outLines, inLines;
        QString listTitle, listType;
        Duplicate outSlip, inSlip;
        bool stayedOpen = false;
        // The list, both previews and the look-up all open from inside this handler, so they nest;
        // frmReprint is therefore first in the order checked afterwards.
        prompts.expectModal("frmReprint", [&](QDialog& screen) {
            screen.show();
            screen.activateWindow();
            // QVERIFY returns from the function it is in. Wrapping it in a lambda lets a failure
            // leave only the lambda, since the handler itself must return an int.
            [&] { QVERIFY(QTest::qWaitForWindowActive(&screen)); }();
            auto* patientCode = screen.findChild<QComboBox*>("cmbPatientCode");
            auto* idNum = screen.findChild<QLineEdit*>("txtIDNum");
            auto* grid = screen.findChild<Ui::ListGrid*>("grdTable");

            // The out-patient: the start of the number opens the list, which
            // searches it as a last name first; the clerk switches to "Admission #".
            prompts.expectModal("frmRegisteredOPD", [&](QDialog& list) {
                list.show();
                list.activateWindow();
                [&] { QVERIFY(QTest::qWaitForWindowActive(&list)); }();
                auto* type = list.findChild<QComboBox*>("cmbSearchType");
                auto* box = list.findChild<QLineEdit*>("txtSearch");
                auto* rows = list.findChild<Ui::ListGrid*>("grdTable");
                listTitle = list.windowTitle();
                listType = type->currentText();
                // Kept as they were when the list opened: the search text, the row count and the
                // first row's column 1, expected as "OPD2602", "1" and "".
                listedAtOpening =
                    QStringList{box->text(), QString::number(rows->rowCount()), rows->text(0, 1)};
                // Down on the type combo moves to the next search type. Return in the box then
                // searches again, and every number it lists is kept for the count of eight.
                type->setFocus();
                QTest::keyClick(type, Qt::Key_Down);
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Return);
                for (int r = 0; r < rows->rowCount(); ++r)
                    listedByNumber << rows->text(r, 1);
                // Down from the box goes into the rows. The loop steps until column 1 reads
                // OPD260221 or the last row is reached, and stops at once if no row is current
                // (-1).
                QTest::keyClick(box, Qt::Key_Down);
                while (rows->currentDataRow() >= 0 && rows->text(rows->currentDataRow(), 1) != u"OPD260221" &&
                       rows->currentDataRow() < rows->rowCount() - 1)
                    QTest::keyClick(rows, Qt::Key_Down);
                // This shot comes from WalkShots and gives the path to save the picture to.
                list.grab().save(shot("registered-outpatients.png"));
                QTest::keyClick(rows, Qt::Key_Return);
                return list.result();
            });
            patientCode->setFocus();
            // O picks the combo entry for out-patients. The partial number then opens the list
            // instead of finding one patient.
            QTest::keyClick(patientCode, Qt::Key_O);
            QTest::keyClicks(idNum, "opd2602");
            QTest::keyClick(idNum, Qt::Key_Return);
            outLines = gridLines(grid);

            // A line of the second slip.
            while (grid->currentDataRow() >= 0 && grid->text(grid->currentDataRow(), 1) != u"C987S" &&
                   grid->currentDataRow() < grid->rowCount() - 1)
                QTest::keyClick(grid, Qt::Key_Down);
            screen.grab().save(shot("reprint-outpatient.png"));
            // The handler is set before the Print click that opens the duplicate's preview.
            expectDuplicate(prompts, &outSlip, "duplicate-outpatient.png");
            QTest::mouseClick(screen.findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);

            // The admitted patient by surname, through the admitted patients' list.
            prompts.expectModal("frmLookup", [](QDialog& d) {
                d.show();
                Ui::ListGrid* rows = static_cast<frmLookup&>(d).grid();
                for (int r = 0; r < rows->rowCount(); ++r)
                    for (int c = 0; c < rows->columnCount(); ++c)
                        if (rows->item(r, c) && rows->item(r, c)->text() == u"260101")
                            rows->setCurrentCell(r, c);
                QTest::keyClick(rows, Qt::Key_Return);
                return d.result();
            });
            patientCode->setFocus();
            QTest::keyClick(patientCode, Qt::Key_I);
            // selectAll makes the surname replace the out-patient number left in the box.
            idNum->selectAll();
            QTest::keyClicks(idNum, "dela paz");
            QTest::keyClick(idNum, Qt::Key_Return);
            inLines = gridLines(grid);
            screen.grab().save(shot("reprint-inpatient.png"));
            expectDuplicate(prompts, &inSlip, "duplicate-inpatient.png");
            // Row 1, column 3 is the second line's item cell. The single click selects it, and the
            // modal order checked below shows the double-click opens the second preview.
            const QRect cell = grid->visualItemRect(grid->item(1, 3));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());

            // Read before Escape: the screen must still be shown after both duplicates.
            stayedOpen = screen.isVisible();
            QTest::keyClick(&screen, Qt::Key_Escape);
            return screen.result();
        });
        // Ctrl+R on the main window opens frmReprint, where the whole walk above runs.
        QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(prompts.modals(),
                 (QStringList{"frmReprint", "frmRegisteredOPD", "frmReport", "frmLookup", "frmReport"}));

        QCOMPARE(listTitle, QStringLiteral("Registered Outpatients"));
        QCOMPARE(listType, QStringLiteral("Last Name"));
        QCOMPARE(listedAtOpening, (QStringList{"OPD2602", "1", ""})); // no last name begins so
        // Eight numbers are listed once the search runs by number, among them the chosen
        // OPD260221.
        QCOMPARE(listedByNumber.size(), 8);
        QVERIFY(listedByNumber.contains("OPD260221") && listedByNumber.contains("OPD260204"));
        // Both of the out-patient's slips, two lines each; the duplicate must carry only C987S.
        QCOMPARE(outLines, (QStringList{"C986S MRI009", "C986S 10008", "C987S MRI017", "C987S 20004"}));
        QCOMPARE(outSlip.caption, QStringLiteral("Charge Slip C987S"));
        for (const QString& text : QStringList{"No. C987S", "DUPLICATE", "YLAGAN, TERESITA MONTELIBANO",
                                               "OPD260221", "MRI017", "20004", "8,075.00"})
            QVERIFY2(outSlip.page.contains(text), qPrintable(text + " not on the slip:\n" + outSlip.page));
        // Nothing from the other slip, C986S, may appear on that duplicate.
        for (const QString& text : QStringList{"C986S", "MRI009", "10008"})
            QVERIFY2(!outSlip.page.contains(text), qPrintable(text + " on the slip:\n" + outSlip.page));

        QCOMPARE(inLines, (QStringList{"C991S MRI001", "C991S 2001", "C991S 10004"}));
        QCOMPARE(inSlip.caption, QStringLiteral("Charge Slip C991S"));
        for (const QString& text : QStringList{"No. C991S", "DUPLICATE", "DELA PAZ, ROBERTO SANTOS", "260101",
                                               "MRI BRAIN PLAIN", "EAR PLUGS (PAIR)", "10,015.00"})
            QVERIFY2(inSlip.page.contains(text), qPrintable(text + " not on the slip:\n" + inSlip.page));
        // Printing a duplicate must not close the reprint screen.
        QVERIFY(stayedOpen);
        // What the last duplicate left in this user's dump: that slip's lines.
        QCOMPARE(
            t.scalar(
                "SELECT group_concat(DISTINCT RefNum) FROM REPORTS..tbChargeSlip WHERE UserID = 'E0101'"),
            QStringLiteral("C991S"));
    }
};

// The macro supplies main; the moc include is needed for the Q_OBJECT class in this file.
TAVRIX_TEST_MAIN(TestReprintWalk)
#include "tst_reprint_walk.moc"
