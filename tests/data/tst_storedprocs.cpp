// The shared server routines and the data access under them: counters, look-ups,
// warnings, and values that must reach the server unchanged.

#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/SqlText.h"
#include "data/StoredProcs.h"
#include "data/TransactionScope.h"
#include "data/UpdatableRow.h"
#include "tests/support/TestSession.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <set>

using namespace tavrix;
using tavrix::test::TestSession;

// The StoredProcs calls take no connection. Each test reaches the database of the TestSession it
// created, as chargeSlipCounter shows by seeding rows with t.run and reading them through
// StoredProcs.
class TestStoredProcs : public QObject {
    Q_OBJECT

private slots:
    // Seeded at 7, the draw returns the value it read as "C7S" and stores 8. The next draw returns
    // "C8S", and the log shows the read as the first statement sent.
    void chargeSlipCounter() {
        TestSession t;
        t.run("INSERT INTO RADIOLOGY..tbMRIRequestNum (CSlip) VALUES (7)");
        QCOMPARE(StoredProcs::NextChargeSlipNumber(), QStringLiteral("C7S"));
        QCOMPARE(t.scalar("SELECT CSlip FROM RADIOLOGY..tbMRIRequestNum"), QStringLiteral("8"));
        QCOMPARE(StoredProcs::NextChargeSlipNumber(), QStringLiteral("C8S"));
        QCOMPARE(t.log().first(), QStringLiteral("SELECT CSlip FROM RADIOLOGY..tbMRIRequestNum"));
    }

    void counterChangedBetweenReadAndWriteFails() {
        TestSession t;
        t.run("INSERT INTO RADIOLOGY..tbMRIRequestNum (CSlip) VALUES (7)");
        // UpdatableRow reads the counter when it is built. The UPDATE that follows changes the row
        // under it, so write must throw rather than store over the newer value, and the counter
        // stays 8.
        UpdatableRow counter(t.db(), "SELECT CSlip FROM RADIOLOGY..tbMRIRequestNum",
                             "RADIOLOGY..tbMRIRequestNum");
        t.db().execute("UPDATE RADIOLOGY..tbMRIRequestNum SET CSlip = 8"); // another workstation drew 7
        counter.set("CSlip", "8");
        QVERIFY_THROWS_EXCEPTION(DbError, counter.write());
        QCOMPARE(t.scalar("SELECT CSlip FROM RADIOLOGY..tbMRIRequestNum"), QStringLiteral("8"));
    }

    void missingCounterRowFails() {
        TestSession t;
        try {
            StoredProcs::NextChargeSlipNumber();
            QFAIL("no error");
        } catch (const DbError& e) {
            // An empty counter table makes the draw fail with NoCurrentRow instead of producing a
            // number.
            QCOMPARE(e.number(), DbError::NoCurrentRow);
        }
    }

