// The server side of the cash screens: assessments, paid receipts made into
// requests, walk-in upkeep and the appointment book. Every call is sent as the
// screens send it, through the workstation's connection, and judged by the
// columns it returns, what the tables then hold and what it refuses.

#include "data/DbError.h"
#include "data/SqlText.h"
#include "reporting/ReportDocument.h"
#include "reporting/Reports.h"
#include "tests/support/TestSession.h"

#include <QtTest>

#include <memory>

using namespace tavrix;
using tavrix::test::TestSession;

namespace {

// Gathers the text of column col from every row, in row order. A result with no rows gives an
// empty list, which is what the tests compare against when nothing may come back.
QStringList column(const ResultSet& rs, int col) {
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out << rs.text(r, col);
    return out;
}

// Looks the column up by its name and then reads it by position, so the tests can name columns
// instead of counting them. The name must be one the result actually carries.
QStringList column(const ResultSet& rs, const QString& name) {
    return column(rs, rs.indexOf(name));
}

// The message of the refusal, or "" when the statement went through.
QString refusal(TestSession& t, const QString& statement) {
    // Only DbError is caught here. Any other exception escapes and fails the test, so it can never
    // be mistaken for a refusal.
    try {
        t.db().execute(statement);
    } catch (const DbError& e) {
        return e.message();
    }
    // An empty string stands for success. Every caller then checks for a non-empty phrase with
    // contains, so a statement that went through fails that check.
    return {};
}

// Pads month and day to two digits and writes a four-digit year. The assessment calls are sent in
// this form, and the status list's date text is compared in it. Unlike shortDate, month three day
// five comes out as 03/05.
QString mdy(const QDate& d) {
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

// Dates as the scheduling screen writes them, whatever the workstation's locale.
QString shortDate(const QDate& d) {
    // Leaves month and day unpadded, so month three day five gives 3/5. spMRI_GetSchedule and
    // spMRI_SaveSchedule are sent this form, and both refuse a two-digit year, as
    // dayListInTimeOrder and bookingRefusals check.
    return d.toString(QStringLiteral("M/d/yyyy"));
}

// Both names carry an apostrophe, so every statement built with them exercises quoting. The second
// also has no blank after its comma. The tests expect both back character for character.
const QString kOBrien = QStringLiteral("O'BRIEN, PATRICK JAMES");
const QString kDAngelo = QStringLiteral("DR. D'ANGELO,MARCO PEREZ");

// Takes the values in the order the entry screen sends them, thirteen in all. The user is fixed to
// E0101 in seventh place and the department to MI in the last place.
QString assessmentEntry(const QString& name, const QString& date, const QString& dept, const QString& code,
                        const QString& quantity, const QString& amount, const QString& number,
                        const QString& admNo, const QString& hospNo, const QString& doctorId,
                        const QString& doctorName) {
    // The blanks before the ninth and tenth placeholders are part of the text.
    // assessmentIsRecordedAsSent compares the log against it exactly, so this format and that
    // expected string must change together.
    return SqlText::build(u"RADIOLOGY..spMRI_AssessmentEntry "
                          u"'{}','{}','{}','{}','{}','{}','{}','{}', '{}', '{}','{}','{}','{}'",
                          {name, date, dept, code, quantity, amount, QStringLiteral("E0101"), number, admNo,
                           hospNo, doctorId, doctorName, QStringLiteral("MI")});
}

// O'BRIEN's assessment as the entry screen saves it: an exam, two supplies and a reader's fee.
void recordOBrien(TestSession& t, const QString& number = QStringLiteral("MI501")) {
    // The date is taken once, so all three lines carry the same date string.
    const QString today = mdy(QDate::currentDate());
    // Each tuple holds a department, an item code, a quantity and an amount: one exam, two
    // supplies worth 40.00 together, and a reader's fee. The amounts add up to 8950 + 40 + 1500 =
    // 10490, the total the slip test expects.
    for (const auto& [dept, code, qty, amount] :
         {std::tuple{"MI", "MRI001", "1", "8950.00"}, std::tuple{"MS", "10004", "2", "40.00"},
          std::tuple{"MD", "2001", "1", "1500.00"}})
        t.db().execute(assessmentEntry(kOBrien, today, dept, code, qty, amount, number, "260111", "000111",
                                       "1011", kDAngelo));
}

// The seventh value is always sent empty. The user value decides whose slip a line belongs to, and
// dumpKeepsEachUsersLines shows that an empty user is refused.
QString dump(const QString& code, const QString& description, const QString& quantity, const QString& price,
             const QString& amount, const QString& user = QStringLiteral("E0101")) {
    return SqlText::build(u"REPORTS..spGlobal_DumpChargeSlip '{}','{}','{}','{}','{}','{}', ''",
                          {code, description, quantity, price, amount, user});
}

// Resolves relative against the program's folder through Reports::programPath. Every relative path
// passed here starts with a backslash.
std::shared_ptr<ReportDocument> openTemplate(const QString& relative) {
    auto doc = std::make_shared<ReportDocument>();
    doc->open(Reports::programPath(relative));
    return doc;
}

// Sends nine values: sequence number, date, time, hospital number, ID number, an always-empty
// sixth value, exam, user and the department MI. The tests show that a sequence of "0" or "" books
// anew, while an existing one changes that booking.
QString saveSchedule(const QString& seq, const QString& date, const QString& time, const QString& hospNum,
                     const QString& idNum, const QString& exam,
                     const QString& user = QStringLiteral("E0101")) {
    return SqlText::build(u"RADIOLOGY..spMRI_SaveSchedule '{}','{}','{}','{}','{}','{}','{}','{}','{}'",
                          {seq, date, time, hospNum, idNum, QString(), exam, user, QStringLiteral("MI")});
}

// Needs at least eleven values, in this order: hospital number, last, first and middle name, birth
// date, age, sex, civil status id, two address lines, and the zip code. A shorter list would index
// past its end.
QString walkInUpdateText(const QStringList& v) {
    return SqlText::build(
        u"PATIENT_DATA..spGlobal_UpdateWalkIn '{}','{}','{}','{}','{}','{}','{}','{}','{}','{}','{}'",
        {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]});
}

} // namespace

// Each private slot is one test. A slot ending in _data fills the rows for the slot of the same
// name, which QTest runs once per row, with QFETCH reading that row's values. Each test builds its
// own TestSession, and most of them load the demo data.
class TestProcsCash : public QObject {
    Q_OBJECT

private slots:
    // ------------------------------------------------------------------
    // Assessment patient look-up

    void patientLookUp_data() {
        // The row holds four things: the patient class sent first, the key typed, the IDNum
        // expected back, and the expected RoomClassID. An empty IDNum means no row may come back.
        QTest::addColumn<QString>("patientClass");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("roomClass");
        // Class 4 finds out-patients and walk-ins by OPD number or by hospital number. A hospital
        // number resolves to the current registration's OPD number, and a walk-in comes back with
        // the IDNum CASH.
        QTest::newRow("out-patient by OPD number") << "4"
                                                   << "OPD260201"
                                                   << "OPD260201"
                                                   << "";
        QTest::newRow("out-patient by hospital number: the current registration") << "4"
                                                                                  << "000121"
                                                                                  << "OPD260201"
                                                                                  << "";
        QTest::newRow("walk-in by hospital number") << "4"
                                                    << "T000003"
                                                    << "CASH"
                                                    << "";
        // In this look-up mode a typed name is no key. Only the listing mode used by patientList
        // matches names.
        QTest::newRow("a typed name finds nobody") << "4"
                                                   << "MORALES"
                                                   << ""
                                                   << "";
        // Under class 4, revoked and discharged registrations give nothing, and so do admission
        // numbers.
        QTest::newRow("revoked registration") << "4"
                                              << "OPD260204"
                                              << ""
                                              << "";
        QTest::newRow("discharged registration") << "4"
                                                 << "OPD250811"
                                                 << ""
                                                 << "";
        QTest::newRow("admission in the out-patient class") << "4"
                                                            << "260110"
                                                            << ""
                                                            << "";
        // Class 3 is for admissions. It accepts the admission number itself, or a hospital number
        // that resolves to the current admission, and returns that admission's room class.
        QTest::newRow("admission") << "3"
                                   << "260110"
                                   << "260110"
                                   << "B";
        QTest::newRow("hospital number: the current admission") << "3"
                                                                << "000103"
                                                                << "260103"
                                                                << "C";
        QTest::newRow("discharged admission") << "3"
                                              << "250907"
                                              << ""
                                              << "";
        // A room class outside A to H still finds the admission, but RoomClassID comes back empty.
        QTest::newRow("room class outside A to H") << "3"
                                                   << "260115"
                                                   << "260115"
                                                   << "";
        // A walk-in is not found under the confined class.
        QTest::newRow("walk-in in the confined class") << "3"
                                                       << "T000003"
                                                       << ""
                                                       << "";
        // Class 1 takes walk-ins only, so a registered out-patient's OPD number finds nothing.
        QTest::newRow("walk-ins only: a walk-in") << "1"
                                                  << "T000001"
                                                  << "CASH"
                                                  << "";
        QTest::newRow("walk-ins only: a registration") << "1"
                                                       << "OPD260201"
                                                       << ""
                                                       << "";
        // An empty key returns no row rather than everyone.
        QTest::newRow("empty key") << "4"
                                   << ""
                                   << ""
                                   << "";
    }
    void patientLookUp() {
        QFETCH(QString, patientClass);
        QFETCH(QString, key);
        QFETCH(QString, idNum);
        QFETCH(QString, roomClass);
        TestSession t(TestSession::Data::Demo);
        // The second argument '2' selects this single-key look-up. patientList sends '1' for the
        // list matched on typed text.
        const ResultSet rs =
            t.db().execute("Radiology..spMRI_CashAssessmentInfo '" + patientClass + "', '2', '" + key + "'");
        // All seven columns are checked, in order, even when no row comes back.
        QCOMPARE(rs.columnNames(), QStringList({"IDNum", "HospNum", "LastName", "FirstName", "MiddleName",
                                                "ZipCode", "RoomClassID"}));
        // At most one row may come back. The expected list is either empty or exactly the one
        // IDNum, so a second match also fails.
        QCOMPARE(column(rs, "IDNum"), idNum.isEmpty() ? QStringList() : QStringList{idNum});
        // RoomClassID is read only when a row exists, which avoids reading row 0 of an empty
        // result.
        if (!idNum.isEmpty())
            QCOMPARE(rs.text(0, "RoomClassID"), roomClass);
    }

