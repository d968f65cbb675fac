// The server side of result inquiry and upkeep, the interpretation templates,
// the default radiologist and the charge slip duplicate, reached with the
// statement texts the screens send: the columns they read, what the
// procedures store, and what they refuse.

#include "data/DbError.h"
#include "data/SqlText.h"
#include "data/UpdatableRow.h"
#include "tests/support/TestSession.h"

#include <QCryptographicHash>
#include <QtTest>

using namespace tavrix;
using tavrix::test::TestSession;

namespace {

// Collects the text of one named column from every row, top to bottom, so that a whole row order
// can be compared as a single list; a result with no rows gives an empty list.
QStringList column(const ResultSet& rs, const QString& name) {
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out << rs.text(r, name);
    return out;
}

// The server's message when the statement is refused, "" when it runs.
QString refusal(TestSession& t, const QString& statement) {
    // Only a DbError counts as a refusal: it is turned into "number: message", so the test data
    // can hold the server's full text, for example "50000: A template needs a code.". Any other
    // exception is not caught here.
    try {
        t.db().execute(statement);
    } catch (const DbError& e) {
        return QString::number(e.number()) + ": " + e.message();
    }
    return {};
}

// Today shifted by offset days, in the month/day/four-digit-year form the procedures return and
// accept: day(0) is today and day(-5) is five days back. Expectations built this way keep the demo
// dates correct on any run day.
QString day(int offset) {
    return QDate::currentDate().addDays(offset).toString(QStringLiteral("MM/dd/yyyy"));
}

// Gives whole years of age as of today, so the expected Age column does not go stale as the
// calendar moves.
int yearsSince(const QDate& birth) {
    const QDate today = QDate::currentDate();
    // One year is taken off while this year's birthday is still ahead. For a September 30 birth
    // checked in March, the birthday built in the current year lies after today, so the plain year
    // difference drops by one.
    return today.year() - birth.year() - (QDate(today.year(), birth.month(), birth.day()) > today ? 1 : 0);
}

// The result entry save with every documented argument.
QString entrySave(const QString& hospNum, const QString& idNum, const QString& requestNum,
                  const QString& interpretation) {
    // The four placeholders are filled in order with the patient, the admission, the request and
    // the text. The text goes through toBackquotes, which is why the tests expect "patient's" to
    // be stored as "patient`s". All other arguments are fixed demo values.
    return SqlText::build(u"RADIOLOGY..spMRI_SaveResult2 '{}','{}','{}','MRI001','01/05/2026','01/06/2026',"
                          u"'1001','2001','{}','101','E0101','','','','','','','0000000001','1001',"
                          u"'MRI BRAIN PLAIN', '', ''",
                          {hospNum, idNum, requestNum, SqlText::toBackquotes(interpretation)});
}

// The exact column names, in order, that spGlobal_RegisteredOPD must return for every search the
// out-patient tests run.
const QStringList kRegisteredOpdColumns{"IDNum",       "LastName",   "FirstName", "MiddleName", "AdmDate",
                                        "HospNum",     "AccountNum", "Company",   "DcrDate",    "BillingDate",
                                        "CivilStatus", "Sex",        "BirthDate", "Age",        "HouseStreet",
                                        "Barangay",    "Town",       "Province"};

} // namespace

// Each private slot is a QtTest function, and each slot ending in _data supplies the rows for the
// slot of the same name. Every test opens its own TestSession over the demo data and reaches the
// server only through statement text, the way the screens do.
class TestProcsResults : public QObject {
    Q_OBJECT

private slots:
    // ---- Result inquiry: the two pickers ------------------------------------

    void resultMaster_data() {
        // Each row holds a full statement and the HospNums expected back, in order.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("hospNums");
        // As the rows show, the third argument '1' matches the second against surnames and '0'
        // matches it against admission numbers.
        QTest::newRow("surname start")
            << "RADIOLOGY..spMRI_ResultMaster 'MI','GAR', '1'" << QStringList{"000102"};
        QTest::newRow("surname with an apostrophe")
            << "RADIOLOGY..spMRI_ResultMaster 'MI','O''BRIEN', '1'" << QStringList{"000111"};
        // A backquote typed in place of the apostrophe still finds O'BRIEN, so the search treats
        // the two marks alike.
        QTest::newRow("surname typed with a backquote")
            << "RADIOLOGY..spMRI_ResultMaster 'MI','O`BR', '1'" << QStringList{"000111"};
        QTest::newRow("admission number, one patient")
            << "RADIOLOGY..spMRI_ResultMaster 'MI','2509', '0'" << QStringList{"000103"};
        // An admission number prefix can match several patients, and they come back in name order
        // rather than by number.
        QTest::newRow("admission number start, by name")
            << "RADIOLOGY..spMRI_ResultMaster 'MI','2601', '0'"
            << QStringList{"000101", "000102", "000111", "000106", "000114", "000103"};
        QTest::newRow("patient without a result")
            << "RADIOLOGY..spMRI_ResultMaster 'MI','MORALES', '1'" << QStringList{};
        // The setup stores a result for request 26000007 (admission 260104) after setting that
        // request's Status to 'R', and this row expects no patient to be listed for it.
        QTest::newRow("result of a cancelled request")
            << "RADIOLOGY..spMRI_ResultMaster 'MI','260104', '0'" << QStringList{};
        QTest::newRow("another department") << "RADIOLOGY..spMRI_ResultMaster 'XR','', '1'" << QStringList{};
    }
    void resultMaster() {
        QFETCH(QString, statement);
        QFETCH(QStringList, hospNums);
        TestSession t(TestSession::Data::Demo);
        // The setup adds a result for the O'BRIEN patient, which the apostrophe and backquote rows
        // need, and a result tied to request 26000007 for the cancelled-request row.
        t.run("INSERT INTO RADIOLOGY..tbMRIResult (RequestNum, HospNum, IDNum, Interpretation) VALUES "
              "('26000011', '000111', '260111', 'Torn ACL.');"
              "UPDATE RADIOLOGY..tbMRIRequest SET Status = 'R' WHERE RequestNum = '26000007';"
              "INSERT INTO RADIOLOGY..tbMRIResult (RequestNum, HospNum, IDNum) VALUES ('26000007', '000104', "
              "'260104')");
        const ResultSet rs = t.db().execute(statement);
        // The picker's columns are fixed whatever the search, including searches that return no
        // rows.
        QCOMPARE(rs.columnNames(), (QStringList{"HospNum", "LastName", "FirstName", "MiddleName"}));
        QCOMPARE(column(rs, "HospNum"), hospNums);
        // For the apostrophe rows the names are also read by position, 1 to 3, to show that the
        // apostrophe comes back intact rather than as a backquote.
        if (hospNums == QStringList{"000111"})
            QCOMPARE(rs.text(0, 1) + "|" + rs.text(0, 2) + "|" + rs.text(0, 3),
                     QStringLiteral("O'BRIEN|PATRICK|JAMES"));
    }