    // Several workstations drawing at once: every draw gets a number (a
    // colleague's draw makes it wait, never fail), and no number twice.
    void concurrentDrawsNeverRepeat() {
        TestSession t;
        t.run("INSERT INTO RADIOLOGY..tbMRIRequestNum (CSlip) VALUES (1)");
        // Each worker is this same test binary started in main's --draw-slips mode. All four draw
        // against the one database that t.path() names.
        const int workers = 4, draws = 40;
        QList<QProcess*> procs;
        for (int i = 0; i < workers; ++i) {
            auto* p = new QProcess(this);
            p->start(QCoreApplication::applicationFilePath(),
                     {"--draw-slips", t.path(), QString::number(draws)});
            procs << p;
        }
        std::set<QString> numbers;
        int drawn = 0;
        for (QProcess* p : procs) {
            // Each worker gets two minutes; one that hangs or exits non-zero fails the test.
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitCode(), 0);
            // Every non-empty output line is either one drawn number or a "FAILED" line written by
            // drawSlips.
            for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
                if (line.isEmpty())
                    continue;
                QVERIFY2(!line.startsWith("FAILED"), line.constData());
                ++drawn;
                // set::insert returns false in .second for a number already drawn, so a repeat
                // fails and names that number.
                QVERIFY2(numbers.insert(QString::fromLatin1(line)).second, line.constData());
            }
        }
        QCOMPARE(drawn, workers * draws);
        // The counter starts at 1 and each of the 4 × 40 = 160 draws moves it once, so it must end
        // at 161.
        QCOMPARE(t.scalar("SELECT CSlip FROM RADIOLOGY..tbMRIRequestNum").toInt(), 1 + drawn);
    }

    // The department server ends the workstation's session: the next
    // statement reports the lost connection, the one after connects again,
    // and the command time-out holds in the new session as in the old.
    void reconnectKeepsTheCommandTimeout() {
        // Only the department server has a separate server session that can be ended from outside.
        if (!TestSession::onDepartmentServer())
            QSKIP("the embedded server has no session to lose");
        TestSession t(TestSession::Data::Demo);
        // Set before the session is ended, so the time-out at the end shows it survived the
        // reconnect.
        t.db().setCommandTimeout(1);
        // Ends every other backend on the current database; pg_backend_pid excludes only the owner
        // connection issuing this.
        t.runAsOwner("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                     "WHERE datname = current_database() AND pid <> pg_backend_pid()");
        try {
            t.db().execute("SELECT 1");
            QFAIL("the ended session went unnoticed");
        } catch (const DbError& e) {
            // The first statement after the session ends must fail with this number; the
            // workstation's connection is expected to connect again on the next statement.
            QCOMPARE(e.number(), 10054);
        }
        // A six-way cross join of the demo request table, so its row count is that table's size to
        // the sixth power; it must be stopped by the one-second time-out.
        const QString slow =
            "SELECT count(*) FROM RADIOLOGY..tbMRIRequest a, RADIOLOGY..tbMRIRequest b, "
            "RADIOLOGY..tbMRIRequest c, RADIOLOGY..tbMRIRequest d, RADIOLOGY..tbMRIRequest e, "
            "RADIOLOGY..tbMRIRequest f";
        QElapsedTimer clock;
        clock.start();
        try {
            t.db().execute(slow);
            QFAIL("no time-out");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), -2);
        }
        // The 10-second bound covers both the reconnect and the time-out.
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    }

    // Each key maps to the account's "code - name" text. An unknown key and a personal account
    // both give an empty string.
    void searchAccount_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("admission") << "260101"
                                   << "C001 - ILOILO PORT SERVICES CORP.";
        QTest::newRow("out-patient") << "OPD260202"
                                     << "H001 - MEDIHEALTH HMO, INC.";
        QTest::newRow("account itself") << "H002"
                                        << "H002 - CAREPLUS HEALTH PLANS";
        QTest::newRow("unknown") << "NOPE"
                                 << "";
        QTest::newRow("personal account") << "OPD260203"
                                          << "";
    }
    void searchAccount() {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        TestSession t(TestSession::Data::Demo);
        QCOMPARE(StoredProcs::SearchAccount(key), expected);
        // The key goes into the call quoted as it is, and the last logged statement shows the
        // exact text.
        QCOMPARE(t.log().last(), "Radiology..spRadio_SearchAccount '" + key + "'");
    }

    // A row's charges are comma-separated amounts, each inserted as a separate charge line. Only
    // the lone positive charge warns; a charge followed by its reversal does not, and neither does
    // a lone negative amount.
    void alreadyChargedWarning_data() {
        QTest::addColumn<QString>("charges");
        QTest::addColumn<bool>("warns");
        QTest::newRow("no charge") << "" << false;
        QTest::newRow("charged") << "1500" << true;
        QTest::newRow("charged and reversed") << "1500,-1500" << false;
        QTest::newRow("negative") << "-200" << false;
    }
    void alreadyChargedWarning() {
        QFETCH(QString, charges);
        QFETCH(bool, warns);
        TestSession t;
        // SkipEmptyParts makes the "no charge" row insert nothing.
        for (const QString& amount : charges.split(',', Qt::SkipEmptyParts))
            t.run("INSERT INTO BILLING..tbPatientCharges (PatientType, IDNum, RevenueID, ItemID, Amount, "
                  "TransDate) "
                  "VALUES ('I', '5001', 'MI', 'MRI001', " +
                  amount + ", '2026-03-05 10:15:00')");
        const QString text = StoredProcs::WarnIfAlreadyCharged("5001", "MI", "MRI001", "MRI BRAIN PLAIN");
        QCOMPARE(t.log().last(), QStringLiteral("Reports..sp_Check_CurrentCharges '5001', 'MI', 'MRI001'"));
        // The warning shows the item code in parentheses, the description, and the charge time in
        // MM/dd/yyyy hh:mm:ss AM/PM form.
        if (warns)
            QCOMPARE(
                text,
                QStringLiteral(
                    "Patient was already charged with (MRI001) MRI BRAIN PLAIN at 03/05/2026 10:15:00 AM"));
        else
            QVERIFY(text.isEmpty());
    }

    // The verifier text is pasted into the INSERT as SQL, so it carries its own quotes or is the
    // NULL keyword. The empty row inserts no result at all.
    void resultVerified_data() {
        QTest::addColumn<QString>("verifier");
        QTest::addColumn<bool>("verified");
        QTest::newRow("verified") << "'E0102'" << true;
        QTest::newRow("empty verifier") << "''" << false;
        QTest::newRow("null verifier") << "NULL" << false;
        QTest::newRow("no result") << "" << false;
    }
    void resultVerified() {
        QFETCH(QString, verifier);
        QFETCH(bool, verified);
        TestSession t;
        if (!verifier.isEmpty())
            t.run("INSERT INTO RADIOLOGY..tbMRIResult (RequestNum, VerifyByID) VALUES ('26000001', " +
                  verifier + ")");
        QCOMPARE(StoredProcs::IsResultVerified("26000001"), verified);
        // The call is checked for its exact text, second argument included, whatever the verifier.
        QCOMPARE(t.log().last(), QStringLiteral("Radiology..spRadio_IsResultVerified '26000001', '4'"));
    }

    void defaultRadiologist() {
        TestSession t;
        // SessionContext is a process-wide singleton, and LoadDefaultRadiologist writes its
        // fields.
        auto& s = SessionContext::instance();
        StoredProcs::LoadDefaultRadiologist(); // no row: stays empty
        QVERIFY(s.DefaultRadiologistCode.isEmpty() && s.DefaultRadiologistName.isEmpty());
        t.run("INSERT INTO RADIOLOGY..tbMRIDefaultRadiologist (Code, LastName, FirstName, MiddleName) "
              "VALUES ('2001', 'REYES', 'MARIA', NULL)");
        StoredProcs::LoadDefaultRadiologist();
        QCOMPARE(s.DefaultRadiologistCode, QStringLiteral("2001"));
        // The name is first, middle and last name joined by single spaces. The NULL middle name
        // leaves an empty part, which is why there are two spaces.
        QCOMPARE(s.DefaultRadiologistName, QStringLiteral("MARIA  REYES"));
    }

    void serverDateAndDump() {
        TestSession t;
        // The server's date must be today's local date, and its time within five seconds of the
        // local clock.
        QCOMPARE(StoredProcs::GetServerDateText(), QDate::currentDate().toString("MM/dd/yyyy"));
        QVERIFY(qAbs(StoredProcs::GetServerDateTime().secsTo(QDateTime::currentDateTime())) < 5);
        // PendingCheckCommand only builds the statement text; it is compared here, not run.
        QCOMPARE(StoredProcs::PendingCheckCommand(), QStringLiteral("RADIOLOGY..spRadio_CheckPending 'MI'"));
        t.run("INSERT INTO REPORTS..tbChargeSlip (UserID) VALUES ('E0101');"
              "INSERT INTO REPORTS..tbChargeSlip (UserID) VALUES ('E0999')");
        // Only the current user's rows go: E0101's row is deleted, E0999's remains, and the count
        // is 1.
        StoredProcs::ClearChargeSlipDump();
        QCOMPARE(t.log().last(), QStringLiteral("DELETE REPORTS..tbChargeSlip WHERE UserID = 'E0101'"));
        QCOMPARE(t.scalar("SELECT count(*) FROM REPORTS..tbChargeSlip"), QStringLiteral("1"));
    }

    // Typed values reach the server unchanged and never break or extend a statement.
    void valuesReachTheServerUnchanged_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("apostrophe") << "O'BRIEN";
        // A closing quote followed by a second statement: quoted properly, it must land in the
        // column as plain text.
        QTest::newRow("statement inside") << "x'; DELETE REPORTS..tbChargeSlip WHERE ''='";
        QTest::newRow("comment markers") << "a -- b /* c */";
        QTest::newRow("semicolon") << "a; b";
        QTest::newRow("non-ASCII") << "PEÑAFLOR, José Ñiño";
        QTest::newRow("doubled quotes") << "a''b";
        QTest::newRow("line break") << "line one\nline two";
    }
    // build turns each value into a quoted literal. The value must read back unchanged and the
    // table must hold exactly one row, which shows nothing inside the value ran as SQL.
    void valuesReachTheServerUnchanged() {
        QFETCH(QString, value);
        TestSession t;
        t.db().execute(SqlText::build(
            u"INSERT INTO REPORTS..tbChargeSlip (UserID, Description) VALUES ('U', '{}')", {value}));
        QCOMPARE(t.scalar("SELECT Description FROM REPORTS..tbChargeSlip WHERE UserID = 'U'"), value);
        QCOMPARE(t.scalar("SELECT count(*) FROM REPORTS..tbChargeSlip"), QStringLiteral("1"));
        // The same value in all three arguments of a procedure call must give an empty result
        // rather than an error.
        const ResultSet rs = t.db().execute(
            SqlText::build(u"REPORTS..sp_Check_CurrentCharges '{}', '{}', '{}'", {value, value, value}));
        QVERIFY(rs.isEmpty());
    }

    void documentedTextsStayExact() {
        QCOMPARE(SqlText::build(u"Radiology..spRadio_SearchAccount '{}'", {"260101"}),
                 QStringLiteral("Radiology..spRadio_SearchAccount '260101'"));
        // build doubles an apostrophe inside a value ("O'B" becomes "O''B"), writes an empty value
        // as '', and keeps the template's own spacing between the placeholders.
        QCOMPARE(SqlText::build(u"X..sp '{}','{}', '{}'", {"", "O'B", "c"}),
                 QStringLiteral("X..sp '','O''B', 'c'"));
        // toBackquotes and fromBackquotes swap the apostrophe and the backquote in both
        // directions.
        QCOMPARE(SqlText::toBackquotes("it's"), QStringLiteral("it`s"));
        QCOMPARE(SqlText::fromBackquotes("it`s"), QStringLiteral("it's"));
    }

    void resultSetReading() {
        TestSession t(TestSession::Data::Demo);
        const ResultSet rs = t.db().execute("select * from PATIENT_DATA..tbHospitalInfo");
        QCOMPARE(rs.rowCount(), 1);
        QCOMPARE(rs.first().text("company"), QStringLiteral("ST. ANSELM MEDICAL CENTER")); // any letter case
        // Reading by name from first() and by indexOf on the lower-case name must reach the same
        // column.
        QCOMPARE(rs.first().text("TIN"), rs.text(0, rs.indexOf("tin")));
        const ResultSet empty =
            t.db().execute("SELECT * FROM RADIOLOGY..tbMRIResult WHERE RequestNum = 'none'");
        // A query that returns no rows still has its columns. first() on it throws DbError, and so
        // does asking for a column the result does not have.
        QVERIFY(empty.hasColumns() && empty.isEmpty());
        QVERIFY_THROWS_EXCEPTION(DbError, empty.first());
        QVERIFY_THROWS_EXCEPTION(DbError, rs.first().text("NoSuchColumn"));
        const ResultSet typed = t.db().execute(
            "SELECT AdmDate, DcrDate, AccountNum FROM PATIENT_DATA..tbPatient WHERE IDNum = '260101'");
        // A datetime column reads as a QDateTime. A NULL one reports isNull and reads as empty
        // text.
        QCOMPARE(typed.first().value("AdmDate").typeId(), QMetaType::QDateTime);
        QVERIFY(typed.first().isNull("DcrDate"));
        QCOMPARE(typed.first().text("DcrDate"), QString());
    }

    void transactionScopeRollsBack() {
        TestSession t;
        {
            // A scope that goes out of scope without commit rolls the insert back; after commit
            // the insert is kept.
            TransactionScope scope(t.db());
            t.db().execute("INSERT INTO REPORTS..tbChargeSlip (UserID) VALUES ('X')");
        }
        QCOMPARE(t.scalar("SELECT count(*) FROM REPORTS..tbChargeSlip"), QStringLiteral("0"));
        {
            TransactionScope scope(t.db());
            t.db().execute("INSERT INTO REPORTS..tbChargeSlip (UserID) VALUES ('X')");
            scope.commit();
        }
        QCOMPARE(t.scalar("SELECT count(*) FROM REPORTS..tbChargeSlip"), QStringLiteral("1"));
    }

    // A statement that fails inside a transaction undoes itself only: the
    // transaction goes on and commits what else it wrote (both engines alike).
    void failedStatementLeavesTheTransactionUsable_data() {
        // Three kinds of failure: a procedure that refuses its call, a statement naming a missing
        // table, and a duplicate key.
        QTest::addColumn<QString>("failing");
        QTest::newRow("refused by a procedure")
            << "RADIOLOGY..spMRI_DoctorCharge 'I','C1S','260104','9999','1','E0101'";
        QTest::newRow("a broken statement") << "UPDATE RADIOLOGY..tbNoSuchTable SET x = 1";
        QTest::newRow("a key twice")
            << "INSERT INTO RADIOLOGY..tbRadioCounter (Name, Value) VALUES ('MRIRequest', 1)";
    }
    void failedStatementLeavesTheTransactionUsable() {
        QFETCH(QString, failing);
        TestSession t(TestSession::Data::Demo);
        t.db().beginTransaction();
        // Written before the failure; this update must survive the commit together with the insert
        // that comes after it.
        t.db().execute("UPDATE RADIOLOGY..tbMRIRequestNum SET CSlip = 4242");
        QVERIFY_THROWS_EXCEPTION(DbError, t.db().execute(failing));
        t.db().execute("INSERT INTO RADIOLOGY..tbRadioCounter (Name, Value) VALUES ('Test', 7)");
        t.db().commitTransaction();
        QCOMPARE(t.scalar("SELECT CSlip FROM RADIOLOGY..tbMRIRequestNum"), QStringLiteral("4242"));
        QCOMPARE(t.scalar("SELECT Value FROM RADIOLOGY..tbRadioCounter WHERE Name = 'Test'"),
                 QStringLiteral("7"));
    }

    void errorsCarryNumberMessageAndStatement() {
        TestSession t;
        try {
            t.db().execute("RADIOLOGY..spNoSuch 'a'");
            QFAIL("no error");
        } catch (const DbError& e) {
            // An unknown procedure must come back with number 2812, the exact statement, and a
            // message naming the procedure.
            QCOMPARE(e.number(), 2812);
            QCOMPARE(e.statement(), QStringLiteral("RADIOLOGY..spNoSuch 'a'"));
            QVERIFY(e.message().contains("spNoSuch"));
        }
    }
};

// Worker mode for the concurrency test: draw N slip numbers and print each one drawn.
static int drawSlips(const QString& path, int count) {
    // Each worker process opens its own connection to the shared test database and makes itself
    // the session's current user before it draws.
    test::TestCurrentUser user;
    user.sqlconnection().open(TestSession::open(path));
    user.setEmployee("E0101", "worker");
    // The pointer refers to the local user, which lives until drawSlips returns.
    SessionContext::instance().currentUser = &user;
    QTextStream out(stdout);
    for (int i = 0; i < count; ++i) {
        try {
            out << StoredProcs::NextChargeSlipNumber() << '\n';
        } catch (const DbError& e) {
            out << "FAILED " << e.message() << '\n'; // never expected: the test counts it
        }
    }
    return 0;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Exactly three arguments after the program name select worker mode; anything else runs the
    // tests. A count that is not a number gives 0 from toInt, so nothing is drawn.
    if (argc == 4 && QByteArray(argv[1]) == "--draw-slips")
        return drawSlips(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    TestStoredProcs tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_storedprocs.moc"
