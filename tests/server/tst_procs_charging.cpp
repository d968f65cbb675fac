// The server side of out-patient charging, the pending ward requests, the
// request form, slip cancellation, the request status board, discharge
// clearance and slip verification: each procedure called with the statement
// text its screen sends, on the demo hospital.

#include "data/DbError.h"
#include "data/ResultSet.h"
#include "data/SqlText.h"
#include "data/TransactionScope.h"
#include "reporting/ReportDocument.h"
#include "reporting/Reports.h"
#include "tests/support/TestSession.h"

#include <QtTest>

using namespace tavrix;
using tavrix::test::TestSession;

namespace {

// The message of the error a procedure raised, or "" when the statement ran.
QString refusal(TestSession& t, const QString& statement) {
    // Runs the statement on the session's own connection and discards any result; the caller only
    // learns whether it threw.
    try {
        t.db().execute(statement);
    } catch (const DbError& e) {
        // Error 50000 yields its bare message, so a test can compare the procedure's own wording.
        // Any other number is prefixed with "error N: ", so an engine failure never equals an
        // expected refusal text. It also never equals the empty text that means success.
        return e.number() == 50000 ? e.message()
                                   : QStringLiteral("error %1: %2").arg(e.number()).arg(e.message());
    }
    // An empty QString means the statement ran without error; callers compare it with QString() or
    // with an empty data column.
    return {};
}

// Rows as "a|b|c" lines, in server order.
QStringList rows(const ResultSet& rs, const QList<int>& columns) {
    // One string per row, built by joining the chosen columns' text with '|'. The columns are read
    // in the order given, so a test can pick, skip or reorder them. A result with no rows gives an
    // empty list, which is how the expected data says "nothing found".
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList cells;
        for (int c : columns)
            cells << rs.text(r, c);
        out << cells.join(u'|');
    }
    return out;
}

// Takes every index from 0 to columnCount() - 1 in order, so the expected strings follow the
// procedure's own column order.
QStringList allColumns(const ResultSet& rs) {
    QList<int> columns;
    for (int c = 0; c < rs.columnCount(); ++c)
        columns << c;
    return rows(rs, columns);
}

// The statement the pending-list screen sends. It has no arguments, so every test that runs it
// sees the whole list as the demo data and its own changes leave it.
const QString kPendingList = QStringLiteral("RADIOLOGY..spMRI_NurseRequest");

// The pending-list row of a ward request, found by its reference (column 28)
// and exam code (column 6).
int pendingRow(const ResultSet& list, const QString& reference, const QString& code) {
    // A linear scan in server order that returns the first row matching both values. The indexes
    // count from zero: 27 is "Reference" and 5 is "Code" in the header list checked by
    // pendingListColumns. Both are needed because one reference can carry several exams, as
    // OC-2601-0115 does with MRI001 and MRI012.
    for (int r = 0; r < list.rowCount(); ++r)
        if (list.text(r, 27) == reference && list.text(r, 5) == code)
            return r;
    // -1 means no pending row has that pair; outPatientWardRequestIsPostedAndServed relies on this
    // to show that a served request has left the list.
    return -1;
}

} // namespace

// A QtTest object whose private slots are the tests. A slot named X_data fills a table of rows,
// and the slot X reads each row through QFETCH; every slot builds its own demo session.
class TestChargingProcedures : public QObject {
    Q_OBJECT

private slots:
    // ---------------------------------------------------------------- out-patient charging

    // A ward request charged from the pending list: the exam waits for its
    // result under the ward's reference, the bill holds it, and the request
    // leaves the list served.
    void outPatientWardRequestIsPostedAndServed() {
        // A fresh session on the demo data, so counters, request ids and bill lines start at the
        // same values in every test.
        TestSession t(TestSession::Data::Demo);
        const ResultSet posted =
            t.db().execute("RADIOLOGY..spMRI_SaveOutCharge "
                           "'OPD260206','MRI007','1','8400.00','000126','1010','E0101','C1001S',"
                           "'OPD','','','','','','','', 'OC-2601-0107','MI'");
        // The procedure returns the request number it assigned. 26000101 is also the counter value
        // that saveOutChargeRefusals finds unchanged after a refused charge.
        QCOMPARE(posted.first().text("RequestNum"), QStringLiteral("26000101"));
        // The screen's second call marks the ward request served. It names only the hospital
        // number, registration, exam and department, so the reference carried on the charged line
        // decides which request is served (see oneChargeServesOneRequest).
        t.db().execute("RADIOLOGY..spMRI_InNurseUpdate '000126','OPD260206','MRI007','MI'");

        // Every field of the new request line is joined into one string, so a single comparison
        // covers them all. Status W and NurseRequestID 3 tie the exam to ward request 3.
        QCOMPARE(
            t.scalar(
                "SELECT RefNum || ':' || RevenueID || ':' || PatientType || ':' || HospNum || ':' || IDNum "
                "|| ':' || ItemID || ':' || Description || ':' || Quantity || ':' || Amount || ':' || "
                "DoctorID || ':' || RoomID || ':' || UserID || ':' || Status || ':' || RequestRef || ':' "
                "|| NurseRequestID FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = '26000101'"),
            QStringLiteral("C1001S:MI:O:000126:OPD260206:MRI007:MRI KNEE "
                           "(RIGHT):1.0:8400.0:1010:OPD:E0101:W:OC-2601-0107:3"));
        // group_concat over all bill lines of the slip must give exactly one line: patient type O,
        // amount 8400.0, and the request number just assigned.
        QCOMPARE(
            t.scalar(
                "SELECT group_concat(PatientType || ':' || IDNum || ':' || ItemID || ':' || Amount || ':' "
                "|| RequestNum, ' ') FROM BILLING..tbPatientCharges WHERE RefNum = 'C1001S'"),
            QStringLiteral("O:OPD260206:MRI007:8400.0:26000101"));
        // Request 3 is the one under OC-2601-0107; pendingListRows shows Request ID 3 for that
        // reference. After the update it holds status S, with the charging user as ServedBy.
        QCOMPARE(
            t.scalar("SELECT Status || ':' || ServedBy FROM RADIOLOGY..tbNurseRequest WHERE RequestID = 3"),
            QStringLiteral("S:E0101"));
        // pendingRow returns -1, so the served request no longer appears in the pending list.
        QCOMPARE(pendingRow(t.db().execute(kPendingList), "OC-2601-0107", "MRI007"), -1);
        // Worked count: pendingListColumns lists six pending ids (1 2 3 6 7 8), and serving
        // request 3 leaves 5 for the banner.
        QCOMPARE(t.scalar("RADIOLOGY..spRadio_CheckPending 'MI'"), QStringLiteral("5"));
    }

    // Direct entry of an exam, a reader's fee and a medicine for an
    // out-patient: one slip, every line the registration's, and no ward
    // request served (the twin sends no request update then).
    void outPatientDirectEntryUsesTheSharedPostings() {
        // A fresh demo session, so ward request 3 starts pending and the slip C1001S starts with
        // no lines.
        TestSession t(TestSession::Data::Demo);
        // Four calls on slip C1001S, none with a ward reference (the charge's seventeenth argument
        // is blank). They are the exam, a reader's fee for doctor 2002, a stock card line for item
        // 20004, and the request-only line for that item under MZ.
        for (const char* statement :
             {"RADIOLOGY..spMRI_SaveOutCharge "
              "'OPD260206','MRI007','1','8400.00','000126','1010','E0101','C1001S',"
              "'OPD','','','','','','','', '','MI'",
              "RADIOLOGY..spMRI_DoctorCharge 'O','C1001S','OPD260206','2002','2000.00','E0101'",
              "BUILD_FILE..spInv_AppendStockCard '000126','OPD260206','20004','03/05/2026 "
              "10:15','C1001S','1',"
              "'0.00','65.00','E0101','PRN','','MRIPHA','','OPD','0.00','PHA','PHA','',null,null,null,'O'",
              "RADIOLOGY..spRadio_SaveRequestOnly 'MI','000126','OPD260206','20004','1010','1','65.00','OPD',"
              "'C1001S','MZ','E0101'"})
            t.db().execute(statement);
        // Request lines in request-number order: the exam as MI with status W, then the fee as MD
        // and the medicine as MZ, both with status X. All three carry registration OPD260206,
        // patient type O and room OPD.
        QCOMPARE(
            t.scalar(
                "SELECT group_concat(RevenueID || ':' || PatientType || ':' || IDNum || ':' || RoomID || "
                "':' || Amount || ':' || Status, ' ') FROM (SELECT * FROM RADIOLOGY..tbMRIRequest "
                "WHERE RefNum = 'C1001S' ORDER BY RequestNum) q"),
            QStringLiteral(
                "MI:O:OPD260206:OPD:8400.0:W MD:O:OPD260206:OPD:2000.0:X MZ:O:OPD260206:OPD:65.0:X"));
        // Worked sum: 8400 + 2000 + 65 = 10465. The medicine's 65 counts once, although both the
        // stock card call and the request-only call sent 65.00.
        QCOMPARE(t.scalar("SELECT sum(Amount) FROM BILLING..tbPatientCharges WHERE RefNum = 'C1001S' AND "
                          "PatientType = 'O'"),
                 QStringLiteral("10465"));
        // No update call was made, so request 3 keeps status P, although its exam MRI007 was
        // charged to the same registration.
        QCOMPARE(t.scalar("SELECT Status FROM RADIOLOGY..tbNurseRequest WHERE RequestID = 3"),
                 QStringLiteral("P"));
    }