    void resultFile() {
        TestSession t(TestSession::Data::Demo);
        // The arguments are the HospNum and the department code; patient 000103 has two results.
        const ResultSet rs = t.db().execute("RADIOLOGY..spMRI_ResultFile '000103','MI'");
        QCOMPARE(rs.columnNames(), (QStringList{"RequestNum", "Result Date", "Verified", "Examination"}));
        // Newest first; the dates as the grid shows them.
        QCOMPARE(column(rs, "RequestNum"), (QStringList{"26000006", "26000017"}));
        // Result dates come back as text already in the grid's month/day/year form, so they
        // compare with the output of day() directly.
        QCOMPARE(rs.text(0, "Result Date"), day(-5));
        QCOMPARE(rs.text(1, "Result Date"), day(-92));
        QCOMPARE(rs.text(0, "Verified"), day(-5));
        QCOMPARE(rs.text(0, "Examination"), QStringLiteral("MRI LUMBOSACRAL SPINE PLAIN"));

        // Patient 000102 has a saved result that nobody has verified yet.
        const ResultSet saved = t.db().execute("RADIOLOGY..spMRI_ResultFile '000102','MI'");
        QCOMPARE(column(saved, "RequestNum"), QStringList{"26000004"});
        // An unverified result gives an empty Verified cell, not a placeholder date.
        QCOMPARE(saved.text(0, "Verified"), QString()); // not verified yet
        // The same patient asked for under another department code gives no rows.
        QVERIFY(t.db().execute("RADIOLOGY..spMRI_ResultFile '000102','XR'").isEmpty());
    }

    // ---- Verification -------------------------------------------------------

    // The list screen reads the columns by position.
    void verificationListColumns() {
        // Patient GARCIA has exactly one unverified result in the demo data, which makes every
        // column's value predictable.
        TestSession t(TestSession::Data::Demo);
        const ResultSet rs = t.db().execute("RADIOLOGY..spMRI_VerificationList 'GARCIA'");
        // Both the names and the order are checked, because the screen reads the columns by index.
        QCOMPARE(rs.columnNames(), (QStringList{"HospNum",    "RequestNum", "LastName",    "FirstName",
                                                "MiddleName", "ExamID",     "Exam",        "IDNum",
                                                "TransDate",  "Films",      "RoomID",      "AttendingDoctor",
                                                "Sex",        "BirthDate",  "CivilStatus", "Age",
                                                "AdmDate",    "FileNum",    "ResultDate",  "Radiologist"}));
        QCOMPARE(rs.rowCount(), 1);
        // Expected values by position. The two empty entries are TransDate and AdmDate, which
        // carry a time of day and are compared as dates below. Age is computed from the birth date
        // so it matches on any run day.
        const QStringList expected{"000102",
                                   "26000004",
                                   "GARCIA",
                                   "LUZVIMINDA",
                                   "REYES",
                                   "MRI002",
                                   "MRI BRAIN WITH CONTRAST",
                                   "260102",
                                   "",
                                   "0",
                                   "201",
                                   "DR. ELENA MENDOZA",
                                   "F",
                                   "09/30/1975",
                                   "2",
                                   QString::number(yearsSince(QDate(1975, 9, 30))),
                                   "",
                                   "M26-00030",
                                   day(-2),
                                   "BENJAMIN LIM TAN"};
        // Only the leading part of each cell, as long as the expected text, is compared, so any
        // trailing part the server adds after the value does not fail the test. Empty expectations
        // are skipped.
        for (int c = 0; c < expected.size(); ++c) {
            if (expected[c].isEmpty())
                continue; // dates with a time of day, checked below
            QCOMPARE(rs.text(0, c).left(expected[c].size()), expected[c]);
        }
        // Only the date part of TransDate and AdmDate is checked, three days back in the demo
        // data.
        QCOMPARE(rs.value(0, "TransDate").toDate(), QDate::currentDate().addDays(-3));
        QCOMPARE(rs.value(0, "AdmDate").toDate(), QDate::currentDate().addDays(-3));
    }

    void verificationListRows_data() {
        // Each row is a list call and the RequestNums expected, in order.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("requests");
        // An empty surname lists every unverified result, ordered by surname. 26000011 appears
        // only because the test saves it first.
        QTest::newRow("every unverified result, by surname")
            << "RADIOLOGY..spMRI_VerificationList ''"
            << QStringList{"26000004", "26000011", "26000018", "26000013"};
        // The doubled apostrophe is the SQL escape, and the row stored under O'BRIEN is found.
        QTest::newRow("surname with an apostrophe")
            << "RADIOLOGY..spMRI_VerificationList 'O''BRIEN'" << QStringList{"26000011"};
        // VILLAREAL's results are all verified, so the list is empty even though the patient
        // exists.
        QTest::newRow("verified results are not listed")
            << "RADIOLOGY..spMRI_VerificationList 'VILLAREAL'" << QStringList{};
    }
    void verificationListRows() {
        QFETCH(QString, statement);
        QFETCH(QStringList, requests);
        TestSession t(TestSession::Data::Demo);
        // Before each row, an entry save gives request 26000011 an unverified result; the
        // apostrophe in its text is turned into a backquote on the way in.
        t.db().execute(entrySave("000111", "260111", "26000011", "The patient's ACL is torn."));
        QCOMPARE(column(t.db().execute(statement), "RequestNum"), requests);
    }

    // The verification screen's text, then its Verify: the row leaves the list.
    // A film count with decimals is read as the embedded server reads it,
    // on both engines, and never fails the whole list.
    void verificationListReadsOddFilmCounts() {
        // One film count is given with decimals. The list must still return GARCIA's single row
        // rather than fail on the conversion.
        TestSession t(TestSession::Data::Demo);
        t.run("UPDATE RADIOLOGY..tbMRIRequest SET Film1 = '2.5', Film2 = '1' WHERE RequestNum = '26000004'");
        const ResultSet list = t.db().execute("RADIOLOGY..spMRI_VerificationList 'GARCIA'");
        QCOMPARE(list.rowCount(), 1);
        // With Film1 '2.5' and Film2 '1', the Films column is expected to read 3.
        QCOMPARE(list.text(0, "Films"), QStringLiteral("3"));
    }

    void verifyFromTheList() {
        TestSession t(TestSession::Data::Demo);
        // The first argument is a department name, 'MRI', not the 'MI' code the other procedures
        // take.
        const ResultSet text = t.db().execute("Radiology..sp_GetInterpretationOnly 'MRI','26000004'");
        QCOMPARE(text.columnNames(), QStringList{"Interpretation"});
        // The stored text keeps its backquote; nothing turns it back into an apostrophe.
        QVERIFY(text.text(0, 0).endsWith("explain the patient`s headache."));
        // A request without a stored result, or one asked for under another department, returns no
        // rows instead of an empty text.
        QVERIFY(t.db().execute("Radiology..sp_GetInterpretationOnly 'MRI','26000007'").isEmpty());
        QVERIFY(t.db().execute("Radiology..sp_GetInterpretationOnly 'CT','26000004'").isEmpty());

        // The arguments are the request, the verifying user and the verification date. After this,
        // GARCIA has no unverified result left, so the list is empty.
        t.db().execute("RADIOLOGY..spMRI_VerifyResult '26000004','E0102','" + day(0) + "'");
        QVERIFY(t.db().execute("RADIOLOGY..spMRI_VerificationList 'GARCIA'").isEmpty());
    }

    void userName() {
        TestSession t(TestSession::Data::Demo);
        // The name parts of a user are looked up by employee ID; an unknown ID gives no rows.
        const ResultSet rs = t.db().execute("PASSWORD..spPass_GetUserName 'E0102'");
        QCOMPARE(rs.columnNames(), (QStringList{"LastName", "FirstName", "MiddleName"}));
        // The screen joins them as "last, first middle", which is shown here.
        QCOMPARE(rs.text(0, 0) + ", " + rs.text(0, 1) + " " + rs.text(0, 2),
                 QStringLiteral("REYES, MARIA LOURDES SANTOS"));
        QVERIFY(t.db().execute("PASSWORD..spPass_GetUserName 'E0999'").isEmpty());
    }

