// A result's upkeep from the main window, on the demo hospital with the
// program's own components: Ctrl+V lists GARCIA's unverified result, which is
// verified; F12 picks it again, it opens read-only behind the password prompt,
// RADIO passes the check, a sentence and a diagnosis are added and
// "Print/Verif&y" shows the printed result with both and its verifier. Every
// screen on the way is rendered to PNG for a person to look at.

#include "app/MainScreensFactory.h"
#include "app/frmMain.h"
#include "components/ComponentSet.h"
#include "data/Connection.h"
#include "reporting/ReportDocument.h"
#include "reporting/frmReport.h"
#include "results/ResultEditor.h"
#include "results/frmRetrieve.h"
#include "tests/support/MainWindowWalk.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "tests/support/WalkShots.h"
#include "ui/Prompts.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// MM/dd/yyyy matches both the strftime format of the verification checks and the date column of
// the results file grid.
QString today() {
    return QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
}

// The row of the grid whose column shows the text.
int rowShowing(QTableWidget* grid, int column, const QString& text) {
    // Returns the first row whose cell in the column has exactly the given text, or -1 when none
    // does. Cells without an item are skipped.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, column) && grid->item(r, column)->text() == text)
            return r;
    return -1;
}

void doubleClickRow(QTableWidget* grid, int row, int column) {
    // The cell's centre in viewport coordinates, where the grid takes mouse events. A single click
    // selects the row before the double-click acts on it.
    const QPoint cell = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
}

