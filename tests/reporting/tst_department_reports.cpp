// The department's reports on the demo hospital: what the report procedures
// return for a span of days, how the two preparations keep each user's rows,
// what the server refuses, and every template filled the way its screen fills it.

#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/SqlText.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportError.h"
#include "reporting/Reports.h"
#include "tests/support/TestSession.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <functional>

using namespace tavrix;
using test::TestSession;

namespace {

// The MM/dd/yyyy text that the report procedures and the screens' date fields take.
QString day(const QDate& d) {
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}
QDate today() {
    return QDate::currentDate();
}
QDate monthStart() {
    return QDate(today().year(), today().month(), 1);
}
// Adding a month and stepping back a day gives the last day of any month, for example the 30th in
// a 30-day month.
QDate monthEnd() {
    return monthStart().addMonths(1).addDays(-1);
}

// One column's text for each row, in result order.
QStringList column(const ResultSet& rs, const QString& name) {
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out << rs.text(r, name);
    return out;
}

// Sets compare regardless of row order and collapse duplicates.
QSet<QString> setOf(const QStringList& list) {
    return QSet<QString>(list.begin(), list.end());
}

// The server's refusal of a statement: its number and message, or 0 when it ran.
std::pair<int, QString> refusal(Connection& db, const QString& statement) {
    // Only a DbError counts as a refusal; any other exception passes through to the test.
    try {
        db.execute(statement);
    } catch (const DbError& e) {
        return {e.number(), e.message()};
    }
    return {0, QString()};
}

// The hospital's heading as the main window reads it at start-up.
void loadHospital(Connection& db) {
    // Only row 0 is read, so the first row of the hospital table supplies the heading.
    const ResultSet info = db.execute(QStringLiteral("select * from PATIENT_DATA..tbHospitalInfo"));
    auto& session = SessionContext::instance();
    session.HospitalCompany = info.text(0, "Company");
    session.HospitalAddress = info.text(0, "Address1");
}

// Needs init to have run first: the heading texts come from SessionContext as loadHospital left
// it. Every table of the template is pointed at RADIOLOGY.
std::shared_ptr<ReportDocument> open(const QString& relative) {
    auto doc = std::make_shared<ReportDocument>();
    doc->open(Reports::programPath(relative));
    const auto& session = SessionContext::instance();
    doc->setText(ReportDocument::hospitalCompanyText(), session.HospitalCompany);
    doc->setText(ReportDocument::hospitalAddressText(), session.HospitalAddress);
    for (const QString& table : doc->tables())
        doc->SetTableLogOn(table, QStringLiteral("RADIOLOGY"));
    return doc;
}

// Named fields set as the screens set them: compared exactly, or in upper case.
void setByName(ReportDocument& doc, const QList<QPair<QString, QVariant>>& values, bool upperCase) {
    // Every template field is compared with every given name, and a field with no match stays
    // unset. In upper-case mode only the field name is upper-cased, so the given names must
    // already be upper case: "HOSPITAL" then matches a field named "Hospital".
    for (const auto& field : doc.parameterFields())
        for (const auto& [name, value] : values)
            if (upperCase ? field.name.toUpper() == name : field.name == name)
                doc.setParameter(field.name, value);
}

// Any type other than the three listed reads as "text".
QString typeName(ReportParameterType type) {
    switch (type) {
    case ReportParameterType::Number:
        return QStringLiteral("number");
    case ReportParameterType::Date:
        return QStringLiteral("date");
    case ReportParameterType::DateTime:
        return QStringLiteral("datetime");
    default:
        return QStringLiteral("text");
    }
}

// One template as its screen prints it: how it is filled, what is sent
// before, and what the pages must show.
struct TemplateCase {
    // name becomes the data row's title. path is relative to the program folder. preparation runs
    // first when it is not empty. fill sets the fields, and each expected text must appear
    // somewhere in the pages.
    const char* name;
    QString path;
    QString preparation;
    std::function<void(ReportDocument&)> fill;
    QStringList expected;
};

std::vector<TemplateCase> templateCases() {
    // The month span and today are worked out once per call, so every case uses the same dates.
    const QString start = day(monthStart()), end = day(monthEnd()), now = day(today());
    const QString hospital = QStringLiteral("ST. ANSELM MEDICAL CENTER");
    const QString address = QStringLiteral("1200 Mabini Street, Jaro, Iloilo City");
    // Builds a fill for one patient type and title; the names are matched with exact case.
    auto logbook = [=](const QString& type, const QString& title) {
        return [=](ReportDocument& doc) {
            setByName(doc,
                      {{QStringLiteral("Hospital"), hospital},
                       {QStringLiteral("Address"), address},
                       {QStringLiteral("@StartDate"), start},
                       {QStringLiteral("@EndDate"), end},
                       {QStringLiteral("ReportTitle"), title},
                       {QStringLiteral("@PatientType"), type}},
                      false);
        };
    };
    const QString ledgerPatient = QStringLiteral("O'BRIEN, PATRICK JAMES");
    return {
        {"in-patient logbook",
         QStringLiteral("\\Report\\rptMRILogbook.rpt"),
         {},
         logbook(QStringLiteral("I"), QStringLiteral("MRI In-Patient Logbook Report")),
         {QStringLiteral("MRI In-Patient Logbook Report"), QStringLiteral("From %1 to %2").arg(start, end),
          QStringLiteral("O'BRIEN, PATRICK JAMES · 260111 · 302"), QStringLiteral("MRI KNEE (RIGHT)")}},
        {"logbook without a patient type",
         QStringLiteral("\\Report\\rptMRILogbook.rpt"),
         {},
         logbook(QString(), QStringLiteral("MRI Out-Patient Logbook Report")),
         {QStringLiteral("MRI Out-Patient Logbook Report"),
          QStringLiteral("MORALES, BEATRIZ SY · OPD260201 · OPD"), QStringLiteral("MRI SHOULDER")}},
        {"monthly transactions",
         QStringLiteral("\\Report\\MonthlyReport.rpt"),
         {},
         [=](ReportDocument& doc) {
             // By position, in the field order the template reports: StartDate, EndDate, Hospital,
             // Address.
             doc.setParameterValues({start, end, hospital, address});
         },
         {QStringLiteral("MRI MONTHLY TRANSACTION REPORT"), QStringLiteral("From %1 to %2").arg(start, end),
          QStringLiteral("MI-MRI Procedures"), QStringLiteral("MD-Readers Fee"),
          QStringLiteral("MS-MRI Supply"), QStringLiteral("MZ-MRI Medicine"),
          QStringLiteral("Subtotal MZ-MRI Medicine"), QStringLiteral("20005 · SODIUM CHLORIDE 0.9% 100ML")}},
        {"audit",
         QStringLiteral("\\Report\\MRIAudit.rpt"),
         {},
         [=](ReportDocument& doc) {
             setByName(doc,
                       {{QStringLiteral("Hospital"), hospital},
                        {QStringLiteral("Address"), address},
                        {QStringLiteral("@FirstDay"), start},
                        {QStringLiteral("@LastDay"), end},
                        {QStringLiteral("Title"), QStringLiteral("MRI Audit Report")},
                        {QStringLiteral("@RevenueID"), QStringLiteral("MI")}},
                       false);
         },
         {QStringLiteral("MRI Audit Report"), QStringLiteral("MI MRI017 · MRI ANKLE"),
          QStringLiteral("MZ 20005 · SODIUM CHLORIDE 0.9% 100ML"), QStringLiteral("Net of cancellations")}},
        {"statistical",
         QStringLiteral("\\Report\\MRIStatistical.rpt"),
         {},
         [=](ReportDocument& doc) {
             // Field order: StartDate, EndDate, RevenueID, Hospital, Address.
             doc.setParameterValues({start, end, QStringLiteral("MI"), hospital, address});
         },
         {QStringLiteral("MRI STATISTICAL REPORT"), QStringLiteral("MUSCULOSKELETAL MRI"),
          QStringLiteral("MRI SHOULDER"), QStringLiteral("Subtotal NEURO MRI")}},
        {"doctors' contribution",
         QStringLiteral("\\Report\\DoctorsContribution.rpt"),
         {},
         [=](ReportDocument& doc) {
             // Field order: Hospital, Address, DepartmentTitle, StartDate, EndDate, RevenueID.
             doc.setParameterValues({hospital, address, QStringLiteral("MAGNETIC RESONANCE IMAGING"), start,
                                     end, QStringLiteral("MI")});
         },
         {QStringLiteral("MAGNETIC RESONANCE IMAGING"), QStringLiteral("DOCTORS' CONTRIBUTION REPORT"),
          QStringLiteral("DR. ELENA MENDOZA"), QStringLiteral("MORALES, BEATRIZ SY")}},
        {"in-patient daily census",
         QStringLiteral("\\Report\\DailyReport.rpt"),
         SqlText::build(u"RADIOLOGY..spMRI_DailyIn  '{}', '{}'", {now, QStringLiteral("E0101")}),
         [=](ReportDocument& doc) {
             // REPORTDATE is a text field in this template, so today's date goes in as text. The
             // in-patient rows come from the preparation run for E0101.
             setByName(doc,
                       {{QStringLiteral("HOSPITAL"), hospital},
                        {QStringLiteral("ADDRESS"), address},
                        {QStringLiteral("ENCODER"), QStringLiteral("ANA M. SANTIAGO")},
                        {QStringLiteral("REPORTDATE"), now}},
                       true);
         },
         {QStringLiteral("MRI IN-PATIENT DAILY CENSUS"), now, QStringLiteral("STATION 2 - SURGICAL WARD"),
          QStringLiteral("O'BRIEN, PATRICK JAMES"), QStringLiteral("Encoder: ANA M. SANTIAGO")}},
        {"out-patient daily census",
         QStringLiteral("\\Report\\OutDailyReport.rpt"),
         {},
         [=](ReportDocument& doc) { doc.setParameterValues({now}); },
         {QStringLiteral("MRI OUT-PATIENT DAILY CENSUS"), now, QStringLiteral("OPD260201 (OPD)"),
          QStringLiteral("MRI SHOULDER")}},
        {"census, alphabetical",
         QStringLiteral("\\CensusAll.rpt"),
         {},
         [](ReportDocument&) {},
         {QStringLiteral("IN-PATIENT CENSUS"), QStringLiteral("All patients arranged alphabetically"),
          QStringLiteral("AGUILAR, MANUEL RIVERA"), QStringLiteral("Patients admitted: 15")}},
        {"census by station",
         QStringLiteral("\\CensusStation.rpt"),
         {},
         [](ReportDocument&) {},
         {QStringLiteral("All patients grouped by station"),
          QStringLiteral("INTENSIVE CARE UNIT: 1 patient(s)"),
          QStringLiteral("STATION 4 - PRIVATE WING: 5 patient(s)")}},
        {"ledger",
         QStringLiteral("\\Report\\MRILedger.rpt"),
         QStringLiteral("RADIOLOGY..spMRI_Ledger 'I','260111','MI','E0101'"),
         [=](ReportDocument& doc) {
             // TIN is set to empty text; COMPANY and the admission and discharge fields are left
             // unset.
             setByName(doc,
                       {{QStringLiteral("HOSPITAL"), hospital},
                        {QStringLiteral("ADDRESS"), address},
                        {QStringLiteral("TIN"), QString()},
                        {QStringLiteral("TITLE"), QStringLiteral("PATIENT'S MRI LEDGER")},
                        {QStringLiteral("USERID"), QStringLiteral("E0101")},
                        {QStringLiteral("PATIENT"), ledgerPatient},
                        {QStringLiteral("ADDRESS1"), QStringLiteral("4 Seaside Drive, Calumpang")},
                        {QStringLiteral("ADDRESS2"), QStringLiteral("OTON, ILOILO")},
                        {QStringLiteral("ACCTNO"), QStringLiteral("000111")},
                        {QStringLiteral("ADMISSION"), QStringLiteral("260111")},
                        {QStringLiteral("HOSPITALNO"), QStringLiteral("000111")},
                        {QStringLiteral("ROOM"), QStringLiteral("302")}},
                       true);
         },
         {QStringLiteral("PATIENT'S MRI LEDGER"), ledgerPatient, QStringLiteral("OTON, ILOILO"),
          QStringLiteral("MRI KNEE (RIGHT)"), QStringLiteral("BALANCE")}},
    };
}

} // namespace