    // ---- Retrieval ----------------------------------------------------------

    void inquiryResult() {
        TestSession t(TestSession::Data::Demo);
        // Request 26000001 is a verified result whose every column is filled.
        const ResultSet rs = t.db().execute("RADIOLOGY..spMRI_InquiryResult '26000001'");
        // The retrieval screen reads these fourteen columns by name.
        QCOMPARE(rs.columnNames(),
                 (QStringList{"ControlNum", "Examination", "ResultDate", "DoctorID", "Doctor",
                              "RadiologistID", "Radiologist", "FileNum", "RoomID", "TransDate",
                              "TranscribedByID", "VerifyByID", "Remarks", "CoRadiologistID"}));
        const ResultRow row = rs.first();
        QCOMPARE(row.text("ControlNum"), QStringLiteral("0000000003"));
        QCOMPARE(row.text("Examination"), QStringLiteral("MRI BRAIN PLAIN"));
        // ResultDate is stored with no time of day, so it equals the start of that day.
        QCOMPARE(row.dateTime("ResultDate"), QDate::currentDate().addDays(-3).startOfDay());
        QCOMPARE(row.text("DoctorID") + " " + row.text("Doctor"), QStringLiteral("1001 RAMON GARCIA AQUINO"));
        QCOMPARE(row.text("RadiologistID") + " " + row.text("Radiologist"),
                 QStringLiteral("2001 MARIA LOURDES SANTOS REYES"));
        QCOMPARE(row.text("FileNum") + " " + row.text("RoomID"), QStringLiteral("M26-00012 101"));
        // TransDate may carry a time, so only its date is compared.
        QCOMPARE(row.dateTime("TransDate").date(), QDate::currentDate().addDays(-4));
        QCOMPARE(row.text("TranscribedByID") + " " + row.text("VerifyByID"), QStringLiteral("E0101 E0102"));
        // The co-radiologist is returned as a code only, without a name.
        QCOMPARE(row.text("CoRadiologistID"), QStringLiteral("2004"));

        // An unknown doctor code keeps its place with an empty name.
        t.run("UPDATE RADIOLOGY..tbMRIResult SET DoctorID = '0000' WHERE RequestNum = '26000018'");
        const ResultSet savedSet = t.db().execute("RADIOLOGY..spMRI_InquiryResult '26000018'");
        const ResultRow saved = savedSet.first();
        // The "0000|" expectation shows that the row is kept even though no doctor name was found.
        QCOMPARE(saved.text("DoctorID") + "|" + saved.text("Doctor"), QStringLiteral("0000|"));
        // A saved but unverified result has neither a file number nor a verifier.
        QCOMPARE(saved.text("FileNum") + "|" + saved.text("VerifyByID"), QStringLiteral("|"));
        // A request with no stored result gives no rows at all.
        QVERIFY(t.db().execute("RADIOLOGY..spMRI_InquiryResult '26000007'").isEmpty());

        // The interpretation and the remarks come from a separate call, by request number.
        const ResultSet texts = t.db().execute("RADIOLOGY..spMRI_InquiryInterpret '26000004'");
        QCOMPARE(texts.columnNames(), (QStringList{"Interpretation", "Remarks"}));
        QVERIFY(texts.text(0, "Interpretation").contains("the patient`s headache"));
        QCOMPARE(texts.text(0, "Remarks"), QStringLiteral("For correlation with EEG."));
    }

    // Retrieval saves a stored result, verified or not, and keeps its verification.
    void saveRetrieve_data() {
        // The verifier column is the VerifyByID each request must still have after the save.
        QTest::addColumn<QString>("requestNum");
        QTest::addColumn<QString>("verifier");
        QTest::newRow("verified result") << "26000001"
                                         << "E0102";
        QTest::newRow("saved result") << "26000004"
                                      << "";
    }
    void saveRetrieve() {
        QFETCH(QString, requestNum);
        QFETCH(QString, verifier);
        TestSession t(TestSession::Data::Demo);
        // The request's Status is read first, so the test can show that a retrieval save leaves it
        // unchanged.
        const QString status =
            t.scalar("SELECT Status FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = '" + requestNum + "'");
        // The arguments are the request, radiologist code, doctor ID, interpretation, remarks,
        // co-radiologist and result date. Both texts are backquoted, as the screen sends them.
        t.db().execute(SqlText::build(
            u"RADIOLOGY..spMRI_SaveRetrieve2 '{}','{}','{}', '{}', '{}', '{}', '{}'",
            {requestNum, "2003", "1002", SqlText::toBackquotes("The patient's sinuses are clear."),
             SqlText::toBackquotes("Seen by the patient's doctor."), "2004", "02/03/2026"}));
        const ResultSet rowSet =
            t.db().execute("SELECT * FROM RADIOLOGY..tbMRIResult WHERE RequestNum = '" + requestNum + "'");
        const ResultRow row = rowSet.first();
        QCOMPARE(row.text("RadCode") + " " + row.text("DoctorID") + " " + row.text("CoRadiologistID"),
                 QStringLiteral("2003 1002 2004"));
        // Both texts are stored with the backquote in place of the apostrophe.
        QCOMPARE(row.text("Interpretation"), QStringLiteral("The patient`s sinuses are clear."));
        QCOMPARE(row.text("Remarks"), QStringLiteral("Seen by the patient`s doctor."));
        QCOMPARE(row.dateTime("ResultDate"), QDateTime(QDate(2026, 2, 3), QTime(0, 0)));
        // A retrieval save keeps the stored verifier: E0102 for the verified row and empty for the
        // saved one.
        QCOMPARE(row.text("VerifyByID"), verifier);
        // The original transcriber, E0101, is also kept.
        QCOMPARE(row.text("TranscribedByID"), QStringLiteral("E0101"));
        QCOMPARE(
            t.scalar("SELECT Status FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = '" + requestNum + "'"),
            status);

        // A result date that is no date keeps the stored one.
        t.db().execute("RADIOLOGY..spMRI_SaveRetrieve2 '" + requestNum +
                       "','2003','1002', 'Text.', '', '', ''");
        // An empty result-date argument leaves the date stored by the first save in place.
        QCOMPARE(t.db()
                     .execute("SELECT ResultDate FROM RADIOLOGY..tbMRIResult WHERE RequestNum = '" +
                              requestNum + "'")
                     .first()
                     .dateTime("ResultDate"),
                 QDateTime(QDate(2026, 2, 3), QTime(0, 0)));
    }

