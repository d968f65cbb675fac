// The in-patient census: the arrangement chosen picks the template beside
// the program; the preview is modal and the screen stays for the other one.

#include "reporting/ReportDocument.h"
#include "reporting/Reports.h"
#include "reporting/frmReport.h"
#include "reports/frmCensus.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/TitleBand.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

// Checks the in-patient census screen: how it first looks, and which template each arrangement
// previews. Each test builds its own demo session and screen.
class TestCensus : public QObject {
    Q_OBJECT

private slots:
    // The title band text is compared exactly, so its five trailing blanks must be there. Option 0
    // must start checked and option 1 unchecked. The screenshot folder is made first because
    // QPixmap::save does not create folders.
    void opens() {
        TestSession t(TestSession::Data::Demo);
        frmCensus screen;
        QCOMPARE(screen.windowTitle(), QStringLiteral("Inpatient Census"));
        QCOMPARE(screen.titleBand()->text(), QStringLiteral("Inpatient Census     "));
        QVERIFY(screen.findChild<QRadioButton*>("optCensus(0)")->isChecked());
        QVERIFY(!screen.findChild<QRadioButton*>("optCensus(1)")->isChecked());
        screen.show();
        QDir().mkpath(TAVRIX_SHOTS_DIR);
        screen.grab().save(QStringLiteral(TAVRIX_SHOTS_DIR "/reports-census.png"));
    }

    // Untouched, "&View" prints the alphabetical census; then, the preview
    // closed, the station arrangement from the same screen.
    void viewsEachArrangement() {
        TestSession t(TestSession::Data::Demo);
        frmCensus screen;
        screen.show();
        auto* view = screen.findChild<QPushButton*>("cmdView");
        // The defaults make each check fail unless the preview changes them. radiology starts true
        // and is ANDed over every table, so a document with no tables leaves it true. pageList
        // starts true, so the later !pageList holds only if the viewer turns the page list off.
        struct Shown {
            QString caption, path, firstPage;
            bool radiology = true, pageList = true, findText = false;
            int fieldsSet = 0;
        };
        QList<Shown> shown;
        // Runs once for each modal preview and records it. It saves a screenshot numbered by how
        // many previews have been seen so far: 1, then 2. It returns Rejected to close the preview
        // as a clerk would.
        auto read = [&shown](QDialog& d) {
            auto& preview = static_cast<frmReport&>(d);
            const auto doc = preview.reportSource();
            Shown s{preview.windowTitle(), doc->templatePath(), doc->pageText(0)};
            for (const QString& table : doc->tables())
                s.radiology = s.radiology && doc->tableLocation(table).startsWith("RADIOLOGY.");
            s.pageList = preview.viewerOption(frmReport::PageList);
            s.findText = preview.viewerOption(frmReport::FindText);
            for (const auto& f : doc->parameterFields())
                s.fieldsSet += doc->parameterValue(f.name).isValid() ? 1 : 0;
            shown << s;
            preview.show();
            QDir().mkpath(TAVRIX_SHOTS_DIR);
            preview.grab().save(QStringLiteral(TAVRIX_SHOTS_DIR "/reports-census-%1.png").arg(shown.size()));
            return int(QDialog::Rejected);
        };
        ScriptedPrompts prompts;
        // There are two expectations, one for each click on View. The order matters: View with the
        // default option 0, then option 1 is chosen, then View again.
        prompts.expectModal("frmReport", read).expectModal("frmReport", read);
        QTest::mouseClick(view, Qt::LeftButton);
        QTest::mouseClick(screen.findChild<QRadioButton*>("optCensus(1)"), Qt::LeftButton);
        QTest::mouseClick(view, Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(shown.size(), 2);
        // The paths are compared through programPath, so the check holds wherever the template
        // root is set.
        QCOMPARE(shown[0].path, Reports::programPath("\\CensusAll.rpt"));
        QCOMPARE(shown[1].path, Reports::programPath("\\CensusStation.rpt"));
        for (const Shown& s : shown) {
            QCOMPARE(s.caption, QStringLiteral("Census Report"));
            QVERIFY(s.radiology);
            QVERIFY(!s.pageList);
            QVERIFY(s.findText);
            // None of the template's parameter fields may hold a valid value after printing.
            QCOMPARE(s.fieldsSet, 0);
            QVERIFY2(s.firstPage.contains("DELA PAZ"), qPrintable(s.firstPage));
        }
        QVERIFY(screen.isVisible());
    }
};

TAVRIX_TEST_MAIN(TestCensus)
#include "tst_census.moc"