    // Three charges that must be refused: an unknown registration, an exam from another
    // department's catalogue (XR001), and a code found in no catalogue. The last two share one
    // message.
    void saveOutChargeRefusals_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown registration")
            << "RADIOLOGY..spMRI_SaveOutCharge 'OPD999999','MRI007','1','8400.00','000126','1010','E0101',"
               "'C1001S','OPD','','','','','','','', '','MI'"
            << "Out-patient registration OPD999999 is not on file.";
        QTest::newRow("exam of another department")
            << "RADIOLOGY..spMRI_SaveOutCharge "
               "'OPD260206','XR001','1','480.00','000126','1010','E0101','C1001S',"
               "'OPD','','','','','','','', '','MI'"
            << "Exam XR001 is not in the catalogue of department MI.";
        QTest::newRow("unknown exam")
            << "RADIOLOGY..spMRI_SaveOutCharge 'OPD260206','MRI999','1','100.00',"
               "'000126','1010','E0101','C1001S','OPD','','','','','','','', '','MI'"
            << "Exam MRI999 is not in the catalogue of department MI.";
    }
    // Each row runs on its own fresh session, so the checks below see only what the refused
    // statement could have left behind.
    void saveOutChargeRefusals() {
        QFETCH(QString, statement);
        QFETCH(QString, message);
        TestSession t(TestSession::Data::Demo);
        // The refusal text must match exactly, so a message starting with "error " points to an
        // engine error instead of the procedure's refusal.
        QCOMPARE(refusal(t, statement), message);
        // No request line may be written for the slip.
        QCOMPARE(t.scalar("SELECT count(*) FROM RADIOLOGY..tbMRIRequest WHERE RefNum = 'C1001S'"),
                 QStringLiteral("0"));
        // No bill line may be written either.
        QCOMPARE(t.scalar("SELECT count(*) FROM BILLING..tbPatientCharges WHERE RefNum = 'C1001S'"),
                 QStringLiteral("0"));
        // The request counter must still hold 26000101, the number
        // outPatientWardRequestIsPostedAndServed receives on a successful charge. So a refusal
        // uses up no number.
        QCOMPARE(t.scalar("SELECT Value FROM RADIOLOGY..tbRadioCounter WHERE Name = 'MRIRequest'"),
                 QStringLiteral("26000101"));
    }

    // Each registration maps to its "AccountNum|Company" rows, joined by blanks. An empty
    // expectation means no row comes back: a company account, a personal account, an unknown
    // registration and an admission number all give none.
    void hmoTest_data() {
        QTest::addColumn<QString>("opdNumber");
        QTest::addColumn<QString>("account");
        QTest::newRow("HMO member") << "OPD260206"
                                    << "H002|CAREPLUS HEALTH PLANS";
        QTest::newRow("another HMO") << "OPD260202"
                                     << "H001|MEDIHEALTH HMO, INC.";
        QTest::newRow("company account") << "OPD260207"
                                         << "";
        QTest::newRow("personal account") << "OPD260203"
                                          << "";
        QTest::newRow("unknown registration") << "OPD999999"
                                              << "";
        QTest::newRow("admission number") << "260104"
                                          << ""; // an HMO in-patient is no out-patient
    }
    void hmoTest() {
        // The number is passed straight into the statement through SqlText::build's '{}'
        // placeholder.
        QFETCH(QString, opdNumber);
        QFETCH(QString, account);
        TestSession t(TestSession::Data::Demo);
        const ResultSet rs =
            t.db().execute(SqlText::build(u"RADIOLOGY..Radiology_CheckIfHMO '{}'", {opdNumber}));
        // Columns are found by name, so the check holds wherever the procedure places them.
        QCOMPARE(rows(rs, {rs.indexOf("AccountNum"), rs.indexOf("Company")}).join(u' '), account);
    }

    // ---------------------------------------------------------------- the pending list

    void pendingListColumns() {
        // Only the headers and the id order are checked here; pendingListRows checks the cell
        // values.
        TestSession t(TestSession::Data::Demo);
        const ResultSet list = t.db().execute(kPendingList);
        // The 28 headers fix the positions that the screens and the other tests read by number,
        // counting from zero: 5 Code, 7 Amount, 8 Requested, 14 Birth Date, 17 Room, 21 Remarks,
        // 23 Request ID, 27 Reference.
        QCOMPARE(
            list.columnNames(),
            (QStringList{"Hospital No.", "Adm./OPD No.",   "Last Name", "First Name",   "Middle Name",
                         "Code",         "Exam",           "Amount",    "Requested",    "House/Street",
                         "Barangay",     "Town/Province",  "Sex",       "Civil Status", "Birth Date",
                         "Age",          "Admission Date", "Room",      "Doctor ID",    "Doctor",
                         "Quantity",     "Remarks",        "Type",      "Request ID",   "Requesting Nurse",
                         "Station",      "Account",        "Reference"}));
        // Oldest first; served and revoked requests are not listed.
        QCOMPARE(rows(list, {23}).join(u' '), QStringLiteral("1 2 3 6 7 8"));
    }

    // The list shows what the banner counts, also a request whose patient
    // is not on file.
    void everyPendingRequestIsListed() {
        // A fresh session, so the banner count and the list start from the same demo rows.
        TestSession t(TestSession::Data::Demo);
        // The inserted request names hospital number 999999 and registration OPD999999, which have
        // no patient record. Its date in 2000 makes it the first row of the oldest-first list.
        t.run("INSERT INTO RADIOLOGY..tbNurseRequest (RevenueID, PatientType, HospNum, IDNum, ItemID, "
              "RequestDate) "
              "VALUES ('MI', 'O', '999999', 'OPD999999', 'MRI001', '2000-01-02 08:00:00')");
        // The list runs after the insert, so the new row must be in it.
        const ResultSet list = t.db().execute(kPendingList);
        // The row count is turned into text because t.scalar returns the banner count as text.
        QCOMPARE(QString::number(list.rowCount()), t.scalar("RADIOLOGY..spRadio_CheckPending 'MI'"));
        // The first row is the inserted request. Its last name is blank because no patient was
        // found, yet the room still reads OPD.
        QCOMPARE(rows(list, {0, 1, 2, 5, 17}).first(), QStringLiteral("999999|OPD999999||MRI001|OPD"));
    }

    // Columns by position, as the entry screens read them.
    void pendingListRows_data() {
        // Each row names a pending request by reference and exam code, the zero-based columns to
        // read, and their expected text joined by '|'.
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QString>("expected");
        // Patient-side positions: hospital and admission numbers, the three name parts, the three
        // address parts, sex, civil status and room.
        const QList<int> patient{0, 1, 2, 3, 4, 9, 10, 11, 12, 13, 17};
        QTest::newRow("in-patient: its room and address")
            << "WR-2601-0041"
            << "MRI021" << patient
            << "000107|260107|AGUILAR|MANUEL|RIVERA|102 Diversion Road|San Rafael|ILOILO CITY, "
               "ILOILO|M|2|PRV-1";
        // Request-side positions from Exam through Reference. The Requested date (8) is left out
        // and checked by type in pendingListRows.
        const QList<int> request{6, 7, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
        QTest::newRow("in-patient: the request")
            << "WR-2601-0041"
            << "MRI021" << request
            << "MRI CARDIAC|17100|1009|DR. SALAZAR, MIGUEL|1|Patient on "
               "telemetry; bring portable monitor.|I|1|RN JOY ABELLA|STATION 4 "
               "- PRIVATE WING||WR-2601-0041";
        // An out-patient with an HMO shows its Account as the code and the company joined by " -
        // "; the in-patient row's Account is empty.
        QTest::newRow("HMO out-patient")
            << "OC-2601-0107"
            << "MRI007" << request
            << "MRI KNEE (RIGHT)|8400|1010|DR. OCAMPO, DIANA|1|Sports injury, right "
               "knee.|O|3|RN LIZA TAN|OUT-PATIENT DEPARTMENT|H002 - CAREPLUS HEALTH "
               "PLANS|OC-2601-0107";
        // An out-patient's Room column reads OPD, and column 1 holds the registration number.
        QTest::newRow("out-patient room") << "OC-2601-0107"
                                          << "MRI007" << QList<int>{1, 17} << "OPD260206|OPD";
        // The remark's apostrophe must come back as an apostrophe. This reference carries two
        // exams, so pendingRow has to match on the code to reach the MRI012 row.
        QTest::newRow("two exams under one reference, apostrophe intact")
            << "OC-2601-0115"
            << "MRI012" << request
            << "MR ANGIOGRAPHY (BRAIN)|13000|1002|DR. MENDOZA, ELENA|1|Recurrent headaches; the patient's "
               "MRA "
               "follows the plain study.|O|7|RN MAY DE LEON|OUT-PATIENT DEPARTMENT|C001 - ILOILO PORT "
               "SERVICES "
               "CORP.|OC-2601-0115";
        // Amount 16000 for 2: the out-patient screen shows 8000.00 each.
        QTest::newRow("the same exam twice")
            << "OC-2601-0116"
            << "MRI018" << QList<int>{1, 6, 7, 20, 22, 17} << "OPD260201|MRI WRIST|16000|2|O|OPD";
    }
    // Each data row runs on a fresh session and reads a single row of the list.
    void pendingListRows() {
        QFETCH(QString, reference);
        QFETCH(QString, code);
        QFETCH(QList<int>, columns);
        QFETCH(QString, expected);
        TestSession t(TestSession::Data::Demo);
        const ResultSet list = t.db().execute(kPendingList);
        // The reference and the code together pick the row, since one reference can span several
        // exams.
        const int row = pendingRow(list, reference, code);
        // QVERIFY ends the test here if the pair is missing, before any column is read at -1.
        QVERIFY(row >= 0);
        // The cells are joined in the order the data row lists the columns.
        QStringList cells;
        for (int c : columns)
            cells << list.text(row, c);
        QCOMPARE(cells.join(u'|'), expected);
        // Dates arrive as dates, numbers as numbers: the screens format them.
        QCOMPARE(list.value(row, 14).typeId(), QMetaType::QDateTime);
        // The Requested column (8) must also hold a QDateTime, not preformatted text.
        QCOMPARE(list.value(row, 8).typeId(), QMetaType::QDateTime);
        QVERIFY(list.value(row, 7).toDouble() > 0);
    }

    // Free text typed elsewhere arrives with backquotes for apostrophes.
    void pendingRemarksReadBackWithApostrophes() {
        // A fresh session, so request 3 still has its demo remark until the update below replaces
        // it.
        TestSession t(TestSession::Data::Demo);
        // In the stored text, the SQL '' pairs become single apostrophes and the backquote is
        // kept. So the stored remark mixes both forms.
        t.run("UPDATE RADIOLOGY..tbNurseRequest SET Remarks = 'Patient`s knee, O''Brien''s note' WHERE "
              "RequestID = 3");
        const ResultSet list = t.db().execute(kPendingList);
        // Column 21 is Remarks; both forms must read back as apostrophes.
        QCOMPARE(list.text(pendingRow(list, "OC-2601-0107", "MRI007"), 21),
                 QStringLiteral("Patient's knee, O'Brien's note"));
    }

    // Columns: the request to revoke; the start of the expected refusal, empty when the call must
    // pass; and the row's "Status:RevokedBy" afterwards.
    void revoke_data() {
        QTest::addColumn<QString>("requestId");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");
        // A pending request is revoked and records E0101 as its revoker.
        QTest::newRow("pending") << "3"
                                 << ""
                                 << "R:E0101";
        // Request 5 was already served, so the refused call must leave status S with no revoker.
        QTest::newRow("charged meanwhile") << "5"
                                           << "Request 5 is no longer pending: it was charged on"
                                           << "S:";
        // Request 4 was revoked earlier by E0101, so its state reads the same before and after the
        // refused call.
        QTest::newRow("revoked before") << "4"
                                        << "Request 4 is no longer pending: it was revoked on"
                                        << "R:E0101";
        // There is no request 99, so the expected state is an empty string.
        QTest::newRow("unknown") << "99"
                                 << "Request 99 is not on file."
                                 << "";
    }
    void revoke() {
        QFETCH(QString, requestId);
        QFETCH(QString, message);
        QFETCH(QString, after);
        TestSession t(TestSession::Data::Demo);
        // The request id and the revoking user are the procedure's two arguments.
        const QString statement = "RADIOLOGY..spRadio_RevokeNurseRequest '" + requestId + "','E0101'";
        // refusal gives "" when the revoke went through.
        const QString refused = refusal(t, statement);
        // On success nothing may be raised. On refusal only the start is compared, because the
        // message goes on past the given text.
        if (message.isEmpty())
            QCOMPARE(refused, QString());
        else
            QVERIFY2(refused.startsWith(message), qPrintable(refused));
        // The status line shows that the call either changed the row as expected or left it
        // untouched.
        QCOMPARE(
            t.scalar("SELECT Status || ':' || ifnull(RevokedBy, '') FROM RADIOLOGY..tbNurseRequest WHERE "
                     "RequestID = " +
                     requestId),
            after);
        // In every case the request is absent from the list afterwards: revoked, served and
        // unknown ids are never pending.
        const ResultSet list = t.db().execute(kPendingList);
        QVERIFY(!rows(list, {23}).contains(requestId));
    }

    // Two clerks revoke the same request: the second is told, and the first
    // one's revocation stands.
    void revokedElsewhereIsRefused() {
        // A fresh session, so request 3 starts pending.
        TestSession t(TestSession::Data::Demo);
        // newUser gives a second connection as E0103, standing in for another workstation.
        auto other = t.newUser("E0103", "GRACE O. LIM");
        // The other user revokes first, on their own connection.
        other->sqlconnection().execute("RADIOLOGY..spRadio_RevokeNurseRequest '3','E0103'");
        // The same revoke from this session's user comes second.
        const QString refused = refusal(t, "RADIOLOGY..spRadio_RevokeNurseRequest '3','E0101'");
        // The refusal ends by naming the user who revoked first.
        QVERIFY2(refused.contains("no longer pending") && refused.endsWith("by E0103."), qPrintable(refused));
        // The first revocation is kept; the refused call does not overwrite RevokedBy.
        QCOMPARE(t.scalar("SELECT RevokedBy FROM RADIOLOGY..tbNurseRequest WHERE RequestID = 3"),
                 QStringLiteral("E0103"));
    }

    // One charge serves one ward request: the one whose reference the line
    // carries, else the oldest; a second request for the same exam waits.
    void oneChargeServesOneRequest() {
        // A fresh session, so demo request 3 under OC-2601-0107 is pending for OPD260206 and
        // MRI007.
        TestSession t(TestSession::Data::Demo);
        // Adds a second pending request for the same patient and exam under OC-2601-0120. Two
        // requests for MRI007 now wait for OPD260206.
        t.run(
            "INSERT INTO RADIOLOGY..tbNurseRequest (RevenueID, PatientType, HospNum, IDNum, ItemID, "
            "Quantity, "
            "Amount, DoctorID, RequestingNurse, RequestRef, RequestDate) VALUES ('MI', 'O', '000126', "
            "'OPD260206', 'MRI007', 1, 8400, '1010', 'RN LIZA TAN', 'OC-2601-0120', '2026-01-02 08:00:00')");
        // The inserted row has the highest id, taken here as the newer request.
        const QString newer = t.scalar("SELECT max(RequestID) FROM RADIOLOGY..tbNurseRequest");
        // state lists "RequestRef:Status" for every request of OPD260206 in id order, so one
        // comparison shows which request was served.
        const QString state = "SELECT group_concat(RequestRef || ':' || Status, ' ') FROM (SELECT * FROM "
                              "RADIOLOGY..tbNurseRequest WHERE IDNum = 'OPD260206' ORDER BY RequestID) q";
        // This charge carries reference OC-2601-0120, so that request is served even though
        // OC-2601-0107 is older.
        t.db().execute(
            "RADIOLOGY..spMRI_SaveOutCharge 'OPD260206','MRI007','1','8400.00','000126','1010','E0101',"
            "'C1001S','OPD','','','','','','','', 'OC-2601-0120','MI'");
        // The follow-up update marks the served request.
        t.db().execute("RADIOLOGY..spMRI_InNurseUpdate '000126','OPD260206','MRI007','MI'");
        // Only the referenced request becomes S; the other stays P.
        QCOMPARE(t.scalar(state), QStringLiteral("OC-2601-0107:P OC-2601-0120:S"));
        // The charged line records the id of the request it served.
        QCOMPARE(t.scalar("SELECT NurseRequestID FROM RADIOLOGY..tbMRIRequest WHERE RefNum = 'C1001S'"),
                 newer);
        // Charged without a reference: the oldest waiting request.
        t.db().execute(
            "RADIOLOGY..spMRI_SaveOutCharge 'OPD260206','MRI007','1','8400.00','000126','1010','E0101',"
            "'C1002S','OPD','','','','','','','', '','MI'");
        // The second charge was sent without a reference, so the oldest request still waiting,
        // OC-2601-0107, is served.
        t.db().execute("RADIOLOGY..spMRI_InNurseUpdate '000126','OPD260206','MRI007','MI'");
        // Both requests are now served, one by each charge.
        QCOMPARE(t.scalar(state), QStringLiteral("OC-2601-0107:S OC-2601-0120:S"));
        // The unreferenced line takes the reference of the request it served.
        QCOMPARE(t.scalar("SELECT RequestRef FROM RADIOLOGY..tbMRIRequest WHERE RefNum = 'C1002S'"),
                 QStringLiteral("OC-2601-0107"));
    }

    // ---------------------------------------------------------------- the request form

    void requestForm_data() {
        // Each row gives a patient key, a ward reference and the expected lines, with twelve named
        // columns joined by '|'. An empty list means the form finds nothing.
        QTest::addColumn<QString>("patientKey");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QStringList>("expected");
        // One reference with two exams gives two rows that share the patient, the doctor, the
        // nurse and the remark.
        QTest::newRow("two exams under one reference")
            << "OPD260207"
            << "OC-2601-0115"
            << QStringList{
                   "OPD260207|OUT-PATIENT|ZAMORA, EVANGELINE PASCUAL|Female|OPD|DR. ELENA MENDOZA|RN MAY DE "
                   "LEON|MRI001|MRI BRAIN PLAIN|1|Recurrent headaches; the patient's MRA follows the plain "
                   "study.|",
                   "OPD260207|OUT-PATIENT|ZAMORA, EVANGELINE PASCUAL|Female|OPD|DR. ELENA MENDOZA|RN MAY DE "
                   "LEON|MRI012|MR ANGIOGRAPHY (BRAIN)|1|Recurrent headaches; the patient's MRA follows the "
                   "plain study.|"};
        // An in-patient shows IN-PATIENT and a ward room in place of OPD.
        QTest::newRow("in-patient") << "260107"
                                    << "WR-2601-0041"
                                    << QStringList{
                                           "260107|IN-PATIENT|AGUILAR, MANUEL RIVERA|Male|PRV-1|DR. MIGUEL "
                                           "SALAZAR|RN JOY ABELLA|MRI021|MRI CARDIAC|1|Patient on "
                                           "telemetry; bring portable monitor.|"};
        // A request already charged shows CHARGED in the State column. The other rows leave State
        // blank, which is the trailing '|'.
        QTest::newRow("charged request says so")
            << "260104"
            << "WR-2601-0032"
            << QStringList{"260104|IN-PATIENT|MAGBANUA, CRISTINA LOPEZ|Female|"
                           "401|DR. TERESA FLORES|RN CLARA VENTURA|MRI011|MRI "
                           "PELVIS WITH CONTRAST|1||CHARGED"};
        // The reference belongs to another patient, so nothing is found: the key and the reference
        // must match together.
        QTest::newRow("reference of another patient") << "OPD260206"
                                                      << "OC-2601-0115" << QStringList{};
        // A reference that was never sent also finds nothing.
        QTest::newRow("unknown reference") << "OPD260207"
                                           << "OC-9999" << QStringList{};
    }
    // Each data row runs on a fresh session.
    void requestForm() {
        QFETCH(QString, patientKey);
        QFETCH(QString, reference);
        QFETCH(QStringList, expected);
        TestSession t(TestSession::Data::Demo);
        const ResultSet rs = t.db().execute(
            SqlText::build(u"REPORTS..spRpt_RequestForm '{}', '{}', '{}'", {patientKey, reference, "MI"}));
        QList<int> columns;
        // Columns are found by name, so the procedure may order them as it likes.
        for (const char* c : {"IDNum", "PatientClass", "PatientName", "Sex", "RoomID", "DoctorName",
                              "RequestingNurse", "ItemID", "Exam", "Quantity", "Remarks", "State"})
            columns << rs.indexOf(c);
        QCOMPARE(rows(rs, columns), expected);
    }

    // The template takes its four fields by position and prints the request
    // with its exams, the ward's remarks and who printed it.
    void requestFormTemplate() {
        // The session puts the demo data in place for the report to read.
        TestSession t(TestSession::Data::Demo);
        ReportDocument doc;
        // The report file is opened by a backslash path, resolved through Reports::programPath.
        doc.open(Reports::programPath("\\report\\RadioConsultation.rpt"));
        const auto fields = doc.parameterFields();
        // Exactly four fields. They are filled by position below: patient key, reference and
        // department, the same three that requestForm passes, then the name of the user printing.
        QCOMPARE(fields.size(), 4);
        // The same patient and reference as the two-exam row of requestForm, so the page must show
        // both exams.
        doc.setParameterValues({"OPD260207", "OC-2601-0115", "MI", "ANA M. SANTIAGO"});
        const QString page = doc.pageText(0);
        // Each fragment must appear on the first page; QVERIFY2 reports the one that is missing.
        for (const char* expected :
             {"ST. ANSELM MEDICAL CENTER", "DEPARTMENT OF RADIOLOGY", "MRI REQUEST FORM", "Ref. OC-2601-0115",
              "ZAMORA, EVANGELINE PASCUAL", "000127", "OPD260207", "OPD", "Female", "DR. ELENA MENDOZA",
              "RN MAY DE LEON", "MRI BRAIN PLAIN", "MR ANGIOGRAPHY (BRAIN)",
              "Recurrent headaches; the patient's MRA follows the plain study.", "ANA M. SANTIAGO"})
            QVERIFY2(page.contains(QString::fromUtf8(expected)), expected);
        // A second document whose reference matches nothing and contains an apostrophe. The page
        // prints a notice with the apostrophe intact instead of failing.
        ReportDocument missing;
        missing.open(Reports::programPath("\\report\\RadioConsultation.rpt"));
        missing.setParameterValues({"OPD260207", "O'BRIEN", "MI", "ANA M. SANTIAGO"});
        QVERIFY(missing.pageText(0).contains("No request with reference O'BRIEN was sent for OPD260207."));
    }

    // ---------------------------------------------------------------- slip cancellation

    void loadChargeSlip_data() {
        // Each row gives a slip number, as typed, and the expected lines of its grid.
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QStringList>("expected");
        // Exam and fee lines have no location or inventory code. The supply carries MRISUP/CSR and
        // the medicine MRIPHA/PHA.
        const QStringList c996{"26000010|MRI003|MRI CERVICAL SPINE PLAIN|1|10350.00|MI||",
                               "26000019|2004|DR. TAN, BENJAMIN|1|1500.00|MD||",
                               "26000020|10006|HEADPHONE COVER, DISPOSABLE|1|35.00|MS|MRISUP|CSR",
                               "26000021|20004|DIPHENHYDRAMINE 50MG/ML AMPULE|1|65.00|MZ|MRIPHA|PHA"};
        // Exam, fee, supply, then medicine; here the request numbers also ascend in that order.
        QTest::newRow("four departments, exams first") << "C996S" << c996;
        // Blanks around the slip number are dropped, so the same four lines come back.
        QTest::newRow("blanks around the number") << " C996S  " << c996;
        // 26000015 (MRI017) is cancelled in the demo data and is left out here; verifySlip still
        // lists it as CANCELLED.
        QTest::newRow("cancelled line left out")
            << "C1000S"
            << QStringList{"26000014|MRI009|MRI SHOULDER|1|8500.00|MI||",
                           "26000091|2001|DR. REYES, MARIA LOURDES|1|1500.00|MD||",
                           "26000092|10006|HEADPHONE COVER, DISPOSABLE|1|45.00|MS|MRISUP|CSR",
                           "26000093|20005|SODIUM CHLORIDE 0.9% 100ML|1|95.00|MZ|MRIPHA|PHA"};
        // An unknown slip gives no rows, though the columns are still named.
        QTest::newRow("unknown slip") << "C5S" << QStringList{};
        // An apostrophe in the typed number must not break the statement; it simply finds nothing.
        QTest::newRow("apostrophe") << "O'BRIEN" << QStringList{};
    }
    void loadChargeSlip() {
        QFETCH(QString, slip);
        QFETCH(QStringList, expected);
        // A fresh session, so every line of the named slip starts as the demo data has it.
        TestSession t(TestSession::Data::Demo);
        const ResultSet rs =
            t.db().execute(SqlText::build(u"RADIOLOGY..spMRI_LoadChargeSlip '{}','{}'", {"MI", slip}));
        // The header list is checked even when there are no rows.
        QCOMPARE(rs.columnNames(), (QStringList{"Request #", "Code", "Description", "Qty", "Amount", "Dept",
                                                "Location", "Inventory Code"}));
        QCOMPARE(allColumns(rs), expected);
    }

    // The cancellation screen's calls for C996S, in grid order, in one
    // transaction: every line cancelled, the bill back to zero, the stock back.
    void wholeSlipIsReversed() {
        // A fresh session, so all four C996S lines start uncancelled.
        TestSession t(TestSession::Data::Demo);
        // All six calls run in one transaction, as the screen sends them; the commit below makes
        // the results final before the checks.
        t.db().beginTransaction();
        // The exam and the fee each have their own cancel call. The supply and the medicine each
        // take a negative stock card movement, then a request-only cancel of their line.
        for (const char* statement :
             {"RADIOLOGY..spMRI_InCancellation '26000010','260112','MRI003','10350.00','C996S','E0101'",
              "RADIOLOGY..spMRI_DoctorChargeCancel 'I','C996S','260112','2004','-1500.00','E0101'",
              "BUILD_FILE..spInv_AppendStockCard '000112','260112','10006','03/05/2026 "
              "10:15','C996S','-1','0.00',"
              "'-35.00','E0101','PRN','','MRISUP','','','0.00','CSR','CSR','',null,null,null,'O'",
              "RADIOLOGY..spRadio_CancelRequestOnly 'MI','26000020'",
              "BUILD_FILE..spInv_AppendStockCard '000112','260112','20004','03/05/2026 "
              "10:15','C996S','-1','0.00',"
              "'-65.00','E0101','PRN','','MRIPHA','','','0.00','PHA','PHA','',null,null,null,'O'",
              "RADIOLOGY..spRadio_CancelRequestOnly 'MI','26000021'"})
            t.db().execute(statement);
        t.db().commitTransaction();

        // Loading the slip again lists nothing, because cancelled lines are left out.
        QCOMPARE(t.db().execute("RADIOLOGY..spMRI_LoadChargeSlip 'MI','C996S'").rowCount(), 0);
        // All four request lines now carry status R and the cancelling user.
        QCOMPARE(t.scalar("SELECT group_concat(Status || ':' || CancelledBy, ' ') FROM (SELECT * FROM "
                          "RADIOLOGY..tbMRIRequest WHERE RefNum = 'C996S' ORDER BY RequestNum) q"),
                 QStringLiteral("R:E0101 R:E0101 R:E0101 R:E0101"));
        // Worked: 4 charged lines plus 4 reversals make 8 bill lines. The reversals of 10350 +
        // 1500 + 35 + 65 bring the sum to 0.0.
        QCOMPARE(
            t.scalar("SELECT sum(Amount) || ':' || count(*) FROM BILLING..tbPatientCharges WHERE RefNum = "
                     "'C996S'"),
            QStringLiteral("0.0:8"));
        // The negative lines in ChargeID order; only the fee's reversal carries a DoctorID, 2004.
        QCOMPARE(
            t.scalar(
                "SELECT group_concat(RevenueID || ':' || Amount || ':' || ifnull(DoctorID, ''), ' ') FROM "
                "(SELECT * FROM BILLING..tbPatientCharges WHERE RefNum = 'C996S' AND Amount < 0 ORDER BY "
                "ChargeID) q"),
            QStringLiteral("MI:-10350.0: MD:-1500.0:2004 MS:-35.0: MZ:-65.0:"));
        // On-hand after the return: 299 for the supply and 80 for the medicine.
        // slipCancellationIsAllOrNothing finds the same 299.0 after only the supply is returned.
        QCOMPARE(
            t.scalar("SELECT group_concat(ItemID || ':' || OnHand, ' ') FROM BUILD_FILE..tbInvMaster WHERE "
                     "ItemID IN ('10006', '20004')"),
            QStringLiteral("10006:299.0 20004:80.0"));
        // Verification still lists the cancelled lines.
        const ResultSet verified = t.db().execute("RADIOLOGY..spMRI_VerifySlip 'C996S'");
        // Column 5 is Status, and it reads CANCELLED on all four.
        QCOMPARE(rows(verified, {5}), QStringList(4, QStringLiteral("CANCELLED")));
    }

    void outPatientLineIsReversed() {
        // A fresh session, so 26000014 starts uncancelled.
        TestSession t(TestSession::Data::Demo);
        // The out-patient cancel takes the registration OPD260201 where the in-patient call takes
        // the admission number.
        t.db().execute(
            "RADIOLOGY..spMRI_OutCancellation '26000014','OPD260201','MRI009','8500.00','C1000S','E0101'");
        // The line becomes R with the cancelling user.
        QCOMPARE(
            t.scalar("SELECT Status || ':' || CancelledBy FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = "
                     "'26000014'"),
            QStringLiteral("R:E0101"));
        // The MI bill lines of C1000S now sum to 0. So the exam 26000015, cancelled earlier on the
        // same slip, also nets to zero.
        QCOMPARE(t.scalar("SELECT sum(Amount) FROM BILLING..tbPatientCharges WHERE RefNum = 'C1000S' AND "
                          "RevenueID = 'MI'"),
                 QStringLiteral("0"));
    }

    // A line already cancelled, or not on the slip named, is refused and
    // nothing is reversed (twice).
    void cancellationRefusals_data() {
        // Each row: an optional statement run first, the statement that must be refused, and a
        // fragment its message must contain.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("message");
        const QString exam =
            "RADIOLOGY..spMRI_InCancellation '26000010','260112','MRI003','10350.00','C996S','E0101'";
        const QString fee =
            "RADIOLOGY..spMRI_DoctorChargeCancel 'I','C996S','260112','2004','-1500.00','E0101'";
        // The first cancel succeeds as "before"; the identical second one is refused.
        QTest::newRow("exam cancelled twice") << exam << exam << "is already cancelled.";
        // 26000015 is already cancelled in the demo data, so no "before" call is needed.
        QTest::newRow("exam cancelled before")
            << ""
            << "RADIOLOGY..spMRI_OutCancellation '26000015','OPD260201','MRI017','8000.00','C1000S','E0101'"
            << "Request 26000015 (MRI017) of charge slip C1000S is already cancelled.";
        // The right request number and admission, but the wrong slip.
        QTest::newRow("exam of another slip")
            << ""
            << "RADIOLOGY..spMRI_InCancellation '26000010','260112','MRI003','10350.00','C995S','E0101'"
            << "Request 26000010 (MRI003) is not on charge slip C995S of 260112.";
        // The right slip, but another admission number.
        QTest::newRow("exam of another admission")
            << ""
            << "RADIOLOGY..spMRI_InCancellation '26000010','260105','MRI003','10350.00','C996S','E0101'"
            << "is not on charge slip C996S of 260105.";
        // The request number matches, but the exam code does not, and that too counts as not on
        // the slip.
        QTest::newRow("another exam code")
            << ""
            << "RADIOLOGY..spMRI_InCancellation '26000010','260112','MRI001','10350.00','C996S','E0101'"
            << "is not on charge slip";
        // The fee cancel repeated is refused with the reader, the slip and the admission named.
        QTest::newRow("fee cancelled twice")
            << fee << fee
            << "The reader's fee of 2004 on charge slip C996S of 260112 is already "
               "cancelled.";
        // The reader on C996S is 2004, so a fee for 2001 is not on the slip.
        QTest::newRow("fee of another reader")
            << ""
            << "RADIOLOGY..spMRI_DoctorChargeCancel 'I','C996S','260112','2001','-1500.00','E0101'"
            << "The reader's fee of 2001 on charge slip C996S of 260112 is not on the slip.";
        // The right reader, but on a slip that lacks the fee.
        QTest::newRow("fee of another slip")
            << ""
            << "RADIOLOGY..spMRI_DoctorChargeCancel 'I','C995S','260112','2004','-1500.00','E0101'"
            << "is not on the slip.";
        // The request-only cancel of the supply, repeated.
        QTest::newRow("supply cancelled twice") << "RADIOLOGY..spRadio_CancelRequestOnly 'MI','26000020'"
                                                << "RADIOLOGY..spRadio_CancelRequestOnly 'MI','26000020'"
                                                << "Request 26000020 (10006) of charge slip C996S is already "
                                                   "cancelled.";
        // A request number with no line at all.
        QTest::newRow("unknown line") << ""
                                      << "RADIOLOGY..spRadio_CancelRequestOnly 'MI','99999999'"
                                      << "Request 99999999 is not on file.";
    }
    // Each data row runs on a fresh session.
    void cancellationRefusals() {
        QFETCH(QString, before);
        QFETCH(QString, statement);
        QFETCH(QString, message);
        TestSession t(TestSession::Data::Demo);
        // The optional first call must succeed; it is not wrapped in refusal.
        if (!before.isEmpty())
            t.db().execute(before);
        // state takes in the whole bill (line count and sum) and the number and status of every
        // request line, so any partial reversal would show.
        const QString state =
            "SELECT (SELECT count(*) || ':' || sum(Amount) FROM BILLING..tbPatientCharges) || ' ' "
            "|| (SELECT group_concat(RequestNum || Status) FROM RADIOLOGY..tbMRIRequest)";
        // The state is taken after the "before" call, so only the refused statement is measured.
        const QString unchanged = t.scalar(state);
        const QString refused = refusal(t, statement);
        // A fragment is enough; the full texts carry numbers that vary between the rows.
        QVERIFY2(refused.contains(message), qPrintable(refused));
        // Nothing changed, not even partly.
        QCOMPARE(t.scalar(state), unchanged);
    }

    // Another workstation cancelled the supply after this screen loaded the
    // slip: the fourth call is refused and the transaction takes back the
    // exam, the fee and the stock return before it.
    void slipCancellationIsAllOrNothing() {
        // A fresh session, so all four C996S lines start uncancelled.
        TestSession t(TestSession::Data::Demo);
        // A second connection as E0103 stands for the other workstation.
        auto other = t.newUser("E0103", "GRACE O. LIM");
        // This screen loads the grid first, so it still shows the supply as cancellable.
        const ResultSet lines = t.db().execute("RADIOLOGY..spMRI_LoadChargeSlip 'MI','C996S'");
        // All four lines are on the grid before the other user acts.
        QCOMPARE(lines.rowCount(), 4);
        // The other user returns the supply's stock and cancels its line, as a full cancellation
        // would.
        other->sqlconnection().execute(
            "BUILD_FILE..spInv_AppendStockCard '000112','260112','10006','03/05/2026 "
            "10:15','C996S','-1','0.00',"
            "'-35.00','E0103','PRN','','MRISUP','','','0.00','CSR','CSR','',null,null,null,'O'");
        // The supply line is now cancelled, by E0103.
        other->sqlconnection().execute("RADIOLOGY..spRadio_CancelRequestOnly 'MI','26000020'");
        // before records the bill line count and the supply's on-hand after that concurrent
        // return.
        const QString before =
            t.scalar("SELECT (SELECT count(*) FROM BILLING..tbPatientCharges) || ' ' || (SELECT "
                     "OnHand FROM BUILD_FILE..tbInvMaster WHERE ItemID = '10006')");
        // Section 1 is the on-hand value, checked as 299.0 after one return.
        QCOMPARE(before.section(u' ', 1), QStringLiteral("299.0"));

        // The same four calls the screen would make, inside a transaction.
        t.db().beginTransaction();
        // failed holds the last statement tried, so after the exception it names the call that was
        // refused.
        QString failed;
        try {
            for (const char* statement :
                 {"RADIOLOGY..spMRI_InCancellation '26000010','260112','MRI003','10350.00','C996S','E0101'",
                  "RADIOLOGY..spMRI_DoctorChargeCancel 'I','C996S','260112','2004','-1500.00','E0101'",
                  "BUILD_FILE..spInv_AppendStockCard '000112','260112','10006','03/05/2026 "
                  "10:15','C996S','-1',"
                  "'0.00','-35.00','E0101','PRN','','MRISUP','','','0.00','CSR','CSR','',null,null,null,'O'",
                  "RADIOLOGY..spRadio_CancelRequestOnly 'MI','26000020'"}) {
                // failed is set before execute, so it still holds the refused call when execute
                // throws.
                failed = statement;
                t.db().execute(statement);
            }
            // Reaching this line means all four calls ran, and the stale cancel was accepted.
            QFAIL("the stale line was not refused");
        } catch (const DbError&) {
            // The rollback undoes the exam cancel, the fee reversal and this connection's second
            // stock return.
            t.db().rollbackTransaction();
        }
        // The refusal came at the fourth call, not earlier.
        QVERIFY(failed.contains("spRadio_CancelRequestOnly"));
        // The exam is back to W and the fee and medicine stay X. The only cancellation left is the
        // other user's R by E0103.
        QCOMPARE(
            t.scalar(
                "SELECT group_concat(RequestNum || ':' || Status || ':' || ifnull(CancelledBy, ''), ' ') "
                "FROM (SELECT * FROM RADIOLOGY..tbMRIRequest WHERE RefNum = 'C996S' ORDER BY RequestNum) q"),
            QStringLiteral("26000010:W: 26000019:X: 26000020:R:E0103 26000021:X:"));
        // The bill count and the supply's on-hand equal before, so the second return made in the
        // transaction is gone.
        QCOMPARE(
            t.scalar("SELECT (SELECT count(*) FROM BILLING..tbPatientCharges) || ' ' || (SELECT OnHand FROM "
                     "BUILD_FILE..tbInvMaster WHERE ItemID = '10006')"),
            before);
    }

    // ---------------------------------------------------------------- request status

    void requestStatus_data() {
        // Each row gives a date range as MM/DD/YYYY, a search text, and the expected
        // "ItemID:Status" pairs.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("expected");
        // The whole month of statusFixture, ordered by transaction date from 3 February to 29
        // February. The fee line and the lines dated 31 January 23:59:59 and 1 March 00:00 are not
        // included.
        const QString feb = "MRI007:X MRI001:Y MRI009:Y MRI001:X MRI002:R";
        // An empty search is no filter.
        QTest::newRow("empty text: every exam line") << "02/01/2020"
                                                     << "02/29/2020"
                                                     << "" << feb;
        // A search of only blanks lists the same as an empty one.
        QTest::newRow("blanks only") << "02/01/2020"
                                     << "02/29/2020"
                                     << "   " << feb;
        // A last-name prefix finds the two exams of 260101 (10 and 29 February).
        QTest::newRow("start of a last name") << "02/01/2020"
                                              << "02/29/2020"
                                              << "DELA"
                                              << "MRI001:Y MRI002:R";
        // "DELA " with its trailing blank still matches the two-word last name.
        QTest::newRow("name typed with its blank") << "02/01/2020"
                                                   << "02/29/2020"
                                                   << "DELA "
                                                   << "MRI001:Y MRI002:R";
        // An apostrophe in the search finds the same single line as hospital number 000111.
        QTest::newRow("apostrophe") << "02/01/2020"
                                    << "02/29/2020"
                                    << "O'B"
                                    << "MRI007:X";
        // Letter case is ignored.
        QTest::newRow("lower case") << "02/01/2020"
                                    << "02/29/2020"
                                    << "o'brien"
                                    << "MRI007:X";
        // A backquote matches the apostrophe just as the apostrophe itself does.
        QTest::newRow("backquote for apostrophe") << "02/01/2020"
                                                  << "02/29/2020"
                                                  << "O`B"
                                                  << "MRI007:X";
        // 000111's other lines are the fee and the two just outside the month, so one line
        // remains.
        QTest::newRow("hospital number") << "02/01/2020"
                                         << "02/29/2020"
                                         << "000111"
                                         << "MRI007:X";
        // T000004 is both the hospital and the admission number of the walk-in, yet its line
        // appears once.
        QTest::newRow("walk-in's number, its own admission: listed once") << "02/01/2020"
                                                                          << "02/29/2020"
                                                                          << "T000004"
                                                                          << "MRI001:X";
        // The walk-in can also be found by a name prefix.
        QTest::newRow("walk-in by name") << "02/01/2020"
                                         << "02/29/2020"
                                         << "EST"
                                         << "MRI001:X";
        // A hospital number must match whole; "00011" finds nothing.
        QTest::newRow("part of a hospital number") << "02/01/2020"
                                                   << "02/29/2020"
                                                   << "00011"
                                                   << "";
        // An out-patient registration number finds its line.
        QTest::newRow("OPD number") << "02/01/2020"
                                    << "02/29/2020"
                                    << "OPD260201"
                                    << "MRI009:Y";
        // The end date runs to its last minute, so 23:30 on 29 February is included.
        QTest::newRow("one day, to its last minute") << "02/29/2020"
                                                     << "02/29/2020"
                                                     << ""
                                                     << "MRI002:R";
        // A start after the end lists nothing.
        QTest::newRow("start after end") << "03/01/2020"
                                         << "02/01/2020"
                                         << ""
                                         << "";
    }
    // Each data row runs on a fresh session.
    void requestStatus() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, search);
        QFETCH(QString, expected);
        TestSession t(TestSession::Data::Demo);
        // Adds the February 2020 lines that the expected data describe.
        statusFixture(t);
        const ResultSet rs = t.db().execute(
            SqlText::build(u"RADIOLOGY..spRadio_RequestStatus '4', '{}','{}', '{}'", {start, end, search}));
        // Columns 3 and 6 are Item ID and Status; the '|' that rows uses becomes ':' to match the
        // data strings.
        QCOMPARE(rows(rs, {3, 6}).join(u' ').replace(u'|', u':'), expected);
    }

    void requestStatusColumns() {
        // A fresh session with the same fixture as requestStatus.
        TestSession t(TestSession::Data::Demo);
        statusFixture(t);
        // One day, 10 February, holds a single fixture line, 20000003.
        const ResultSet rs =
            t.db().execute("RADIOLOGY..spRadio_RequestStatus '4', '02/10/2020','02/10/2020', ''");
        QCOMPARE(rs.columnNames(), (QStringList{"Hospital #", "Admission #", "Patient Name", "Item ID",
                                                "Item Description", "Transaction Date", "Status", "Room",
                                                "Doctor ID", "Birthdate", "Age", "Sex", "Scanner"}));
        // Sections 0 to 4: hospital and admission numbers, the patient's name, the item and its
        // description.
        QCOMPARE(allColumns(rs).value(0).section(u'|', 0, 4),
                 QStringLiteral("000101|260101|DELA PAZ, ROBERTO SANTOS|MRI001|MRI BRAIN PLAIN"));
        // The transaction date arrives as a QDateTime equal to the fixture's 10:00 on 10 February.
        QCOMPARE(rs.value(0, 5).toDateTime(), QDateTime(QDate(2020, 2, 10), QTime(10, 0)));
        // Sections 6 to 8: status, room 101, and doctor 1001.
        QCOMPARE(allColumns(rs).value(0).section(u'|', 6, 8), QStringLiteral("Y|101|1001"));
        // The birth date arrives as a date value.
        QCOMPARE(rs.value(0, 9).toDateTime().date(), QDate(1961, 4, 12));
        // Column 11 is Sex.
        QCOMPARE(rs.text(0, 11), QStringLiteral("M"));
        // Age is only bounded below, so the check keeps passing as years go by.
        QVERIFY(rs.text(0, 10).toInt() >= 60);
        // The department's number selects MRI; another number lists nothing.
        QCOMPARE(
            t.db().execute("RADIOLOGY..spRadio_RequestStatus '3', '02/01/2020','02/29/2020', ''").rowCount(),
            0);
    }

    // ---------------------------------------------------------------- discharge clearance

    void dischargeNoticeList() {
        // A fresh session with the demo notices, to which the inserts below add three more.
        TestSession t(TestSession::Data::Demo);
        // A patient the department never charged, one already gone home, and
        // an out-patient.
        t.run("INSERT INTO PATIENT_DATA..tbDischargeNotice (IDNum, NoticeDate, DischargeNurse) VALUES "
              "('260113', '2026-01-05 09:00:00', 'RN A');"
              "INSERT INTO PATIENT_DATA..tbDischargeNotice (IDNum, NoticeDate, DischargeNurse) VALUES "
              "('250907', '2025-09-01 09:00:00', 'RN B');"
              "INSERT INTO RADIOLOGY..tbDischargeClearance (IDNum, RevenueID, UserID, ClearDate) VALUES "
              "('250907', 'MI', 'E0101', '2025-09-01 10:00:00');"
              "INSERT INTO PATIENT_DATA..tbDischargeNotice (IDNum, NoticeDate, DischargeNurse) VALUES "
              "('OPD260201', datetime(getdate(), '-3 days'), 'RN C')");
        // The department MI is the only argument.
        const ResultSet rs = t.db().execute("Radiology..spRadio_LoadDischargeNotice 'MI'");
        // Three rows come back: 260113 and 250907 are not listed, while the out-patient notice is.
        // Columns are found by name.
        QCOMPARE(rows(rs, {rs.indexOf("PatientName"), rs.indexOf("RoomID"), rs.indexOf("IDNum"),
                           rs.indexOf("DischargeNurse")}),
                 (QStringList{"TORRES, FELICIDAD GAMBOA|ICU-1|260114|RN SHIELA MONTANO",
                              "SORIANO, GLORIA FERNANDEZ|601|260106|RN ROWENA DIAZ",
                              "MORALES, BEATRIZ SY|OPD|OPD260201|RN C"}));
        // The first row, 260114, is not yet cleared.
        QVERIFY(rs.row(0).isNull("ClearDate"));
        // The second row, 260106, is cleared.
        QVERIFY(!rs.row(1).isNull("ClearDate"));
        // The first notice is newer than the second.
        QVERIFY(rs.row(0).dateTime("NoticeDate") > rs.row(1).dateTime("NoticeDate"));
    }

    // Each row gives an admission or registration number, its expected eleven fields joined by
    // '|', and whether the clearance fields must be filled.
    void dischargeNoticePatient_data() {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("cleared");
        // Not cleared: UserID and ClearRemarks end the line empty.
        QTest::newRow("not cleared")
            << "260114"
            << "TORRES|FELICIDAD|GAMBOA|000114|260114|ICU-1|DR. MIGUEL SALAZAR|RN SHIELA "
               "MONTANO|May go home; follow-up at OPD in one week.||"
            << false;
        // Cleared: UserID reads as the user ID in parentheses followed by the user's name.
        QTest::newRow("cleared")
            << "260106"
            << "SORIANO|GLORIA|FERNANDEZ|000106|260106|601|DR. LORNA BAUTISTA|RN ROWENA "
               "DIAZ|Transfer to oncology day care.|(E0101) ANA M. SANTIAGO|No pending MRI work."
            << true;
        // This row relies on the notice inserted in dischargeNoticePatient, so its nurse reads RN
        // C and it has no remarks.
        QTest::newRow("out-patient") << "OPD260201"
                                     << "MORALES|BEATRIZ|SY|000121|OPD260201|OPD|DR. ELENA MENDOZA|RN C|||"
                                     << false;
        // No notice, so no row and an empty joined text.
        QTest::newRow("no notice") << "260101"
                                   << "" << false;
    }
    // Each data row runs on a fresh session.
    void dischargeNoticePatient() {
        QFETCH(QString, idNum);
        QFETCH(QString, expected);
        QFETCH(bool, cleared);
        TestSession t(TestSession::Data::Demo);
        // OrderedDate is given, so the out-patient row has every date the checks below require.
        t.run("INSERT INTO PATIENT_DATA..tbDischargeNotice (IDNum, NoticeDate, OrderedDate, DischargeNurse) "
              "VALUES "
              "('OPD260201', '2026-01-05 09:00:00', '2026-01-05 08:00:00', 'RN C')");
        // The number first, then the department.
        const ResultSet rs = t.db().execute(
            SqlText::build(u"Radiology..spRadio_LoadDischargeNoticePatient '{}', '{}'", {idNum, "MI"}));
        QList<int> columns;
        for (const char* c : {"LastName", "FirstName", "MiddleName", "HospNum", "IDNum", "RoomID", "Doctor",
                              "DischargeNurse", "Remarks", "UserID", "ClearRemarks"})
            columns << rs.indexOf(c);
        // The named columns joined with blanks between rows; no row gives "".
        QCOMPARE(rows(rs, columns).join(u' '), expected);
        // With no row there are no fields to test.
        if (rs.isEmpty())
            return;
        const ResultRow row = rs.first();
        // Admission, notice and ordered dates are present for every patient found.
        QVERIFY(!row.isNull("AdmDate") && !row.isNull("NoticeDate") && !row.isNull("OrderedDate"));
        // A cleared patient has UserID, ClearDate and ClearRemarks all set; one not cleared has
        // all three null.
        QCOMPARE(row.isNull("UserID"), !cleared);
        QCOMPARE(row.isNull("ClearDate"), !cleared);
        QCOMPARE(row.isNull("ClearRemarks"), !cleared);
    }

    // The remark is sent with a backquote for its apostrophe, stored so, and
    // read back with the apostrophe; the announcement's count drops to none.
    void clearPatient() {
        // A fresh session, so 260114 starts not cleared.
        TestSession t(TestSession::Data::Demo);
        // The remark as the user typed it, with a real apostrophe.
        const QString remarks = QStringLiteral("patient's films released");
        // The apostrophe becomes a backquote before the statement is built, as the screen sends
        // free text.
        t.db().execute(SqlText::build(u"Radiology..spRadio_ClearPatientForDischarge '{}','{}','{}', '{}'",
                                      {"260114", "MI", "E0101", QString(remarks).replace(u'\'', u'`')}));
        // The session log's last entry is the exact text sent, spacing included.
        QCOMPARE(t.log().last(), QStringLiteral("Radiology..spRadio_ClearPatientForDischarge "
                                                "'260114','MI','E0101', 'patient`s films released'"));
        // The remark is stored with the backquote.
        QCOMPARE(
            t.scalar(
                "SELECT UserID || ':' || ClearRemarks FROM RADIOLOGY..tbDischargeClearance WHERE IDNum = "
                "'260114'"),
            QStringLiteral("E0101:patient`s films released"));
        // Reading the notice back for the same patient and department.
        const ResultSet notice =
            t.db().execute("Radiology..spRadio_LoadDischargeNoticePatient '260114', 'MI'");
        const ResultRow row = notice.first();
        // The backquote reads back as the apostrophe.
        QCOMPARE(row.text("ClearRemarks"), remarks);
        // The clearing user shows as the ID in parentheses, then the name.
        QCOMPARE(row.text("UserID"), QStringLiteral("(E0101) ANA M. SANTIAGO"));
        // The clearance date is filled.
        QVERIFY(!row.isNull("ClearDate"));
        // The count drops to 0: of the two notices the demo list shows, 260106 was already cleared
        // and 260114 is now cleared.
        QCOMPARE(t.scalar("Radiology..spRadio_LoadDischargeNoticeCount 'MI'"), QStringLiteral("0"));
    }

    // Each row gives the number to clear and the start of its refusal.
    void clearPatientRefusals_data() {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("message");
        // 260106 is cleared in the demo data.
        QTest::newRow("cleared already") << "260106"
                                         << "Admission 260106 was already cleared for discharge on";
        // 260101 has no discharge notice.
        QTest::newRow("no notice") << "260101"
                                   << "There is no discharge notice for admission 260101 to clear.";
        // An empty number is refused with its own message instead of being looked up.
        QTest::newRow("notice no longer loaded: empty number")
            << ""
            << "No admission number was given: there is no discharge notice to clear.";
    }
    // Each data row runs on a fresh session.
    void clearPatientRefusals() {
        QFETCH(QString, idNum);
        QFETCH(QString, message);
        TestSession t(TestSession::Data::Demo);
        const QString refused =
            refusal(t, SqlText::build(u"Radiology..spRadio_ClearPatientForDischarge '{}','{}','{}', '{}'",
                                      {idNum, "MI", "E0101", "again"}));
        // Only the start is compared, since the first message goes on past the given text.
        QVERIFY2(refused.startsWith(message), qPrintable(refused));
        // The clearance table still holds only the demo row 260106 with its remark, so no refusal
        // wrote or changed a row.
        QCOMPARE(
            t.scalar(
                "SELECT group_concat(IDNum || ':' || ClearRemarks) FROM RADIOLOGY..tbDischargeClearance"),
            QStringLiteral("260106:No pending MRI work."));
    }

    // ---------------------------------------------------------------- slip verification

    void verifySlip_data() {
        // Each row gives a slip number as typed and the expected lines.
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QStringList>("expected");
        // Columns 0 to 7 and 9: number, code, description, quantity, amount, status text, patient,
        // Adm./OPD number and encoder. The Date (8) is checked by type.
        const QStringList c1000{
            "26000014|MRI009|MRI SHOULDER|1|8500.00|WAITING FOR RESULT|MORALES, BEATRIZ "
            "SY|OPD260201|ANA SANTIAGO",
            "26000015|MRI017|MRI ANKLE|1|8000.00|CANCELLED|MORALES, BEATRIZ SY|OPD260201|ANA "
            "SANTIAGO",
            "26000091|2001|DR. REYES, MARIA LOURDES|1|1500.00|CHARGED|MORALES, BEATRIZ SY|OPD260201|ANA "
            "SANTIAGO",
            "26000092|10006|HEADPHONE COVER, DISPOSABLE|1|45.00|CHARGED|MORALES, BEATRIZ SY|OPD260201|ANA "
            "SANTIAGO",
            "26000093|20005|SODIUM CHLORIDE 0.9% 100ML|1|95.00|CHARGED|MORALES, BEATRIZ SY|OPD260201|ANA "
            "SANTIAGO"};
        // Unlike the load call for cancellation, verification lists the cancelled 26000015.
        QTest::newRow("cancelled lines too") << "C1000S" << c1000;
        // Trailing blanks in the slip number are dropped.
        QTest::newRow("trailing blanks") << "C1000S  " << c1000;
        // Exam, reader's fee, supply and medicine, with accented letters in the patient's name
        // kept.
        QTest::newRow("every department")
            << "C996S"
            << QStringList{
                   "26000010|MRI003|MRI CERVICAL SPINE PLAIN|1|10350.00|WAITING FOR RESULT|PEÑAFLOR, JOSÉ "
                   "MIGUEL|260112|ANA SANTIAGO",
                   "26000019|2004|DR. TAN, BENJAMIN|1|1500.00|CHARGED|PEÑAFLOR, JOSÉ MIGUEL|260112|ANA "
                   "SANTIAGO",
                   "26000020|10006|HEADPHONE COVER, DISPOSABLE|1|35.00|CHARGED|PEÑAFLOR, JOSÉ "
                   "MIGUEL|260112|ANA SANTIAGO",
                   "26000021|20004|DIPHENHYDRAMINE 50MG/ML AMPULE|1|65.00|CHARGED|PEÑAFLOR, JOSÉ "
                   "MIGUEL|260112|ANA SANTIAGO"};
        // An exam whose result was verified shows RESULT VERIFIED.
        QTest::newRow("verified result")
            << "C991S"
            << QStringList{"26000001|MRI001|MRI BRAIN PLAIN|1|8500.00|RESULT "
                           "VERIFIED|DELA PAZ, ROBERTO SANTOS|260101|ANA SANTIAGO",
                           "26000002|2001|DR. REYES, MARIA LOURDES|1|1500.00|CHARGED|"
                           "DELA PAZ, ROBERTO SANTOS|260101|ANA SANTIAGO",
                           "26000003|10004|EAR PLUGS (PAIR)|1|15.00|CHARGED|DELA PAZ, "
                           "ROBERTO SANTOS|260101|ANA SANTIAGO"};
        // An apostrophe in a number that matches nothing gives no rows.
        QTest::newRow("not found, apostrophe") << "O'BRIEN" << QStringList{};
    }
    void verifySlip() {
        QFETCH(QString, slip);
        QFETCH(QStringList, expected);
        // Each data row runs on a fresh session.
        TestSession t(TestSession::Data::Demo);
        const ResultSet rs = t.db().execute(SqlText::build(u"RADIOLOGY..spMRI_VerifySlip '{}'", {slip}));
        // The header list is checked even for the empty result.
        QCOMPARE(rs.columnNames(), (QStringList{"Request #", "Code", "Description", "Qty", "Amount", "Status",
                                                "Patient", "Adm./OPD #", "Date", "Encoder"}));
        // Date (8) is left out of the text comparison.
        QCOMPARE(rows(rs, {0, 1, 2, 3, 4, 5, 6, 7, 9}), expected);
        // Every row's Date arrives as a QDateTime.
        for (int r = 0; r < rs.rowCount(); ++r)
            QCOMPARE(rs.value(r, 8).typeId(), QMetaType::QDateTime);
    }

    // ---------------------------------------------------------------- integrity guards

    // Two workstations charge the same ward request: the first slip serves
    // it, the second is refused naming that slip, and only one exam is billed.
    void wardRequestIsChargedOnce_data() {
        // charge holds %1 for the slip number, filled for each workstation; served is the
        // follow-up update.
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("served");
        // The in-patient charge carries the ward reference WR-2601-0041 as its eighteenth and last
        // argument.
        QTest::newRow("in-patient")
            << "RADIOLOGY..spMRI_SaveInCharge '260107','MRI021','MRI CARDIAC','1','17100.00',"
               "'000107','1009','PRV-1','E0101','%1','','','','','','','', 'WR-2601-0041'"
            << "RADIOLOGY..spMRI_InNurseUpdate '000107','260107','MRI021','MI'";
        // The out-patient charge carries OC-2601-0107 as its seventeenth argument, before the
        // department.
        QTest::newRow("out-patient")
            << "RADIOLOGY..spMRI_SaveOutCharge 'OPD260206','MRI007','1','8400.00','000126',"
               "'1010','E0101','%1','OPD','','','','','','','', 'OC-2601-0107','MI'"
            << "RADIOLOGY..spMRI_InNurseUpdate '000126','OPD260206','MRI007','MI'";
    }
    // Each data row runs on a fresh session.
    void wardRequestIsChargedOnce() {
        QFETCH(QString, charge);
        QFETCH(QString, served);
        TestSession t(TestSession::Data::Demo);
        // A second connection as E0102 stands for the other workstation.
        auto second = t.newUser(QStringLiteral("E0102"), QStringLiteral("MARIA L. REYES"));
        // slip runs the charge and the update inside a TransactionScope and commits only after
        // both ran; a throw skips the commit.
        const auto slip = [&](Connection& db, const QString& number) {
            TransactionScope transaction(db);
            db.execute(charge.arg(number));
            db.execute(served);
            transaction.commit();
        };
        // The first workstation posts C1001S and serves the request.
        slip(t.db(), QStringLiteral("C1001S"));
        try {
            // The second workstation tries the same request on C1002S and must be refused.
            slip(second->sqlconnection(), QStringLiteral("C1002S"));
            QFAIL("the second slip was posted");
        } catch (const DbError& e) {
            // A refusal raised by the procedure, not an engine error.
            QCOMPARE(e.number(), 50000);
            // The message names the slip that charged the request first.
            QCOMPARE(e.message(), QStringLiteral("This ward request was charged meanwhile on slip C1001S."));
        }
        // Only C1001S has bill lines, so the second slip left nothing behind.
        QCOMPARE(t.scalar("SELECT group_concat(RefNum, ' ') FROM BILLING..tbPatientCharges "
                          "WHERE RefNum IN ('C1001S', 'C1002S')"),
                 QStringLiteral("C1001S"));
    }

    // What the charge procedures refuse whoever sends them, and what they
    // still take: each case on the demo hospital, a fixture first when given.
    void chargeGuards_data() {
        // Each row gives an optional fixture run first, the statement, and its full refusal, empty
        // when it must pass.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refused");
        // The in-patient charge with %1 quantity, %2 amount and %3 doctor, and no ward reference.
        const QString in =
            "RADIOLOGY..spMRI_SaveInCharge '260107','MRI021','MRI CARDIAC','%1','%2','000107','%3',"
            "'PRV-1','E0101','C1001S','','','','','','','', ''";
        // The out-patient charge with %1 doctor and %2 ward reference.
        const QString out = "RADIOLOGY..spMRI_SaveOutCharge 'OPD260206','MRI007','1','8400.00','000126','%1',"
                            "'E0101','C1001S','OPD','','','','','','','', '%2','MI'";
        // The request-only stock line with %1 doctor, %2 quantity and %3 amount.
        const QString stock =
            "RADIOLOGY..spRadio_SaveRequestOnly 'MI','000126','OPD260206','20004','%1','%2','%3',"
            "'OPD','C1001S','MZ','E0101'";
        // A known doctor passes.
        QTest::newRow("exam, known doctor") << "" << in.arg("1", "17100.00", "1009") << "";
        // A blank doctor and doctor 0 both pass; only a code that is not on file is refused.
        QTest::newRow("exam, no doctor") << "" << in.arg("1", "17100.00", "") << "";
        QTest::newRow("exam, doctor 0") << "" << in.arg("1", "17100.00", "0") << "";
        // An unknown doctor is refused on each of the three charge forms.
        QTest::newRow("exam, unknown doctor")
            << "" << in.arg("1", "17100.00", "9999") << "Doctor 9999 is not on file.";
        QTest::newRow("out-patient exam, unknown doctor")
            << "" << out.arg("ZZ1", "") << "Doctor ZZ1 is not on file.";
        QTest::newRow("stock item, unknown doctor")
            << "" << stock.arg("9999", "1", "65.00") << "Doctor 9999 is not on file.";
        // A quantity of 999 passes, and 1000 is refused.
        QTest::newRow("quantity at the limit") << "" << in.arg("999", "17100.00", "1009") << "";
        QTest::newRow("quantity above the limit")
            << "" << in.arg("1000", "17100.00", "1009") << "The quantity 1000 is above the limit of 999.";
        // A fourteen-digit quantity is refused with the same wording.
        QTest::newRow("runaway quantity") << "" << in.arg("99999999999999", "17100.00", "1009")
                                          << "The quantity 99999999999999 is above the limit of 999.";
        // The stock line has the same quantity limit of 999.
        QTest::newRow("stock quantity above the limit")
            << "" << stock.arg("1010", "5000", "65.00") << "The quantity 5000 is above the limit of 999.";
        // 999999999.99 passes, but 1000000000.00 itself is refused, so the limit is exclusive.
        QTest::newRow("amount just below the limit") << "" << in.arg("1", "999999999.99", "1009") << "";
        QTest::newRow("amount at the limit")
            << "" << in.arg("1", "1000000000.00", "1009")
            << "The amount 1000000000.00 is beyond the limit of 1000000000.00.";
        // The reader's fee has the same amount limit.
        QTest::newRow("reader's fee at the limit")
            << ""
            << "RADIOLOGY..spMRI_DoctorCharge 'I','C1001S','260107','2001','1000000000.00','E0101'"
            << "The amount 1000000000.00 is beyond the limit of 1000000000.00.";
        // The request under OC-2601-0109 was revoked in the demo data, so charging against it is
        // refused.
        QTest::newRow("revoked ward request")
            << ""
            << "RADIOLOGY..spMRI_SaveOutCharge 'OPD260202','MRI018','2','16000.00','000122','1003',"
               "'E0101','C1001S','OPD','','','','','','','', 'OC-2601-0109','MI'"
            << "This ward request was revoked meanwhile by E0101.";
        // The fixture revokes the registration first; any charge to it is then refused.
        QTest::newRow("revoked registration")
            << "UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = 'R' WHERE IdNum = 'OPD260206'"
            << out.arg("1010", "") << "Registration OPD260206 is revoked: no charge may be posted to it.";
        // 26000020 is a supply line whose department is MS, so a cancel sent for XR is refused.
        QTest::newRow("another department's stock line")
            << ""
            << "RADIOLOGY..spRadio_CancelRequestOnly 'XR','26000020'"
            << "Request 26000020 belongs to department MS, not to XR: it is not cancelled here.";
        // The same cancel sent for MI passes, and it counts as one added bill line in
        // chargeGuards.
        QTest::newRow("own department's stock line") << ""
                                                     << "RADIOLOGY..spRadio_CancelRequestOnly 'MI','26000020'"
                                                     << "";
    }
    // Each data row runs on a fresh session.
    void chargeGuards() {
        QFETCH(QString, fixture);
        QFETCH(QString, statement);
        QFETCH(QString, refused);
        TestSession t(TestSession::Data::Demo);
        // The fixture, when given, runs before the count below is taken.
        if (!fixture.isEmpty())
            t.run(fixture);
        // before is the bill line count ahead of the statement.
        const int before = t.scalar("SELECT count(*) FROM BILLING..tbPatientCharges").toInt();
        // The whole refusal is compared; empty means the statement had to pass.
        QCOMPARE(refusal(t, statement), refused);
        // A refusal leaves the bill as it was; what passes bills one row.
        QCOMPARE(t.scalar("SELECT count(*) FROM BILLING..tbPatientCharges").toInt(),
                 before + (refused.isEmpty() ? 1 : 0));
        // Amounts are stored as numbers, never in exponent notation.
        QCOMPARE(
            t.scalar("SELECT count(*) FROM BILLING..tbPatientCharges WHERE CAST(Amount AS TEXT) LIKE '%e%'"),
            QStringLiteral("0"));
    }

    // Statements both engines answer alike: LIKE has no escape character on
    // either, and an integer cast holds eight bytes.
    void sameAnswerOnBothEngines_data() {
        // Each row gives a statement and its scalar answer as text.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("answer");
        // The C++ "\\" is one backslash in the SQL, so the pattern ends in a literal backslash and
        // matches itself.
        QTest::newRow("a backslash in a LIKE pattern is a backslash")
            << "SELECT CASE WHEN 'ab\\' LIKE 'ab\\' THEN 1 ELSE 0 END AS m"
            << "1";
        // The backslash is literal and % stays a wildcard, so 'a%' (with no backslash) does not
        // match.
        QTest::newRow("a backslash does not escape the wildcard")
            << "SELECT CASE WHEN 'a%' LIKE 'a\\%' THEN 1 ELSE 0 END AS m"
            << "0";
        // No OtherRevenueID starts with a backslash.
        QTest::newRow("a search for a backslash finds no code")
            << "SELECT count(*) AS n FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID LIKE '\\M%'"
            << "0";
        // The lower-case 'mri00%' matches nine upper-case MI codes.
        QTest::newRow("LIKE ignores letter case") << "SELECT count(*) AS n FROM BUILD_FILE..tbCoOtherRevenue "
                                                     "WHERE OtherRevenueID LIKE 'mri00%' AND "
                                                     "RevenueID = 'MI'"
                                                  << "9";
        // 2147483648 is one past the largest four-byte signed integer; adding 1 gives 2147483649
        // with no wraparound.
        QTest::newRow("an integer cast past four bytes") << "SELECT CAST('2147483648' AS INTEGER) + 1 AS n"
                                                         << "2147483649";
        // The decimal part is cut off.
        QTest::newRow("an integer cast of a decimal text") << "SELECT CAST('2.5' AS INTEGER) AS n"
                                                           << "2";
        // The leading blank is skipped and the digits before the letters are kept.
        QTest::newRow("an integer cast of a text's leading digits") << "SELECT CAST(' 12abc' AS INTEGER) AS n"
                                                                    << "12";
        // A text with no leading digits casts to 0.
        QTest::newRow("an integer cast of a word") << "SELECT CAST('abc' AS INTEGER) AS n"
                                                   << "0";
        // A decimal is cut toward zero: 2.7 gives 2.
        QTest::newRow("an integer cast of a decimal") << "SELECT CAST(2.7 AS INTEGER) AS n"
                                                      << "2";
    }
    // Each data row runs on a fresh session.
    void sameAnswerOnBothEngines() {
        QFETCH(QString, statement);
        QFETCH(QString, answer);
        TestSession t(TestSession::Data::Demo);
        QCOMPARE(t.scalar(statement), answer);
    }

    // Result columns are named alike: an expression without an alias by its
    // text as the embedded server prepares it, an alias as written, a column
    // as the schema spells it.
    void sameColumnNamesOnBothEngines_data() {
        // Each row gives a statement and the column names it must return.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("names");
        // Aggregates keep their text as written.
        QTest::newRow("aggregates") << "SELECT count(*), max(LastName) FROM PATIENT_DATA..tbMaster"
                                    << QStringList{"count(*)", "max(LastName)"};
        // The statement says isnull, but the first column is named ifnull(NULL, 'a'). The literals
        // keep their spacing and quotes.
        QTest::newRow("expressions")
            << "SELECT isnull(NULL, 'a'), 1 + 2, 'x' FROM PATIENT_DATA..tbMaster WHERE 1 = 0"
            << QStringList{"ifnull(NULL, 'a')", "1 + 2", "'x'"};
        // The column written lastname comes back as LastName; the aliases n and First stay as
        // written.
        QTest::newRow("columns and aliases") << "SELECT lastname, count(*) n, max(FirstName) AS First FROM "
                                                "PATIENT_DATA..tbMaster GROUP BY LastName"
                                             << QStringList{"LastName", "n", "First"};
    }
    // Each data row runs on a fresh session.
    void sameColumnNamesOnBothEngines() {
        QFETCH(QString, statement);
        QFETCH(QStringList, names);
        TestSession t(TestSession::Data::Demo);
        QCOMPARE(t.db().execute(statement).columnNames(), names);
    }

    // An unknown object or column is named in the error as the statement wrote it.
    void unknownNamesAsWritten_data() {
        // Each row gives a statement that names something unknown, and the full error message.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("message");
        // The table keeps the database prefix and the '..' exactly as written.
        QTest::newRow("table") << "SELECT * FROM BUILD_FILE..tbCoDoctorX"
                               << "Invalid object name 'BUILD_FILE..tbCoDoctorX'.";
        // The unknown column is named as written.
        QTest::newRow("column") << "SELECT NoSuchColumn FROM BUILD_FILE..tbCoDoctor"
                                << "Invalid column name 'NoSuchColumn'.";
    }
    // Each data row runs on a fresh session.
    void unknownNamesAsWritten() {
        QFETCH(QString, statement);
        QFETCH(QString, message);
        TestSession t(TestSession::Data::Demo);
        try {
            t.db().execute(statement);
            // Reaching this line means the statement ran without error.
            QFAIL("no error");
        } catch (const DbError& e) {
            // Only the message is compared, not the error number.
            QCOMPARE(e.message(), message);
        }
    }

    void revenueCodeSearchWithABackslash() {
        TestSession t(TestSession::Data::Demo);
        // The C++ "\\M" sends \M; the search finds 0 codes, in line with the backslash LIKE rows
        // above.
        QCOMPARE(t.scalar("radiology..spRadio_SearchRevenueCodes 'MI','2','\\M'"), QStringLiteral("0"));
    }