    void saveRetrieveRefusals_data() {
        // Each row is a request and the server's full refusal text.
        QTest::addColumn<QString>("requestNum");
        QTest::addColumn<QString>("message");
        // A waiting request with no stored result and a request that does not exist are refused
        // with the same text.
        QTest::newRow("waiting request without a result")
            << "26000007"
            << "50000: Request 26000007 has no stored result to change. Store it from Result Entry first.";
        QTest::newRow("unknown request")
            << "26999999"
            << "50000: Request 26999999 has no stored result to change. Store it from Result Entry first.";
        // A cancelled request is refused for being cancelled, even though the setup gives it a
        // stored result.
        QTest::newRow("cancelled request")
            << "26000015"
            << "50000: Request 26000015 has been cancelled; its result cannot be changed.";
    }
    void saveRetrieveRefusals() {
        QFETCH(QString, requestNum);
        QFETCH(QString, message);
        TestSession t(TestSession::Data::Demo);
        // A stored result for the cancelled request 26000015 makes the refusal depend on the
        // cancellation rather than on a missing result.
        t.run("INSERT INTO RADIOLOGY..tbMRIResult (RequestNum, HospNum, IDNum, Interpretation) VALUES "
              "('26000015', '000121', 'OPD260201', 'Old text.')");
        // The row count followed by every interpretation, joined: a row added or a text changed by
        // the refused call would alter this string.
        const QString before =
            t.scalar("SELECT count(*) || group_concat(Interpretation) FROM RADIOLOGY..tbMRIResult");
        QCOMPARE(refusal(t, "RADIOLOGY..spMRI_SaveRetrieve2 '" + requestNum +
                                "','2001','1001', 'New text.', '', '', '01/05/2026'"),
                 message);
        // A refused call leaves the table exactly as it was.
        QCOMPARE(t.scalar("SELECT count(*) || group_concat(Interpretation) FROM RADIOLOGY..tbMRIResult"),
                 before);
    }

    // The file number change: a new number is registered to the patient, a
    // held one keeps its holder and gives the result its next control number.
    void updateFileNumber_data() {
        // resultFile and folder are the space-joined pairs the two queries below return.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("resultFile"); // FileNum ControlNum of the result
        QTest::addColumn<QString>("folder");     // HospNum ControlNum of the folder, "" none
        // A number nobody holds is filed under the patient and starts at control number 0000000001
        // on both sides.
        QTest::newRow("new number") << "Radiology..spRadio_UpdateFileNumber '000114', 'M26-00099', '26000018'"
                                    << "M26-00099 0000000001"
                                    << "000114 0000000001";
        // M26-00012 is held by patient 000101. The folder keeps that holder, and the result takes
        // the next control number, 0000000004.
        QTest::newRow("number held by another patient")
            << "Radiology..spRadio_UpdateFileNumber '000102', 'M26-00012', '26000004'"
            << "M26-00012 0000000004"
            << "000101 0000000004";
        // Giving a result the number it is already filed under changes nothing: the folder stays
        // with 000102 and the control number stays 0000000001.
        QTest::newRow("the number it is filed under")
            << "Radiology..spRadio_UpdateFileNumber '000102', 'M26-00030', '26000004'"
            << "M26-00030 0000000001"
            << "000102 0000000001";
        // An empty number leaves the result with an empty FileNum and ControlNum, which the
        // concatenation shows as one space. The folder query then looks for FileNum '' and finds
        // no row, so folder is "".
        QTest::newRow("emptied") << "Radiology..spRadio_UpdateFileNumber '000102', '', '26000004'"
                                 << " "
                                 << "";
    }
    void updateFileNumber() {
        QFETCH(QString, statement);
        QFETCH(QString, resultFile);
        QFETCH(QString, folder);
        TestSession t(TestSession::Data::Demo);
        // The request number is the last quoted argument. Splitting on apostrophes leaves an empty
        // field after the closing quote, so field -2 is, for example, 26000018.
        const QString request = statement.section('\'', -2, -2);
        t.db().execute(statement);
        QCOMPARE(
            t.scalar("SELECT FileNum || ' ' || ControlNum FROM RADIOLOGY..tbMRIResult WHERE RequestNum = '" +
                     request + "'"),
            resultFile);
        // The number to look up is the first word of the expected result pair; for the emptied row
        // it is "".
        const QString number = resultFile.section(' ', 0, 0);
        QCOMPARE(t.scalar("SELECT HospNum || ' ' || ControlNum FROM RADIOLOGY..tbRadioFileNum WHERE "
                          "RevenueID = 'MI' AND FileNum = '" +
                          number + "'"),
                 folder);
    }

    void updateFileNumberWithoutResult() {
        TestSession t(TestSession::Data::Demo);
        // A request without a stored result is refused before any folder is registered.
        QCOMPARE(refusal(t, "Radiology..spRadio_UpdateFileNumber '000104', 'M26-00098', '26000007'"),
                 QStringLiteral("50000: Request 26000007 has no stored result to file."));
        // No folder row for the new number appears after the refusal.
        QCOMPARE(t.scalar("SELECT count(*) FROM RADIOLOGY..tbRadioFileNum WHERE FileNum = 'M26-00098'"),
                 QStringLiteral("0"));
    }

    // Twelve diagnoses go through the save (nineteen places) and come back all
    // and in order through retrieval's query; a save in another order reorders them.
    void twelveDiagnoses() {
        TestSession t(TestSession::Data::Demo);
        // Twelve codes, in the order they are saved and expected back.
        QStringList codes{"G43.9", "R51",   "R42",   "G40.9", "G35",   "I63.9",
                          "I67.1", "D32.0", "D35.2", "S06.5", "H47.0", "Z01.8"};
        auto save = [&](const QStringList& rows) {
            // The call takes the admission, the department and nineteen diagnosis places.
            // rows.value(i) gives an empty string past the end of the list, so the unused places
            // are sent empty.
            QString call = "radiology..sp_saveICD10  '260102', 'MI','";
            for (int i = 0; i < 19; ++i)
                call += rows.value(i) + "', '";
            t.db().execute(call + "'");
        };
        auto stored = [&] {
            // Reads the stored diagnoses for the admission, each with its description from the ICD
            // table.
            return t.db().execute("Select *, description = (Select top 1 ltrim(rtrim(description)) from "
                                  "Build_File..tbICDDiagMain "
                                  "Where Code = D.diagnosisID) From Radiology..tbXRICD10 D Where IDNum = "
                                  "'260102' and dept = 'MI'");
        };
        save(codes);
        ResultSet rs = stored();
        // All twelve come back in the order they were saved.
        QCOMPARE(column(rs, "DiagnosisID"), codes);
        QCOMPARE(rs.text(11, "Description"), QStringLiteral("OTHER SPECIFIED SPECIAL EXAMINATIONS"));
        // The descriptions are trimmed; they are checked at the first and last of the twelve.
        QCOMPARE(rs.text(1, "Description"), QStringLiteral("HEADACHE"));

        // The reversed list, with an empty place inserted at index 3, is saved over the first one.
        // The expected result is the reversed list without the gap, so empty places are not stored
        // and the new order replaces the old.
        std::reverse(codes.begin(), codes.end());
        QStringList withGaps = codes;
        withGaps.insert(3, ""); // an emptied row in between
        save(withGaps);
        QCOMPARE(column(stored(), "DiagnosisID"), codes);
    }

    // ---- Result entry never replaces a stored result ------------------------

