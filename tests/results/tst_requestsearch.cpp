// The request look-up: exact keys, the search dialog and its slip-number rule,
// film file numbers that match several requests, and which requests the
// search procedures offer.

#include "data/Connection.h"
#include "data/ResultSet.h"
#include "results/clsRequestSearch.h"
#include "results/frmSearchRequest.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/TitleBand.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace tavrix;
using tavrix::test::ScriptedPrompts;
using tavrix::test::TestSession;

namespace {

// Builds a searcher on the test database with revenue ID "MI", which every expected statement in
// this file carries as its second argument. With cancelMode true the same searches go to
// spMRI_SearchRequestCancel instead of spMRI_SearchRequest, as closingTheDialogFindsNothing
// expects.
clsRequestSearch lookUp(Connection& db, bool cancelMode = false) {
    clsRequestSearch s(db);
    s.RevenueID = QStringLiteral("MI");
    s.CancelMode = cancelMode;
    return s;
}

// Joins one column's text from every row, in the order the procedure returned them, with commas.
// An expected list can then be compared as one string, ordering included. An empty result set
// gives an empty string, which is how the rows expecting nothing are written.
QString column(const ResultSet& rows, const QString& name) {
    QStringList values;
    for (int r = 0; r < rows.rowCount(); ++r)
        values << rows.text(r, name);
    return values.join(u',');
}

// Selects the grid row of a request (column 1 holds the request key).
bool selectRequest(QDialog& dialog, const QString& requestNum) {
    // Rows are scanned from the top, so a key listed twice would select its first row. A false
    // return lets the caller's QVERIFY fail when the key is not in the grid.
    auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("grdTable"));
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 1) && grid->item(r, 1)->text() == requestNum) {
            // Makes the matching row the current one, so the dialog's Select command returns that
            // request.
            grid->setCurrentCell(r, 2);
            return true;
        }
    return false;
}

} // namespace

// Each test opens its own TestSession on the demo data. Where a test expects no dialog, it still
// creates a ScriptedPrompts with nothing scripted, and VERIFY_PROMPTS checks it afterwards.
class TestRequestSearch : public QObject {
    Q_OBJECT

private slots:
    // Three keys that resolve on the exact look-up. A slip number resolves to its first line:
    // C995S gives 26000008, although 26000009 shares the slip, as the file-number test shows. A
    // request whose result is already verified is still found, so it can be retrieved.
    void exactKeyNeedsNoDialog_data() {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("requestNum");
        QTest::addColumn<QString>("refNum");
        QTest::addColumn<QString>("exam");
        QTest::newRow("request number") << "26000010"
                                        << "26000010"
                                        << "C996S"
                                        << "MRI CERVICAL SPINE PLAIN";
        QTest::newRow("slip number, first line") << "C995S"
                                                 << "26000008"
                                                 << "C995S"
                                                 << "MRI BRAIN PLAIN";
        QTest::newRow("verified result, for retrieval") << "26000001"
                                                        << "26000001"
                                                        << "C991S"
                                                        << "MRI BRAIN PLAIN";
    }
    void exactKeyNeedsNoDialog() {
        QFETCH(QString, criteria);
        QFETCH(QString, requestNum);
        QFETCH(QString, refNum);
        QFETCH(QString, exam);
        TestSession t(TestSession::Data::Demo);
        ScriptedPrompts prompts;
        clsRequestSearch s = lookUp(t.db());
        // With no dialog scripted, Validate must succeed on the exact look-up alone. The log then
        // holds only the mode '0' statement.
        QVERIFY(s.Validate(criteria));
        VERIFY_PROMPTS(prompts);
        // The criteria goes into the statement unchanged because none of these keys holds a quote;
        // quoteInCriteria covers the doubling.
        QCOMPARE(t.log(), QStringList{"RADIOLOGY..spMRI_SearchRequest '0','MI','" + criteria + "'"});
        QCOMPARE(s.RequestNum, requestNum);
        QCOMPARE(s.RefNum, refNum);
        QCOMPARE(s.Exam, exam);
        QVERIFY(s.SectionID.isEmpty()); // the exam has a section, but Validate does not read it
        // The expected date is read straight from the request table rather than written into the
        // test. Validate must format it as MM/dd/yyyy and hh:mm AP; for example, 2026-01-05 14:30
        // becomes "01/05/2026" and "02:30 PM".
        const QDateTime when =
            t.db()
                .execute("SELECT TransDate FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = '" + requestNum +
                         "'")
                .first()
                .dateTime(QStringLiteral("TransDate"));
        QVERIFY(when.isValid());
        QCOMPARE(s.TransDate, when.toString(QStringLiteral("MM/dd/yyyy")));
        QCOMPARE(s.TransTime, when.toString(QStringLiteral("hh:mm AP")));
    }

