// The clerk's whole road on the demo hospital, through the real look-up
// dialogs and the real report preview: find an admitted patient by last name,
// charge an exam, a reader's fee and a medicine, "Save/&Print", and read the
// slip. Renders the filled screen and the slip to PNG for a person to look at.

#include "charging/frmInPatient.h"
#include "components/frmLookup.h"
#include "data/SessionContext.h"
#include "reporting/ReportDocument.h"
#include "reporting/frmReport.h"
#include "tests/charging/InPatientDriver.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/StartedComponents.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "tests/support/WalkShots.h"
#include "ui/ListGrid.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTableWidget>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

const QString kTitle = QStringLiteral("Tavrix MRI");

} // namespace

class TestInPatientRoad : public QObject {
    Q_OBJECT

private slots:
    // Walks the whole road in one pass. Each modal dialog is scripted in prompts before the action
    // that opens it, because that action blocks until the scripted handler returns the dialog's
    // result.
    void clerkChargesAndPrints() {
        // Each TestSession starts from the demo data, so the slip number and stock counts checked
        // at the end are the ones a fresh run produces.
        TestSession t(TestSession::Data::Demo);
        StartedComponents components(t.db());
        // Components must report Ready before any screen is built; the look-ups and the preview
        // below open through them.
        QVERIFY(components.check == ComponentCheck::Ready);
        // The session flag is set before the screen is constructed, so the screen sees it from the
        // start.
        SessionContext::instance().IncludeDoctorFee = true;
        ScriptedPrompts prompts;
        frmInPatient screen;
        InPatientDriver drive(screen);
        QVERIFY(drive.show());

        // The list of admitted patients named MAGBANUA: the clerk takes admission 260104.
        QString listed;
        // The handler scans every cell for the admission number, makes that cell current and
        // presses Return, which closes the look-up with whatever result it sets; that result is
        // handed back. If no cell matches, listed stays empty and the comparison below fails,
        // instead of the test going on with another row.
        prompts.expectModal("frmLookup", [&listed](QDialog& d) {
            auto& list = static_cast<frmLookup&>(d);
            d.show();
            QTableWidget* rows = list.grid();
            for (int r = 0; r < rows->rowCount(); ++r)
                for (int c = 0; c < rows->columnCount(); ++c)
                    if (rows->item(r, c) && rows->item(r, c)->text() == "260104") {
                        rows->setCurrentCell(r, c);
                        listed = rows->item(r, c)->text();
                    }
            QTest::keyClick(rows, Qt::Key_Return);
            return d.result();
        });
        // This opens the look-up scripted above. VERIFY_PROMPTS then checks that each expected
        // dialog was actually shown.
        drive.findPatient("magbanua");
        VERIFY_PROMPTS(prompts);
        QCOMPARE(listed, QStringLiteral("260104"));
        QCOMPARE(drive.field("txtAdmNo")->text(), QStringLiteral("260104"));
        // The room class comes from the chosen admission and is compared as a plain string.
        QCOMPARE(screen.RoomClassID, QStringLiteral("D"));

        drive.exam("MRI009");
        // The fee box is scripted before drive.fee opens it. The screenshot is taken before
        // Return, while the box still shows the typed 1500.
        prompts.expectModal("frmPF", [](QDialog& d) {
            d.show();
            QTest::keyClicks(d.findChild<QLineEdit*>("txtFee"), "1500");
            d.grab().save(shot("fee-box.png"));
            QTest::keyClick(d.findChild<QLineEdit*>("txtFee"), Qt::Key_Return);
            return d.result();
        });
        drive.fee("2001");
        // Charges two units of the stock item from the given location.
        drive.stockItem("MZ", "20003", "2");
        VERIFY_PROMPTS(prompts);
        // The exam price is read from the rate table instead of being written into the test, so
        // the expected total follows the demo data. For example, a rate of 8500.00 gives 8500 +
        // 1500 + 360 = 10360.00. The 360 is the two-unit medicine line that the slip check below
        // expects as 360.00.
        const QString examPrice =
            t.scalar("SELECT printf('%.2f', RateD) FROM BUILD_FILE..tbCoOtherRevenue WHERE "
                     "OtherRevenueID = 'MRI009'");
        // The total is formatted with two decimals and no grouping, which is how txtTotal and the
        // SQL sum below show it.
        const QString total = QString::number(examPrice.toDouble() + 1500 + 360, 'f', 2);
        QCOMPARE(drive.field("txtTotal")->text(), total);
        QVERIFY(screen.grab().save(shot("inpatient-filled.png")));

        // Save/&Print: the slip in the preview, with the three lines, the patient and the total.
        QString page;
        // Both the saved message and the preview handler are registered before cmdPrint is
        // clicked, since the click runs the save and the preview before it returns.
        prompts.expect({"Saving completed...", kTitle, Ui::Icon::Information, Ui::Buttons::Ok, {}},
                       Ui::Answer::Ok);
        prompts.expectModal("frmReport", [&page](QDialog& d) {
            auto& preview = static_cast<frmReport&>(d);
            d.show();
            // The handler reads the report itself, not just the widget: pageTexts gives searchable
            // text, and paintPage renders page 0 only.
            const auto doc = preview.reportSource();
            page = doc->pageTexts().join(u'\n');
            const QSizeF size = doc->pageSize();
            // The page is painted at twice its size on a white background (scale 2) for a sharper
            // PNG.
            QImage image((size * 2).toSize(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(2, 2);
            doc->paintPage(painter, 0);
            painter.end();
            image.save(shot("chargeslip.png"));
            preview.grab().save(shot("chargeslip-preview.png"));
            // Returns Accepted to stand for the user closing the preview.
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(drive.button("cmdPrint"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // After printing, the entry screen is no longer visible.
        QVERIFY(!screen.isVisible());
        // This slip number is the one a fresh demo session hands out.
        QCOMPARE(screen.SlipNumber, QStringLiteral("C1001S"));

        // The slip shows amounts with US English grouping, so 1500 must be looked for as
        // "1,500.00". The expected amounts are built with that locale instead of using the plain
        // total string.
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        for (const QString& text :
             {QStringLiteral("C1001S"), QStringLiteral("MAGBANUA"), QStringLiteral("CRISTINA"),
              QStringLiteral("MRI SHOULDER"), QStringLiteral("DR. REYES, MARIA LOURDES"),
              QStringLiteral("MIDAZOLAM 5MG/ML 3ML AMPULE"), english.toString(examPrice.toDouble(), 'f', 2),
              QStringLiteral("1,500.00"), QStringLiteral("360.00"),
              english.toString(total.toDouble(), 'f', 2)})
            QVERIFY2(page.contains(text), qPrintable(text + " not on the slip:\n" + page));

        // What the server holds under the slip number.
        QCOMPARE(t.scalar("SELECT group_concat(RevenueID || ':' || ItemID || ':' || Status, ' ') FROM "
                          "RADIOLOGY..tbMRIRequest WHERE RefNum = 'C1001S' AND IDNum = '260104'"),
                 QStringLiteral("MI:MRI009:W MD:2001:X MZ:20003:X"));
        // The posted charge lines, summed and formatted like txtTotal, must equal the total shown
        // on screen.
        QCOMPARE(
            t.scalar(
                "SELECT printf('%.2f', sum(Amount)) FROM BILLING..tbPatientCharges WHERE RefNum = 'C1001S' "
                "AND IDNum = '260104'"),
            total);
        // Exactly one stock card line is expected for the slip, with the quantity stored as 2.0.
        QCOMPARE(
            t.scalar("SELECT ItemID || ':' || Quantity || ':' || LocationID FROM BUILD_FILE..tbInvStockCard "
                     "WHERE RefNum = 'C1001S' AND IDNum = '260104'"),
            QStringLiteral("20003:2.0:MRIPHA"));
        // The on-hand count after issuing the two units is expected to be 48.
        QCOMPARE(t.scalar("SELECT OnHand FROM BUILD_FILE..tbInvMaster WHERE ItemID = '20003' AND LocationID "
                          "= 'MRIPHA'"),
                 QStringLiteral("48"));
    }
};

// Supplies main() for the single test class; the moc include below supplies its meta-object.
TAVRIX_TEST_MAIN(TestInPatientRoad)
#include "tst_inpatient_road.moc"