// Key clicks go to the active window, so each key sent to the main window needs this first.
void activate(QWidget& window) {
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

// One slot walks the whole path. Every modal handler is registered before the key that opens the
// chain, and runs within that key's click.
class TestUpkeepWalk : public QObject {
    Q_OBJECT

private slots:
    void verifyThenReopenCorrectAndPrint() {
        MainWindowWalk walk; // DEMO, already logged in
        frmMain& window = walk.window;
        TestSession& t = walk.t;
        ScriptedPrompts prompts;
        QVERIFY(walk.activate());

        // ---- Ctrl+V: the verification list, GARCIA's result, Verify.
        prompts.expectModal("frmVerificationList", [&](QDialog& list) {
            list.show();
            auto* surname = list.findChild<QLineEdit*>("txtLastname");
            QTest::keyClicks(surname, "garcia");
            QTest::keyClick(surname, Qt::Key_Return);
            auto* grid = list.findChild<QTableWidget*>("grdVerify");
            const int row = rowShowing(grid, 2, "26000004");
            // The QVERIFY is wrapped in a lambda called at once, so its plain return on failure
            // leaves only the lambda and not the handler, which must return an int.
            [&] { QVERIFY(row >= 0); }();
            snap(list, "upkeep-verification-list.png");
            doubleClickRow(grid, row, 3);
            QTest::mouseClick(list.findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
            return list.result();
        });
        // Checks that the result's text is loaded, then verifies it.
        prompts.expectModal("frmVerification", [&](QDialog& screen) {
            screen.show();
            [&] {
                QVERIFY(screen.findChild<ResultEditor*>("txtInterpret")
                            ->text()
                            .contains("the patient's headache"));
            }();
            snap(screen, "upkeep-verification.png");
            QTest::mouseClick(screen.findChild<QPushButton*>("cmdVerify"), Qt::LeftButton);
            return screen.result();
        });
        // Verifying closes its screen, so the question before closing is answered Yes.
        prompts.expect(Ui::appTitle(), "Abandon current entry?", Ui::Answer::Yes);
        QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
        VERIFY_PROMPTS(prompts);
        // The result is now verified by E0101 today.
        QCOMPARE(t.scalar("SELECT VerifyByID || ' ' || strftime('%m/%d/%Y', VerifyDate) FROM "
                          "RADIOLOGY..tbMRIResult WHERE RequestNum = '26000004'"),
                 "E0101 " + today());

        // ---- F12: the pickers, then retrieval behind the password prompt.
        activate(window);
        // Searches, moves down into the grid with the Down key and picks the row with Return.
        prompts.expectModal("frmResultMaster", [&](QDialog& master) {
            master.show();
            auto* search = master.findChild<QLineEdit*>("txtSearch");
            QTest::keyClicks(search, "garcia");
            QTest::keyClick(search, Qt::Key_Return);
            snap(master, "upkeep-result-master.png");
            QTest::keyClick(search, Qt::Key_Down);
            QTest::keyClick(master.findChild<QTableWidget*>("grdList"), Qt::Key_Return);
            return master.result();
        });
        // One row for the request, whose column 3 shows today's date as its verification date.
        prompts.expectModal("frmResultsFile", [&](QDialog& file) {
            file.show();
            auto* grid = file.findChild<QTableWidget*>("grdList");
            [&] {
                QCOMPARE(grid->rowCount(), 1);
                QCOMPARE(grid->item(0, 3)->text(), today()); // verified today
            }();
            snap(file, "upkeep-results-file.png");
            doubleClickRow(grid, 0, 4);
            return file.result();
        });
        const QString sentence = QStringLiteral("Follow-up MRI in six months is suggested.");
        QString printed;
        prompts.expectModal("frmRetrieve", [&](QDialog& d) {
            auto& retrieve = static_cast<frmRetrieve&>(d);
            retrieve.show();
            // The password prompt is handled within this call, so the checks below see the state
            // after the check.
            QCoreApplication::processEvents(); // the opening ends over the shown screen
            snap(retrieve, "upkeep-retrieve-after-check.png");
            [&] {
                // After RADIO passes, the result is editable and only the verifying commands
                // remain enabled.
                QCOMPARE(retrieve.state(), frmRetrieve::State::VerifiedPassed);
                QVERIFY(retrieve.findChild<QPushButton*>("cmdVerifyPrint")->isEnabled());
                QVERIFY(!retrieve.findChild<QPushButton*>("cmdSave")->isEnabled());
            }();
            auto* editor = retrieve.findChild<ResultEditor*>("txtInterpret");
            editor->moveCursor(QTextCursor::End);
            // Return before the sentence puts it on its own line, as the stored text checked below
            // shows.
            QTest::keyClick(editor, Qt::Key_Return);
            QTest::keyClicks(editor, sentence);
            retrieve.findChild<QTabWidget*>("tabResult")->setCurrentIndex(ResultScreen::IcdTab);
            auto* code = retrieve.findChild<QLineEdit*>("txtICDCode(0)");
            QTest::keyClicks(code, "G43.9");
            // Return on the code looks it up and shows the message answered Ok below.
            QTest::keyClick(code, Qt::Key_Return);
            snap(retrieve, "upkeep-retrieve-icd.png");
            QTest::mouseClick(retrieve.findChild<QPushButton*>("cmdVerifyPrint"), Qt::LeftButton);
            return retrieve.result();
        });
        // The prompt comes while the retrieve screen is still read-only, so that state is checked
        // and captured from this handler through the prompt's parent.
        prompts.expectModal("frmDeletePassword", [&](QDialog& prompt) {
            prompt.show();
            auto* retrieve = qobject_cast<frmRetrieve*>(prompt.parentWidget());
            [&] {
                QVERIFY(retrieve);
                QCOMPARE(retrieve->findChild<QLabel*>("lblRemarks")->text(),
                         QStringLiteral("Verified by: SANTIAGO, ANA MAGALLANES"));
                QVERIFY(retrieve->findChild<ResultEditor*>("txtInterpret")->isReadOnly());
                QVERIFY(!retrieve->findChild<QPushButton*>("cmdSave")->isEnabled());
            }();
            snap(*retrieve, "upkeep-retrieve-read-only.png");
            snap(prompt, "upkeep-password-prompt.png");
            auto* id = prompt.findChild<QLineEdit*>("txtUserID");
            auto* password = prompt.findChild<QLineEdit*>("txtPassword");
            QTest::keyClicks(id, "RADIO");
            QTest::keyClick(id, Qt::Key_Return);
            QTest::keyClicks(password, "radio");
            QTest::keyClick(password, Qt::Key_Return);
            return prompt.result();
        });
        // Shows the code with its description, both of which must appear on the printed page.
        prompts.expect(Ui::appTitle(), "G43.9 - MIGRAINE, UNSPECIFIED", Ui::Answer::Ok);
        // Keeps the report's page text for the checks, and renders page 0 at twice its size on
        // white for the PNG.
        prompts.expectModal("frmReport", [&](QDialog& d) {
            auto& preview = static_cast<frmReport&>(d);
            const auto doc = preview.reportSource();
            printed = doc->pageTexts().join(u'\n');
            const QSizeF size = doc->pageSize();
            QImage image((size * 2).toSize(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(2, 2);
            doc->paintPage(painter, 0);
            painter.end();
            image.save(shot("upkeep-printed-result.png"));
            [&] { QCOMPARE(d.windowTitle(), QStringLiteral("CHARGESLIP")); }();
            return int(QDialog::Accepted);
        });
        // Print/Verify closes the screen, so the question before closing is answered Yes.
        prompts.expect(Ui::appTitle(), "Abandon current entry?", Ui::Answer::Yes);
        // The whole chain of pickers, retrieval, prompt and preview runs within this key click.
        QTest::keyClick(&window, Qt::Key_F12);
        VERIFY_PROMPTS(prompts);

        // The printed result must hold the new sentence, the code and its description, the earlier
        // text and the verifier's name.
        for (const QString& expected :
             {sentence, QStringLiteral("G43.9"), QStringLiteral("MIGRAINE, UNSPECIFIED"),
              QStringLiteral("the patient's headache"), QStringLiteral("ANA SANTIAGO")})
            QVERIFY2(printed.contains(expected), qPrintable(expected));
        // Stored with a backquote, with the sentence on a new line after the earlier text.
        QVERIFY(t.scalar("SELECT Interpretation FROM RADIOLOGY..tbMRIResult WHERE RequestNum = '26000004'")
                    .endsWith("the patient`s headache.\n" + sentence));
        // The admission now has exactly one diagnosis, G43.9.
        QCOMPARE(
            t.scalar("SELECT group_concat(DiagnosisID) FROM RADIOLOGY..tbXRICD10 WHERE IDNum = '260102'"),
            QStringLiteral("G43.9"));
        // Verifying again leaves E0101 and today's date.
        QCOMPARE(t.scalar("SELECT VerifyByID || ' ' || strftime('%m/%d/%Y', VerifyDate) FROM "
                          "RADIOLOGY..tbMRIResult WHERE RequestNum = '26000004'"),
                 "E0101 " + today());
        QCOMPARE(t.scalar("SELECT Status FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = '26000004'"),
                 QStringLiteral("Y"));
    }
};

TAVRIX_TEST_MAIN(TestUpkeepWalk)
#include "tst_upkeepwalk.moc"
