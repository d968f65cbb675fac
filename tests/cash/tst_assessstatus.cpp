// The assessment status list: which assessments can still be revoked or
// reprinted, the revoke with its check against the cashier, and the reprint.

#include "cash/AssessmentSlip.h"
#include "cash/frmAssessStatus.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "reporting/ReportDocument.h"
#include "reporting/frmReport.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"
#include "ui/ListGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::test;

namespace {

// Title that every expected message of the status screen carries, both in the question built by
// sureToRevoke and in the information and error messages the tests script.
const QString kTitle = QStringLiteral("Tavrix MRI");
// Exact statement the screen sends to load the full list. buttonsFollowTheStatus expects it as the
// only statement after opening, and revokeYes expects it last after a revoke, which shows the
// reload ignores the search box.
const QString kStatus = QStringLiteral("RADIOLOGY..spMRI_AssessmentStatus 'MI'");

// The value a slip gives a field, invalid when it gives none (each name once).
QVariant valueOf(const Reports::NamedPreview& slip, const QString& field) {
    QVariant found;
    int times = 0;
    for (const auto& [name, value] : slip.fields)
        if (name == field) {
            found = value;
            ++times;
        }
    // Counting matches means a field given twice (times 2) yields an invalid QVariant, just like a
    // missing one (times 0). namedFields' isValid check therefore fails in both cases instead of
    // comparing whichever value came last.
    return times == 1 ? found : QVariant();
}

// Built in one place so the expectations and PaidWhileAsking compare against identical text.
// Unlike the information messages below, which pass {}, it names Ui::Answer::No in its last
// member.
Ui::Message sureToRevoke() {
    return {"Are you sure to revoke the assessment entry?", kTitle, Ui::Icon::Question, Ui::Buttons::YesNo,
            Ui::Answer::No};
}

// The tests compare the log entry for entry, so this text, including its doubled spaces, must
// match the screen's receipt query character for character.
QString receiptCheck(const QString& number) {
    return "Select isnull(ORnumber,'') [ORnumber]  From Billing..tbcashassessment  Where refnum = '" +
           number + "'";
}

// The screen member is constructed before the body runs. Whatever it loads while being built or
// shown lands in the TestSession log, which every test creates first. shown stays false when the
// window does not become active within qWaitForWindowActive's wait, and each test verifies it
// before touching the grid.
struct StatusScreen {
    StatusScreen() {
        screen.show();
        screen.activateWindow();
        shown = QTest::qWaitForWindowActive(&screen);
    }
    // Looked up by object name on every call, so it returns null if the grid is renamed.
    Ui::ListGrid* grid() const { return screen.findChild<Ui::ListGrid*>("grdStatus"); }
    QPushButton* button(const char* name) const { return screen.findChild<QPushButton*>(name); }
    // The first row of the assessment whose status starts so.
    int row(const QString& number, const QString& status = {}) const {
        // Column 5 (the "Assess #" header) must match exactly, while column 7 only has to start
        // with status. The default empty status matches any row, because every string starts with
        // the empty string. So row("MI500") takes the first line of MI500, and row("MI500",
        // "REVOKED") only its revoked line. Returns -1 when nothing matches.
        for (int r = 0; r < grid()->rowCount(); ++r)
            if (grid()->text(r, 5) == number && grid()->text(r, 7).startsWith(status))
                return r;
        return -1;
    }
    void select(int row) const {
        // visualItemRect gives viewport coordinates, so the click goes to the viewport at the
        // centre of the column 2 (Patient Name) cell. It changes the current row the way a user's
        // click does, and that is what the buttons follow.
        const QRect cell = grid()->visualItemRect(grid()->item(row, 2));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    frmAssessStatus screen;
    bool shown = false;
};

// Answers like ScriptedPrompts, and lets the cashier collect the assessment
// while the clerk reads the revoke question.
class PaidWhileAsking : public ScriptedPrompts {
public:
    // Holds a reference to the TestSession, so it must not outlive the session it was given.
    PaidWhileAsking(TestSession& t, QString number) : t_(t), number_(std::move(number)) {}
    Ui::Answer answer(const Ui::Message& m) override {
        // Only the text is compared. When the revoke question appears, every line of the
        // assessment gets a receipt number through t_.newUser()'s connection, and then the base
        // class gives the scripted answer. The screen's receipt check has already been logged by
        // then, so the server is left to refuse the revoke.
        if (m.text == sureToRevoke().text)
            t_.newUser()->sqlconnection().execute(
                "UPDATE BILLING..tbCashAssessment SET ORNumber = 'OR-200001' "
                "WHERE RefNum = '" +
                number_ + "'");
        return ScriptedPrompts::answer(m);
    }

private:
    TestSession& t_;
    QString number_;
};

} // namespace

// Every slot opens its own TestSession on the demo data before building the screen, so the opening
// statements of the screen fall inside that session's log.
class TestAssessStatus : public QObject {
    Q_OBJECT

private slots:
    // The list in the procedure's order and columns; the first row current,
    // and the buttons follow the Status column of the current row.
    void buttonsFollowTheStatus_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("enabled");
        // An unpaid line shows today's date in MM/dd/yyyy form in its Status column, so row()
        // finds MI500 by that prefix.
        QTest::newRow("unpaid") << "MI500" << QDate::currentDate().toString("MM/dd/yyyy") << true;
        // The empty status lets row() take the first line of MI470 whatever its Status column
        // shows; only the enabled buttons are checked for it.
        QTest::newRow("unpaid, over thirty days old") << "MI470"
                                                      << "" << true;
        QTest::newRow("paid") << "MI497"
                              << "PAID OR-104501" << false;
        QTest::newRow("revoked") << "MI496"
                                 << "REVOKED" << false;
    }
    void buttonsFollowTheStatus() {
        QFETCH(QString, number);
        QFETCH(QString, status);
        QFETCH(bool, enabled);
        TestSession t(TestSession::Data::Demo);
        StatusScreen s;
        QVERIFY(s.shown);
        // Building and showing the screen sends exactly one statement.
        QCOMPARE(t.log(), QStringList{kStatus});
        Ui::ListGrid* grid = s.grid();
        QCOMPARE(grid->currentDataRow(), 0);
        // The first row is current on opening and is paid, so both buttons start disabled. An
        // enabled result below can only come from selecting the row, not from the initial state.
        QCOMPARE(grid->text(0, 7), QStringLiteral("PAID OR-104503")); // the first row is a paid one
        QVERIFY(!s.button("cmdRevoke")->isEnabled());
        // Column 1 is hidden yet still read: revokeYes takes the line's transaction number from
        // it.
        QVERIFY(grid->isColumnHidden(1) && grid->isColumnHidden(3));
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Patient Name"));
        QCOMPARE(grid->horizontalHeaderItem(5)->text(), QStringLiteral("Assess #"));
        const int row = s.row(number, status);
        QVERIFY(row >= 0);
        s.select(row);
        QCOMPARE(s.button("cmdRevoke")->isEnabled(), enabled);
        QCOMPARE(s.button("cmdReprint")->isEnabled(), enabled);
        // A double-click revokes only what the buttons allow.
        ScriptedPrompts prompts;
        // For a disabled row no prompt is scripted, so any question raised by the double-click
        // would fail VERIFY_PROMPTS.
        if (enabled)
            prompts.expect(sureToRevoke(), Ui::Answer::No);
        // Drops kStatus and anything the selection sent, so the comparison after the double-click
        // sees only what it caused.
        t.clearLog();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualItemRect(grid->item(row, 2)).center());
        VERIFY_PROMPTS(prompts);
        // Answering No leaves just the receipt check in the log. This shows the double-click takes
        // the same path as the Revoke button, and that a disabled row sends nothing at all.
        QCOMPARE(t.log(), enabled ? QStringList{receiptCheck(number)} : QStringList());
    }

    // Yes revokes the current line and shows the whole list again, also after a search.
    void revokeYes() {
        TestSession t(TestSession::Data::Demo);
        StatusScreen s;
        QVERIFY(s.shown);
        auto* search = s.screen.findChild<QLineEdit*>("txtSearch");
        t.clearLog();
        // keyClicks types one letter at a time and each keystroke runs its own search, hence two
        // statements, 'F' then 'FA', each ending in a space inside the text.
        QTest::keyClicks(search, "FA");
        QCOMPARE(t.log(), (QStringList{"RADIOLOGY..spMRI_AssessmentStatus_Search 'MI', 'F' ",
                                       "RADIOLOGY..spMRI_AssessmentStatus_Search 'MI', 'FA' "}));
        const int row = s.row("MI500");
        QVERIFY(row >= 0);
        s.select(row);
        // The transaction number (hidden column 1) and department (column 8) are read before the
        // revoke, because the reload afterwards can move rows.
        const QString transNum = s.grid()->text(row, 1);
        const QString department = s.grid()->text(row, 8);
        ScriptedPrompts prompts;
        prompts.expect(sureToRevoke(), Ui::Answer::Yes);
        prompts.expect({"Assessment has been revoked.", kTitle, Ui::Icon::Information, Ui::Buttons::Ok, {}},
                       Ui::Answer::Ok);
        t.clearLog();
        QTest::mouseClick(s.button("cmdRevoke"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // Order of the revoke: receipt check, revoke of the one line, recording of the session
        // user E0101 as revoker, then kStatus. Reloading with kStatus rather than the search
        // statement is why the full list and an empty search box follow.
        QCOMPARE(t.log(),
                 (QStringList{receiptCheck("MI500"),
                              "RADIOLOGY..spAssess_Revoke '" + transNum + "','MI500','" + department + "'",
                              "RADIOLOGY..spAssess_RecordRevoker '" + transNum + "','E0101'", kStatus}));
        // Who revoked it is on record; revoking it again is refused, saying so.
        QCOMPARE(
            t.scalar("SELECT Status || ':' || RevokedBy FROM BILLING..tbCashAssessment WHERE TransNum = " +
                     transNum),
            QStringLiteral("R:E0101"));
        // Calling the procedure directly a second time must throw DbError; QFAIL fires if it
        // returns. The message is checked at its start and end only, since the middle holds the
        // time of the first revoke.
        try {
            t.db().execute("RADIOLOGY..spAssess_Revoke '" + transNum + "','MI500','" + department + "'");
            QFAIL("a revoked line was revoked again");
        } catch (const DbError& e) {
            QVERIFY2(
                e.message().startsWith("Line " + transNum + " of assessment MI500 was revoked already on ") &&
                    e.message().endsWith(" by E0101."),
                qPrintable(e.message()));
        }
        // "RA" means one line of MI500 became R and its other line stayed A, so the revoke acts
        // only on the line whose TransNum it was given.
        QCOMPARE(
            t.scalar("SELECT group_concat(Status, '') FROM BILLING..tbCashAssessment WHERE RefNum = 'MI500'"),
            QStringLiteral("RA"));
        // MI493 does not match "FA", so finding it proves the unfiltered list was reloaded.
        QVERIFY(s.row("MI493") >= 0); // the whole list again
        QCOMPARE(search->text(), QString());
        QVERIFY(s.row("MI500", "REVOKED") >= 0);
    }

    // A name that matches nothing says so beside the box (an apostrophe included) and leaves
    // nothing to revoke or reprint; a name that matches again takes the notice away.
    void searchFindingNothing() {
        TestSession t(TestSession::Data::Demo);
        StatusScreen s;
        QVERIFY(s.shown);
        auto* search = s.screen.findChild<QLineEdit*>("txtSearch");
        auto* notice = s.screen.findChild<QLabel*>("lblNotice");
        QVERIFY(notice);
        QVERIFY(notice->text().isEmpty());
        search->setFocus();
        // The apostrophe is typed as part of the name. The notice quotes the text as typed,
        // without the doubling a statement would need.
        QTest::keyClicks(search, "O'BX");
        QCOMPARE(s.grid()->dataRows(), 0);
        QCOMPARE(notice->text(), QStringLiteral("No assessment matches 'O'BX'."));
        // With no rows nothing is current, so both buttons go off.
        QVERIFY(!s.button("cmdRevoke")->isEnabled());
        QVERIFY(!s.button("cmdReprint")->isEnabled());
        // Focus stays in the box, which lets the Backspace below go straight to it.
        QVERIFY(search->hasFocus());
        // Removing the X leaves O'B, which matches again. The rows come back, the notice clears,
        // and the first name listed begins with the typed letters, apostrophe included.
        QTest::keyClick(search, Qt::Key_Backspace);
        QVERIFY(s.grid()->dataRows() > 0);
        QVERIFY(notice->text().isEmpty());
        QCOMPARE(s.grid()->text(0, 2).left(7), QStringLiteral("O'BRIEN"));
    }

    void revokeNoSendsNothing() {
        TestSession t(TestSession::Data::Demo);
        StatusScreen s;
        QVERIFY(s.shown);
        s.select(s.row("MI500"));
        ScriptedPrompts prompts;
        prompts.expect(sureToRevoke(), Ui::Answer::No);
        t.clearLog();
        QTest::mouseClick(s.button("cmdRevoke"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        // Answering No leaves only the receipt check: no revoke, no revoker and no reload
        // statement.
        QCOMPARE(t.log(), QStringList{receiptCheck("MI500")});
    }

    // Collected after the list was read: the check finds the receipt and nothing happens.
    void paidBeforeTheCheck() {
        TestSession t(TestSession::Data::Demo);
        StatusScreen s;
        QVERIFY(s.shown);
        s.select(s.row("MI500"));
        // Written after the list was read, so the grid still shows MI500 unpaid and Revoke stays
        // enabled; only the screen's own receipt check can notice the payment.
        t.run("UPDATE BILLING..tbCashAssessment SET ORNumber = 'OR-200001' WHERE RefNum = 'MI500'");
        QTest::mouseClick(s.button("cmdRevoke"), Qt::LeftButton);
        QCOMPARE(t.log(), QStringList{receiptCheck("MI500")});
        // No line of MI500 has status R, so nothing was revoked.
        QCOMPARE(
            t.scalar(
                "SELECT count(*) FROM BILLING..tbCashAssessment WHERE RefNum = 'MI500' AND Status = 'R'"),
            QStringLiteral("0"));
    }

    // Collected while the clerk answered the question: the server refuses and the screen says so.
    void paidMeanwhile() {
        TestSession t(TestSession::Data::Demo);
        StatusScreen s;
        QVERIFY(s.shown);
        s.select(s.row("MI500"));
        // The payment lands while the question is open, after the screen's receipt check has found
        // nothing.
        PaidWhileAsking prompts(t, "MI500");
        prompts.expect(sureToRevoke(), Ui::Answer::Yes);
        // The expected text joins the screen's notice and the server's refusal with a blank line,
        // and it quotes the receipt number that PaidWhileAsking wrote.
        prompts.expect(
            kTitle,
            "Assessment MI500 was not revoked.\n\nAssessment MI500 has been paid (receipt OR-200001); "
            "it can no longer be revoked.");
        QTest::mouseClick(s.button("cmdRevoke"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        QCOMPARE(
            t.scalar(
                "SELECT count(*) FROM BILLING..tbCashAssessment WHERE RefNum = 'MI500' AND Status = 'R'"),
            QStringLiteral("0"));
        // MI500 is still listed after the refusal.
        QVERIFY(s.row("MI500") >= 0);
    }

    // The reprint dumps each line at its amount over its quantity and previews the slip.
    void reprint() {
        TestSession t(TestSession::Data::Demo);
        // Two lines of a new assessment MI505: quantity 2 for 3000 and quantity 3 for 1000.
        // Doubled apostrophes are SQL quoting inside the names. Dated getdate(), MI505 is expected
        // as the first row of the list.
        t.run("INSERT INTO BILLING..tbCashAssessment (RefNum, PatientName, AssessDate, RevenueID, ItemID, "
              "Quantity, "
              "Amount, UserID, IDNum, HospNum, DoctorID, DoctorName, DeptRevenueID, Status) VALUES ('MI505', "
              "'O''BRIEN, PATRICK JAMES', getdate(), 'MS', '10003', 2, 3000, 'E0101', '260111', '000111', "
              "'1011', "
              "'DR. D''ANGELO,MARCO PEREZ', 'MI', 'A');"
              "INSERT INTO BILLING..tbCashAssessment (RefNum, PatientName, AssessDate, RevenueID, ItemID, "
              "Quantity, "
              "Amount, UserID, IDNum, HospNum, DoctorID, DoctorName, DeptRevenueID, Status) VALUES ('MI505', "
              "'O''BRIEN, PATRICK JAMES', getdate(), 'MZ', '20003', 3, 1000, 'E0101', '260111', '000111', "
              "'1011', "
              "'DR. D''ANGELO,MARCO PEREZ', 'MI', 'A')");
        StatusScreen s;
        QVERIFY(s.shown);
        QCOMPARE(s.row("MI505"), 0);
        QString caption, page;
        // Both start opposite to what is expected, so the checks after the click fail if the
        // preview callback never ran.
        bool printFocus = false, pageList = true;
        ScriptedPrompts prompts;
        // The preview is intercepted by class name. The callback shows it, reads its caption,
        // viewer options and page texts, and returns Accepted as the dialog's result.
        prompts.expectModal("frmReport", [&](QDialog& d) {
            auto& preview = static_cast<frmReport&>(d);
            d.show();
            caption = d.windowTitle();
            printFocus = preview.viewerOption(frmReport::PrintFocus);
            pageList = preview.viewerOption(frmReport::PageList);
            page = preview.reportSource()->pageTexts().join('\n');
            return int(QDialog::Accepted);
        });
        t.clearLog();
        QTest::mouseClick(s.button("cmdReprint"), Qt::LeftButton);
        VERIFY_PROMPTS(prompts);
        const QStringList log = t.log();
        // Only the first four statements are checked. The slip table is cleared for the user, then
        // the assessment is read, then one dump per line. The unit price is amount over quantity:
        // 3000 / 2 gives 1500, and 1000 / 3 gives 333.333333333333, written with 15 significant
        // digits.
        QCOMPARE(log.mid(0, 4),
                 (QStringList{
                     "DELETE REPORTS..tbChargeSlip WHERE UserID = 'E0101'",
                     "Radiology.dbo.spMRI_AssessmentReprint 'MI505'",
                     "REPORTS..spGlobal_DumpChargeSlip '10003','CONTRAST INJECTOR SYRINGE KIT','2','1500',"
                     "'3000','E0101', ''",
                     "REPORTS..spGlobal_DumpChargeSlip '20003','MIDAZOLAM 5MG/ML 3ML AMPULE','3',"
                     "'333.333333333333','1000','E0101', ''"}));
        QCOMPARE(caption, QStringLiteral("Assessment Slip MI505"));
        QVERIFY(printFocus);
        QVERIFY(!pageList);
        // The number, the patient, the lines and the user who reprinted it.
        for (const QString& text :
             {QStringLiteral("MRI ASSESSMENT NO. MI505"), QStringLiteral("REPRINT"),
              QStringLiteral("O'BRIEN, PATRICK JAMES"), QStringLiteral("1,500.00"),
              QStringLiteral("3,000.00"), QStringLiteral("4,000.00"), QStringLiteral("ANA M. SANTIAGO")})
            QVERIFY2(page.contains(text), qPrintable(text + " is not on the reprint:\n" + page));
    }

    // The named fields of the new slip and of the reprint.
    void namedFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("reprint");
        // The reprint's title carries a leading space and the "MRI ASSESSMENT NO." prefix, while
        // the new slip's TITLE is the bare number.
        QTest::newRow("TITLE") << "TITLE"
                               << "MI501"
                               << " MRI ASSESSMENT NO. MI501";
        // The patient is passed with a space before the comma and kept exactly so in both
        // previews.
        QTest::newRow("PATIENT, as typed") << "PATIENT"
                                           << "O'BRIEN , PATRICK JAMES"
                                           << "O'BRIEN , PATRICK JAMES";
        // These five fields must exist once in both previews, each with an empty value.
        for (const char* empty : {"COMPANY", "ADMNO", "TIN", "HOSPNUM", "DOCTOR"})
            QTest::newRow(empty) << empty << ""
                                 << "";
        // The new slip, built with its last argument true, gives PORTABLE. reprint(), which takes
        // no such argument, gives an empty value.
        QTest::newRow("REMARKS") << "REMARKS"
                                 << "PORTABLE"
                                 << "";
        QTest::newRow("ISSUER") << "ISSUER"
                                << "ANA M. SANTIAGO"
                                << "ANA M. SANTIAGO";
        QTest::newRow("USERID") << "USERID"
                                << "E0101"
                                << "E0101";
        // HOSPITAL and ADDRESS come from the values namedFields writes into the SessionContext
        // before the issuer is made.
        QTest::newRow("HOSPITAL") << "HOSPITAL"
                                  << "ST. ANSELM"
                                  << "ST. ANSELM";
        QTest::newRow("ADDRESS") << "ADDRESS"
                                 << "JARO"
                                 << "JARO";
        QTest::newRow("ROOMNUM") << "ROOMNUM"
                                 << "OPD"
                                 << "OPD";
    }
    void namedFields() {
        QFETCH(QString, field);
        QFETCH(QString, slip);
        QFETCH(QString, reprint);
        TestSession t(TestSession::Data::Demo);
        // Set before issuerOf is called, so the issuer built from the context can carry them to
        // both previews.
        SessionContext::instance().HospitalCompany = "ST. ANSELM";
        SessionContext::instance().HospitalAddress = "JARO";
        // Issued as the screens issue it: by the session's user for its hospital.
        const AssessmentSlip::Issuer issuer = AssessmentSlip::issuerOf(SessionContext::instance());
        const Reports::NamedPreview newSlip =
            AssessmentSlip::slip(issuer, "MI501", "O'BRIEN , PATRICK JAMES", true);
        const Reports::NamedPreview again =
            AssessmentSlip::reprint(issuer, "MI501", "O'BRIEN , PATRICK JAMES");
        // Checked first because toString of an invalid QVariant is empty, so a missing field would
        // otherwise pass every row that expects an empty value.
        QVERIFY(valueOf(newSlip, field).isValid() && valueOf(again, field).isValid());
        QCOMPARE(valueOf(newSlip, field).toString(), slip);
        QCOMPARE(valueOf(again, field).toString(), reprint);
        // Both previews match field names in upper case. They differ in database, template file
        // and caption, and only the reprint sets PrintFocus.
        QCOMPARE(newSlip.match, Reports::FieldMatch::UpperCase);
        QCOMPARE(again.match, Reports::FieldMatch::UpperCase);
        QCOMPARE(newSlip.database, QStringLiteral("RADIOLOGY"));
        QCOMPARE(again.database, QStringLiteral("REPORTS"));
        QVERIFY(newSlip.templatePath.endsWith("Report/AssessSlip.rpt"));
        QVERIFY(again.templatePath.endsWith("Report/Reprint AssessSlip.rpt"));
        QCOMPARE(again.caption, QStringLiteral("Assessment Slip MI501"));
        QVERIFY(again.options.contains(std::pair{frmReport::PrintFocus, true}));
        // The date and time of the slip, to the minute.
        for (const auto* fields : {&newSlip, &again}) {
            const QVariant when = valueOf(*fields, "CHARGEDATE");
            QCOMPARE(when.typeId(), QMetaType::QDateTime);
            QCOMPARE(when.toDateTime().time().second(), 0);
            QVERIFY(qAbs(when.toDateTime().secsTo(QDateTime::currentDateTime())) < 120);
        }
    }

    void unitPrice_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("price");
        // The price comes back as text without trailing zeros: 3000 / 2 gives "1500", and 90 / 4
        // gives "22.5".
        QTest::newRow("2 for 3000") << 2.0 << 3000.0 << "1500";
        QTest::newRow("one") << 1.0 << 8950.0 << "8950";
        QTest::newRow("a fraction") << 4.0 << 90.0 << "22.5";
        // A zero quantity does not divide: the amount itself comes back, so 1500 gives "1500".
        QTest::newRow("quantity 0") << 0.0 << 1500.0 << "1500";
    }
    void unitPrice() {
        QFETCH(double, quantity);
        QFETCH(double, amount);
        QFETCH(QString, price);
        QCOMPARE(AssessmentSlip::unitPrice(quantity, amount), price);
    }
};

// The class is declared in this .cpp, so its Q_OBJECT meta-code comes from the generated
// tst_assessstatus.moc included after it.
TAVRIX_TEST_MAIN(TestAssessStatus)
#include "tst_assessstatus.moc"