    void entrySaveRefusesStoredResults_data() {
        // Each row is a request that already has a stored result and the refusal entry gives.
        QTest::addColumn<QString>("requestNum");
        QTest::addColumn<QString>("message");
        // Saved and verified results are refused with different texts that point to different
        // screens.
        QTest::newRow("saved result") << "26000004"
                                      << "50000: Request 26000004 already has a stored result. Open it from "
                                         "Inquiry / Retrieve (F12) to "
                                         "change it.";
        QTest::newRow("verified result")
            << "26000001"
            << "50000: The result of request 26000001 is already verified. Open it "
               "from Result Inquiry/Retrieval to change it.";
    }
    void entrySaveRefusesStoredResults() {
        QFETCH(QString, requestNum);
        QFETCH(QString, message);
        TestSession t(TestSession::Data::Demo);
        // A snapshot of the text, the verifier (null read as empty) and the file number. The
        // refusal must leave all three untouched.
        const QString select = "SELECT Interpretation || '|' || isnull(VerifyByID, '') || '|' || FileNum "
                               "FROM RADIOLOGY..tbMRIResult "
                               "WHERE RequestNum = '" +
                               requestNum + "'";
        const QString before = t.scalar(select);
        // The same patient and admission are sent for both rows; the refusal comes from the
        // request already having a stored result.
        QCOMPARE(refusal(t, entrySave("000102", "260102", requestNum, "MRI BRAIN PLAIN")), message);
        QCOMPARE(t.scalar(select), before);
    }

    // A waiting request is stored once; typing it again into entry cannot overwrite it.
    void entrySaveStoresOnce() {
        TestSession t(TestSession::Data::Demo);
        // The first entry save of waiting request 26000010 stores the result and sets the
        // request's Status to 'X'.
        t.db().execute(entrySave("000112", "260112", "26000010", "The patient's first reading."));
        QCOMPARE(t.scalar("SELECT Status FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = '26000010'"),
                 QStringLiteral("X"));
        // Typing the same request into entry again is refused; the test checks only that some
        // refusal text comes back.
        QVERIFY(!refusal(t, entrySave("000112", "260112", "26000010", "MRI CERVICAL SPINE PLAIN")).isEmpty());
        // The first text, with its backquote, is still the stored one.
        QCOMPARE(t.scalar("SELECT Interpretation FROM RADIOLOGY..tbMRIResult WHERE RequestNum = '26000010'"),
                 QStringLiteral("The patient`s first reading."));
    }

    // ---- Interpretation templates -------------------------------------------

    void viewInterpretation_data() {
        // Each row is a search and the template codes expected, in order.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("codes");
        // An empty search lists every MI template, ordered by description, not by code.
        QTest::newRow("all, by description")
            << "RADIOLOGY..spRadio_ViewInterpretation 'MI',''"
            << QStringList{"MI0004", "MI0008", "MI0002", "MI0006", "MI0001", "MI0003", "MI0005"};
        // The search text is matched anywhere in the description; here it is the word NORMAL.
        QTest::newRow("description holds the text") << "RADIOLOGY..spRadio_ViewInterpretation 'MI','NORMAL'"
                                                    << QStringList{"MI0006", "MI0001", "MI0003"};
        QTest::newRow("a word inside")
            << "RADIOLOGY..spRadio_ViewInterpretation 'MI','TEAR'" << QStringList{"MI0004", "MI0005"};
        // The search also matches the start of a code.
        QTest::newRow("code start") << "RADIOLOGY..spRadio_ViewInterpretation 'MI','MI0002'"
                                    << QStringList{"MI0002"};
        // The doubled apostrophe finds the description that holds one.
        QTest::newRow("apostrophe") << "RADIOLOGY..spRadio_ViewInterpretation 'MI','BELL''S'"
                                    << QStringList{"MI0008"};
        QTest::newRow("nothing matches")
            << "RADIOLOGY..spRadio_ViewInterpretation 'MI','SPLEEN'" << QStringList{};
        // Another department has no templates in the demo data.
        QTest::newRow("another department")
            << "RADIOLOGY..spRadio_ViewInterpretation 'XR',''" << QStringList{};
    }
    void viewInterpretation() {
        QFETCH(QString, statement);
        QFETCH(QStringList, codes);
        TestSession t(TestSession::Data::Demo);
        const ResultSet rs = t.db().execute(statement);
        QCOMPARE(rs.columnNames(), (QStringList{"Code", "Description"}));
        QCOMPARE(column(rs, "Code"), codes);
        // The apostrophe row also checks that the description comes back with its apostrophe
        // intact.
        if (codes == QStringList{"MI0008"})
            QCOMPARE(rs.text(0, 1), QStringLiteral("BELL'S PALSY"));
    }

    // "NEW" takes the next free code; the texts arrive and are stored intact.
    void insertInterpret() {
        TestSession t(TestSession::Data::Demo);
        // The arguments are the department, the code (or "NEW"), the description, the section and
        // the backquoted text.
        auto insert = [&](const QString& code, const QString& description, const QString& text) {
            t.db().execute(SqlText::build(u"RADIOLOGY..spRadio_InsertInterpret '{}','{}','{}','{}','{}'",
                                          {"MI", code, description, "NR", SqlText::toBackquotes(text)}));
        };
        // The demo data holds MI0001 to MI0006 and MI0008, so "NEW" takes the gap, MI0007.
        insert("NEW", "NORMAL MRI ORBITS", "The patient's globes are normal.");
        const ResultSet rowSet =
            t.db().execute("Select * from Radiology..tbMRIInterpretation where Code = 'MI0007' ");
        const ResultRow row = rowSet.first();
        QCOMPARE(row.text("Description") + "|" + row.text("SectionID") + "|" + row.text("RevenueID"),
                 QStringLiteral("NORMAL MRI ORBITS|NR|MI"));
        QCOMPARE(row.text("Interpretation"), QStringLiteral("The patient`s globes are normal."));

        // With MI0007 and MI0008 both taken, the next "NEW" becomes MI0009. The apostrophes in the
        // description reach the server as doubled SQL quotes and are stored as apostrophes.
        insert("NEW", "O'DONOGHUE'S TRIAD", "Text.");
        QCOMPARE(
            t.scalar("SELECT Code FROM RADIOLOGY..tbMRIInterpretation WHERE Description = 'O''DONOGHUE''S "
                     "TRIAD'"),
            QStringLiteral("MI0009"));
        // A given code is stored as it is, even when it leaves a gap after the existing ones.
        insert("MI0100", "GIVEN CODE", "Text.");
        QCOMPARE(t.scalar("SELECT Description FROM RADIOLOGY..tbMRIInterpretation WHERE Code = 'MI0100'"),
                 QStringLiteral("GIVEN CODE"));

        // A department without templates starts at 0001.
        t.db().execute("RADIOLOGY..spRadio_InsertInterpret 'XR','NEW','NORMAL CHEST','XR','Clear lungs.'");
        QCOMPARE(t.scalar("SELECT Code FROM RADIOLOGY..tbMRIInterpretation WHERE RevenueID = 'XR'"),
                 QStringLiteral("XR0001"));
    }

    void insertInterpretRefusals() {
        TestSession t(TestSession::Data::Demo);
        // The count before, to prove that neither refusal adds a row.
        const QString count = t.scalar("SELECT count(*) FROM RADIOLOGY..tbMRIInterpretation");
        // A code already in use is refused and does not overwrite the existing template.
        QCOMPARE(refusal(t, "RADIOLOGY..spRadio_InsertInterpret 'MI','MI0003','COPY','MS','Text.'"),
                 QStringLiteral("50000: Template code MI0003 is already in use."));
        // An empty code is refused rather than treated as "NEW".
        QCOMPARE(refusal(t, "RADIOLOGY..spRadio_InsertInterpret 'MI','','NO CODE','MS','Text.'"),
                 QStringLiteral("50000: A template needs a code."));
        QCOMPARE(t.scalar("SELECT count(*) FROM RADIOLOGY..tbMRIInterpretation"), count);
        // The template under the duplicate code keeps its own description.
        QCOMPARE(t.scalar("SELECT Description FROM RADIOLOGY..tbMRIInterpretation WHERE Code = 'MI0003'"),
                 QStringLiteral("NORMAL MRI KNEE"));
    }