class TestDepartmentReports : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSession> demo_; // read by the tests that do not write

    // Both helpers go through the shared demo session; tests that write use their own TestSession.
    Connection& db() { return demo_->db(); }
    ResultSet run(const QString& statement) { return db().execute(statement); }

private slots:
    // One demo database for the whole class, built once and released in cleanupTestCase.
    void initTestCase() { demo_ = std::make_unique<TestSession>(TestSession::Data::Demo); }
    // A test with a database of its own leaves the session logged off: log back on.
    void init() {
        // Points the singleton back at the shared demo user, department MI and heading before each
        // test, so that open and the procedures see the same session whatever the last test
        // changed.
        auto& session = SessionContext::instance();
        session.currentUser = &demo_->user();
        session.RevenueID = QStringLiteral("MI");
        session.EmployeeName = demo_->user().EmployeeName();
        loadHospital(db());
    }
    void cleanupTestCase() { demo_.reset(); }

    // The demo charges today a reader's fee, a supply and a medicine with
    // the out-patient exam of slip C1000S: the default month always shows
    // every department, in the order of the legend.
    void monthlyShowsTodaysLinesOfAllFourDepartments() {
        // The current month, from its first to its last day.
        const ResultSet rs = run(
            SqlText::build(u"REPORTS..spRpt_MRIMonthly '{}', '{}'", {day(monthStart()), day(monthEnd())}));
        QStringList departments, slipLines;
        double slipTotal = 0;
        for (int r = 0; r < rs.rowCount(); ++r) {
            // A department is added only when RevenueID differs from the previous row's, so the
            // list records the order of the groups. A department that came back after another
            // would appear twice and fail the comparison.
            if (departments.isEmpty() || departments.last() != rs.text(r, "RevenueID"))
                departments << rs.text(r, "RevenueID");
            if (rs.text(r, "RefNum") == u"C1000S") {
                slipLines << rs.text(r, "RevenueID") + u' ' + rs.text(r, "ItemID");
                slipTotal += rs.row(r).number("Amount");
            }
        }
        QCOMPARE(departments, QStringList({"MI", "MD", "MS", "MZ"}));
        // The cancelled MRI017 stays out.
        QCOMPARE(slipLines, QStringList({"MI MRI009", "MD 2001", "MS 10006", "MZ 20005"}));
        // The four lines of slip C1000S: 8500 + 1500 + 45 + 95 = 10140.
        QCOMPARE(slipTotal, 8500.0 + 1500 + 45 + 95);
    }

    // Each row gives a call pattern with two date placeholders, the RequestNums expected for today
    // alone, and those expected from yesterday through today.
    void spansFilterOnTheTransactionDate_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("today");
        QTest::addColumn<QStringList>("sinceYesterday");
        // Exams of in- and out-patients (cash ones among the latter), and the
        // readers' fees, supplies and medicines charged with them.
        const QStringList todaysExamsIn{"26000010", "26000011"}, yesterdaysExamsIn{"26000008", "26000009"};
        const QStringList todaysExamsOut{"26000014", "26000083"}, yesterdaysExamsOut{"26000016", "26000081"};
        const QStringList todaysOthers{"26000019", "26000020", "26000021", "26000084",
                                       "26000091", "26000092", "26000093"};
        const QStringList yesterdaysOthers{"26000082"};
        const QStringList todaysExams = todaysExamsIn + todaysExamsOut;
        const QStringList examsSinceYesterday = todaysExams + yesterdaysExamsIn + yesterdaysExamsOut;
        QTest::newRow("monthly: every department, not cancelled")
            << "REPORTS..spRpt_MRIMonthly '{}', '{}'" << todaysExams + todaysOthers
            << examsSinceYesterday + todaysOthers + yesterdaysOthers;
        QTest::newRow("in-patient logbook") << "REPORTS..spRpt_MRILogbook '{}', '{}', 'I'" << todaysExamsIn
                                            << todaysExamsIn + yesterdaysExamsIn;
        QTest::newRow("out-patient logbook: out-patients and cash")
            << "REPORTS..spRpt_MRILogbook '{}', '{}', 'O'" << todaysExamsOut
            << todaysExamsOut + yesterdaysExamsOut;
        QTest::newRow("logbook of no type: as the out-patients'")
            << "REPORTS..spRpt_MRILogbook '{}', '{}', ''" << todaysExamsOut
            << todaysExamsOut + yesterdaysExamsOut;
        // 26000015 is the cancelled line; only the audit lists it, on both spans.
        QTest::newRow("audit: cancelled lines too")
            << "REPORTS..spRpt_MRIAudit '{}', '{}', 'MI'"
            << todaysExams + todaysOthers + QStringList{"26000015"}
            << examsSinceYesterday + todaysOthers + yesterdaysOthers + QStringList{"26000015"};
        QTest::newRow("doctors' contribution: exams")
            << "REPORTS..spRpt_DoctorsContribution '{}', '{}', 'MI'" << todaysExams << examsSinceYesterday;
    }
    void spansFilterOnTheTransactionDate() {
        QFETCH(QString, pattern);
        QFETCH(QStringList, today);
        QFETCH(QStringList, sinceYesterday);
        // The data column named today, declared by QFETCH, hides the function, so the function is
        // reached as ::today.
        const QString now = day(::today()), yesterday = day(::today().addDays(-1));
        // The same day given twice makes a one-day span.
        QCOMPARE(setOf(column(run(SqlText::build(pattern, {now, now})), "RequestNum")), setOf(today));
        QCOMPARE(setOf(column(run(SqlText::build(pattern, {yesterday, now})), "RequestNum")),
                 setOf(sinceYesterday));
        // A span that ends before it starts has nothing.
        QCOMPARE(run(SqlText::build(pattern, {now, yesterday})).rowCount(), 0);
    }

    // Both days of a span are whole: a line at midnight of the first day and
    // one a second before midnight of the last are in, the next second is out.
    void theLastDayOfASpanIsWhole() {
        // Uses its own database because it inserts. The three rows sit at midnight starting the
        // first day, one second before midnight ending the second day, and midnight starting the
        // third day.
        TestSession t(TestSession::Data::Demo);
        t.run(QStringLiteral(
            "INSERT INTO RADIOLOGY..tbMRIRequest (RequestNum, RefNum, RevenueID, PatientType, HospNum, "
            "IDNum, ItemID, "
            "Amount, TransDate, Status) VALUES ('24000001', 'C1S', 'MI', 'I', '000101', '260101', 'MRI001', "
            "1, "
            "'2024-03-04 00:00:00', 'W'), ('24000002', 'C2S', 'MI', 'I', '000101', '260101', 'MRI001', 1, "
            "'2024-03-05 23:59:59', 'W'), ('24000003', 'C3S', 'MI', 'I', '000101', '260101', 'MRI001', 1, "
            "'2024-03-06 00:00:00', 'W')"));
        auto requests = [&](const QString& from, const QString& to) {
            return column(
                t.db().execute(SqlText::build(u"REPORTS..spRpt_MRILogbook '{}', '{}', 'I'", {from, to})),
                "RequestNum");
        };
        // The two-day span takes the first two rows. The third day, written without leading zeros,
        // still reads as that day and holds only the third row.
        QCOMPARE(requests("03/04/2024", "03/05/2024"), QStringList({"24000001", "24000002"}));
        QCOMPARE(requests("3/6/2024", "3/6/2024"), QStringList({"24000003"}));
    }

    void auditShowsCancellationsAndTheBill() {
        const QString now = day(today()), yesterday = day(today().addDays(-1));
        const ResultSet rs =
            run(SqlText::build(u"REPORTS..spRpt_MRIAudit '{}', '{}', 'MI'", {yesterday, now}));
        // Maps each RequestNum to its row index; a repeated number keeps its last row.
        QHash<QString, int> at;
        for (int r = 0; r < rs.rowCount(); ++r)
            at.insert(rs.text(r, "RequestNum"), r);
        const ResultRow cancelled = rs.row(at.value("26000015"));
        QCOMPARE(cancelled.text("Cancelled"), QStringLiteral("Y"));
        QCOMPARE(cancelled.text("State"), QStringLiteral("CANCELLED"));
        QCOMPARE(cancelled.text("CancelledByName"), QStringLiteral("ANA SANTIAGO"));
        QVERIFY(!cancelled.isNull("CancelDate"));
        // Cancelled at its full 8000, so nothing is left to charge.
        QCOMPARE(cancelled.number("CancelledAmount"), 8000.0);
        QCOMPARE(cancelled.number("NetAmount"), 0.0);
        QCOMPARE(cancelled.number("NetOnBill"), 0.0); // charged and reversed
        const ResultRow charged = rs.row(at.value("26000014"));
        // 26000014 was charged and not reversed, so its bill shows the whole 8500.
        QCOMPARE(charged.number("NetOnBill"), 8500.0);
        QCOMPARE(charged.text("EncoderName"), QStringLiteral("ANA SANTIAGO"));
        QCOMPARE(rs.row(at.value("26000093")).text("State"), QStringLiteral("POSTED"));
        QVERIFY(rs.row(at.value("26000016")).isNull("NetOnBill")); // paid at the cashier
    }

    void statisticalCountsExamsByKindOfPatient() {
        const QString now = day(today()), yesterday = day(today().addDays(-1));
        const ResultSet rs =
            run(SqlText::build(u"REPORTS..spRpt_MRIStatistical '{}', '{}', 'MI'", {yesterday, now}));
        // Each exam's row is joined as "Section|In|Out|Cash|Total|Amount" so it compares in one
        // step; Total is the sum of the three counts, e.g. 1 + 0 + 1 = 2 for MRI001.
        QHash<QString, QString> byExam;
        for (int r = 0; r < rs.rowCount(); ++r)
            byExam.insert(rs.text(r, "ItemID"),
                          QStringList{rs.text(r, "SectionName"), rs.text(r, "InPatients"),
                                      rs.text(r, "OutPatients"), rs.text(r, "CashPatients"),
                                      rs.text(r, "Total"), rs.text(r, "Amount")}
                              .join(u'|'));
        QCOMPARE(byExam.value("MRI001"), QStringLiteral("NEURO MRI|1|0|1|2|18300"));
        QCOMPARE(byExam.value("MRI009"), QStringLiteral("MUSCULOSKELETAL MRI|0|2|0|2|17000"));
        // Slip C1000S's MRI017 was cancelled; C987S's is counted.
        QCOMPARE(byExam.value("MRI017"), QStringLiteral("MUSCULOSKELETAL MRI|0|1|0|1|8000"));
        // Six exam rows in all over the two days.
        QCOMPARE(rs.rowCount(), 6);
    }

    void doctorsContributionKeepsEachDoctorTogether() {
        // A ten-day span ending today.
        const ResultSet rs = run(SqlText::build(u"REPORTS..spRpt_DoctorsContribution '{}', '{}', 'MI'",
                                                {day(today().addDays(-10)), day(today())}));
        QStringList doctors;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString d = rs.text(r, "DoctorID");
            // The same grouping check as for the departments: a doctor who reappears after another
            // doctor fails the test.
            if (doctors.isEmpty() || doctors.last() != d) {
                QVERIFY2(!doctors.contains(d), qPrintable(d + " comes twice"));
                doctors << d;
            }
        }
        QCOMPARE(doctors.first(), QStringLiteral("1001")); // AQUINO first by name
        QVERIFY(column(rs, "DoctorName").contains("DR. JOSÉ PEÑARANDA"));
    }

    void outDailyShowsTheOpdNumberOrTheReceipt() {
        const ResultSet today = run(SqlText::build(u"REPORTS..spRpt_OutDaily '{}'", {day(::today())}));
        // The two requests of the day must come in this order, 26000083 first.
        QCOMPARE(column(today, "RequestNum"), QStringList({"26000083", "26000014"}));
        QCOMPARE(column(today, "KeyNumber"), QStringList({"OPD260221", "OPD260201"}));
        const ResultSet yesterday =
            run(SqlText::build(u"REPORTS..spRpt_OutDaily '{}'", {day(::today().addDays(-1))}));
        // KeyNumber is the OPD number, or the receipt number for a cash patient, as PatientClass
        // shows.
        QCOMPARE(column(yesterday, "KeyNumber"), QStringList({"OPD260221", "OR-104480"}));
        QCOMPARE(column(yesterday, "PatientClass"), QStringList({"OPD", "CASH"}));
    }

    void censusListsTheAdmittedPatients() {
        const ResultSet byName = run(QStringLiteral("REPORTS..spRpt_InPatientCensus 'NAME'"));
        const QStringList names = column(byName, "PatientName");
        QCOMPARE(names.size(), 15); // the discharged stay 250907 is not among them
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end());
        // The names must already be in QString order as the procedure returns them.
        QCOMPARE(names, sorted);
        QVERIFY(!column(byName, "IDNum").contains("250907"));
        const ResultSet byStation = run(QStringLiteral("REPORTS..spRpt_InPatientCensus 'STATION'"));
        QStringList stations;
        for (int r = 0; r < byStation.rowCount(); ++r) {
            const QString s = byStation.text(r, "StationID");
            // A station must not reappear once another has started. Patient 260105 must show two
            // MRI exams.
            if (stations.isEmpty() || stations.last() != s) {
                QVERIFY2(!stations.contains(s), qPrintable(s + " comes twice"));
                stations << s;
            }
            if (byStation.text(r, "IDNum") == u"260105")
                QCOMPARE(byStation.text(r, "MRIExams"), QStringLiteral("2"));
        }
        // The fifteen patients fall under six stations.
        QCOMPARE(stations.size(), 6);
    }

    void unreadableDatesAreRefused_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("date");
        // In each pattern only the placeholder takes the date under test, and any other date is a
        // fixed valid one, so the refusal can only come from the placeholder.
        const char* procedures[] = {"REPORTS..spRpt_MRILogbook '01/01/2024', '{}', 'I'",
                                    "REPORTS..spRpt_MRIMonthly '{}', '01/31/2024'",
                                    "REPORTS..spRpt_MRIAudit '{}', '01/31/2024', 'MI'",
                                    "REPORTS..spRpt_MRIStatistical '01/01/2024', '{}', 'MI'",
                                    "REPORTS..spRpt_DoctorsContribution '{}', '01/31/2024', 'MI'",
                                    "REPORTS..spRpt_OutDaily '{}'",
                                    "RADIOLOGY..spMRI_DailyIn  '{}', 'E0101'"};
        // 7 procedures × 4 dates gives 28 rows. Each row is named by the procedure's first word
        // and the date, e.g. "REPORTS..spRpt_OutDaily abc".
        for (const char* p : procedures)
            for (const char* d : {"02/30/2024", "13/45/2024", "abc", ""})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(
                    QString::fromLatin1(p).section(u' ', 0, 0), QString::fromLatin1(d))))
                    << p << d;
    }
    void unreadableDatesAreRefused() {
        QFETCH(QString, pattern);
        QFETCH(QString, date);
        // build quotes the date, so the empty date is sent as ''.
        const auto [number, message] = refusal(db(), SqlText::build(pattern, {date}));
        QCOMPARE(number, 50000);
        // The message must quote the refused text in double quotes, even an empty one as "".
        QVERIFY2(message.contains(u'"' + date + u'"'), qPrintable(message));
    }

    // The in-patient census is prepared per user: a user's new day replaces
    // that user's rows only, and a day that cannot be read keeps them.
    void dailyInReplacesTheUsersRows() {
        // Its own database, because the preparation writes rows per user.
        TestSession t(TestSession::Data::Demo);
        // A second user with a connection of its own, preparing under E0102.
        auto other = t.newUser(QStringLiteral("E0102"), QStringLiteral("MARIA LOURDES REYES"));
        const QString now = day(today()), yesterday = day(today().addDays(-1));
        auto rowsOf = [&](const QString& user) {
            return column(t.db().execute(SqlText::build(u"REPORTS..spRpt_DailyIn '{}'", {user})),
                          "RequestNum");
        };
        const ResultSet prepared = t.db().execute(
            SqlText::build(u"RADIOLOGY..spMRI_DailyIn  '{}', '{}'", {now, QStringLiteral("E0101")}));
        // The preparation returns a Lines count of the rows it prepared.
        QCOMPARE(prepared.text(0, "Lines"), QStringLiteral("2"));
        const ResultSet rows = t.db().execute(QStringLiteral("REPORTS..spRpt_DailyIn 'E0101'"));
        QCOMPARE(column(rows, "Station"),
                 QStringList({"STATION 2 - SURGICAL WARD", "STATION 4 - PRIVATE WING"}));
        QCOMPARE(column(rows, "PatientName"),
                 QStringList({"O'BRIEN, PATRICK JAMES", "PEÑAFLOR, JOSÉ MIGUEL"}));

        // E0102 prepares today, then E0101 prepares yesterday. E0101 ends with yesterday's two
        // rows and E0102 keeps today's, so each user's preparation replaces only that user's rows.
        other->sqlconnection().execute(
            SqlText::build(u"RADIOLOGY..spMRI_DailyIn  '{}', '{}'", {now, QStringLiteral("E0102")}));
        t.db().execute(
            SqlText::build(u"RADIOLOGY..spMRI_DailyIn  '{}', '{}'", {yesterday, QStringLiteral("E0101")}));
        QCOMPARE(setOf(rowsOf("E0101")), setOf({"26000008", "26000009"}));
        QCOMPARE(setOf(rowsOf("E0102")), setOf({"26000010", "26000011"}));

        // A day that cannot be read is refused and leaves E0101's earlier rows as they were.
        QCOMPARE(refusal(t.db(), QStringLiteral("RADIOLOGY..spMRI_DailyIn  '02/30/2024', 'E0101'")).first,
                 50000);
        QCOMPARE(setOf(rowsOf("E0101")), setOf({"26000008", "26000009"}));
    }

    // The ledger of a stay: every MRI charge, a cancelled one as its charge
    // and its reversal, with the balance after each line; per user.
    void ledgerPreparesTheStay() {
        TestSession t(TestSession::Data::Demo);
        // Reads back the rows last prepared for E0101.
        auto ledger = [&] { return t.db().execute(QStringLiteral("REPORTS..spRpt_MRILedger 'E0101'")); };
        t.db().execute(QStringLiteral("RADIOLOGY..spMRI_Ledger 'I','260101','MI','E0101'"));
        ResultSet rs = ledger();
        // Stay 260101 has three lines, all on slip C991S, with 10015 as the balance after the
        // last.
        QCOMPARE(column(rs, "RefNum"), QStringList({"C991S", "C991S", "C991S"}));
        QCOMPARE(rs.text(2, "Balance"), QStringLiteral("10015"));

        const ResultSet count =
            t.db().execute(QStringLiteral("RADIOLOGY..spMRI_Ledger 'O','OPD260201','MI','E0101'"));
        // Six lines for the out-patient stay. The running balance is 8500 + 1500 + 45 + 95 + 8000
        // − 8000 = 10140.
        QCOMPARE(count.text(0, "Lines"), QStringLiteral("6"));
        rs = ledger();
        QStringList entries;
        for (int r = 0; r < rs.rowCount(); ++r)
            entries << rs.text(r, "ItemID") + u' ' + rs.text(r, "Entry") + u' ' + rs.text(r, "Amount");
        QCOMPARE(entries, QStringList({"MRI009 CHARGE 8500", "2001 CHARGE 1500", "10006 CHARGE 45",
                                       "20005 CHARGE 95", "MRI017 CHARGE 8000", "MRI017 REVERSAL -8000"}));
        QCOMPARE(rs.text(5, "Balance"), QStringLiteral("10140"));
        // Each new preparation replaces E0101's earlier ledger, so the patient shown is now the
        // out-patient.
        QCOMPARE(rs.text(0, "PatientName"), QStringLiteral("MORALES, BEATRIZ SY"));

        // O'BRIEN's stay, with the patient code as the screen sends it.
        t.db().execute(QStringLiteral("RADIOLOGY..spMRI_Ledger 'I','260111','MI','E0101'"));
        QCOMPARE(ledger().text(0, "PatientName"), QStringLiteral("O'BRIEN, PATRICK JAMES"));
    }

    void ledgerRefusesAStayItCannotRead_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("says");
        QTest::newRow("an OPD number as an admission")
            << "RADIOLOGY..spMRI_Ledger 'I','OPD260201','MI','E0101'"
            << "Admission \"OPD260201\" is not on file.";
        QTest::newRow("an admission as an out-patient")
            << "RADIOLOGY..spMRI_Ledger 'O','260101','MI','E0101'"
            << "Out-patient registration \"260101\" is not on file.";
        QTest::newRow("unknown admission") << "RADIOLOGY..spMRI_Ledger 'I','999999','MI','E0101'"
                                           << "Admission \"999999\" is not on file.";
        QTest::newRow("empty admission") << "RADIOLOGY..spMRI_Ledger 'I','','MI','E0101'"
                                         << "Admission \"\" is not on file.";
        QTest::newRow("neither I nor O") << "RADIOLOGY..spMRI_Ledger 'X','260101','MI','E0101'"
                                         << "the patient code \"X\" is neither.";
    }
    void ledgerRefusesAStayItCannotRead() {
        QFETCH(QString, statement);
        QFETCH(QString, says);
        TestSession t(TestSession::Data::Demo);
        // A valid ledger is prepared first so the test can show that the refused call leaves it in
        // place.
        t.db().execute(QStringLiteral("RADIOLOGY..spMRI_Ledger 'I','260101','MI','E0101'"));
        const auto [number, message] = refusal(t.db(), statement);
        QCOMPARE(number, 50000);
        // endsWith allows for text before the refusal's own wording.
        QVERIFY2(message.endsWith(says), qPrintable(message));
        // The earlier ledger is still there to print.
        QCOMPARE(t.db().execute(QStringLiteral("REPORTS..spRpt_MRILedger 'E0101'")).rowCount(), 3);
    }

    // The fields the report screens set: by name in the named reports, by
    // place in the others; a date field takes the screens' "mm/dd/yyyy" text.
    void templatesTakeTheScreensFields_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("fields");
        // The ledger template has seventeen fields, all text, in this order.
        const QStringList ledger{"HOSPITAL",   "ADDRESS",       "TIN",      "TITLE",    "USERID",
                                 "PATIENT",    "ADDRESS1",      "ADDRESS2", "ACCTNO",   "COMPANY",
                                 "ADMISSION",  "HOSPITALNO",    "ROOM",     "ADMITTED", "ADMITTEDTIME",
                                 "DISCHARGED", "DISCHARGEDTIME"};
        QStringList ledgerFields;
        for (const QString& f : ledger)
            ledgerFields << f + QStringLiteral(":text");
        QTest::newRow("logbook") << "\\Report\\rptMRILogbook.rpt"
                                 << QStringList{"Hospital:text", "Address:text",     "@StartDate:date",
                                                "@EndDate:date", "ReportTitle:text", "@PatientType:text"};
        QTest::newRow("monthly") << "\\Report\\MonthlyReport.rpt"
                                 << QStringList{"StartDate:date", "EndDate:date", "Hospital:text",
                                                "Address:text"};
        QTest::newRow("audit") << "\\Report\\MRIAudit.rpt"
                               << QStringList{"Hospital:text", "Address:text", "@FirstDay:date",
                                              "@LastDay:date", "Title:text",   "@RevenueID:text"};
        QTest::newRow("statistical") << "\\Report\\MRIStatistical.rpt"
                                     << QStringList{"StartDate:date", "EndDate:date", "RevenueID:text",
                                                    "Hospital:text", "Address:text"};
        QTest::newRow("doctors' contribution")
            << "\\Report\\DoctorsContribution.rpt"
            << QStringList{"Hospital:text",  "Address:text", "DepartmentTitle:text",
                           "StartDate:date", "EndDate:date", "RevenueID:text"};
        QTest::newRow("in-patient daily census")
            << "\\Report\\DailyReport.rpt"
            << QStringList{"HOSPITAL:text", "ADDRESS:text", "ENCODER:text", "REPORTDATE:text"};
        QTest::newRow("out-patient daily census")
            << "\\Report\\OutDailyReport.rpt" << QStringList{"ReportDate:date"};
        // The two census templates take no fields at all.
        QTest::newRow("census, alphabetical") << "\\CensusAll.rpt" << QStringList{};
        QTest::newRow("census by station") << "\\CensusStation.rpt" << QStringList{};
        QTest::newRow("ledger") << "\\Report\\MRILedger.rpt" << ledgerFields;
    }
    void templatesTakeTheScreensFields() {
        QFETCH(QString, path);
        QFETCH(QStringList, fields);
        auto doc = open(path);
        QStringList found;
        // Each field is read as "name:type" in template order and compared with the list exactly,
        // so both order and types must match.
        for (const auto& f : doc->parameterFields())
            found << f.name + u':' + typeName(f.type);
        QCOMPARE(found, fields);
    }

    void everyTemplatePrintsFromTheDemoHospital_data() {
        QTest::addColumn<int>("index");
        // Rows carry only an index; the test function rebuilds the case list and picks its case by
        // that index.
        const auto cases = templateCases();
        for (std::size_t i = 0; i < cases.size(); ++i)
            QTest::newRow(cases[i].name) << static_cast<int>(i);
    }
    void everyTemplatePrintsFromTheDemoHospital() {
        QFETCH(int, index);
        const TemplateCase c = templateCases()[static_cast<std::size_t>(index)];
        // The preparation runs on the shared demo connection as user E0101.
        if (!c.preparation.isEmpty())
            db().execute(c.preparation);
        auto doc = open(c.path);
        c.fill(*doc);
        const QStringList pages = doc->pageTexts();
        QVERIFY(!pages.isEmpty());
        // A cell wrapped over two lines reads with the lines' blanks doubled.
        const QString all =
            pages.join(u'\n').replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
        // The heading loaded by init must be on the first page.
        QVERIFY2(pages.first().contains(QStringLiteral("ST. ANSELM MEDICAL CENTER")),
                 qPrintable(pages.first()));
        // Every page must show "Page k of n" with its own number and the total page count.
        for (int k = 0; k < pages.size(); ++k)
            QVERIFY(pages[k].contains(QStringLiteral("Page %1 of %2").arg(k + 1).arg(pages.size())));
        for (const QString& expected : c.expected)
            QVERIFY2(all.contains(expected), qPrintable(expected + u'\n' + all));
    }

    // A daily census date that is no date: the in-patient preparation is
    // refused by the server, the out-patient date field refuses the text.
    void aDailyCensusDateThatIsNoDateIsRefused() {
        // The in-patient side is refused by the server with number 50000.
        QCOMPARE(refusal(db(), QStringLiteral("RADIOLOGY..spMRI_DailyIn  '13/45/2024', 'E0101'")).first,
                 50000);
        auto doc = open(QStringLiteral("\\Report\\OutDailyReport.rpt"));
        try {
            // The template's date field rejects the text itself and throws a ReportError that
            // names ReportDate.
            doc->setParameterValues({QStringLiteral("13/45/2024")});
            QFAIL("the date field took a text that is no date");
        } catch (const ReportError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("ReportDate")), qPrintable(e.message()));
        }
    }
};

QTEST_MAIN(TestDepartmentReports)
#include "tst_department_reports.moc"
