// The patient look-up and the previous results screen: departments, the
// former system's results and the empty cases.

#include "results/clsPatientInfo.h"
#include "results/frmPrevious.h"
#include "tests/support/Fakes.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/Prompts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

// Checks the patient look-up class and the previous-results screen against the demo database. Each
// test opens its own session, so changes made there with run stay within that test. The screen is
// given a hospital number and a file number before show, and showing it logs the first listing
// call. The logged calls show which department and which result each action asked for.
// ScriptedPrompts checks the "No data found!" messages.
class TestPreviousResults : public QObject {
    Q_OBJECT

private slots:
    void patientInfo() {
        TestSession t(TestSession::Data::Demo);
        clsPatientInfo p(t.db());
        // Search returns whether the number was found and fills the public fields.
        QVERIFY(p.Search("000111"));
        QCOMPARE(p.LastName, QStringLiteral("O'BRIEN"));
        QCOMPARE(p.CivilStatus, QStringLiteral("2"));
        QCOMPARE(p.Sex, QStringLiteral("M"));
        QCOMPARE(p.Town, QStringLiteral("OTON"));
        // A failed search returns false and leaves the earlier results in place, so HospNum still
        // holds 000111.
        QVERIFY(!p.Search("999999")); // not found: the outputs stay
        QCOMPARE(p.HospNum, QStringLiteral("000111"));
    }