    void updateInterpret() {
        TestSession t(TestSession::Data::Demo);
        // The update takes the same five arguments as the insert and replaces the description,
        // section and text of an existing code.
        t.db().execute(SqlText::build(u"RADIOLOGY..spRadio_UpdateInterpret '{}','{}','{}','{}','{}'",
                                      {"MI", "MI0008", "BELL'S PALSY (RIGHT)", "NR",
                                       SqlText::toBackquotes("The right facial nerve's segments enhance.")}));
        const ResultSet rowSet =
            t.db().execute("Select * from Radiology..tbMRIInterpretation where Code = 'MI0008' ");
        const ResultRow row = rowSet.first();
        QCOMPARE(row.text("Description"), QStringLiteral("BELL'S PALSY (RIGHT)"));
        QCOMPARE(row.text("Interpretation"), QStringLiteral("The right facial nerve`s segments enhance."));
        QCOMPARE(row.text("SectionID"), QStringLiteral("NR"));

        const QString count = t.scalar("SELECT count(*) FROM RADIOLOGY..tbMRIInterpretation");
        // An unknown code is refused, not inserted.
        QCOMPARE(refusal(t, "RADIOLOGY..spRadio_UpdateInterpret 'MI','MI0077','GONE','NR','Text.'"),
                 QStringLiteral("50000: There is no interpretation template MI0077 to change."));
        QCOMPARE(t.scalar("SELECT count(*) FROM RADIOLOGY..tbMRIInterpretation"), count);
    }

    // ---- Default radiologist ------------------------------------------------

    void defaultRadiologist() {
        TestSession t(TestSession::Data::Demo);
        // The table holds a single default radiologist, code 2001 in the demo data.
        const ResultSet readSet = t.db().execute("SELECT * FROM RADIOLOGY..tbMRIDefaultRadiologist");
        const ResultRow read = readSet.first();
        QCOMPARE(read.text("Code") + "|" + read.text("LastName") + "|" + read.text("FirstName") + "|" +
                     read.text("MiddleName"),
                 QStringLiteral("2001|REYES|MARIA LOURDES|SANTOS"));

        // UpdatableRow reads the table's row through the given select and writes it back to the
        // named table.
        UpdatableRow row(t.db(), "SELECT * FROM RADIOLOGY..tbmriDefaultRadiologist",
                         "RADIOLOGY..tbmriDefaultRadiologist");
        // Another workstation opened the screen at the same time.
        auto other = t.newUser();
        // This second row object is opened on another user's connection before the first one
        // writes, so it holds the old values.
        UpdatableRow stale(other->sqlconnection(), "SELECT * FROM RADIOLOGY..tbmriDefaultRadiologist",
                           "RADIOLOGY..tbmriDefaultRadiologist");
        row.set("Code", "2002");
        row.set("LastName", "DELA CRUZ");
        row.set("FirstName", "ANTONIO");
        row.set("MiddleName", "BAUTISTA");
        // The write replaces the single row rather than adding one; the count stays at 1.
        row.write();
        QCOMPARE(t.scalar("SELECT count(*) || ' ' || max(Code) || ' ' || max(LastName) FROM "
                          "RADIOLOGY..tbMRIDefaultRadiologist"),
                 QStringLiteral("1 2002 DELA CRUZ"));

        // The stale object writes values over a row that changed after it was read.
        stale.set("Code", "2011");
        stale.set("LastName", "D'ANGELO");
        try {
            stale.write();
            QFAIL("a default changed since opening was overwritten");
        } catch (const DbError& e) {
            // That write must fail with server error 3197, and the value written first, 2002,
            // stays.
            QCOMPARE(e.number(), 3197);
        }
        QCOMPARE(t.scalar("SELECT Code FROM RADIOLOGY..tbMRIDefaultRadiologist"), QStringLiteral("2002"));
    }

