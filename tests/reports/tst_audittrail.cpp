// The audit trail report: the dialog's choices reach the template and the
// server's selection, the events print with who made them, and a choice the
// dialog cannot use keeps it up with a message.

#include "data/SessionContext.h"
#include "reporting/ReportDocument.h"
#include "reporting/frmReport.h"
#include "reports/frmAuditTrail.h"
#include "tests/support/ReportPreviews.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "tests/support/WalkShots.h"
#include "ui/DateBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// A demo hospital where DEMO changed two results and a template.
void someEvents(TestSession& t) {
    t.db().execute(QStringLiteral("PASSWORD..spPass_CheckLogin 'DEMO','A55B975D81'"));
    t.db().execute(
        QStringLiteral("RADIOLOGY..spMRI_SaveRetrieve2 '26000004','E0101','','Edited text','','',''"));
    t.db().execute(
        QStringLiteral("RADIOLOGY..spMRI_SaveRetrieve2 '26000001','E0101','','O''Brien text','','',''"));
    t.db().execute(QStringLiteral("INSERT INTO RADIOLOGY..tbMRIInterpretation (Code, Description, "
                                  "Interpretation) VALUES ('T-1', 'Knee', 'x')"));
    SessionContext::instance().HospitalCompany = QStringLiteral("ST. ANSELM MEDICAL CENTER");
}

struct Dialog {
    frmAuditTrail screen;
    Ui::DateBox* from = screen.findChild<Ui::DateBox*>("mskFrom");
    Ui::DateBox* to = screen.findChild<Ui::DateBox*>("mskTo");
    QLineEdit* user = screen.findChild<QLineEdit*>("txtUserID");
    QComboBox* kind = screen.findChild<QComboBox*>("cboEventKind");
    QLineEdit* record = screen.findChild<QLineEdit*>("txtRecordNum");
    QPushButton* print = screen.findChild<QPushButton*>("cmdPrint");
};

} // namespace

class TestAuditTrailReport : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closePreviews(); }

    // Today's events, narrowed by user, kind and record as chosen: the server
    // is asked exactly so, and the page shows those events and no others.
    void choicesNarrowTheReport_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("notShown");
        QTest::newRow("everything") << ""
                                    << ""
                                    << ""
                                    << QStringList{"26000004", "26000001", "Template added", "3 event(s)"}
                                    << QStringList{};
        QTest::newRow("one kind") << ""
                                  << "Template added"
                                  << "" << QStringList{"T-1", "1 event(s)"} << QStringList{"26000004"};
        QTest::newRow("one record") << "DEMO"
                                    << ""
                                    << "26000001"
                                    << QStringList{"Result amended after verification", "O'Brien text",
                                                   "1 event(s)"}
                                    << QStringList{"26000004", "T-1"};
        QTest::newRow("somebody else")
            << "NURSE1"
            << ""
            << "" << QStringList{"Nothing was recorded"} << QStringList{"26000004"};
    }
    void choicesNarrowTheReport() {
        QFETCH(QString, user);
        QFETCH(QString, kind);
        QFETCH(QString, record);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, notShown);
        TestSession t(TestSession::Data::Demo);
        someEvents(t);
        Dialog d;
        d.screen.show();
        d.from->setDate(QDate::currentDate());
        d.to->setDate(QDate::currentDate());
        d.user->setText(user);
        if (!kind.isEmpty())
            d.kind->setCurrentText(kind);
        d.record->setText(record);
        t.clearLog();
        QString page;
        ScriptedPrompts prompts;
        prompts.expectModal("frmReport", [&](QDialog& dialog) {
            auto& preview = static_cast<frmReport&>(dialog);
            page = preview.reportSource()->pageText(0).simplified();
            if (QTest::currentDataTag() == QLatin1String("everything")) {
                preview.show();
                snap(preview, QStringLiteral("audittrail-preview.png"));
                paintFirstPage(*preview.reportSource(), QStringLiteral("audittrail-page.png"));
            }
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(d.print, Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        const QString day = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
        QVERIFY2(t.log().contains(QStringLiteral("REPORTS..spRpt_MRIAuditTrail '%1', '%1', '%2', '%3', '%4'")
                                      .arg(day, user, kind, record)),
                 qPrintable(t.log().join(u'\n')));
        for (const QString& s : shown)
            QVERIFY2(page.contains(s), qPrintable(s + u'\n' + page));
        for (const QString& s : notShown)
            QVERIFY2(!page.contains(s), qPrintable(s + u'\n' + page));
        QVERIFY(d.screen.isVisible()); // up for another choice
    }

    // Enter in a date box goes on to the next box, as in the other report
    // dialogs; it prints nothing by itself.
    void enterMovesOn() {
        TestSession t(TestSession::Data::Demo);
        Dialog d;
        d.screen.show();
        QApplication::setActiveWindow(&d.screen);
        d.from->setFocus();
        t.clearLog();
        ScriptedPrompts prompts; // a preview opening here would be unexpected
        QTest::keyClick(d.from, Qt::Key_Return);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.to));
        QVERIFY(t.log().isEmpty());
    }

    // A last day before the first is refused before anything is asked of the server.
    void lastDayBeforeFirst() {
        TestSession t(TestSession::Data::Demo);
        Dialog d;
        d.screen.show();
        d.from->setDate(QDate(2026, 12, 10));
        d.to->setDate(QDate(2026, 12, 9));
        t.clearLog();
        ScriptedPrompts prompts;
        prompts.expect(Ui::appTitle(),
                       QStringLiteral("The last day must be the same as the first day or later."));
        QTest::mouseClick(d.print, Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QVERIFY(t.log().isEmpty());
    }
};

TAVRIX_TEST_MAIN(TestAuditTrailReport)
#include "tst_audittrail.moc"
