// The History command of verification and retrieval: the request's events
// from the audit trail, newest first, and what a change did to the text.
#include "reporting/ReportDocument.h"
#include "reporting/Reports.h"
#include "results/WordDiff.h"
#include "results/frmVerificationList.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "tests/support/WalkShots.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

const QString kStruck = QStringLiteral("<span style=\"color:#c00000;text-decoration:line-through\">");
const QString kAdded = QStringLiteral("<span style=\"color:#007000;text-decoration:underline\">");
const QString kEnd = QStringLiteral("</span>");

// The verification screen of a request, opened from the list as the radiologist does.
void openVerification(const QString& surname, ScriptedPrompts& prompts,
                      std::function<int(QDialog&)> onScreen) {
    frmVerificationList list;
    list.show();
    auto* box = list.findChild<QLineEdit*>("txtLastname");
    QTest::keyClicks(box, surname);
    QTest::keyClick(box, Qt::Key_Return);
    auto* grid = list.findChild<QTableWidget*>("grdVerify");
    grid->setCurrentCell(0, 3);
    prompts.expectModal("frmVerification", std::move(onScreen));
    QTest::keyClick(grid, Qt::Key_Return);
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT

private slots:
    // Only the changed words are marked; what stays reads as it was, line
    // breaks and all, and markup in a text stays text.
    void wordDiff_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("html");
        QTest::newRow("one word replaced")
            << "No acute infarct."
            << "Small acute infarct." << kStruck + "No" + kEnd + kAdded + "Small" + kEnd + " acute infarct.";
        QTest::newRow("a word put in")
            << "Normal study."
            << "Normal brain study."
            << "Normal " + kAdded + "brain" + kEnd + kAdded + " " + kEnd + "study.";
        QTest::newRow("lines kept") << "Findings:\nnormal"
                                    << "Findings:\nabnormal"
                                    << "Findings:<br>" + kStruck + "normal" + kEnd + kAdded + "abnormal" +
                                           kEnd;
        QTest::newRow("markup stays text")
            << "a <b>"
            << "a <i>"
            << "a " + kStruck + "&lt;b&gt;" + kEnd + kAdded + "&lt;i&gt;" + kEnd;
        QTest::newRow("unchanged") << "Same text."
                                   << "Same text."
                                   << "Same text.";
    }
    void wordDiff() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, html);
        QCOMPARE(WordDiff::html(before, after), html);
    }

    // An event with one text only (a verification, a deleted template) shows it unmarked.
    void oneTextUnmarked() {
        QCOMPARE(WordDiff::plain(QStringLiteral("Verified by <E0102>\non 12/13")),
                 QStringLiteral("Verified by &lt;E0102&gt;<br>on 12/13"));
    }

    // A long report with one word changed is compared quickly, and only that word is marked.
    void longTextStaysQuick() {
        QStringList words;
        for (int i = 0; i < 20000; ++i)
            words << QStringLiteral("word%1").arg(i);
        const QString before = words.join(u' ');
        words[10000] = QStringLiteral("changed");
        QElapsedTimer timer;
        timer.start();
        const QString html = WordDiff::html(before, words.join(u' '));
        QVERIFY(timer.elapsed() < 500);
        QCOMPARE(html.count(kStruck), 1);
        QCOMPARE(html.count(kAdded), 1);
    }

    // From verification: the events of the request, newest first, with who
    // made them; the selected edit shows the words taken out and put in.
    void fromVerification() {
        TestSession t(TestSession::Data::Demo);
        t.db().execute(QStringLiteral("PASSWORD..spPass_CheckLogin 'DEMO','A55B975D81'"));
        t.db().execute(QStringLiteral(
            "RADIOLOGY..spMRI_SaveRetrieve2 '26000004','E0101','','No acute infarct.','','',''"));
        t.db().execute(QStringLiteral("RADIOLOGY..spMRI_SaveRetrieve2 '26000004','E0101','','Small acute "
                                      "infarct, patient`s left.','','',''"));
        ScriptedPrompts prompts;
        openVerification(QStringLiteral("GARCIA"), prompts, [&](QDialog& d) {
            d.show();
            t.clearLog();
            prompts.expectModal("frmHistory", [&](QDialog& h) {
                h.show();
                auto* grid = h.findChild<QTableWidget*>("grdHistory");
                [&] {
                    QCOMPARE(grid->rowCount(), 2);
                    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Result edited"));
                    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("DEMO"));
                    const QString shown = h.findChild<QTextBrowser*>("txtChange")->toHtml();
                    QVERIFY2(shown.contains(QStringLiteral("line-through")) &&
                                 shown.contains(QStringLiteral("Small")),
                             qPrintable(shown));
                    // An apostrophe the server keeps as a backquote reads as typed.
                    QVERIFY(h.findChild<QTextBrowser*>("txtChange")
                                ->toPlainText()
                                .contains(QStringLiteral("patient's left.")));
                }();
                snap(h, QStringLiteral("history.png"));
                return QDialog::Accepted;
            });
            QTest::mouseClick(d.findChild<QPushButton*>("cmdHistory"), Qt::LeftButton);
            [&] {
                QCOMPARE(t.log(),
                         QStringList{QStringLiteral(
                             "SELECT EventDate, EventKind, UserID, EmployeeID, Workstation, Before, After "
                             "FROM RADIOLOGY..tbMRIAuditTrail WHERE RecordNum = '26000004' ORDER BY "
                             "AuditID DESC")});
            }();
            return QDialog::Rejected;
        });
        VERIFY_PROMPTS(prompts);
    }

    // The printed result of a verified report changed afterwards says when
    // and by whom; one never changed since its signature says nothing of it.
    void printedResultSaysItWasAmended() {
        TestSession t(TestSession::Data::Demo);
        t.db().execute(QStringLiteral("PASSWORD..spPass_CheckLogin 'DEMO','A55B975D81'"));
        const auto printed = [] {
            auto doc =
                Reports::OpenCurrentReport(Reports::programPath(QStringLiteral("\\Report\\MRIResult.rpt")));
            doc->setParameterValues({QStringLiteral("26000001")});
            doc->render();
            return doc;
        };
        QVERIFY(!printed()->pageTexts().join(u' ').contains(QStringLiteral("AMENDED")));
        t.db().execute(QStringLiteral(
            "RADIOLOGY..spMRI_SaveRetrieve2 '26000001','E0101','','Corrected findings.','','',''"));
        const auto doc = printed();
        const QString text = doc->pageTexts().join(u' ');
        QVERIFY2(text.contains(QStringLiteral("AMENDED after verification on")) &&
                     text.contains(QStringLiteral("by ANA SANTIAGO")),
                 qPrintable(text));
        paintFirstPage(*doc, QStringLiteral("result-amended.png"));
        Reports::ReleaseCurrentReport();
    }

    // A request nobody has changed says so instead of opening an empty window.
    void nothingRecorded() {
        TestSession t(TestSession::Data::Demo);
        ScriptedPrompts prompts;
        openVerification(QStringLiteral("GARCIA"), prompts, [&](QDialog& d) {
            d.show();
            prompts.expect(Ui::appTitle(),
                           QStringLiteral("No change of request 26000004 has been recorded."));
            QTest::mouseClick(d.findChild<QPushButton*>("cmdHistory"), Qt::LeftButton);
            return QDialog::Rejected;
        });
        VERIFY_PROMPTS(prompts);
    }
};

TAVRIX_TEST_MAIN(TestHistory)
#include "tst_history.moc"