    // The birth date reads as the workstation's regional short date, always
    // with the year in four digits (a two-digit year would read 1958 as 2058).
    void birthDateInTheRegionalForm_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("birthDate");
        QTest::newRow("United States, M/d/yy") << "en_US"
                                               << "1/5/1958";
        QTest::newRow("Britain, dd/MM/yyyy") << "en_GB"
                                             << "05/01/1958";
        QTest::newRow("Germany, dd.MM.yy") << "de_DE"
                                           << "05.01.1958";
    }
    void birthDateInTheRegionalForm() {
        QFETCH(QString, locale);
        QFETCH(QString, birthDate);
        TestSession t(TestSession::Data::Demo);
        // The default locale is saved, switched for the search, and restored before any check.
        // That way a failed check cannot leave the other tests in this process under the wrong
        // locale.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        clsPatientInfo p(t.db());
        const bool found = p.Search("000103");
        QLocale::setDefault(before);
        QVERIFY(found);
        // For en_US the short form M/d/yy comes out as 1/5/1958, with the year widened to four
        // digits.
        QCOMPARE(p.BirthDate, birthDate);
    }

    // The reader of the row the user is on, by click or by key, and the one
    // of the result opened with Select.
    void readerAndSelect() {
        TestSession t(TestSession::Data::Demo);
        FakeComponents fakes(t.db());
        // Gives the second result a different reader code, so the two rows show different readers.
        t.run("UPDATE RADIOLOGY..tbMRIResult SET RadCode = '2003' WHERE RequestNum = '26000017'");
        frmPrevious f;
        f.strHospNum = "000103";
        f.strFileNo = "M25-00871";
        f.show();
        auto* list = f.findChild<QTableWidget*>("grdList");
        auto* reader = f.findChild<QLabel*>("lblReader");
        // Column 18 holds the result's key, and row 1 is the result changed above.
        QCOMPARE(list->item(1, 18)->text(), QStringLiteral("26000017"));
        const QPoint second = list->visualRect(list->model()->index(1, 4)).center();
        // A click on row 1 shows its reader. Up shows row 0's reader, and Down returns to row 1
        // before Select.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(reader->text(), QStringLiteral("Reader : DR. CARMEN ROSARIO VILLANUEVA"));
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(reader->text(), QStringLiteral("Reader : DR. ANTONIO BAUTISTA DELA CRUZ"));
        QTest::keyClick(list, Qt::Key_Down);

        t.clearLog();
        QTest::mouseClick(f.findChild<QPushButton*>("cmdSelect"), Qt::LeftButton);
        // Select sends the listing call again with the current row's key as the fourth argument,
        // and switches to tab 1.
        QCOMPARE(t.log().last(),
                 QStringLiteral("Radiology..spRadio_ListPreviousResults 'MI','000103', '','26000017'"));
        QCOMPARE(f.findChild<QTabWidget*>("tabPrevious")->currentIndex(), 1);
        QCOMPARE(f.findChild<QLabel*>("lblResultReader")->text(),
                 QStringLiteral("Reader : DR. CARMEN ROSARIO VILLANUEVA"));
        QVERIFY(f.findChild<QTextEdit*>("txtInterpretation")->toPlainText().contains("L4-L5 disc bulge"));
        QCOMPARE(f.findChild<QTextEdit*>("rtfRemarks")->toPlainText(), QStringLiteral("Initial study."));
    }

    void listsAndViewsAResult() {
        TestSession t(TestSession::Data::Demo);
        ScriptedPrompts prompts;
        frmPrevious f;
        f.strHospNum = "000103";
        f.strFileNo = "M25-00871";
        f.show();
        // Opening sends the call for the MI department and the patient's number.
        QCOMPARE(t.log().value(0), QStringLiteral("Radiology..spRadio_ListPreviousResults 'MI','000103'"));
        auto* list = f.findChild<QTableWidget*>("grdList");
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(list->item(0, 18)->text(), QStringLiteral("26000006")); // the result's key
        // viewResult opens the result in row 0.
        f.viewResult();
        QCOMPARE(t.log().last(),
                 QStringLiteral("Radiology..spRadio_ListPreviousResults 'MI','000103', '','26000006'"));
        QVERIFY(f.findChild<QTextEdit*>("txtInterpretation")
                    ->toPlainText()
                    .contains("L5 nerve root compression"));
        QCOMPARE(f.findChild<QTabWidget*>("tabPrevious")->currentIndex(), 1);
        // The All choice sends an empty department code.
        f.chooseDepartment(frmPrevious::All);
        QCOMPARE(t.log().last(), QStringLiteral("Radiology..spRadio_ListPreviousResults '','000103'"));
        VERIFY_PROMPTS(prompts);
    }

    void nothingFound_data() {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<int>("department");
        QTest::newRow("no earlier results") << "000112" << int(frmPrevious::Mri);
        QTest::newRow("another department") << "000103" << int(frmPrevious::CtScan);
        QTest::newRow("no former results") << "000103" << int(frmPrevious::DosData);
    }
    void nothingFound() {
        QFETCH(QString, hospNum);
        QFETCH(int, department);
        TestSession t(TestSession::Data::Demo);
        // Moves every former-system interpretation to a file number other than the one the screen
        // is given, so the DosData row finds nothing.
        t.run("UPDATE RADIOLOGY..tbDOSInterpretation SET FileNum = 'M00-00001'");
        ScriptedPrompts prompts;
        // A patient with no results gets the message once on opening and once more when the
        // department is chosen.
        if (hospNum == "000112")
            prompts.expect(Ui::appTitle(), "No data found!"); // on opening
        prompts.expect(Ui::appTitle(), "No data found!");
        frmPrevious f;
        f.strHospNum = hospNum;
        f.strFileNo = "M25-00871";
        f.show();
        f.chooseDepartment(frmPrevious::Department(department));
        VERIFY_PROMPTS(prompts);
        // After nothing is found, both the result tab and the list frame are disabled.
        QVERIFY(!f.findChild<QTabWidget*>("tabPrevious")->isTabEnabled(1));
        QVERIFY(!f.findChild<QFrame*>("fraList")->isEnabled());
        if (hospNum == "000103") { // a department with results enables the list again
            f.chooseDepartment(frmPrevious::Mri);
            QVERIFY(f.findChild<QFrame*>("fraList")->isEnabled());
            QVERIFY(f.findChild<QTabWidget*>("tabPrevious")->isTabEnabled(1));
        }
    }
};

TAVRIX_TEST_MAIN(TestPreviousResults)
#include "tst_previousresults.moc"
