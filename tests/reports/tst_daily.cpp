// The daily census dialog: the in-patient census prepared for the user and
// previewed by name, the out-patient census by position, and a date that is
// no date refused where it is read.

#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/ValueText.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportError.h"
#include "reporting/Reports.h"
#include "reporting/frmReport.h"
#include "reports/frmDaily.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/DateBox.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// Dialog puts these into the session. inPatientCensus expects them back as the HOSPITAL and
// ADDRESS fields.
const QString kHospital = QStringLiteral("ST. ANSELM MEDICAL CENTER");
const QString kAddress = QStringLiteral("1200 Mabini Street, Jaro, Iloilo City");

// pageList defaults to true, so a test asserting !pageList passes only when the preview really
// turned the page list off.
struct Preview {
    QString caption, templateFile, firstPage;
    QStringList fields;
    bool pageList = true;
};

// Reads the modal preview and closes it, as the clerk would.
std::function<int(QDialog&)> readInto(Preview& out) {
    // The lambda captures out by reference, so the Preview must outlive the click that opens the
    // preview. Each test declares it before expectModal for this reason. Date values are written
    // with usDate, so fields compare as MM/dd/yyyy text; other values use toString. Fields keep
    // the template's order as name=value.
    return [&out](QDialog& d) {
        auto& preview = static_cast<frmReport&>(d);
        const auto doc = preview.reportSource();
        out.caption = preview.windowTitle();
        out.templateFile = QFileInfo(doc->templatePath()).fileName();
        out.firstPage = doc->pageText(0);
        out.pageList = preview.viewerOption(frmReport::PageList);
        for (const auto& f : doc->parameterFields()) {
            const QVariant v = doc->parameterValue(f.name);
            out.fields << f.name + u'=' +
                              (v.typeId() == QMetaType::QDate ? ValueText::usDate(v.toDate()) : v.toString());
        }
        return int(QDialog::Rejected);
    };
}

// The frmDaily member is built before this body runs. The session's hospital, address and report
// mode are therefore set after the screen is constructed, but before it is shown and before any
// click reads them.
struct Dialog {
    frmDaily screen;
    Ui::DateBox* date;
    QPushButton* ok;
    explicit Dialog(const QString& mode) {
        auto& s = SessionContext::instance();
        s.HospitalCompany = kHospital;
        s.HospitalAddress = kAddress;
        s.DailyReportMode = mode;
        date = screen.findChild<Ui::DateBox*>("mskRange1");
        ok = screen.findChild<QPushButton*>("cmdOk");
        screen.show();
    }
    // The box is cleared and the cursor moved to its start so the mask fills from the first slot.
    // For example, "03052024" shows as "03/05/2024".
    void type(const QString& digits) {
        date->clear();
        date->setCursorPosition(0);
        QTest::keyClicks(date, digits);
    }
};

} // namespace

class TestDaily : public QObject {
    Q_OBJECT

private slots:
    // The box opens on today's date in US form, before anything is typed.
    void opensOnToday() {
        TestSession t(TestSession::Data::Demo);
        Dialog d("IN");
        QCOMPARE(d.date->text(), ValueText::usDate(QDate::currentDate()));
        QCOMPARE(d.screen.windowTitle(), QStringLiteral("Report Generation"));
    }

