// The result pickers: a patient with results, then one of that patient's
// results; what each search sends and what a pick or a close returns.

#include "results/PickResultCode.h"
#include "results/frmResultMaster.h"
#include "results/frmResultsFile.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/TitleBand.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

QTableWidget* grid(QWidget& screen) {
    return screen.findChild<QTableWidget*>("grdList");
}

QPushButton* button(QWidget& screen, const char* name) {
    return screen.findChild<QPushButton*>(name);
}

// Types into the master's search box and presses Enter.
void searchFor(QDialog& master, const QString& typed, int searchType = frmResultMaster::LastName) {
    // Set the search type before typing. In the logged statement the last argument follows the
    // type: '1' for LastName and '0' for AdmissionNumber, as searchTypes and pickResultCode
    // expect.
    master.findChild<QComboBox*>("cboSearch")->setCurrentIndex(searchType);
    auto* box = master.findChild<QLineEdit*>("txtSearch");
    // Clear the box first, because one test may search several times in a row (VILLA, then
    // NOBODY), and without this the new text would be added after the old.
    box->clear();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
}

// O'BRIEN's knee, with a result stored but not yet verified.
void storeObrienResult(TestSession& t) {
    // searchTypes stores this row before its apostrophe search and expects hospital number 000111
    // in the first grid row.
    t.run("INSERT INTO RADIOLOGY..tbMRIResult (RequestNum, HospNum, IDNum, ExamID, TransDate, ResultDate, "
          "Interpretation, RadCode) VALUES ('26000011', '000111', '260111', 'MRI007', '2026-01-05 10:00:00', "
          "'2026-01-06 00:00:00', 'The patient`s ACL is torn.', '2001')");
}

} // namespace

class TestResultPickers : public QObject {
    Q_OBJECT

private slots:
    // The title band texts end in four spaces, which these comparisons require. The combo starts
    // on Last Name even though item 0 is "Adm #", and Select stays off until a search fills the
    // list.
    void captions() {
        TestSession t(TestSession::Data::Demo);
        frmResultMaster master;
        frmResultsFile file;
        QCOMPARE(master.windowTitle(), QStringLiteral("Result Inquiry"));
        QCOMPARE(file.windowTitle(), QStringLiteral("Results File"));
        QCOMPARE(master.titleBand()->text(), QStringLiteral("Result Master File    "));
        QCOMPARE(file.titleBand()->text(), QStringLiteral("Patient's Results File    "));
        QCOMPARE(master.findChild<QComboBox*>("cboSearch")->currentText(), QStringLiteral("Last Name"));
        QCOMPARE(master.findChild<QComboBox*>("cboSearch")->itemText(0), QStringLiteral("Adm #"));
        QVERIFY(!button(master, "cmdSelect")->isEnabled());
    }

    // Closing either picker gives no request, and a closed master never shows
    // the file picker. Enter, Select and a double-click on a row pick alike.
    void pickResultCode_data() {
        // masterPicks decides whether the master ends with Enter on the grid or Escape in the
        // search box. filePick decides how the file picker ends. returned is the whole result
        // PickResultCode must give, which is empty whenever either picker is closed.
        QTest::addColumn<bool>("masterPicks");
        QTest::addColumn<QString>("filePick"); // "": closed
        QTest::addColumn<QString>("returned");
        QTest::newRow("master closed") << false << ""
                                       << "";
        QTest::newRow("file picker closed") << true << ""
                                            << "";
        QTest::newRow("both picked") << true << "Select"
                                     << "26000004";
        QTest::newRow("file picked by a double-click") << true << "double-click"
                                                       << "26000004";
    }
    void pickResultCode() {
        QFETCH(bool, masterPicks);
        QFETCH(QString, filePick);
        QFETCH(QString, returned);
        TestSession t(TestSession::Data::Demo);
        ScriptedPrompts prompts;
        // Each handler shows the dialog, drives it and returns d.result(), which is the code the
        // dialog holds once it has closed itself.
        prompts.expectModal("frmResultMaster", [&](QDialog& d) {
            d.show();
            searchFor(d, "garcia");
            // The checks sit inside an immediately called void lambda because QCOMPARE returns
            // from the function that holds it on failure, and that return cannot appear in a
            // handler that must return an int.
            [&] {
                // The typed "garcia" is sent upper-cased as GARCIA, with '1' for the last-name
                // search type.
                QCOMPARE(t.log(), QStringList{"RADIOLOGY..spMRI_ResultMaster 'MI','GARCIA', '1'"});
                QCOMPARE(grid(d)->rowCount(), 1);
            }();
            if (masterPicks)
                QTest::keyClick(grid(d), Qt::Key_Return);
            else
                QTest::keyClick(d.findChild<QLineEdit*>("txtSearch"), Qt::Key_Escape);
            return d.result();
        });
        // The file picker is expected only after a pick, which matches the final count of one
        // modal when the master is closed.
        if (masterPicks)
            prompts.expectModal("frmResultsFile", [&](QDialog& d) {
                d.show();
                [&] {
                    // The file search is keyed on 000102, the hospital number of the row the
                    // master picked, so this statement shows which patient was handed over.
                    QCOMPARE(t.log().last(), QStringLiteral("RADIOLOGY..spMRI_ResultFile '000102','MI'"));
                    QCOMPARE(d.findChild<QLabel*>("lblName")->text(),
                             QStringLiteral("GARCIA, LUZVIMINDA REYES"));
                    QCOMPARE(grid(d)->rowCount(), 1);
                    // Column 1 must not show, and either a hidden column or a zero width passes.
                    QVERIFY(grid(d)->isColumnHidden(1) || grid(d)->columnWidth(1) == 0);
                    QCOMPARE(grid(d)->item(0, 4)->text(), QStringLiteral("MRI BRAIN WITH CONTRAST"));
                }();
                if (filePick == "double-click") {
                    // Aim at the centre of the column 4 cell in row 0. The single click makes that
                    // row current before the double-click picks it.
                    const QPoint cell = grid(d)->visualItemRect(grid(d)->item(0, 4)).center();
                    QTest::mouseClick(grid(d)->viewport(), Qt::LeftButton, {}, cell);
                    QTest::mouseDClick(grid(d)->viewport(), Qt::LeftButton, {}, cell);
                } else {
                    // An empty filePick is the "file picker closed" row and presses Close. Any
                    // other value that is not "double-click" presses Select.
                    QTest::mouseClick(button(d, filePick.isEmpty() ? "cmdClose" : "cmdSelect"),
                                      Qt::LeftButton);
                }
                return d.result();
            });
        // PickResultCode runs the master first, then the file picker, and returns the request
        // picked in the file picker (26000004 here).
        QCOMPARE(PickResultCode(), returned);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(prompts.modals().size(), masterPicks ? 2 : 1);
    }