    // "a" never matches exactly: the dialog opens on a surname search for "a";
    // the row picked there is read again with the exact look-up.
    void dialogSearchesAndPickIsReadBack() {
        TestSession t(TestSession::Data::Demo);
        ScriptedPrompts prompts;
        // This lambda runs when frmSearchRequest is shown modally. Its return value, the dialog's
        // own result after Select, is what Validate sees.
        prompts.expectModal(QStringLiteral("frmSearchRequest"), [&](QDialog& d) {
            d.show();
            auto* text = d.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
            auto* type = d.findChild<QComboBox*>(QStringLiteral("cmbSearch"));
            auto* select = d.findChild<QPushButton*>(QStringLiteral("cmdSelect"));
            // The checks sit in immediately called lambdas because QCOMPARE and QVERIFY return
            // from the enclosing function on failure, and this outer lambda must return an int.
            [&] {
                QCOMPARE(d.windowTitle(), QStringLiteral("Search Requests"));
                QCOMPARE(d.findChild<QLabel*>(QStringLiteral("lblCaption"))->text(),
                         QStringLiteral("     Requests for Result Entry"));
                // The dialog opens with the unmatched criteria in its box and surname search
                // chosen. It has already run the mode '1' search before any key is pressed.
                QCOMPARE(text->text(), QStringLiteral("a"));
                QCOMPARE(type->currentText(), QStringLiteral("Last Name"));
                QVERIFY(t.log().contains(QStringLiteral("RADIOLOGY..spMRI_SearchRequest '1','MI','a'")));
                QVERIFY(!select->isEnabled()); // nobody waiting is called A...
            }();
            text->clear();
            // Typing " p " with spaces around it checks that the dialog trims and upper-cases the
            // text. The search it logs carries 'P'.
            QTest::keyClicks(text, QStringLiteral(" p "));
            QTest::keyClick(text, Qt::Key_Return);
            [&] {
                QVERIFY(t.log().contains(QStringLiteral("RADIOLOGY..spMRI_SearchRequest '1','MI','P'")));
                QVERIFY(select->isEnabled());
                // 26000010 must be among the P surnames; selecting it decides what Select hands
                // back.
                QVERIFY(selectRequest(d, QStringLiteral("26000010")));
            }();
            select->click();
            return d.result();
        });
        clsRequestSearch s = lookUp(t.db());
        // The picked request number is read again with the exact look-up. That makes mode '0' for
        // 26000010 the last logged statement, and HospNum comes from that read.
        QVERIFY(s.Validate(QStringLiteral("a")));
        VERIFY_PROMPTS(prompts);
        QCOMPARE(t.log().last(), QStringLiteral("RADIOLOGY..spMRI_SearchRequest '0','MI','26000010'"));
        QCOMPARE(s.RequestNum, QStringLiteral("26000010"));
        QCOMPARE(s.HospNum, QStringLiteral("000112"));
    }

