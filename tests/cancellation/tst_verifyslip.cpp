// Slip verification: a slip found, then one that is not, by the "..." button
// or Enter; the number goes as typed.

#include "cancellation/frmVerifySlip.h"
#include "tests/support/CutColumns.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/ListGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

Ui::Message notFound(const QString& typed) {
    return {
        "Charge Slip # " + typed + " does not exists.", "Tavrix MRI", Ui::Icon::Warning, Ui::Buttons::Ok, {}};
}

} // namespace

class TestVerifySlip : public QObject {
    Q_OBJECT

private slots:
    // A slip shows every line, the cancelled one too; a number that finds
    // nothing clears the grid and says so. Blanks after the number go with it.
    void foundThenNotFound_data() {
        QTest::addColumn<QString>("found");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QString>("missing");
        QTest::newRow("out-patient slip, then an unknown one")
            << "C1000S" << QStringList{"WAITING FOR RESULT", "CANCELLED", "CHARGED", "CHARGED", "CHARGED"}
            << "C5S";
        QTest::newRow("trailing blanks, then an apostrophe")
            << "C996S  " << QStringList{"WAITING FOR RESULT", "CHARGED", "CHARGED", "CHARGED"} << "O'BRIEN";
        QTest::newRow("a long patient name")
            << "C986S" << QStringList{"WAITING FOR RESULT", "CHARGED"} << "C5S";
        QTest::newRow("then trailing blanks")
            << "C1000S" << QStringList{"WAITING FOR RESULT", "CANCELLED", "CHARGED", "CHARGED", "CHARGED"}
            << "C5S ";
    }
    void foundThenNotFound() {
        QFETCH(QString, found);
        QFETCH(QStringList, statuses);
        QFETCH(QString, missing);
        TestSession t(TestSession::Data::Demo);
        frmVerifySlip screen;
        screen.show();
        auto* box = screen.findChild<QLineEdit*>("txtRefNum");
        Ui::ListGrid* grid = screen.grid();
        QCOMPARE(grid->columnWidth(0), 20);  // 300 twips
        QCOMPARE(grid->columnWidth(3), 240); // 3600 twips

        QTest::keyClicks(box, found);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(t.log(), QStringList{"RADIOLOGY..spMRI_VerifySlip '" + found + "'"});
        QStringList shown;
        for (int r = 0; r < grid->dataRows(); ++r)
            shown << grid->text(r, 6);
        QCOMPARE(shown, statuses);
        QCOMPARE(grid->horizontalHeaderItem(6)->text(), QStringLiteral("Status"));
        QCOMPARE(grid->columnWidth(3), 240);
        // Every heading and cell whole in the screen as it opens.
        const QStringList cut = cutColumns(*grid, *grid->horizontalHeader(), {0});
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; ")));

        t.clearLog();
        box->clear();
        QTest::keyClicks(box, missing);
        ScriptedPrompts prompts;
        prompts.expect(notFound(missing), Ui::Answer::Ok);
        QTest::mouseClick(screen.findChild<QPushButton*>("cmdSearch"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(t.log().size(), 1);
        QCOMPARE(grid->dataRows(), 0);
        QVERIFY(screen.isVisible());
    }

    // Enter in an empty box sends nothing; codes are typed in capitals.
    void enterInAnEmptyBox() {
        TestSession t(TestSession::Data::Demo);
        frmVerifySlip screen;
        screen.show();
        auto* box = screen.findChild<QLineEdit*>("txtRefNum");
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(t.log().isEmpty());
        QTest::keyClicks(box, "c1000s");
        QTest::keyClick(box, Qt::Key_Enter);
        QCOMPARE(t.log(), QStringList{"RADIOLOGY..spMRI_VerifySlip 'C1000S'"});
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(!screen.isVisible());
    }
};

TAVRIX_TEST_MAIN(TestVerifySlip)
#include "tst_verifyslip.moc"