private:
    // Exam lines of February 2020 in every state, a reader's fee beside them,
    // a walk-in's cash request (admission number = hospital number) and lines
    // just outside the month.
    static void statusFixture(TestSession& t) {
        // Eight lines. 20000002 is the fee (MD). 20000005 at 23:30 on 29 February tests the end of
        // the range. 20000006 at midnight on 1 March and 20000007 at 23:59:59 on 31 January fall
        // just outside the month. 20000008 is the walk-in, with patient type C and T000004 as both
        // numbers.
        t.run(
            "INSERT INTO RADIOLOGY..tbMRIRequest (RequestNum, RefNum, RevenueID, PatientType, HospNum, "
            "IDNum, "
            "ItemID, Description, Quantity, Amount, DoctorID, RoomID, UserID, TransDate, Status) VALUES "
            "('20000001', 'C1S', 'MI', 'I', '000111', '260111', 'MRI007', 'MRI KNEE (RIGHT)', 1, 8000, "
            "'1007', "
            "'302', 'E0101', '2020-02-03 09:00:00', 'W'),"
            "('20000002', 'C1S', 'MD', 'I', '000111', '260111', '2001', 'DR. REYES, MARIA LOURDES', 1, 1500, "
            "'1007', '302', 'E0101', '2020-02-03 09:00:00', 'X'),"
            "('20000003', 'C2S', 'MI', 'I', '000101', '260101', 'MRI001', 'MRI BRAIN PLAIN', 1, 8500, "
            "'1001', "
            "'101', 'E0101', '2020-02-10 10:00:00', 'X'),"
            "('20000004', 'C3S', 'MI', 'O', '000121', 'OPD260201', 'MRI009', 'MRI SHOULDER', 1, 8500, "
            "'1002', "
            "'OPD', 'E0101', '2020-02-14 11:00:00', 'Y'),"
            "('20000005', 'C4S', 'MI', 'I', '000101', '260101', 'MRI002', 'MRI BRAIN WITH CONTRAST', 1, "
            "12500, "
            "'1001', '101', 'E0101', '2020-02-29 23:30:00', 'R'),"
            "('20000006', 'C5S', 'MI', 'I', '000111', '260111', 'MRI008', 'MRI KNEE (LEFT)', 1, 8000, "
            "'1007', "
            "'302', 'E0101', '2020-03-01 00:00:00', 'W'),"
            "('20000007', 'C0S', 'MI', 'I', '000111', '260111', 'MRI009', 'MRI SHOULDER', 1, 8500, '1007', "
            "'302', 'E0101', '2020-01-31 23:59:59', 'W'),"
            "('20000008', 'OR-1', 'MI', 'C', 'T000004', 'T000004', 'MRI001', 'MRI BRAIN PLAIN', 1, 8500, "
            "'1001', "
            "'OPD', 'E0101', '2020-02-20 08:00:00', 'W')");
    }
};

// QTEST_MAIN supplies main(), which runs every private slot, and the .moc include compiles the
// meta-object code for the Q_OBJECT class in this file.
QTEST_MAIN(TestChargingProcedures)
#include "tst_procs_charging.moc"