    // In cancel mode, the exact look-up for "a" finds nothing and the dialog's surname search
    // runs. Close then makes Validate return false with RequestNum empty and no third statement
    // sent.
    void closingTheDialogFindsNothing() {
        TestSession t(TestSession::Data::Demo);
        ScriptedPrompts prompts;
        prompts.expectModal(QStringLiteral("frmSearchRequest"), [](QDialog& d) {
            d.show();
            d.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
            return d.result();
        });
        clsRequestSearch s = lookUp(t.db(), true);
        QVERIFY(!s.Validate(QStringLiteral("a")));
        VERIFY_PROMPTS(prompts);
        QVERIFY(s.RequestNum.isEmpty());
        QCOMPARE(t.log(), (QStringList{"RADIOLOGY..spMRI_SearchRequestCancel '0','MI','a'",
                                       "RADIOLOGY..spMRI_SearchRequestCancel '1','MI','a'"}));
    }

    // The rows fix which search the dialog starts with: the slip-number search (combo index 1,
    // mode '2') or the surname search (index 0, mode '1'). A three-character key and a hyphenated
    // film file number both start on surname, although their third character is a digit; "ab1c",
    // four characters, starts on slip.
    void slipNumberPreselection_data() {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<bool>("slip");
        QTest::newRow("two letters, five digits, a letter") << "AB12345C" << true;
        QTest::newRow("charge slip") << "C996S" << true;
        QTest::newRow("four characters, third a letter") << "abcd" << false;
        QTest::newRow("four characters, third a digit") << "ab1c" << true;
        QTest::newRow("three characters") << "C12" << false;
        QTest::newRow("surname") << "PEÑAFLOR" << false;
        QTest::newRow("film file number") << "M26-00012" << false;
    }
    void slipNumberPreselection() {
        QFETCH(QString, criteria);
        QFETCH(bool, slip);
        TestSession t(TestSession::Data::Demo);
        // The dialog is driven without clsRequestSearch: Criteria and Query are set by hand. The
        // logged statement shows @A replaced by the chosen mode and @B by the criteria.
        frmSearchRequest dialog;
        dialog.Criteria = criteria;
        dialog.Query = QStringLiteral("RADIOLOGY..spMRI_SearchRequest '@A','MI','@B'");
        // Showing the dialog runs its first search, so the first logged statement carries the
        // preselected mode.
        dialog.show();
        QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("cmbSearch"))->currentIndex(), slip ? 1 : 0);
        QCOMPARE(t.log().value(0), "RADIOLOGY..spMRI_SearchRequest '" + QString(slip ? "2" : "1") +
                                       "','MI','" + criteria + "'");
    }

    // Typed quotes reach the server as one intact statement.
    void quoteInCriteria() {
        // Index 0 of the log is the failed exact look-up and index 1 is the dialog's surname
        // search. In both, the apostrophe is doubled so the literal stays one string.
        TestSession t(TestSession::Data::Demo);
        ScriptedPrompts prompts;
        prompts.expectModal(QStringLiteral("frmSearchRequest"), [&](QDialog& d) {
            d.show();
            [&] { QVERIFY(selectRequest(d, QStringLiteral("26000011"))); }();
            d.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
            return d.result();
        });
        clsRequestSearch s = lookUp(t.db());
        QVERIFY(s.Validate(QStringLiteral("O'BRIEN")));
        VERIFY_PROMPTS(prompts);
        QCOMPARE(t.log().value(1), QStringLiteral("RADIOLOGY..spMRI_SearchRequest '1','MI','O''BRIEN'"));
        QCOMPARE(s.RequestNum, QStringLiteral("26000011"));
    }

    // The inserted folder M26-00031 belongs to 000105, who has two waiting requests.
    // ValidateFileNum resolves both in one statement without a dialog.
    void fileNumberOfTwoRequestsJoinsThem() {
        TestSession t(TestSession::Data::Demo);
        t.run("INSERT INTO RADIOLOGY..tbRadioFileNum (RevenueID, FileNum, HospNum, ControlNum, CreatedDate) "
              "VALUES ('MI', 'M26-00031', '000105', '0000000002', '2026-01-05 08:00:00')");
        ScriptedPrompts prompts;
        clsRequestSearch s = lookUp(t.db());
        QVERIFY(s.ValidateFileNum(QStringLiteral("M26-00031")));
        VERIFY_PROMPTS(prompts);
        QCOMPARE(t.log(), QStringList{"RADIOLOGY..spRadio_SearchRequestFileNum '0','MI','M26-00031'"});
        // Multi-valued fields are joined with different separators: "|" for request numbers, " | "
        // for exam IDs and " / " for exam names. HospNum, RefNum and SectionID stay single values.
        QCOMPARE(s.RequestNum, QStringLiteral("26000008|26000009"));
        QCOMPARE(s.ExamID, QStringLiteral("MRI001 | MRI012"));
        QCOMPARE(s.Exam, QStringLiteral("MRI BRAIN PLAIN / MR ANGIOGRAPHY (BRAIN)"));
        QCOMPARE(s.HospNum, QStringLiteral("000105"));
        QCOMPARE(s.RefNum, QStringLiteral("C995S"));
        // Unlike Validate, this path does fill SectionID.
        QCOMPARE(s.SectionID, QStringLiteral("NR"));
    }

    // Which requests each search offers: waiting ones for result entry;
    // unpaid, uncancelled lines for cancellation.
    void whatTheSearchesOffer_data() {
        // Each row runs a procedure directly. The expected string lists RequestNum in returned
        // order, so a change in sorting fails the row; an empty string means no rows.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("requests");
        // An empty surname lists everyone waiting. The order is not by request number, so it is
        // whatever order the procedure sorts in.
        QTest::newRow("everyone waiting, by surname")
            << "RADIOLOGY..spMRI_SearchRequest '1','MI',''"
            << "26000016,26000007,26000014,26000011,26000008,26000009,26000010,26000081,26000083";
        // A backquote in the criteria matches the apostrophe in O'BRIEN.
        QTest::newRow("surname typed with a backquote") << "RADIOLOGY..spMRI_SearchRequest '1','MI','o`b'"
                                                        << "26000011";
        // A slip prefix matches several slips. Requests whose results are already saved stay out,
        // as the C992S row shows on its own.
        QTest::newRow("slip number prefix") << "RADIOLOGY..spMRI_SearchRequest '2','MI','C99'"
                                            << "26000007,26000011,26000008,26000009,26000010";
        // A cancelled request is not found even by its exact number.
        QTest::newRow("cancelled request") << "RADIOLOGY..spMRI_SearchRequest '0','MI','26000015'"
                                           << "";
        QTest::newRow("saved results are not listed") << "RADIOLOGY..spMRI_SearchRequest '2','MI','C992S'"
                                                      << "";
        // The cancel procedure lists every line of slip C991S.
        QTest::newRow("slip to cancel, exam first") << "RADIOLOGY..spMRI_SearchRequestCancel '0','MI','C991S'"
                                                    << "26000001,26000002,26000003";
        QTest::newRow("paid slip is not cancellable")
            << "RADIOLOGY..spMRI_SearchRequestCancel '0','MI','OR-104480'"
            << "";
        // Of slip C1000S, the cancelled line is left out and the four other lines remain.
        QTest::newRow("cancelled line is not offered")
            << "RADIOLOGY..spMRI_SearchRequestCancel '0','MI','C1000S'"
            << "26000014,26000091,26000092,26000093";
        QTest::newRow("file number without waiting requests")
            << "RADIOLOGY..spRadio_SearchRequestFileNum '0','MI','M26-00030'"
            << "";
        // The file number M26-00030 offers no waiting request for result entry, yet its requests
        // 26000004 and 26000005 can still be cancelled.
        QTest::newRow("file number to cancel")
            << "RADIOLOGY..spRadio_SearchRequestCancel '0','MI','M26-00030'"
            << "26000004,26000005";
    }
    void whatTheSearchesOffer() {
        QFETCH(QString, statement);
        QFETCH(QString, requests);
        TestSession t(TestSession::Data::Demo);
        QCOMPARE(column(t.db().execute(statement), QStringLiteral("RequestNum")), requests);
    }
};

TAVRIX_TEST_MAIN(TestRequestSearch)
#include "tst_requestsearch.moc"