    void patientList_data() {
        QTest::addColumn<QString>("patientClass");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("ids");
        // The typed text matches the start of the last name, and letter case is ignored.
        QTest::newRow("start of a last name") << "4"
                                              << "MO" << QStringList{"OPD260201"};
        QTest::newRow("any letter case") << "4"
                                         << "mor" << QStringList{"OPD260201"};
        QTest::newRow("walk-in") << "4"
                                 << "DOM" << QStringList{"CASH"};
        QTest::newRow("revoked and discharged left out") << "4"
                                                         << "QUIMPO" << QStringList{};
        // SqlText::build must quote a typed apostrophe. A typed backquote is matched as if it were
        // an apostrophe, so both rows find the same admission.
        QTest::newRow("apostrophe") << "3"
                                    << "O'BRIEN" << QStringList{"260111"};
        QTest::newRow("backquote for an apostrophe") << "3"
                                                     << "O`B" << QStringList{"260111"};
        // When a surname has a discharged admission and a current one, only the current one is
        // listed.
        QTest::newRow("discharged admission left out") << "3"
                                                       << "VILLAREAL" << QStringList{"260103"};
        // Walk-ins never appear in the confined class's list.
        QTest::newRow("walk-ins are not confined") << "3"
                                                   << "DOMINGO" << QStringList{};
    }
    void patientList() {
        QFETCH(QString, patientClass);
        QFETCH(QString, typed);
        QFETCH(QStringList, ids);
        TestSession t(TestSession::Data::Demo);
        const ResultSet rs = t.db().execute(
            SqlText::build(u"Radiology..spMRI_CashAssessmentInfo '{}', '1', '{}'", {patientClass, typed}));
        // Only the first five columns are fixed. The list may carry more columns after them.
        QCOMPARE(rs.columnNames().mid(0, 5),
                 QStringList({"IDNum", "HospNum", "LastName", "FirstName", "MiddleName"}));
        // The whole IDNum column must equal the expected list, so extra rows and a different order
        // both fail.
        QCOMPARE(column(rs, 0), ids);
        // For the apostrophe row, the last name must come back with a real apostrophe, neither
        // doubled nor turned into a backquote.
        if (typed.startsWith(u"O'"))
            QCOMPARE(rs.text(0, "LastName"), QStringLiteral("O'BRIEN"));
    }

