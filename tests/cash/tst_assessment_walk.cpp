// A cash patient's assessment on the demo hospital, through the main window
// and the program's own look-ups: F6, "&Out Patients", MORALES from the list,
// the doctor, an exam, ear plugs and a reader's fee, "Save/&Print"; then
// "&Assessment Status" lists it, reprints it and revokes a line. Renders the
// screens, the list, the slip and the reprint for a person to look at.

#include "app/MainScreensFactory.h"
#include "app/frmMain.h"
#include "components/ComponentSet.h"
#include "data/ValueText.h"
#include "reporting/DirectPrintCapture.h"
#include "reporting/ReportDocument.h"
#include "reporting/frmReport.h"
#include "tests/cash/AssessDriver.h"
#include "tests/support/MainWindowWalk.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "tests/support/WalkShots.h"
#include "ui/ListGrid.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// The title both message boxes of the revoke step must carry.
const QString kTitle = QStringLiteral("Tavrix MRI");

} // namespace

class TestAssessmentWalk : public QObject {
    Q_OBJECT

private slots:
    // One walk carries state forward: the assessment saved as MI501 is what the status screen must
    // list first, reprint and partly revoke.
    void assessReprintRevoke() {
        MainWindowWalk walk;
        frmMain& window = walk.window;
        TestSession& t = walk.t;
        QVERIFY(walk.show());

        // F6: the assessment, the patient from the list, three lines, "Save/&Print".
        ScriptedPrompts prompts;
        // Filled inside the modal handlers and checked after they close, since the checks need the
        // screen's total and the rows listed.
        QString total;
        QStringList listed;
        // Answers the assessment screen when it opens modally and returns the dialog's result
        // code. If the driver cannot show it, the handler returns Rejected, and the checks below
        // then fail.
        prompts.expectModal("frmAssess", [&](QDialog& d) {
            auto& screen = static_cast<frmAssess&>(d);
            AssessDriver drive(screen);
            if (!drive.show())
                return int(QDialog::Rejected);
            QTest::mouseClick(drive.option("optOutPatient"), Qt::LeftButton);
            // Looking up MORALES opens the patient list, which the frmPatientList handler
            // registered below answers while this handler is still running.
            drive.find("MORALES");
            drive.doctor("1002");
            drive.enterGrid();
            drive.exam("MRI001");
            // Two pairs of ear plugs. The saved rows below expect 40.00 for this line, which is
            // where the 40 in the total comes from.
            drive.stockItem("MS", "10004", "2");
            drive.fee("2001", "1500.00");
            total = drive.field("txtTotal")->text();
            snap(d, "assessment-filled.png");
            QTest::mouseClick(drive.button("cmdPrint"), Qt::LeftButton);
            return d.result();
        });
        // Records each listed ID before picking. Only OPD260201 may be listed, and Enter on its
        // row picks it.
        prompts.expectModal("frmPatientList", [&listed](QDialog& d) {
            d.show();
            auto& list = static_cast<frmPatientList&>(d);
            for (int r = 0; r < list.list()->rowCount(); ++r)
                listed << list.list()->text(r, 0);
            const int row = static_cast<int>(listed.indexOf("OPD260201"));
            if (row < 0)
                return int(QDialog::Rejected);
            list.list()->setFocus();
            list.list()->setCurrentDataRow(row);
            snap(d, "assessment-patient-list.png");
            QTest::keyClick(list.list(), Qt::Key_Return);
            return d.result();
        });
        // From here on, direct prints are captured with their page texts and a PDF path instead of
        // being sent out.
        DirectPrintCapture capture(QStringLiteral(TAVRIX_SHOTS_DIR));
        QVERIFY(press(window, Qt::Key_F6));
        VERIFY_PROMPTS(prompts);
        QCOMPARE(listed, QStringList{"OPD260201"});

        // The exam rate is read from the demo tables, so the expected total follows the data. For
        // example, a rate of 5000.00 gives 5000 + 40 + 1500 = 6540.
        const QString exam = t.scalar(
            "SELECT printf('%.2f', RateG) FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID = 'MRI001'");
        QCOMPARE(total, ValueText::amount(exam.toDouble() + 40 + 1500));
        // One saved row per line under MI501, each carrying revenue, item, quantity, amount, ID,
        // hospital number and doctor joined by colons.
        QCOMPARE(
            t.scalar(
                "SELECT group_concat(RevenueID || ':' || ItemID || ':' || Quantity || ':' || "
                "printf('%.2f', Amount) || ':' || IDNum || ':' || HospNum || ':' || DoctorID, ' ') FROM "
                "BILLING..tbCashAssessment WHERE RefNum = 'MI501' AND PatientName = 'MORALES, BEATRIZ SY'"),
            QStringLiteral("MI:MRI001:1.0:%1:OPD260201:000121:1002 MS:10004:2.0:40.00:OPD260201:000121:1002 "
                           "MD:2001:1.0:1500.00:OPD260201:000121:1002")
                .arg(exam));
        // The screen total must equal the saved amounts in plain two-decimal form, while the slip
        // shows it grouped in English form.
        QCOMPARE(
            t.scalar(
                "SELECT printf('%.2f', sum(Amount)) FROM BILLING..tbCashAssessment WHERE RefNum = 'MI501'"),
            total);
        // "Save/&Print" prints once, and straight to the printer rather than through a preview.
        QCOMPARE(capture.prints().size(), 1);
        const QString slip = capture.prints().first().pageTexts.join('\n');
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        for (const QString& text : {QStringLiteral("MI501"), QStringLiteral("MORALES, BEATRIZ SY"),
                                    QStringLiteral("MRI BRAIN PLAIN"), QStringLiteral("EAR PLUGS (PAIR)"),
                                    QStringLiteral("PROF. FEE: DR. REYES, MARIA LOURDES"),
                                    english.toString(total.toDouble(), 'f', 2)})
            QVERIFY2(slip.contains(text), qPrintable(text + " is not on the slip:\n" + slip));
        QFile::copy(capture.prints().first().pdfPath, shot("assessment-slip.pdf"));

        // "&Assessment Status": MI501 first; "&Reprint" previews it, "&Revoke" Yes revokes its fee.
        QStringList statuses;
        QString caption, reprint;
        prompts.expectModal("frmAssessStatus", [&](QDialog& d) {
            d.show();
            auto* grid = d.findChild<Ui::ListGrid*>("grdStatus");
            snap(d, "assessment-status.png");
            if (grid->text(0, 5) != "MI501")
                return int(QDialog::Rejected);
            // The reprint preview opens here and is answered by the frmReport handler registered
            // below.
            QTest::mouseClick(d.findChild<QPushButton*>("cmdReprint"), Qt::LeftButton);
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->text(r, 5) == "MI501" && grid->text(r, 3) == "2001")
                    grid->setCurrentDataRow(r);
            // Revoking asks the Yes/No question and then shows the notice, both scripted further
            // down.
            QTest::mouseClick(d.findChild<QPushButton*>("cmdRevoke"), Qt::LeftButton);
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->text(r, 5) == "MI501")
                    statuses << grid->text(r, 3) + u' ' + grid->text(r, 7);
            snap(d, "assessment-status-revoked.png");
            QTest::mouseClick(d.findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
            return d.result();
        });
        // Keeps the preview's caption and page text for the checks after the walk, and renders it
        // for a person to look at.
        prompts.expectModal("frmReport", [&](QDialog& d) {
            auto& preview = static_cast<frmReport&>(d);
            d.show();
            caption = d.windowTitle();
            reprint = preview.reportSource()->pageTexts().join('\n');
            paintFirstPage(*preview.reportSource(), "assessment-reprint.png");
            snap(d, "assessment-reprint-preview.png");
            return int(QDialog::Accepted);
        });
        // The question's default is No. The script answers Yes, so the fee line is revoked.
        prompts.expect({"Are you sure to revoke the assessment entry?", kTitle, Ui::Icon::Question,
                        Ui::Buttons::YesNo, Ui::Answer::No},
                       Ui::Answer::Yes);
        prompts.expect({"Assessment has been revoked.", kTitle, Ui::Icon::Information, Ui::Buttons::Ok, {}},
                       Ui::Answer::Ok);
        window.action("mnuAssessStatus")->trigger();
        VERIFY_PROMPTS(prompts);
        QCOMPARE(caption, QStringLiteral("Assessment Slip MI501"));
        for (const QString& text : {QStringLiteral("MRI ASSESSMENT NO. MI501"), QStringLiteral("REPRINT"),
                                    QStringLiteral("MORALES, BEATRIZ SY"), QStringLiteral("MRI BRAIN PLAIN"),
                                    english.toString(total.toDouble(), 'f', 2)})
            QVERIFY2(reprint.contains(text), qPrintable(text + " is not on the reprint:\n" + reprint));
        // Lines still in force show the current date in this form, and the revoked fee shows
        // REVOKED instead.
        const QString date = QDate::currentDate().toString("MM/dd/yyyy");
        QCOMPARE(statuses, (QStringList{"MRI001 " + date, "10004 " + date, "2001 REVOKED"}));
    }
};

TAVRIX_TEST_MAIN(TestAssessmentWalk)
#include "tst_assessment_walk.moc"