    // Both search types send their texts (trimmed, upper-cased as typed, an
    // apostrophe kept), and find the patient.
    void searchTypes_data() {
        // statement is the exact text logged. The typed text is trimmed (" 2509 " becomes 2509),
        // upper-cased, and an apostrophe is doubled inside the quoted value.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("hospNum");
        QTest::newRow("admission number") << int(frmResultMaster::AdmissionNumber) << " 2509 "
                                          << "RADIOLOGY..spMRI_ResultMaster 'MI','2509', '0'"
                                          << "000103";
        QTest::newRow("surname with an apostrophe") << int(frmResultMaster::LastName) << "o'brien"
                                                    << "RADIOLOGY..spMRI_ResultMaster 'MI','O''BRIEN', '1'"
                                                    << "000111";
    }
    void searchTypes() {
        QFETCH(int, type);
        QFETCH(QString, typed);
        QFETCH(QString, statement);
        QFETCH(QString, hospNum);
        TestSession t(TestSession::Data::Demo);
        storeObrienResult(t);
        frmResultMaster master;
        master.show();
        searchFor(master, typed, type);
        QCOMPARE(t.log(), QStringList{statement});
        // Column 1 of the master grid holds the hospital number, and after Select ResultCode must
        // equal it.
        QCOMPARE(grid(master)->item(0, 1)->text(), hospNum);
        QTest::mouseClick(button(master, "cmdSelect"), Qt::LeftButton);
        QVERIFY(master.Valid);
        QCOMPARE(master.ResultCode, hospNum);
        // Only the O'BRIEN row checks the name, which keeps a single apostrophe even though the
        // statement doubled it.
        if (hospNum == "000111")
            QCOMPARE(master.RecordName, QStringLiteral("O'BRIEN, PATRICK JAMES"));
    }

    // A search that finds nobody keeps the list and Select as they were: on
    // the first search Select stays off and Enter in the empty grid picks nothing.
    void searchWithoutRows() {
        TestSession t(TestSession::Data::Demo);
        frmResultMaster master;
        master.show();
        searchFor(master, "NOBODY");
        QCOMPARE(grid(master)->rowCount(), 0);
        QVERIFY(!button(master, "cmdSelect")->isEnabled());
        // Enter on an empty grid leaves Valid false and the dialog open.
        QTest::keyClick(grid(master), Qt::Key_Return);
        QVERIFY(!master.Valid);
        QVERIFY(master.isVisible());

        searchFor(master, "VILLA");
        QCOMPARE(grid(master)->rowCount(), 1);
        // The second NOBODY search finds no one, so the VILLAREAL row from before stays listed and
        // Select stays on.
        searchFor(master, "NOBODY");
        QCOMPARE(grid(master)->rowCount(), 1);
        QCOMPARE(grid(master)->item(0, 2)->text(), QStringLiteral("VILLAREAL"));
        QVERIFY(button(master, "cmdSelect")->isEnabled());
        // A name without a middle name ends without a blank.
        t.run("UPDATE PATIENT_DATA..tbMaster SET MiddleName = NULL WHERE HospNum = '000103'");
        searchFor(master, "VILLA");
        // Down is pressed in the search box before Enter goes to the grid, and the Enter picks the
        // reloaded row.
        QTest::keyClick(master.findChild<QLineEdit*>("txtSearch"), Qt::Key_Down);
        QTest::keyClick(grid(master), Qt::Key_Return);
        QCOMPARE(master.RecordName, QStringLiteral("VILLAREAL, ANTONIO"));
    }

    // A patient whose results are all gone: the file picker opens with Select off.
    void emptyFileList() {
        TestSession t(TestSession::Data::Demo);
        frmResultsFile file;
        // These are set before show() because the list is checked right after show with no search
        // step, so the rows load as the picker opens.
        file.HospNum = "000112";
        file.PatientName = "PEÑAFLOR, JOSÉ MIGUEL";
        file.show();
        QCOMPARE(grid(file)->rowCount(), 0);
        QVERIFY(!button(file, "cmdSelect")->isEnabled());
        QTest::keyClick(grid(file), Qt::Key_Return);
        // Enter on the empty list picks nothing. Escape then closes the picker with Valid still
        // false.
        QTest::keyClick(grid(file), Qt::Key_Escape);
        QVERIFY(!file.Valid);
        QVERIFY(!file.isVisible());
    }
};

TAVRIX_TEST_MAIN(TestResultPickers)
#include "tst_resultpickers.moc"