    void patientListEmptyTextListsAllAtMost200() {
        TestSession t(TestSession::Data::Demo);
        // Empty text lists everyone eligible under class 4. That includes walk-ins and current
        // registrations, but not revoked or discharged registrations, and not admission numbers.
        const ResultSet all = t.db().execute("Radiology..spMRI_CashAssessmentInfo '4', '1', ''");
        const QStringList ids = column(all, 0);
        QVERIFY(ids.contains("CASH") && ids.contains("OPD260201"));
        QVERIFY(!ids.contains("OPD260204") && !ids.contains("OPD250811"));
        QVERIFY(!ids.contains("260101"));
        // Adds 250 walk-ins so that more than 200 rows match. arg with width 4 and fill '0' gives
        // hospital numbers T90000 to T90249; for example, i = 7 gives T90007.
        for (int i = 0; i < 250; ++i)
            t.run(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) "
                                 "VALUES ('T9%1', 'AAA', 'WALK-IN %1')")
                      .arg(i, 4, 10, QLatin1Char('0')));
        // However many rows match, the empty-text list stops at 200.
        QCOMPARE(t.db().execute("Radiology..spMRI_CashAssessmentInfo '4', '1', ''").rowCount(), 200);
    }

    // ------------------------------------------------------------------
    // Recording, listing, revoking and reprinting assessments

    void assessmentIsRecordedAsSent() {
        TestSession t(TestSession::Data::Demo);
        // Saves assessment MI501 as three lines: the MI exam first, then the MS supplies and the
        // MD fee.
        recordOBrien(t);
        // The first statement logged in this session must be the MI line. Apostrophes in both
        // names must arrive doubled, and the blanks inside the argument list must match exactly.
        QCOMPARE(t.log().first(),
                 "RADIOLOGY..spMRI_AssessmentEntry 'O''BRIEN, PATRICK JAMES','" + mdy(QDate::currentDate()) +
                     "','MI','MRI001','1','8950.00','E0101','MI501', '260111', '000111','1011','DR. "
                     "D''ANGELO,MARCO PEREZ','MI'");
        // ORNumber is null on a line nobody has paid yet. isnull turns it into '' so it can be
        // compared as text.
        const ResultSet rs = t.db().execute(
            "SELECT PatientName, RevenueID, ItemID, Quantity, Amount, IDNum, HospNum, DoctorID, DoctorName, "
            "DeptRevenueID, Status, isnull(ORNumber, '') AS ORNumber, AssessDate "
            "FROM BILLING..tbCashAssessment WHERE RefNum = 'MI501' ORDER BY TransNum");
        QCOMPARE(column(rs, "PatientName"), QStringList(3, kOBrien));
        QCOMPARE(column(rs, "DoctorName"), QStringList(3, kDAngelo));
        QCOMPARE(column(rs, "RevenueID"), QStringList({"MI", "MS", "MD"}));
        QCOMPARE(column(rs, "ItemID"), QStringList({"MRI001", "10004", "2001"}));
        QCOMPARE(column(rs, "Quantity"), QStringList({"1", "2", "1"}));
        // Amounts read back without decimals: 8950.00 is stored as the number 8950.
        QCOMPARE(column(rs, "Amount"), QStringList({"8950", "40", "1500"}));
        QCOMPARE(column(rs, "IDNum"), QStringList(3, "260111"));
        QCOMPARE(column(rs, "HospNum"), QStringList(3, "000111"));
        // DeptRevenueID is MI on all three lines, the department that made the assessment.
        // RevenueID keeps each line's own department.
        QCOMPARE(column(rs, "DeptRevenueID"), QStringList(3, "MI"));
        // A freshly saved line has status A.
        QCOMPARE(column(rs, "Status"), QStringList(3, "A"));
        QCOMPARE(column(rs, "ORNumber"), QStringList(3, ""));
        // One assessment, one date: its lines stay together wherever it is listed.
        const QStringList dates = column(rs, "AssessDate");
        // The dates are compared as whole texts, including any time part, so the three saves must
        // share one timestamp rather than get one each.
        QCOMPARE(dates.count(dates.first()), 3);
        // The stored date must be today, the date the entry was sent with.
        QCOMPARE(rs.row(0).dateTime("AssessDate").date(), QDate::currentDate());

        // The reprint finds the lines by assessment number. The descriptions are not sent with the
        // entry, so they come from stored data. The fee line's text comes from item 2001, not from
        // the DoctorName that was sent.
        const ResultSet reprint = t.db().execute("Radiology.dbo.spMRI_AssessmentReprint 'MI501'");
        QCOMPARE(reprint.columnNames(), QStringList({"Code", "Description", "Quantity", "Amount"}));
        QCOMPARE(column(reprint, "Description"),
                 QStringList({"MRI BRAIN PLAIN", "EAR PLUGS (PAIR)", "PROF. FEE: DR. REYES, MARIA LOURDES"}));
        QCOMPARE(column(reprint, "Quantity"), QStringList({"1", "2", "1"}));
    }

    // Each row replaces one field of an otherwise valid entry. The message column holds a phrase
    // the refusal must contain.
    void assessmentRefusals_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("quantity left as text") << "quantity"
                                               << "abc"
                                               << "not a number";
        // A quantity never typed arrives as an empty string and is refused as not a number, not
        // read as zero.
        QTest::newRow("quantity never typed") << "quantity"
                                              << ""
                                              << "not a number";
        QTest::newRow("quantity a sign only") << "quantity"
                                              << "-"
                                              << "not a number";
        // Amounts must be plain numbers. A trailing letter or a thousands comma is refused rather
        // than read in part.
        QTest::newRow("amount left as text") << "amount"
                                             << "1500.00X"
                                             << "not a number";
        QTest::newRow("amount with a thousands separator") << "amount"
                                                           << "1,500.00"
                                                           << "not a number";
        // Zero and negative quantities are refused, and so is a negative amount.
        QTest::newRow("quantity 0") << "quantity"
                                    << "0"
                                    << "more than 0";
        QTest::newRow("quantity below 0") << "quantity"
                                          << "-1"
                                          << "more than 0";
        QTest::newRow("amount below 0") << "amount"
                                        << "-8950.00"
                                        << "more than 0";
        // Month 13 and day 45 are not read as any date.
        QTest::newRow("no date") << "date"
                                 << "13/45/2026"
                                 << "not a date";
        // A name made only of a comma and blanks counts as no name.
        QTest::newRow("no name") << "name"
                                 << ",  "
                                 << "no patient name";
        QTest::newRow("no number") << "number"
                                   << ""
                                   << "has no number";
        // In the demo data MI495 already belongs to another patient, so saving this patient's line
        // under it is refused.
        QTest::newRow("another patient's number") << "number"
                                                  << "MI495"
                                                  << "another patient";
    }
    void assessmentRefusals() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        TestSession t(TestSession::Data::Demo);
        // The table is counted before the call, to show that a refused call leaves no line behind,
        // not even part of one.
        const QString before = t.scalar("SELECT count(*) FROM BILLING..tbCashAssessment");
        // pick returns the row's value for the field it names and the normal value for every other
        // field. Exactly one argument is therefore bad in each row. The number defaults to MI777.
        auto pick = [&](const char* name, const QString& normal) { return field == name ? value : normal; };
        const QString error =
            refusal(t, assessmentEntry(pick("name", kOBrien), pick("date", mdy(QDate::currentDate())), "MI",
                                       "MRI001", pick("quantity", "1"), pick("amount", "8950.00"),
                                       pick("number", "MI777"), "260111", "000111", "1011", kDAngelo));
        // When the phrase is missing, QVERIFY2 prints the actual message.
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(t.scalar("SELECT count(*) FROM BILLING..tbCashAssessment"), before);
    }

    void statusListsRecentAndUnpaidAssessments() {
        TestSession t(TestSession::Data::Demo);
        // Older than thirty days: paid (left out), and unpaid with an empty OR number (listed).
        t.run(
            "INSERT INTO BILLING..tbCashAssessment (RefNum, PatientName, AssessDate, RevenueID, ItemID, "
            "Quantity, "
            "Amount, DeptRevenueID, ORNumber, Status) VALUES ('MI400', 'OLD, PAID', datetime(getdate(), '-40 "
            "days'), 'MI', 'MRI001', 1, 8100, 'MI', 'OR-100001', 'A');"
            "INSERT INTO BILLING..tbCashAssessment (RefNum, PatientName, AssessDate, RevenueID, ItemID, "
            "Quantity, "
            "Amount, DeptRevenueID, ORNumber, Status) VALUES ('MI401', 'OLD, UNPAID', datetime(getdate(), "
            "'-90 "
            "days'), 'MI', 'MRI001', 1, 8100, 'MI', '', 'A');"
            "INSERT INTO BILLING..tbCashAssessment (RefNum, PatientName, AssessDate, RevenueID, ItemID, "
            "Quantity, "
            "Amount, DeptRevenueID, Status) VALUES ('XR100', 'OTHER, DEPARTMENT', getdate(), 'XR', 'XR001', "
            "1, 430, "
            "'XR', 'A')");
        // Saves today's MI501, which must then head the list.
        recordOBrien(t);
        // Lists department MI, so the XR line inserted above must not appear.
        const ResultSet rs = t.db().execute("RADIOLOGY..spMRI_AssessmentStatus 'MI'");
        // There are eight columns. Status, at index 6, carries each line's state as text.
        QCOMPARE(rs.columnNames(), QStringList({"TransNum", "Patient Name", "Code", "Description", "Assess #",
                                                "Amount", "Status", "RevenueID"}));
        const QStringList numbers = column(rs, "Assess #");
        // Listed: today's MI501, recent assessments, and old unpaid ones such as MI401 and MI470.
        // Left out: the old paid MI465 and MI400, and the other department's XR100.
        for (const char* listed : {"MI501", "MI470", "MI401", "MI498", "MI496", "MI480", "MI499"})
            QVERIFY2(numbers.contains(listed), listed);
        for (const char* left : {"MI465", "MI400", "XR100"})
            QVERIFY2(!numbers.contains(left), left);

        auto statusOf = [&](const QString& number, const QString& code) {
            for (int r = 0; r < rs.rowCount(); ++r)
                if (rs.text(r, 4) == number && rs.text(r, 2) == code)
                    return rs.text(r, 6);
            return QStringLiteral("<none>");
        };
        // An active unpaid line shows its assessment date in mdy form. That holds for MI470 too,
        // saved 45 days back.
        QCOMPARE(statusOf("MI501", "MRI001"), mdy(QDate::currentDate()));
        QCOMPARE(statusOf("MI470", "MRI003"), mdy(QDate::currentDate().addDays(-45)));
        // A paid line shows PAID followed by its OR number. A revoked line shows REVOKED.
        QCOMPARE(statusOf("MI498", "MRI017"), QStringLiteral("PAID OR-104502"));
        QCOMPARE(statusOf("MI496", "MRI007"), QStringLiteral("REVOKED"));

        // The assessment saved last comes first, its lines in saved order with their departments;
        // every assessment's lines stay together; older days come later.
        QCOMPARE(column(rs, 4).mid(0, 3), QStringList(3, "MI501"));
        // Column 7 is each line's own department, in saved order.
        QCOMPARE(column(rs, 7).mid(0, 3), QStringList({"MI", "MS", "MD"}));
        // The fee line's description comes from stored data, not from the doctor name that was
        // sent.
        QCOMPARE(column(rs, 3).at(2), QStringLiteral("PROF. FEE: DR. REYES, MARIA LOURDES"));
        // Collapses runs of the same number, and fails when a number turns up again after a
        // different one. For MI501, MI501, MI499, MI501, the last MI501 differs from the previous
        // entry but has already been seen, so it reports MI501 as split.
        QStringList seen;
        for (const QString& n : numbers) {
            if (!seen.isEmpty() && seen.last() == n)
                continue;
            QVERIFY2(!seen.contains(n), qPrintable(n + " is split"));
            seen << n;
        }
        // The expected order is MI495, then MI499, then MI470, then MI401. The 45-day-old and
        // 90-day-old unpaid assessments come after the recent ones, the older of the two last.
        QVERIFY(seen.indexOf("MI495") < seen.indexOf("MI499"));
        QVERIFY(seen.indexOf("MI499") < seen.indexOf("MI470"));
        QVERIFY(seen.indexOf("MI470") < seen.indexOf("MI401"));
    }

    void statusSearch_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("apostrophe") << "O'BRIEN" << QStringList{"MI492"};
        QTest::newRow("any letter case") << "o'b" << QStringList{"MI492"};
        QTest::newRow("backquote for an apostrophe") << "O`BRIEN" << QStringList{"MI492"};
        // The search covers the same range as the status list, so the old unpaid MI470 is found
        // alongside MI500.
        QTest::newRow("old unpaid one too") << "FAJ" << QStringList{"MI500", "MI470"};
        QTest::newRow("nobody") << "ZZZ" << QStringList{};
    }
    void statusSearch() {
        QFETCH(QString, typed);
        QFETCH(QStringList, numbers);
        TestSession t(TestSession::Data::Demo);
        // The trailing blank inside the statement is accepted.
        const ResultSet rs =
            t.db().execute(SqlText::build(u"RADIOLOGY..spMRI_AssessmentStatus_Search 'MI', '{}' ", {typed}));
        // The search returns the same eight columns as the unfiltered status list.
        QCOMPARE(rs.columnCount(), 8);
        QStringList found = column(rs, 4);
        // An assessment with several lines gives one row per line. removeDuplicates keeps first
        // occurrences in order, so the expected list also fixes the order of assessments: MI500
        // before MI470.
        found.removeDuplicates();
        QCOMPARE(found, numbers);
        // The patient name must come back in full, with its apostrophe intact.
        if (typed.contains(u'\''))
            QCOMPARE(rs.text(0, 1), kOBrien);
    }

    void statusSearchWithoutTextIsTheWholeList() {
        TestSession t(TestSession::Data::Demo);
        const ResultSet all = t.db().execute("RADIOLOGY..spMRI_AssessmentStatus 'MI'");
        const ResultSet none = t.db().execute("RADIOLOGY..spMRI_AssessmentStatus_Search 'MI', '' ");
        // Comparing the TransNum columns checks both the rows and their order, so empty search
        // text must give exactly the unfiltered list.
        QCOMPARE(column(none, 0), column(all, 0));
    }

    void revokeMarksOneLine() {
        TestSession t(TestSession::Data::Demo);
        // Picks MI500's fee line by its RevenueID, MD.
        const QString fee =
            t.scalar("SELECT TransNum FROM BILLING..tbCashAssessment WHERE RefNum = 'MI500' AND "
                     "RevenueID = 'MD'");
        // The revoke takes the line's TransNum, the assessment number and the line's RevenueID.
        // revokeRefusals shows that all three must match one line.
        t.db().execute("RADIOLOGY..spAssess_Revoke '" + fee + "','MI500','MD'");
        const ResultSet lines = t.db().execute(
            "SELECT RevenueID, Status, RevokedDate FROM BILLING..tbCashAssessment WHERE RefNum = 'MI500' "
            "ORDER BY TransNum");
        // In TransNum order the exam line stays A, and only the fee line turns R.
        QCOMPARE(column(lines, "Status"), QStringList({"A", "R"}));
        // RevokedDate is set only on the revoked line. The other line's stays null.
        QVERIFY(lines.row(0).isNull("RevokedDate") && !lines.row(1).isNull("RevokedDate"));

        // The status list still shows both lines of MI500: the active one with today's date and
        // the revoked one as REVOKED.
        const ResultSet status = t.db().execute("RADIOLOGY..spMRI_AssessmentStatus 'MI'");
        QStringList states;
        for (int r = 0; r < status.rowCount(); ++r)
            if (status.text(r, 4) == u"MI500")
                states << status.text(r, 6);
        QCOMPARE(states, QStringList({mdy(QDate::currentDate()), "REVOKED"}));
        // The reprint leaves out revoked lines, so only the exam MRI005 remains.
        QCOMPARE(column(t.db().execute("Radiology.dbo.spMRI_AssessmentReprint 'MI500'"), "Code"),
                 QStringList{"MRI005"});
    }

    // Each row gives the assessment number, the department sent as the third argument, an OR
    // number written just before the revoke (empty for none), and the expected phrase.
    void revokeRefusals_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("paidMeanwhile");
        QTest::addColumn<QString>("message");
        // A paid line is refused, and the message names its receipt.
        QTest::newRow("paid") << "MI498"
                              << "MI"
                              << ""
                              << "has been paid (receipt OR-104502)";
        // A payment recorded after the screen looked, but before the revoke runs, is still caught.
        // The refusal names the new receipt, OR-104600.
        QTest::newRow("paid between the check and the revoke") << "MI500"
                                                               << "MI"
                                                               << "OR-104600"
                                                               << "has been paid (receipt OR-104600)";
        // The key is MI500's lowest TransNum, its MI line. Sending MD with it matches no line.
        QTest::newRow("another department's key") << "MI500"
                                                  << "MD"
                                                  << ""
                                                  << "is not on file";
        // The key is taken from MI500 but sent with the number MI499, so the line and the
        // assessment number disagree.
        QTest::newRow("another assessment's line") << "MI499"
                                                   << "MI"
                                                   << ""
                                                   << "is not on file";
    }
    void revokeRefusals() {
        QFETCH(QString, number);
        QFETCH(QString, dept);
        QFETCH(QString, paidMeanwhile);
        QFETCH(QString, message);
        TestSession t(TestSession::Data::Demo);
        // The key is always the lowest TransNum of an assessment. For the MI499 row it is taken
        // from MI500 instead.
        const QString key = t.scalar("SELECT min(TransNum) FROM BILLING..tbCashAssessment WHERE RefNum = '" +
                                     (number == u"MI499" ? QStringLiteral("MI500") : number) + "'");
        // Writes the OR number onto every line of that assessment.
        if (!paidMeanwhile.isEmpty()) // the cashier collects on another workstation
            t.run("UPDATE BILLING..tbCashAssessment SET ORNumber = '" + paidMeanwhile + "' WHERE RefNum = '" +
                  number + "'");
        const QString error =
            refusal(t, "RADIOLOGY..spAssess_Revoke '" + key + "','" + number + "','" + dept + "'");
        QVERIFY2(error.contains(message), qPrintable(error));
        // The demo data holds two revoked lines. Still two afterwards shows that the refused
        // revoke marked nothing.
        QCOMPARE(t.scalar("SELECT count(*) FROM BILLING..tbCashAssessment WHERE Status = 'R'"),
                 QStringLiteral("2"));
    }

    // ------------------------------------------------------------------
    // The slip's dump and the two assessment slip templates

    void dumpKeepsEachUsersLines() {
        // Runs without the demo data, since dumping slip lines needs no patient or assessment
        // records.
        TestSession t;
        // Quantity 2 at 8950.00 gives an amount of 17900.00.
        t.db().execute(dump("MRI001", "MRI BRAIN PLAIN", "2", "8950.00", "17900.00"));
        // The fee line is dumped with an empty unit price.
        t.db().execute(dump("2001", "PROF. FEE: DR. D'ANGELO, MARCO", "1", "", "1500.00"));
        t.db().execute(dump("10004", "EAR PLUGS (PAIR)", "2", "1500", "3000"));
        // This line belongs to user E0102 and must not reach E0101's slip.
        t.db().execute(dump("MRI009", "SOMEONE ELSE'S LINE", "1", "8100.00", "8100.00", "E0102"));
        // The second logged statement shows the apostrophe doubled, the empty price sent as '',
        // and the trailing value left empty.
        QCOMPARE(t.log().at(1), QStringLiteral("REPORTS..spGlobal_DumpChargeSlip '2001','PROF. FEE: DR. "
                                               "D''ANGELO, MARCO','1','','1500.00','E0101', ''"));
        // Reads back only E0101's lines, in the order they were dumped.
        const ResultSet rs = t.db().execute("REPORTS..spRpt_AssessSlipLines 'E0101'");
        QCOMPARE(rs.columnNames(), QStringList({"ItemID", "Description", "Quantity", "UnitPrice", "Amount"}));
        QCOMPARE(column(rs, "Description"),
                 QStringList({"MRI BRAIN PLAIN", "PROF. FEE: DR. D'ANGELO, MARCO", "EAR PLUGS (PAIR)"}));
        // A reader's fee is dumped without a unit price: it is priced at its amount.
        QCOMPARE(column(rs, "UnitPrice"), QStringList({"8950", "1500", "1500"}));
        // Amounts read back without decimals.
        QCOMPARE(column(rs, "Amount"), QStringList({"17900", "1500", "3000"}));
        // An empty user is refused, since the line would then belong to no slip.
        QVERIFY(refusal(t, dump("X", "NO ONE'S", "1", "1", "1", "")).contains("needs the user"));
    }

    void assessmentSlipShowsTheAssessment() {
        TestSession t(TestSession::Data::Demo);
        // MI501 is saved under admission 260111, hospital number 000111 and the doctor in
        // kDAngelo. The page must show all three, though none is passed as a parameter.
        recordOBrien(t);
        // The slip's lines come from these dumps under E0101. E0102's fourth line must stay off
        // the page.
        t.db().execute(dump("MRI001", "MRI BRAIN PLAIN", "1", "8950.00", "8950.00"));
        t.db().execute(dump("10004", "EAR PLUGS (PAIR)", "2", "20.00", "40.00"));
        t.db().execute(dump("2001", "PROF. FEE: DR. REYES, MARIA LOURDES", "1", "", "1500.00"));
        t.db().execute(dump("MRI009", "ANOTHER USER'S LINE", "1", "8100.00", "8100.00", "E0102"));

        auto slip = openTemplate(QStringLiteral("\\Report\\AssessSlip.rpt"));
        QStringList names;
        // Names are uppercased, so the check ignores the letter case of the template's parameter
        // names.
        for (const auto& f : slip->parameterFields())
            names << f.name.toUpper();
        // Each of these fourteen names must be present. Extra parameters are allowed.
        for (const char* field :
             {"TITLE", "PATIENT", "COMPANY", "ADMNO", "TIN", "HOSPNUM", "DOCTOR", "ISSUER", "USERID",
              "REMARKS", "CHARGEDATE", "HOSPITAL", "ADDRESS", "ROOMNUM"})
            QVERIFY2(names.contains(field), field);
        // Only six parameters are set. The rest are left unset.
        slip->setParameter("TITLE", "MI501");
        slip->setParameter("PATIENT", kOBrien);
        slip->setParameter("ISSUER", "ANA M. SANTIAGO");
        // 14:30 must print as a 12-hour time with a zero-padded hour, 02:30 PM.
        slip->setParameter("CHARGEDATE", QDateTime(QDate(2026, 3, 22), QTime(14, 30)));
        slip->setParameter("HOSPITAL", "ST. ANSELM MEDICAL CENTER");
        slip->setParameter("ROOMNUM", "OPD");
        // The pages are joined with newlines, so contains can find a value on any page.
        const QString page = slip->pageTexts().join(u'\n');
        // The expected total 10,490.00 is 8950.00 + 40.00 + 1500.00, the amounts of E0101's dumped
        // lines, printed with a thousands comma and two decimals.
        for (const QString& expected :
             {QStringLiteral("MRI ASSESSMENT NO."), QStringLiteral("MI501"), kOBrien,
              QStringLiteral("000111"), QStringLiteral("260111"), kDAngelo,
              QStringLiteral("03/22/2026 02:30 PM"), QStringLiteral("OPD"), QStringLiteral("MRI BRAIN PLAIN"),
              QStringLiteral("EAR PLUGS (PAIR)"), QStringLiteral("PROF. FEE: DR. REYES, MARIA LOURDES"),
              QStringLiteral("10,490.00"), QStringLiteral("ANA M. SANTIAGO")})
            QVERIFY2(page.contains(expected), qPrintable(expected + u'\n' + page));
        QVERIFY(!page.contains(QStringLiteral("ANOTHER USER")));
        // The first printing carries no REPRINT mark. That mark belongs only to the reprint
        // template.
        QVERIFY(!page.contains(QStringLiteral("REPRINT")));

        auto reprint = openTemplate(QStringLiteral("\\Report\\Reprint AssessSlip.rpt"));
        // The reprint's title is passed as heading text plus the number, with a leading blank.
        reprint->setParameter("TITLE", " MRI ASSESSMENT NO. MI501");
        reprint->setParameter("PATIENT", kOBrien);
        reprint->setParameter("ROOMNUM", "OPD");
        const QString again = reprint->pageTexts().join(u'\n');
        // The reprint must be marked REPRINT and show the same hospital number and total as the
        // first printing.
        for (const QString& expected : {QStringLiteral("MRI ASSESSMENT NO. MI501"), QStringLiteral("REPRINT"),
                                        QStringLiteral("000111"), QStringLiteral("10,490.00")})
            QVERIFY2(again.contains(expected), qPrintable(expected + u'\n' + again));
    }

    // ------------------------------------------------------------------
    // Paid receipts made into requests

    void cashList_data() {
        // Each expected entry is an OR number and an item code joined by a blank.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("lines");
        // Empty text lists every receipt not yet taken up, newest OR number first. Only exam lines
        // appear: OR-104502's supply 10002 is absent, and its two exams keep item order.
        QTest::newRow("all, newest receipt first")
            << ""
            << QStringList{"OR-104503 MRI009", "OR-104502 MRI007", "OR-104502 MRI017", "OR-104501 MRI001"};
        // A last name finds every exam line of that patient's receipt.
        QTest::newRow("last name") << "CRUZ" << QStringList{"OR-104502 MRI007", "OR-104502 MRI017"};
        QTest::newRow("OR number") << "OR-104501" << QStringList{"OR-104501 MRI001"};
        // A receipt whose lines were already made into requests is not listed.
        QTest::newRow("taken up already") << "OR-104480" << QStringList{};
        // In the demo data no paid receipt carries this name. cashListFindsAnApostropheName adds
        // one.
        QTest::newRow("apostrophe") << "O'BRIEN" << QStringList{};
    }
    void cashList() {
        QFETCH(QString, typed);
        QFETCH(QStringList, lines);
        TestSession t(TestSession::Data::Demo);
        // The first argument is always '4'. The typed text goes through SqlText::build, so an
        // apostrophe in it is quoted.
        const ResultSet rs = t.db().execute(SqlText::build(u"RADIOLOGY..spRadio_CashList '4','{}'", {typed}));
        QCOMPARE(rs.columnNames(),
                 QStringList({"ORNumber", "PatientName", "ItemID", "Description", "Amount", "HospNum"}));
        QStringList found;
        // Joining the OR number and item code fixes both the row contents and their order in one
        // comparison.
        for (int r = 0; r < rs.rowCount(); ++r)
            found << rs.text(r, 0) + u' ' + rs.text(r, 2);
        QCOMPARE(found, lines);
    }

    void cashListFindsAnApostropheName() {
        TestSession t(TestSession::Data::Demo);
        // The receipt rows carry no patient name, only hospital number 000111, so the name
        // returned must come from that patient's records.
        t.run("INSERT INTO BILLING..tbCashReceipt (ORNumber, HospNum, IDNum, RoomID, PaidDate) "
              "VALUES ('OR-200001', '000111', '260111', '302', getdate());"
              "INSERT INTO BILLING..tbCashReceiptDetail (ORNumber, LineNo, RevenueID, ItemID, Description, "
              "Price, "
              "Quantity, Amount) VALUES ('OR-200001', 1, 'MI', 'MRI007', 'MRI KNEE (RIGHT)', 8800, 1, 8800)");
        // The apostrophe is doubled by hand, because this statement is not built through SqlText.
        const ResultSet rs = t.db().execute("RADIOLOGY..spRadio_CashList '4','O''BRIEN'");
        // Only the added receipt is listed.
        QCOMPARE(column(rs, 0), QStringList{"OR-200001"});
        QCOMPARE(rs.text(0, "PatientName"), kOBrien);
    }

    void cashPatientDetails_data() {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("orNumber");
        // Each expected list lines up with the names list in cashPatientDetails. An empty list
        // means no row may come back.
        QTest::addColumn<QStringList>(
            "values"); // LastName, Room, OpdNo, CivilStatus, CivilStatusId, Requestdocid, Doctorname
        // For a walk-in, OpdNo is the hospital number itself, and Room is OPD.
        QTest::newRow("walk-in") << "T000002"
                                 << "OR-104502"
                                 << QStringList{
                                        "CRUZ", "OPD", "T000002", "1", "1", "1003", "DR. FERNANDO GONZALES"};
        QTest::newRow("registered out-patient")
            << "000123"
            << "OR-104503"
            << QStringList{"JIMENEZ", "OPD", "OPD260203", "2", "2", "1001", "DR. RAMON AQUINO"};
        // A hospital number paired with another patient's receipt gives no row, not that other
        // patient's details.
        QTest::newRow("another patient's receipt") << "000123"
                                                   << "OR-104502" << QStringList{};
    }
    void cashPatientDetails() {
        QFETCH(QString, hospNum);
        QFETCH(QString, orNumber);
        QFETCH(QStringList, values);
        TestSession t(TestSession::Data::Demo);
        const ResultSet rs =
            t.db().execute("Radiology..spMRI_CashPatientDetails '" + hospNum + "' , '" + orNumber + "'");
        // The twelve columns are checked before the row count, so they must exist even when no row
        // comes back.
        for (const char* name :
             {"FirstName", "LastName", "MiddleName", "HospNum", "Room", "OpdNo", "CivilStatus",
              "CivilStatusId", "BirthDate", "Age", "Requestdocid", "Doctorname"})
            QVERIFY2(rs.hasColumn(name), name);
        if (values.isEmpty()) {
            QCOMPARE(rs.rowCount(), 0);
            return;
        }
        // Exactly one row comes back for a matching patient and receipt.
        QCOMPARE(rs.rowCount(), 1);
        const QStringList names{"LastName",      "Room",         "OpdNo",     "CivilStatus",
                                "CivilStatusId", "Requestdocid", "Doctorname"};
        // names[i] pairs with values[i], so both lists must keep the same order.
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(rs.text(0, names[i]), values[i]);
        QCOMPARE(rs.text(0, "HospNum"), hospNum);
        // BirthDate and Age are only required to be present, since the age depends on the current
        // date.
        QVERIFY(!rs.row(0).isNull("BirthDate") && !rs.text(0, "Age").isEmpty());
    }

    void cashPatientChargesInReceiptOrder() {
        TestSession t(TestSession::Data::Demo);
        const ResultSet rs = t.db().execute("Radiology..spMRI_CashPatientCharges 'OR-104502'");
        QCOMPARE(rs.columnNames(),
                 QStringList({"RevenueID", "ItemID", "Description", "Price", "Quantity", "Amount"}));
        // Lines come in receipt order: the two MI exams, then the MS supply.
        QCOMPARE(column(rs, 0), QStringList({"MI", "MI", "MS"}));
        QCOMPARE(column(rs, 1), QStringList({"MRI007", "MRI017", "10002"}));
        QCOMPARE(column(rs, 4), QStringList({"1", "1", "2"}));
        // Each exam is 7600 at quantity 1. The supply line is 60 for quantity 2.
        QCOMPARE(column(rs, 5), QStringList({"7600", "7600", "60"}));
    }

    // The receipt OR-104502 taken up as the request entry screen sends it.
    void receiptBecomesRequests() {
        TestSession t(TestSession::Data::Demo);
        // Read before any save, to show where the request numbers start.
        const QString counter =
            t.scalar("SELECT Value FROM RADIOLOGY..tbRadioCounter WHERE Name = 'MRIRequest'");
        // No request exists yet for this receipt.
        QVERIFY(
            t.db().execute("Select * from Radiology..tbmrirequest where refnum = 'OR-104502' ").isEmpty());
        QStringList made;
        for (const char* exam : {"MRI007", "MRI017"}) {
            // Marks the receipt's paid line for this exam as served, before the request for it is
            // saved.
            t.db().execute(QStringLiteral("RADIOLOGY..spmrI_CashUpdate 'OR-104502','%1','MI'").arg(exam));
            const ResultSet rs = t.db().execute(
                QStringLiteral("RADIOLOGY..spMRI_SaveCashRequest "
                               "'T000002','%1','1','7600','T000002','1003','E0101','OR-104502','OPD','','MI'")
                    .arg(exam));
            // Each save returns the new RequestNum in its first row.
            made << rs.text(0, "RequestNum");
        }
        // The counter holds the next number to hand out, and each save takes one. A counter of
        // 5000 would give requests 5000 and 5001.
        QCOMPARE(made, QStringList({counter, QString::number(counter.toLongLong() + 1)}));

        const ResultSet requests =
            t.db().execute("SELECT ItemID, Description, PatientType, Status, HospNum, IDNum, DoctorID, "
                           "RoomID, Quantity, Amount "
                           "FROM RADIOLOGY..tbMRIRequest WHERE RefNum = 'OR-104502' ORDER BY RequestNum");
        QCOMPARE(column(requests, "ItemID"), QStringList({"MRI007", "MRI017"}));
        QCOMPARE(column(requests, "Description"), QStringList({"MRI KNEE (RIGHT)", "MRI ANKLE"}));
        // Both requests get PatientType C and Status W.
        QCOMPARE(column(requests, "PatientType"), QStringList(2, "C"));
        QCOMPARE(column(requests, "Status"), QStringList(2, "W"));
        QCOMPARE(column(requests, "IDNum"), QStringList(2, "T000002"));
        QCOMPARE(column(requests, "DoctorID"), QStringList(2, "1003"));
        QCOMPARE(column(requests, "Amount"), QStringList(2, "7600"));
        // Nothing is billed: the cashier collected it.
        QCOMPARE(t.scalar("SELECT count(*) FROM BILLING..tbPatientCharges WHERE RefNum = 'OR-104502'"), "0");

        // Served flags in line order: the two exam lines are 1, and the supply line, never marked,
        // is still 0.
        QCOMPARE(column(t.db().execute("SELECT Served FROM BILLING..tbCashReceiptDetail WHERE ORNumber = "
                                       "'OR-104502' ORDER BY LineNo"),
                        0),
                 QStringList({"1", "1", "0"}));
        // Once its exam lines are served, the receipt drops out of the cash list.
        QVERIFY(!column(t.db().execute("RADIOLOGY..spRadio_CashList '4',''"), 0).contains("OR-104502"));
        // Result entry finds them by the patient's surname.
        QCOMPARE(column(t.db().execute("RADIOLOGY..spMRI_SearchRequest '1', 'MI', 'CRUZ'"), "RequestNum"),
                 made);

        // A second "&Save": a mark per grid row, the empty row too, changes nothing and fails nothing;
        // a request cannot be made twice from one paid line.
        const QString servedAt = t.scalar("SELECT ServedDate FROM BILLING..tbCashReceiptDetail WHERE "
                                          "ORNumber = 'OR-104502' AND LineNo = 1");
        // Marking an already served line again, marking the supply line, and sending the empty
        // grid row must all go through without a refusal.
        for (const char* mark : {"RADIOLOGY..spmrI_CashUpdate 'OR-104502','MRI007','MI'",
                                 "RADIOLOGY..spmrI_CashUpdate 'OR-104502','10002','MS'",
                                 "RADIOLOGY..spmrI_CashUpdate 'OR-104502','',''"})
            t.db().execute(mark);
        // ServedDate is unchanged, so a repeated mark does not restamp the line.
        QCOMPARE(
            t.scalar("SELECT ServedDate FROM BILLING..tbCashReceiptDetail WHERE ORNumber = 'OR-104502' AND "
                     "LineNo = 1"),
            servedAt);
        // A second request for MRI007 from the same paid line is refused.
        QVERIFY(refusal(t, "RADIOLOGY..spMRI_SaveCashRequest "
                           "'T000002','MRI007','1','7600','T000002','1003','E0101','OR-104502','OPD','','MI'")
                    .contains("made already"));
        // Still two requests, so the refused save added nothing.
        QCOMPARE(t.scalar("SELECT count(*) FROM RADIOLOGY..tbMRIRequest WHERE RefNum = 'OR-104502'"), "2");
    }

    void cashRequestRefusals_data() {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        // An unknown exam code is refused.
        QTest::newRow("exam not in the catalogue") << "MRI999"
                                                   << "1"
                                                   << "not in the catalogue";
        // The supply 10002 is on the receipt, but it is no exam in the catalogue, so it is refused
        // just like an unknown code.
        QTest::newRow("a supply is no exam") << "10002"
                                             << "2"
                                             << "not in the catalogue";
        // MRI001 is a catalogue exam but has no paid line on OR-104502.
        QTest::newRow("exam not paid on the receipt") << "MRI001"
                                                      << "1"
                                                      << "has no paid line";
        // A quantity written as a word is refused as not a number.
        QTest::newRow("quantity that is no number") << "MRI007"
                                                    << "ONE"
                                                    << "not a number";
    }
    void cashRequestRefusals() {
        QFETCH(QString, exam);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        TestSession t(TestSession::Data::Demo);
        // Read before the call, to show that a refused save takes no request number.
        const QString counter =
            t.scalar("SELECT Value FROM RADIOLOGY..tbRadioCounter WHERE Name = 'MRIRequest'");
        // No CashUpdate precedes this call, so each refusal comes from the request save itself.
        const QString error =
            refusal(t, "RADIOLOGY..spMRI_SaveCashRequest 'T000002','" + exam + "','" + quantity +
                           "','7600','T000002','1003','E0101','OR-104502','OPD','','MI'");
        QVERIFY2(error.contains(message), qPrintable(error));
        // No request was made, and the counter still holds the same next number.
        QCOMPARE(t.scalar("SELECT count(*) FROM RADIOLOGY..tbMRIRequest WHERE RefNum = 'OR-104502'"), "0");
        QCOMPARE(t.scalar("SELECT Value FROM RADIOLOGY..tbRadioCounter WHERE Name = 'MRIRequest'"), counter);
    }

    // A request belongs to the patient who paid: a receipt whose patient the
    // screen could not show (no hospital number) or another patient's number is refused.
    void cashRequestForAnotherPatient_data() {
        QTest::addColumn<QString>("hospNum");
        // The first argument stays empty in both rows. Only the fifth, the hospital number,
        // varies: empty, or another patient's number.
        QTest::newRow("no hospital number") << "";
        QTest::newRow("another patient") << "000123";
    }
    void cashRequestForAnotherPatient() {
        QFETCH(QString, hospNum);
        TestSession t(TestSession::Data::Demo);
        // The amount is sent with decimals here, 7600.00.
        const QString error = refusal(t, "RADIOLOGY..spMRI_SaveCashRequest '','MRI007','1','7600.00','" +
                                             hospNum + "','1003','E0101','OR-104502','OPD','','MI'");
        // Both cases are refused with the same phrase, naming the patient.
        QVERIFY2(error.contains("was not paid for patient"), qPrintable(error));
        QCOMPARE(t.scalar("SELECT count(*) FROM RADIOLOGY..tbMRIRequest WHERE RefNum = 'OR-104502'"), "0");
    }

    // ------------------------------------------------------------------
    // Walk-in upkeep

    void walkInList_data() {
        // searchBy 0 matches the start of the last name, and 1 matches the start of the hospital
        // number.
        QTest::addColumn<QString>("searchBy");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("hospNums");
        // Matching is on the start of the last name and ignores letter case.
        QTest::newRow("last name") << "0"
                                   << "DOM" << QStringList{"T000003"};
        QTest::newRow("any letter case") << "0"
                                         << "gal" << QStringList{"T000006"};
        // Registered patients are never listed, even when their surname matches.
        QTest::newRow("registered patients left out") << "0"
                                                      << "MORALES" << QStringList{};
        // No walk-in surname in the demo data starts with O'B. The apostrophe must still be quoted
        // and give an empty list, not a refusal.
        QTest::newRow("apostrophe") << "0"
                                    << "O'B" << QStringList{};
        // The hospital-number search also matches a prefix: T00000 lists all six walk-ins in
        // hospital number order.
        QTest::newRow("hospital number")
            << "1"
            << "T00000" << QStringList{"T000001", "T000002", "T000003", "T000004", "T000005", "T000006"};
    }
    void walkInList() {
        QFETCH(QString, searchBy);
        QFETCH(QString, typed);
        QFETCH(QStringList, hospNums);
        TestSession t(TestSession::Data::Demo);
        const ResultSet rs =
            t.db().execute(SqlText::build(u"PATIENT_DATA..spGlobal_ListWalkIn '{}','{}'", {searchBy, typed}));
        // The list returns four columns, in this order.
        QCOMPARE(rs.columnNames(), QStringList({"HospNum", "LastName", "FirstName", "MiddleName"}));
        QCOMPARE(column(rs, 0), hospNums);
    }

    void walkInLoad_data() {
        QTest::addColumn<QString>("hospNum");
        // Each row gives a walk-in's hospital number, the expected values of five columns, and
        // whether BirthDate must be non-null.
        QTest::addColumn<QStringList>("values"); // Age, Sex, CivilStatusId, ZipCode, Address3
        QTest::addColumn<bool>("birthDate");
        // Age is returned as stored, not worked out from BirthDate. The walk-in without a birth
        // date still shows 47, while the two with a birth date show an empty Age.
        QTest::newRow("no birth date")
            << "T000003" << QStringList{"47", "M", "2", "5001", "JARO, ILOILO"} << false;
        QTest::newRow("no civil status")
            << "T000004" << QStringList{"", "F", "", "5000", "ILOILO CITY, ILOILO"} << true;
        QTest::newRow("no sex") << "T000006" << QStringList{"", "", "1", "5028", "OTON, ILOILO"} << true;
        // A registered patient's number loads nothing.
        QTest::newRow("not a walk-in") << "000101" << QStringList{} << false;
    }
    void walkInLoad() {
        QFETCH(QString, hospNum);
        QFETCH(QStringList, values);
        QFETCH(bool, birthDate);
        TestSession t(TestSession::Data::Demo);
        const ResultSet rs = t.db().execute("PATIENT_DATA..spGlobal_LoadWalkIn '" + hospNum + "'");
        // All twelve columns are checked, even when no row comes back.
        QCOMPARE(rs.columnNames(),
                 QStringList({"HospNum", "LastName", "FirstName", "MiddleName", "BirthDate", "Age", "Sex",
                              "CivilStatusId", "Address1", "Address2", "ZipCode", "Address3"}));
        if (values.isEmpty()) {
            QCOMPARE(rs.rowCount(), 0);
            return;
        }
        const QStringList names{"Age", "Sex", "CivilStatusId", "ZipCode", "Address3"};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(rs.text(0, names[i]), values[i]);
        // birthDate says whether BirthDate must be non-null.
        QCOMPARE(!rs.row(0).isNull("BirthDate"), birthDate);
    }

    void walkInUpdate() {
        TestSession t(TestSession::Data::Demo);
        // Updates a walk-in with apostrophes in the last and middle names and zip code 5004. The
        // eleven values follow walkInUpdateText's order.
        t.db().execute(walkInUpdateText({"T000003", "D'ALMEIDA", "FERDINAND", "O'NEILL", "12/31/2000", "24",
                                         "M", "2", "Purok 7", "Sambag", "5004"}));
        ResultSet rs = t.db().execute("PATIENT_DATA..spGlobal_LoadWalkIn 'T000003'");
        // The names come back with single apostrophes, not doubled ones.
        QCOMPARE(rs.text(0, "LastName"), QStringLiteral("D'ALMEIDA"));
        QCOMPARE(rs.text(0, "MiddleName"), QStringLiteral("O'NEILL"));
        // The birth date sent as MM/dd/yyyy is stored as that calendar date.
        QCOMPARE(rs.row(0).dateTime("BirthDate").date(), QDate(2000, 12, 31));
        // Age is kept as sent, not recomputed from the birth date.
        QCOMPARE(rs.text(0, "Age"), QStringLiteral("24"));
        // Address3 follows the zip code sent, not the two address lines.
        QCOMPARE(rs.text(0, "Address3"), QStringLiteral("LA PAZ, ILOILO"));
        // The new surname is searchable at once. The apostrophe is doubled by hand, since this
        // statement is not built through SqlText.
        QCOMPARE(column(t.db().execute("PATIENT_DATA..spGlobal_ListWalkIn '0','D''AL'"), 0),
                 QStringList{"T000003"});

        // An empty birth date stores none; sex and civil status as sent.
        t.db().execute(walkInUpdateText({"T000003", "DOMINGO", "FERDINAND", "LACUESTA", "", "47", "F", "5",
                                         "Purok 7", "Sambag", "5001"}));
        // Loads the walk-in again after the second update.
        rs = t.db().execute("PATIENT_DATA..spGlobal_LoadWalkIn 'T000003'");
        // An empty birth date is stored as null.
        QVERIFY(rs.row(0).isNull("BirthDate"));
        QCOMPARE(rs.text(0, "Sex"), QStringLiteral("F"));
        // Civil status 5 is stored as sent.
        QCOMPARE(rs.text(0, "CivilStatusId"), QStringLiteral("5"));
    }

    void walkInUpdateRefusals_data() {
        // field is the index into walkInUpdateText's values, and value replaces that entry.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // An existing registered hospital number is refused as not a walk-in.
        QTest::newRow("registered patient") << 0 << "000101"
                                            << "not a walk-in";
        // An empty hospital number gets its own message, distinct from an unknown one.
        QTest::newRow("nothing loaded") << 0 << ""
                                        << "No walk-in patient is loaded";
        QTest::newRow("unknown walk-in") << 0 << "T999999"
                                         << "not a walk-in";
        // A last name made only of blanks counts as empty.
        QTest::newRow("empty last name") << 1 << "  "
                                         << "cannot be empty";
        // February 30 is not read as any date.
        QTest::newRow("birth date that is no date") << 4 << "02/30/1980"
                                                    << "not a date";
        // Zip code 9999 is not on file, so the update is refused.
        QTest::newRow("unknown address code") << 10 << "9999"
                                              << "not on file";
    }
    void walkInUpdateRefusals() {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        TestSession t(TestSession::Data::Demo);
        // The base values are all valid, and only v[field] is replaced. A leaked update would show
        // the surname CHANGED.
        QStringList v{"T000003", "CHANGED", "X", "Y", "01/01/1980", "46", "M", "1", "", "", "5001"};
        v[field] = value;
        const QString error = refusal(t, walkInUpdateText(v));
        QVERIFY2(error.contains(message), qPrintable(error));
        // The walk-in keeps its demo surname, so nothing was written.
        QCOMPARE(t.scalar("SELECT LastName FROM PATIENT_DATA..tbMaster WHERE HospNum = 'T000003'"),
                 "DOMINGO");
        // The registered patient named in the first row is untouched as well.
        QCOMPARE(t.scalar("SELECT LastName FROM PATIENT_DATA..tbMaster WHERE HospNum = '000101'"),
                 "DELA PAZ");
    }

    // ------------------------------------------------------------------
    // The appointment book

    void dayListInTimeOrder() {
        TestSession t(TestSession::Data::Demo);
        const ResultSet rs =
            t.db().execute("RADIOLOGY..spMRI_GetSchedule 'MI','" + shortDate(QDate::currentDate()) + "'");
        // There are fourteen columns, in this order. The checks below read them by position.
        QCOMPARE(rs.columnNames(), QStringList({"Date", "Time", "Hosp. No.", "Adm. No.", "Patient Name",
                                                "Exam ID", "Exam", "Booked By", "Seq. No.", "Address",
                                                "Age/Gender", "Last Name", "First Name", "Middle Name"}));
        // 10:00 AM between 9:00 AM and 2:00 PM; the CT booking of the day is not the MRI book's.
        QCOMPARE(column(rs, 1), QStringList({"9:00:00 AM", "10:00:00 AM", "2:00:00 PM"}));
        // Hospital numbers follow the same time order as the times.
        QCOMPARE(column(rs, 2), QStringList({"000121", "000127", "T000003"}));
        // Only the date part of Date is checked.
        QCOMPARE(rs.row(0).dateTime("Date").date(), QDate::currentDate());
        // For a registered out-patient, the admission number column holds the OPD number.
        QCOMPARE(rs.text(0, 3), QStringLiteral("OPD260201"));
        QCOMPARE(rs.text(0, 4), QStringLiteral("MORALES, BEATRIZ SY"));
        QCOMPARE(rs.text(0, 5), QStringLiteral("MRI009"));
        QCOMPARE(rs.text(0, 6), QStringLiteral("MRI SHOULDER"));
        // Booked By shows the booking user's name, not the user id.
        QCOMPARE(rs.text(1, 7), QStringLiteral("GRACE LIM"));
        // Address joins the stored address parts with commas and blanks.
        QCOMPARE(rs.text(0, 9), QStringLiteral("30 General Luna Street, Santo Rosario, ILOILO CITY, ILOILO"));
        // Age/Gender is the age, a slash with blanks around it, and the sex.
        QCOMPARE(rs.text(2, 10), QStringLiteral("47 / M"));
        // The three name parts also come back separately, after the combined Patient Name.
        QCOMPARE(rs.text(2, 11) + rs.text(2, 12) + rs.text(2, 13),
                 QStringLiteral("DOMINGOFERDINANDLACUESTA"));

        // A two-digit year is refused. A full date with no bookings gives an empty list rather
        // than a refusal.
        QVERIFY(refusal(t, "RADIOLOGY..spMRI_GetSchedule 'MI','3/22/05'").contains("not a date"));
        QCOMPARE(t.db().execute("RADIOLOGY..spMRI_GetSchedule 'MI','3/22/2005'").rowCount(), 0);
    }

    // The booking of the day's walk: saved new, listed, changed, and a second new one.
    void bookingSavedChangedAndAdded() {
        TestSession t(TestSession::Data::Demo);
        const QString tomorrow = shortDate(QDate::currentDate().addDays(1));
        // A sequence of "0" books anew. The new sequence number comes back in the first cell.
        const QString seq =
            t.db()
                .execute(saveSchedule("0", tomorrow, "3:00:00 PM", "000121", "OPD260201", "MRI009"))
                .text(0, 0);
        // Tomorrow already holds a 10:30 AM booking in the demo data, and the new 3 PM booking
        // follows it in time order.
        ResultSet day = t.db().execute("RADIOLOGY..spMRI_GetSchedule 'MI','" + tomorrow + "'");
        QCOMPARE(column(day, 1), QStringList({"10:30:00 AM", "3:00:00 PM"}));
        // Column 8 of the new row holds the sequence number the save returned.
        QCOMPARE(day.text(1, 8), seq);

        // Another clerk changes the exam: same booking, same time, still booked by the first clerk.
        const QString again =
            t.db()
                .execute(saveSchedule(seq, tomorrow, "3:00:00 PM", "000121", "OPD260201", "MRI019", "E0103"))
                .text(0, 0);
        // Changing a booking returns its own sequence number, not a new one.
        QCOMPARE(again, seq);
        day = t.db().execute("RADIOLOGY..spMRI_GetSchedule 'MI','" + tomorrow + "'");
        // There are still two bookings, so the change did not add one.
        QCOMPARE(day.rowCount(), 2);
        // The exam changed and the time was kept. Booked By still names the user who first made
        // the booking, not E0103.
        QCOMPARE(day.text(1, 5) + u' ' + day.text(1, 1) + u' ' + day.text(1, 7),
                 QStringLiteral("MRI019 3:00:00 PM ANA SANTIAGO"));

        // An empty sequence number after a save books anew.
        t.db().execute(saveSchedule("", tomorrow, "3:00:00 PM", "T000003", "T000003", "MRI001"));
        // An empty sequence number made a third booking.
        QCOMPARE(t.db().execute("RADIOLOGY..spMRI_GetSchedule 'MI','" + tomorrow + "'").rowCount(), 3);
    }

    void bookingTimeIsKeptAsShown_data() {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("kept");
        // Every accepted form is stored and listed as an unpadded hour, minutes and seconds, then
        // AM or PM.
        QTest::newRow("as the picker writes it") << "2:30:00 PM"
                                                 << "2:30:00 PM";
        QTest::newRow("without seconds") << "2:30 PM"
                                         << "2:30:00 PM";
        // 14:30:00 is turned into 2:30:00 PM.
        QTest::newRow("24 hours") << "14:30:00"
                                  << "2:30:00 PM";
        // Hour 12 stays 12 both at noon and just after midnight.
        QTest::newRow("noon") << "12:00:00 PM"
                              << "12:00:00 PM";
        QTest::newRow("after midnight") << "12:05:00 AM"
                                        << "12:05:00 AM";
        // A lower-case am is written back as AM.
        QTest::newRow("lower case") << "9:15:00 am"
                                    << "9:15:00 AM";
    }
    void bookingTimeIsKeptAsShown() {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        TestSession t(TestSession::Data::Demo);
        // dayListInTimeOrder gets no MI bookings on this fixed date, so row 0 of its list below is
        // this booking.
        const QString seq =
            t.db().execute(saveSchedule("0", "3/22/2005", sent, "000121", "OPD260201", "MRI009")).text(0, 0);
        // The sequence number is appended without quotes and compared as a number.
        QCOMPARE(t.scalar("SELECT ScheduleTime FROM RADIOLOGY..tbMRISchedule WHERE SeqNum = " + seq), kept);
        QCOMPARE(t.db().execute("RADIOLOGY..spMRI_GetSchedule 'MI','3/22/2005'").text(0, 1), kept);
    }

    void bookingRefusals_data() {
        // values holds sequence, date, time, hospital number, ID number and exam, in
        // saveSchedule's order.
        QTest::addColumn<QStringList>("values"); // seq, date, time, hospNum, idNum, exam
        QTest::addColumn<QString>("message");
        // A booking with no patient and no exam is refused with the same message as one with no
        // exam.
        QTest::newRow("empty booking")
            << QStringList{"0", "3/22/2005", "12:00:00 AM", "", "", ""} << "needs a patient and an exam";
        QTest::newRow("no exam") << QStringList{"0", "3/22/2005", "2:30:00 PM", "000121", "OPD260201", ""}
                                 << "needs a patient and an exam";
        // An unknown hospital number is refused.
        QTest::newRow("unknown patient")
            << QStringList{"0", "3/22/2005", "2:30:00 PM", "999999", "", "MRI009"} << "not on file";
        QTest::newRow("unknown exam")
            << QStringList{"0", "3/22/2005", "2:30:00 PM", "000121", "", "MRI999"} << "not in the catalogue";
        // A two-digit year is refused, as in the day list.
        QTest::newRow("two-digit year")
            << QStringList{"0", "3/22/05", "2:30:00 PM", "000121", "", "MRI009"} << "not a date";
        // An empty time and hour 25 are both refused as not a time.
        QTest::newRow("no time") << QStringList{"0", "3/22/2005", "", "000121", "", "MRI009"} << "not a time";
        QTest::newRow("time that is none")
            << QStringList{"0", "3/22/2005", "25:00:00", "000121", "", "MRI009"} << "not a time";
        // Changing a sequence number that does not exist is refused by its number.
        QTest::newRow("no such booking")
            << QStringList{"999", "3/22/2005", "2:30:00 PM", "000121", "", "MRI009"}
            << "Booking 999 is not on file";
    }
    void bookingRefusals() {
        QFETCH(QStringList, values);
        QFETCH(QString, message);
        TestSession t(TestSession::Data::Demo);
        // Joins the row count and the largest SeqNum with a slash, giving for example 12/40.
        // Comparing this before and after shows that a refusal neither adds a row nor uses up a
        // sequence number.
        const QString before =
            t.scalar("SELECT count(*) || '/' || max(SeqNum) FROM RADIOLOGY..tbMRISchedule");
        const QString error =
            refusal(t, saveSchedule(values[0], values[1], values[2], values[3], values[4], values[5]));
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(t.scalar("SELECT count(*) || '/' || max(SeqNum) FROM RADIOLOGY..tbMRISchedule"), before);
    }

    void bookingOfAnotherDepartmentIsNotTouched() {
        TestSession t(TestSession::Data::Demo);
        // The CT department's booking in the demo data.
        const QString ct = t.scalar("SELECT SeqNum FROM RADIOLOGY..tbMRISchedule WHERE RevenueID = 'CT'");
        // The CT booking is refused as not on file when sent under MI. A booking is found only
        // within the department sent.
        QVERIFY(refusal(t, saveSchedule(ct, "3/22/2005", "2:30:00 PM", "000121", "", "MRI009"))
                    .contains("not on file"));
        // Deleting the CT booking under MI is refused in the same way.
        QVERIFY(refusal(t, "RADIOLOGY..spRadio_DeleteSchedule '" + ct + "','MI'").contains("not on file"));
        // The CT booking keeps its exam, so neither call touched it.
        QCOMPARE(t.scalar("SELECT ExamID FROM RADIOLOGY..tbMRISchedule WHERE SeqNum = " + ct), "CT001");
    }

    void deleteBooking() {
        TestSession t(TestSession::Data::Demo);
        const QString today = shortDate(QDate::currentDate());
        const ResultSet day = t.db().execute("RADIOLOGY..spMRI_GetSchedule 'MI','" + today + "'");
        // Takes the second of today's bookings, the 10:00 AM one, and trims its sequence number
        // before it is quoted as the key.
        const QString seq = day.text(1, 8).trimmed();
        t.db().execute("RADIOLOGY..spRadio_DeleteSchedule '" + seq + "','MI'");
        // Only the 9:00 AM and 2:00 PM bookings remain, still in time order.
        QCOMPARE(column(t.db().execute("RADIOLOGY..spMRI_GetSchedule 'MI','" + today + "'"), 2),
                 QStringList({"000121", "T000003"}));
        // Deleted meanwhile on another workstation, or nothing chosen: said so, nothing else goes.
        QVERIFY(refusal(t, "RADIOLOGY..spRadio_DeleteSchedule '" + seq + "','MI'").contains("not on file"));
        // An empty key is refused as not on file rather than matching anything.
        QVERIFY(refusal(t, "RADIOLOGY..spRadio_DeleteSchedule '','MI'").contains("not on file"));
        // Still two bookings, so neither refused delete removed one.
        QCOMPARE(t.db().execute("RADIOLOGY..spMRI_GetSchedule 'MI','" + today + "'").rowCount(), 2);
    }

    void scheduleReport() {
        TestSession t(TestSession::Data::Demo);
        const QDate today = QDate::currentDate();
        auto report = openTemplate(QStringLiteral("\\Report\\Report_Schedule.rpt"));
        QStringList names;
        // The parameter names are compared exactly and in order, unlike the slip test's check,
        // which ignores case.
        for (const auto& f : report->parameterFields())
            names << f.name;
        QCOMPARE(names, QStringList({"RevenueID", "StartDate", "EndDate", "Hospital", "Address"}));
        // Values go by position: department, start date, end date a week on, hospital and address.
        // Dates are written MM/dd/yyyy.
        report->setParameterValues({"MI", today.toString("MM/dd/yyyy"),
                                    today.addDays(7).toString("MM/dd/yyyy"), "ST. ANSELM MEDICAL CENTER",
                                    "1200 Mabini Street, Jaro, Iloilo City"});
        const QString text = report->pageTexts().join(u'\n');
        // Expects long day headings for today and the day after tomorrow, "3 booking(s)" for
        // today's three bookings, and five bookings in all for the week.
        for (const QString& expected :
             {QStringLiteral("MRI SCHEDULE"), QStringLiteral("ST. ANSELM MEDICAL CENTER"),
              today.toString("dddd, MMMM d, yyyy"), today.addDays(2).toString("dddd, MMMM d, yyyy"),
              QStringLiteral("MORALES, BEATRIZ SY"), QStringLiteral("AGUILAR, MANUEL RIVERA"),
              QStringLiteral("3 booking(s)"), QStringLiteral("In all, 5 booking(s)")})
            QVERIFY2(text.contains(expected), qPrintable(expected + u'\n' + text));
        // Times do not break across lines (they print with fixed blanks), so look for the clock alone.
        QVERIFY(text.indexOf("9:00:00") >= 0);
        // Times print in time order: 9:00 before 10:00, and 10:00 before 2:00 PM.
        QVERIFY(text.indexOf("9:00:00") < text.indexOf("10:00:00"));
        QVERIFY(text.indexOf("10:00:00") < text.indexOf("2:00:00"));
        QVERIFY(!text.contains(QStringLiteral("GALLARDO"))); // yesterday
        QVERIFY(!text.contains(QStringLiteral("QUIMPO")));   // another department

        // A fresh document runs with the start date after the end date and only three values set.
        // It must print the empty notice instead of failing.
        auto empty = openTemplate(QStringLiteral("\\Report\\Report_Schedule.rpt"));
        empty->setParameterValues(
            {"MI", today.addDays(7).toString("MM/dd/yyyy"), today.toString("MM/dd/yyyy")});
        QVERIFY(empty->pageTexts().join(u'\n').contains(QStringLiteral("No patient is booked")));
    }
};

// QTEST_MAIN supplies main, creates the application object and runs each private slot as a test.
// The .moc include after it provides the meta-object code that Q_OBJECT needs for a class declared
// in a .cpp file.
QTEST_MAIN(TestProcsCash)
#include "tst_procs_cash.moc"