    // "IN": the day prepared for the user (two blanks before the first
    // quote), then the census read back by upper-case names; the dialog
    // stays up for another day.
    void inPatientCensus() {
        TestSession t(TestSession::Data::Demo);
        Dialog d("IN");
        d.type("03052024");
        t.clearLog();
        ScriptedPrompts prompts;
        Preview shown;
        prompts.expectModal("frmReport", readInto(shown));
        QTest::mouseClick(d.ok, Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QVERIFY(!t.log().isEmpty());
        // The text is exact, including the two blanks between the procedure name and the first
        // quote. The preparation call must be the first thing logged after the click.
        QCOMPARE(t.log().first(), QStringLiteral("RADIOLOGY..spMRI_DailyIn  '03/05/2024', 'E0101'"));
        // The caption keeps a blank after the opening parenthesis.
        QCOMPARE(shown.caption, QStringLiteral("DAILY CENSUS REPORT ( 03/05/2024)"));
        QCOMPARE(shown.templateFile, QStringLiteral("DailyReport.rpt"));
        // Field names are in upper case and listed in template order. ENCODER is the demo
        // session's user's name.
        QCOMPARE(shown.fields, (QStringList{"HOSPITAL=" + kHospital, "ADDRESS=" + kAddress,
                                            "ENCODER=ANA M. SANTIAGO", "REPORTDATE=03/05/2024"}));
        QVERIFY(!shown.pageList);
        QVERIFY(d.screen.isVisible());
        // The typed date is still in the box after the preview closes.
        QCOMPARE(d.date->text(), QStringLiteral("03/05/2024"));
    }

    // Today's census of the demo hospital holds O'BRIEN's exam, his name intact.
    void todaysInPatients() {
        TestSession t(TestSession::Data::Demo);
        Dialog d("IN");
        ScriptedPrompts prompts;
        Preview shown;
        prompts.expectModal("frmReport", readInto(shown));
        QTest::mouseClick(d.ok, Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // The apostrophe must survive from the database into the printed page.
        QVERIFY2(shown.firstPage.contains("O'BRIEN, PATRICK JAMES"), qPrintable(shown.firstPage));
        QDir().mkpath(TAVRIX_SHOTS_DIR);
        d.screen.grab().save(QStringLiteral(TAVRIX_SHOTS_DIR "/reports-daily.png"));
        QVERIFY(shown.firstPage.contains("ANA M. SANTIAGO"));
    }

    // Every mode but "IN" exactly prints the out-patient census, with nothing prepared.
    void outPatientCensus_data() {
        // Only the exact text "IN" chooses the in-patient census. Empty and lower-case "in" both
        // take the out-patient path, so the comparison is case-sensitive.
        QTest::addColumn<QString>("mode");
        QTest::newRow("OUT") << "OUT";
        QTest::newRow("empty") << "";
        QTest::newRow("in, lower case") << "in";
    }
    void outPatientCensus() {
        QFETCH(QString, mode);
        TestSession t(TestSession::Data::Demo);
        Dialog d(mode);
        d.type("03052024");
        t.clearLog();
        ScriptedPrompts prompts;
        Preview shown;
        prompts.expectModal("frmReport", readInto(shown));
        QTest::mouseClick(d.ok, Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(shown.caption, QStringLiteral("OPD Daily Report"));
        QCOMPARE(shown.templateFile, QStringLiteral("OutDailyReport.rpt"));
        // There is a single field here, and its name is in mixed case, unlike the in-patient
        // fields.
        QCOMPARE(shown.fields, QStringList{"ReportDate=03/05/2024"});
        // No logged statement may call the in-patient preparation, in any letter case.
        for (const QString& s : t.log())
            QVERIFY2(!s.contains("spMRI_DailyIn", Qt::CaseInsensitive), qPrintable(s));
        QVERIFY(d.screen.isVisible());
    }

    // A date that is no date is sent as typed: the in-patient preparation
    // refuses it, the out-patient template's date field cannot take it. The
    // report is named, nothing previews and the dialog keeps the date.
    void aDateThatIsNoDate_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("in-patients") << "IN";
        QTest::newRow("out-patients") << "OUT";
    }
    void aDateThatIsNoDate() {
        QFETCH(QString, mode);
        TestSession t(TestSession::Data::Demo);
        Dialog d(mode);
        // The mask accepts digits that make no date: "13452024" shows as "13/45/2024".
        d.type("13452024");
        QCOMPARE(d.date->text(), QStringLiteral("13/45/2024"));

        QString expected;
        if (mode == "IN") {
            try {
                // The expected text is built from the server's own error for that date, so the
                // server's wording is not written into the test. QFAIL stops the test if the
                // server accepts the date.
                t.db().execute("RADIOLOGY..spMRI_DailyIn  '13/45/2024', 'E0101'");
                QFAIL("the server took a date that is no date");
            } catch (const DbError& e) {
                expected =
                    "The in-patient daily census of 13/45/2024 could not be prepared.\n\n" + e.message();
            }
        } else {
            // The out-patient template is opened directly, and its first parameter (index 0) is
            // given the bad text. The ReportError message becomes the expected message word for
            // word.
            ReportDocument doc;
            const QString path = Reports::programPath("\\Report\\OutDailyReport.rpt");
            doc.open(path);
            try {
                doc.setParameter(0, QStringLiteral("13/45/2024"));
                QFAIL("the date field took a date that is no date");
            } catch (const ReportError& e) {
                expected = e.message();
            }
        }
        t.clearLog();
        ScriptedPrompts prompts;
        // A critical message with only an Ok button, answered Ok, is the only prompt allowed.
        prompts.expect(Ui::Message{expected, Ui::appTitle(), Ui::Icon::Critical, Ui::Buttons::Ok, {}},
                       Ui::Answer::Ok);
        QTest::mouseClick(d.ok, Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // No preview may have opened.
        QVERIFY(prompts.modals().isEmpty());
        if (mode == "IN")
            QCOMPARE(t.log(), QStringList{"RADIOLOGY..spMRI_DailyIn  '13/45/2024', 'E0101'"});
        QVERIFY(d.screen.isVisible());
        QCOMPARE(d.date->text(), QStringLiteral("13/45/2024"));
    }
};

TAVRIX_TEST_MAIN(TestDaily)
#include "tst_daily.moc"