    void defaultRadiologistEmptyTable() {
        TestSession t(TestSession::Data::Demo);
        t.run("DELETE FROM RADIOLOGY..tbMRIDefaultRadiologist");
        try {
            // With the table empty there is no current row, so constructing the UpdatableRow
            // throws NoCurrentRow instead of giving an empty row.
            UpdatableRow row(t.db(), "SELECT * FROM RADIOLOGY..tbmriDefaultRadiologist",
                             "RADIOLOGY..tbmriDefaultRadiologist");
            QFAIL("an empty table gave a row");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), DbError::NoCurrentRow);
        }
        // The empty table is filled by a plain INSERT, and the apostrophe in the surname is stored
        // as it is.
        t.db().execute(SqlText::build(u"INSERT INTO RADIOLOGY..tbMRIDefaultRadiologist (Code, LastName, "
                                      u"FirstName, MiddleName) VALUES ('{}', '{}', '{}', '{}')",
                                      {"1011", "D'ANGELO", "MARCO", "PEREZ"}));
        QCOMPARE(t.scalar("SELECT Code || ' ' || LastName FROM RADIOLOGY..tbMRIDefaultRadiologist"),
                 QStringLiteral("1011 D'ANGELO"));
    }

    // ---- Charge slip duplicate ----------------------------------------------

    void registeredOpd_data() {
        QTest::addColumn<QString>("statement");
        // Each row is a search and the admission numbers expected, in order.
        QTest::addColumn<QStringList>("idNums");
        // As the rows show, the first argument '1' limits the list to current registrations and
        // '0' lists all; the second argument '1' searches admission numbers and '0' searches
        // surnames. Here an exact number does not also bring back OPD2602211, which begins with
        // it.
        QTest::newRow("exact number, although another begins with it")
            << "RADIOLOGY..spGlobal_RegisteredOPD '0','1', 'OPD260221'" << QStringList{"OPD260221"};
        // A number that is only a prefix lists every admission that begins with it.
        QTest::newRow("start of the number") << "RADIOLOGY..spGlobal_RegisteredOPD '0','1', 'OPD26022'"
                                             << QStringList{"OPD260221", "OPD2602211"};
        QTest::newRow("discharged registrations are not current")
            << "RADIOLOGY..spGlobal_RegisteredOPD '1','1', 'OPD25'" << QStringList{};
        QTest::newRow("all registrations")
            << "RADIOLOGY..spGlobal_RegisteredOPD '0','1', 'OPD25'" << QStringList{"OPD250811"};
        // A surname search lists the newest registration first.
        QTest::newRow("surname, newest first") << "RADIOLOGY..spGlobal_RegisteredOPD '0','0', 'MORALES'"
                                               << QStringList{"OPD260201", "OPD250811"};
        QTest::newRow("surname, current only")
            << "RADIOLOGY..spGlobal_RegisteredOPD '1','0', 'MOR'" << QStringList{"OPD260201"};
        // A revoked registration still counts as current for this search.
        QTest::newRow("revoked registrations are listed")
            << "RADIOLOGY..spGlobal_RegisteredOPD '1','0', 'QUIMPO'" << QStringList{"OPD260204"};
        QTest::newRow("surname with an apostrophe")
            << "RADIOLOGY..spGlobal_RegisteredOPD '1','0', 'O''BRIEN'" << QStringList{"OPD260230"};
        // A surname search with an admission number matches nothing.
        QTest::newRow("an admission number is no surname")
            << "RADIOLOGY..spGlobal_RegisteredOPD '1','0', 'OPD260221'" << QStringList{};
    }
    void registeredOpd() {
        QFETCH(QString, statement);
        QFETCH(QStringList, idNums);
        TestSession t(TestSession::Data::Demo);
        // The setup adds OPD2602211, which begins with an existing number, and an O'BRIEN
        // registration for the apostrophe row.
        t.run(
            "INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, OPDStatus, AccountNum) VALUES "
            "('OPD2602211', '000122', '2026-01-02 09:00:00', 'A', 'H001');"
            "INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, OPDStatus, AccountNum) VALUES "
            "('OPD260230', '000111', '2026-01-03 09:00:00', 'A', '000111')");
        const ResultSet rs = t.db().execute(statement);
        // The columns are the same for number and surname searches.
        QCOMPARE(rs.columnNames(), kRegisteredOpdColumns);
        QCOMPARE(column(rs, "IDNum"), idNums);
    }

    // What the out-patient search reads from the chosen registration.
    void registeredOpdRow() {
        TestSession t(TestSession::Data::Demo);
        // An exact number search picks one registration whose every shown field is checked.
        const ResultSet rowSet = t.db().execute("RADIOLOGY..spGlobal_RegisteredOPD '0','1', 'OPD260221'");
        const ResultRow row = rowSet.first();
        QCOMPARE(row.text("HospNum") + "|" + row.text("LastName") + "|" + row.text("FirstName") + "|" +
                     row.text("MiddleName"),
                 QStringLiteral("000131|YLAGAN|TERESITA|MONTELIBANO"));
        QCOMPARE(row.text("AccountNum") + "|" + row.text("Company"),
                 QStringLiteral("H001|MEDIHEALTH HMO, INC."));
        // Admitted yesterday at 09:00.
        QCOMPARE(row.dateTime("AdmDate"), QDate::currentDate().addDays(-1).startOfDay().addSecs(9 * 3600));
        // A registration not yet discharged or billed has null dates, not empty text.
        QVERIFY(row.isNull("DcrDate"));
        QVERIFY(row.isNull("BillingDate"));
        QCOMPARE(row.text("CivilStatus"), QString()); // the search shows it as single
        QCOMPARE(row.text("Sex") + "|" + row.text("Town") + "|" + row.text("Province"),
                 QStringLiteral("F|LA PAZ|ILOILO"));
        QCOMPARE(row.dateTime("BirthDate").date(), QDate(1964, 8, 20));
        // Only that Age is filled is checked.
        QVERIFY(!row.text("Age").isEmpty());
    }

    void chargesByPatient_data() {
        // Each expected line is RefNum, ItemID, Quantity, Amount and UserID joined by spaces.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("lines"); // RefNum ItemID Quantity Amount UserID
        // Two slips come back in order, oldest first, and a line with quantity 0 and amount 0 is
        // still listed.
        QTest::newRow("out-patient with two slips, oldest first")
            << "RADIOLOGY..spRadio_ChargesbyPatient 'MI','OPD260221'"
            << QStringList{"C986S MRI009 1 8500 E0101", "C986S 10008 0 0 E0101", "C987S MRI017 1 8000 E0150",
                           "C987S 20004 1 75 E0101"};
        QTest::newRow("all four departments of an admission")
            << "RADIOLOGY..spRadio_ChargesbyPatient 'MI','260101'"
            << QStringList{"C991S MRI001 1 8500 E0101", "C991S 2001 1 1500 E0101", "C991S 10004 1 15 E0101"};
        // A cancelled charge line on the slip is left out of the list.
        QTest::newRow("cancelled line left out")
            << "RADIOLOGY..spRadio_ChargesbyPatient 'MI','OPD260201'"
            << QStringList{"C1000S MRI009 1 8500 E0101", "C1000S 2001 1 1500 E0101",
                           "C1000S 10006 1 45 E0101", "C1000S 20005 1 95 E0101"};
        // An admission asked for under another department code lists nothing.
        QTest::newRow("another department")
            << "RADIOLOGY..spRadio_ChargesbyPatient 'XR','260101'" << QStringList{};
    }
    void chargesByPatient() {
        QFETCH(QString, statement);
        QFETCH(QStringList, lines);
        TestSession t(TestSession::Data::Demo);
        const ResultSet rs = t.db().execute(statement);
        QCOMPARE(rs.columnNames(), (QStringList{"RefNum", "TransDate", "ItemID", "Description", "Quantity",
                                                "Amount", "UserID"}));
        // Rows are flattened to the same space-joined form as the expectations.
        QStringList got;
        for (int r = 0; r < rs.rowCount(); ++r) {
            got << QStringList{rs.text(r, "RefNum"), rs.text(r, "ItemID"), rs.text(r, "Quantity"),
                               rs.text(r, "Amount"), rs.text(r, "UserID")}
                       .join(' ');
            // TransDate must come back as a date-time value, not as text.
            QVERIFY(rs.value(r, "TransDate").typeId() == QMetaType::QDateTime);
        }
        QCOMPARE(got, lines);
    }

    // The encoder of one demo line has left: the issuer look-up finds nobody.
    void unknownEncoder() {
        TestSession t(TestSession::Data::Demo);
        // E0150 is the UserID on slip C987S's first line, but it has no password entry, so a
        // look-up of that issuer gives no row.
        QVERIFY(
            t.db().execute("Select * from PASSWORD..tbPasswordMain where EmployeeID = 'E0150'").isEmpty());
        // E0101 resolves to a surname in the same table.
        QCOMPARE(t.db()
                     .execute("Select * from PASSWORD..tbPasswordMain where EmployeeID = 'E0101'")
                     .first()
                     .text("LastName"),
                 QStringLiteral("SANTIAGO"));
    }

    // The slip preparation replaces this user's dump rows only.
    void chargesBySlip_data() {
        QTest::addColumn<QString>("slip");
        // Each expected row is ItemID, Quantity, UnitPrice, Amount and RevenueID; the prices come
        // back with two decimals.
        QTest::addColumn<QStringList>("rows"); // ItemID Quantity UnitPrice Amount RevenueID
        QTest::newRow("two departments")
            << "C987S" << QStringList{"MRI017 1 8000.00 8000.00 MI", "20004 1 75.00 75.00 MZ"};
        QTest::newRow("a line at no charge")
            << "C986S" << QStringList{"MRI009 1 8500.00 8500.00 MI", "10008 0 0.00 0.00 MS"};
        QTest::newRow("cancelled line left out")
            << "C1000S"
            << QStringList{"MRI009 1 8500.00 8500.00 MI", "2001 1 1500.00 1500.00 MD",
                           "10006 1 45.00 45.00 MS", "20005 1 95.00 95.00 MZ"};
        // The exam, doctor's fee and supply lines keep the order they print in.
        QTest::newRow("exam, fee and supply in printed order")
            << "C991S"
            << QStringList{"MRI001 1 8500.00 8500.00 MI", "2001 1 1500.00 1500.00 MD",
                           "10004 1 15.00 15.00 MS"};
    }
    void chargesBySlip() {
        QFETCH(QString, slip);
        QFETCH(QStringList, rows);
        TestSession t(TestSession::Data::Demo);
        // One stale row of E0101 and one row of E0102 are placed in the dump first. Preparing a
        // slip for E0101 must replace the first and leave the second.
        t.run("INSERT INTO REPORTS..tbChargeSlip (UserID, ItemID, Description) VALUES ('E0101', 'OLD', "
              "'previous "
              "slip');"
              "INSERT INTO REPORTS..tbChargeSlip (UserID, ItemID, Description) VALUES ('E0102', 'THEIRS', "
              "'another user''s slip')");
        // The arguments are the slip, the printing user and the department.
        t.db().execute("RADIOLOGY..spMRI_ChargesbySlip '" + slip + "','E0101','MI'");
        // Rows are read in LineID order, the order they were dumped.
        const ResultSet rs =
            t.db().execute("SELECT ItemID || ' ' || Quantity || ' ' || UnitPrice || ' ' || Amount "
                           "|| ' ' || RevenueID, RefNum FROM REPORTS..tbChargeSlip WHERE UserID "
                           "= 'E0101' ORDER BY LineID");
        QCOMPARE(column(rs, rs.columnName(0)), rows);
        // Every dumped line carries the slip's number as RefNum.
        QCOMPARE(column(rs, "RefNum"), QStringList(rows.size(), slip));
        // The other user's row survives untouched.
        QCOMPARE(t.scalar("SELECT group_concat(ItemID) FROM REPORTS..tbChargeSlip WHERE UserID = 'E0102'"),
                 QStringLiteral("THEIRS"));
    }

    void chargesBySlipNeedsUser() {
        TestSession t(TestSession::Data::Demo);
        // A row with an empty UserID is placed first, to show that the refusal deletes nothing.
        t.run("INSERT INTO REPORTS..tbChargeSlip (UserID, ItemID) VALUES ('', 'KEEP')");
        // An empty user is refused before any row is replaced.
        QCOMPARE(refusal(t, "RADIOLOGY..spMRI_ChargesbySlip 'C987S','','MI'"),
                 QStringLiteral("50000: The charge slip dump needs the user who prints."));
        QCOMPARE(t.scalar("SELECT group_concat(ItemID) FROM REPORTS..tbChargeSlip"), QStringLiteral("KEEP"));
    }

    // Who may verify, and what: the server refuses a verifier without the
    // right and a cancelled request, whoever sends the statement.
    void verificationGuards_data() {
        QTest::addColumn<QString>("requestNum");
        // refused holds the full refusal text, or "" when verification must pass.
        QTest::addColumn<QString>("verifier");
        QTest::addColumn<QString>("refused");
        QTest::newRow("radiologist") << "26000004"
                                     << "E0102"
                                     << "";
        QTest::newRow("technologist without the right") << "26000004"
                                                        << "E0103"
                                                        << "50000: User E0103 may not verify results.";
        // An unknown user gets the same refusal as a user without the right.
        QTest::newRow("unknown user") << "26000004"
                                      << "X999"
                                      << "50000: User X999 may not verify results.";
        // E0102 may verify, so this row is refused only for the cancelled request.
        QTest::newRow("cancelled request")
            << "26000015"
            << "E0102"
            << "50000: Request 26000015 is cancelled: its result cannot be verified.";
    }
    void verificationGuards() {
        QFETCH(QString, requestNum);
        QFETCH(QString, verifier);
        QFETCH(QString, refused);
        TestSession t(TestSession::Data::Demo);
        // The cancelled request is given a stored result, so its refusal comes from the
        // cancellation.
        t.run("INSERT INTO RADIOLOGY..tbMRIResult (RequestNum, HospNum, IDNum, Interpretation) VALUES "
              "('26000015', '000121', 'OPD260201', 'Old text.')");
        QCOMPARE(refusal(t, "RADIOLOGY..spMRI_VerifyResult '" + requestNum + "','" + verifier + "','" +
                                day(0) + "'"),
                 refused);
        // VerifyByID is set to the verifier only when the call was accepted; after a refusal it
        // stays empty.
        QCOMPARE(t.scalar("SELECT isnull(VerifyByID, '') FROM RADIOLOGY..tbMRIResult WHERE RequestNum = '" +
                          requestNum + "'"),
                 refused.isEmpty() ? verifier : QString());
        // spMRI_MayVerify answers '0' for the refused users and '1' otherwise. The
        // cancelled-request row uses E0102, who has the right.
        QCOMPARE(t.scalar("RADIOLOGY..spMRI_MayVerify '" + verifier + "'"),
                 refused.contains("User") ? QStringLiteral("0") : QStringLiteral("1"));
    }

    // The verifier signs the text the screen showed: the digest taken of the
    // text as read passes; once another workstation stored other text, or
    // verified it, the check refuses. Accented text digests alike on both engines.
    void verificationSignsWhatWasShown() {
        TestSession t(TestSession::Data::Demo);
        // Accented text is stored through retrieval, so the digest covers characters outside plain
        // ASCII.
        t.db().execute(
            SqlText::build(u"RADIOLOGY..spMRI_SaveRetrieve2 '26000004','2001','1001', '{}', '', '', ''",
                           {SqlText::toBackquotes(QStringLiteral("Niño's café: no mass seen."))}));
        // Reads the stored text back and takes the MD5 of its UTF-8 bytes as hex, the digest the
        // verification screen sends for the text it showed.
        const auto digestOfStored = [&] {
            const QString text =
                t.db().execute("Radiology..sp_GetInterpretationOnly 'MRI','26000004'").text(0, 0);
            return QString::fromLatin1(
                QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
        };
        // The digest of the text as first read, kept while another desk changes it.
        const QString shown = digestOfStored();
        const QString check = "RADIOLOGY..spMRI_CheckShownResult '%1','%2'";
        // The check takes the request and the digest; a digest matching the stored text passes
        // with no refusal.
        QCOMPARE(refusal(t, check.arg("26000004", shown)), QString());

        // A second user, E0102, stores different text on their own connection.
        auto other = t.newUser(QStringLiteral("E0102"), QStringLiteral("MARIA L. REYES"));
        other->sqlconnection().execute("RADIOLOGY..spMRI_SaveRetrieve2 '26000004','2001','1001', 'Changed at "
                                       "the other desk.', '', '', ''");
        // The old digest no longer matches, and the check refuses.
        QCOMPARE(refusal(t, check.arg("26000004", shown)),
                 QStringLiteral(
                     "50000: The result of request 26000004 was changed at another workstation after it "
                     "was opened here: open it again and read it before verifying."));
        // Reading the text again gives a digest that passes.
        QCOMPARE(refusal(t, check.arg("26000004", digestOfStored())), QString());

        // Once another desk has verified the result, even the current digest is refused.
        other->sqlconnection().execute("RADIOLOGY..spMRI_VerifyResult '26000004','E0102','" + day(0) + "'");
        // The refusal ends with the verification date, which varies by run day, so only its start
        // is compared.
        QVERIFY(refusal(t, check.arg("26000004", digestOfStored()))
                    .startsWith("50000: The result of request 26000004 was verified meanwhile by E0102 on "));
        // An unknown request is refused with its own text, whatever digest is sent.
        QCOMPARE(refusal(t, check.arg("26999999", shown)),
                 QStringLiteral("50000: There is no stored result of request 26999999 to verify."));
    }
};

// Runs the tests without a GUI application object; the moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TestProcsResults)
#include "tst_procs_results.moc"
