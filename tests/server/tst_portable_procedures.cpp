// Every procedure file runs on both engines: on the department server each of
// their statements must be accepted as written (a procedure a test does not
// call would otherwise fail first in a hospital). And the department server
// itself holds a workstation to the hospital's rows.

#include "data/ConnectionBackend.h"
#include "data/DbError.h"
#include "data/Encryption.h"
#include "data/ResultSet.h"
#include "server/PgDatabase.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"

#include <libpq-fe.h>

#include <QElapsedTimer>
#include <QtTest>

using namespace tavrix;
using tavrix::test::TestSession;

class TestPortableProcedures : public QObject {
    Q_OBJECT

private slots:
    void everyStatementPrepares() {
        if (!TestSession::onDepartmentServer())
            QSKIP("runs on the department server (TAVRIX_TEST_SERVER); the embedded server prepares each "
                  "procedure when it is first called");
        TestSession t;
        auto db = server::PgDatabase::open(t.path().toStdString(), {}, {});
        const std::vector<std::string> errors = db->prepareAllProcedures();
        QStringList shown;
        for (const auto& e : errors)
            shown << QString::fromStdString(e);
        QVERIFY2(errors.empty(), qPrintable(shown.join(u'\n')));
    }

    // A program update that changes our functions, without a new schema
    // version, brings them in when the owner loads the schema again; a
    // workstation's opening changes nothing.
    void functionsFollowTheProgram() {
        if (!TestSession::onDepartmentServer())
            QSKIP("runs on the department server (TAVRIX_TEST_SERVER)");
        TestSession t;
        t.runAsOwner("DROP FUNCTION sqlite_real(text), sqlite_real(float8), sqlite_real(numeric), "
                     "sqlite_real(bigint); UPDATE _meta SET value = 'older' WHERE key = 'functions'");
        const auto present = [&] {
            PGconn* conn = PQconnectdb(t.ownerPath().toUtf8().constData());
            PGresult* r = PQexec(conn, "SELECT count(*) FROM pg_proc WHERE proname = 'sqlite_real'");
            const bool found = PQresultStatus(r) == PGRES_TUPLES_OK && QByteArray(PQgetvalue(r, 0, 0)) != "0";
            PQclear(r);
            PQfinish(conn);
            return found;
        };
        server::PgDatabase::open(t.path().toStdString(), {}, {});
        QVERIFY(!present());
        server::PgDatabase::open(t.ownerPath().toStdString(), {}, {},
                                 server::Database::OpenMode::CreateEmpty);
        QVERIFY(present());
        QCOMPARE(t.scalar("SELECT CAST('2 pcs' AS REAL) AS N"), QStringLiteral("2"));
    }

    // Whatever reaches the server past the workstation's own refusals, the
    // workstation's role may read and write rows and change nothing else.
    void workstationRoleChangesRowsOnly_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("read") << "SELECT count(*) FROM radiology__tbmrirequest" << true;
        QTest::newRow("write") << "UPDATE radiology__tbmrirequestnum SET cslip = cslip" << true;
        QTest::newRow("create a table") << "CREATE TABLE radiology__tbmine (x int)" << false;
        QTest::newRow("drop a table") << "DROP TABLE radiology__tbmrirequest" << false;
        QTest::newRow("add a column") << "ALTER TABLE radiology__tbmrirequest ADD COLUMN x int" << false;
        QTest::newRow("replace a function") << "CREATE OR REPLACE FUNCTION getdate() RETURNS text "
                                               "LANGUAGE sql AS $$ SELECT '2000-01-01 00:00:00' $$"
                                            << false;
        QTest::newRow("empty a table") << "TRUNCATE radiology__tbmrirequest" << false;
        QTest::newRow("change the schema version") << "UPDATE _meta SET value = '0'" << false;
        // The passwords are walled off by privilege, whatever the statement's spelling.
        QTest::newRow("read the employees")
            << "SELECT lastname, canverify FROM password__tbpasswordmain" << true;
        QTest::newRow("read the hashes") << "SELECT passwordhash FROM password__tbpasswordmain" << false;
        QTest::newRow("read a whole row") << "SELECT p FROM password__tbpasswordmain p" << false;
        QTest::newRow("a whole row as JSON")
            << "SELECT row_to_json(p) FROM password__tbpasswordmain p" << false;
        QTest::newRow("copy a hash to another user")
            << "UPDATE U&\"password__tbpasswordmai\\006E\" SET passwordhash = 'x' WHERE userid = 'RADIO'"
            << false;
        QTest::newRow("add a user") << "INSERT INTO password__tbpasswordmain (employeeid, userid, lastname, "
                                       "passwordsalt, passwordhash) VALUES ('X', 'X', 'X', 'x', 'x')"
                                    << false;
        QTest::newRow("lift a lock-out")
            << "DELETE FROM U&\"password__tbpasswordattemp\\0074\" WHERE userid = 'RADIO'" << false;
        QTest::newRow("read the attempts") << "SELECT count(*) FROM password__tbpasswordattempt" << false;
    }
    void workstationRoleChangesRowsOnly() {
        QFETCH(QString, statement);
        QFETCH(bool, allowed);
        if (!TestSession::onDepartmentServer())
            QSKIP("runs on the department server (TAVRIX_TEST_SERVER)");
        TestSession t;
        PGconn* conn = PQconnectdb(t.path().toUtf8().constData());
        QCOMPARE(PQstatus(conn), CONNECTION_OK);
        PGresult* r = PQexec(conn, statement.toUtf8().constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        const QString state = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        PQclear(r);
        PQfinish(conn);
        QCOMPARE(ok, allowed);
        if (!allowed)
            QCOMPARE(state, QStringLiteral("42501")); // insufficient privilege, not some other failure
    }

    // The workstation's own statements are refused on the department server
    // where the embedded server's authorizer refuses them.
    void refusedLikeTheEmbeddedServer_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refused");
        QTest::newRow("the attempt table") << "SELECT * FROM PASSWORD..tbPasswordAttempt"
                                           << "the object 'PASSWORD..tbPasswordAttempt'";
        QTest::newRow("writing the password table") << "UPDATE PASSWORD..tbPasswordMain SET Active = 1"
                                                    << "the object 'PASSWORD..tbPasswordMain'";
        QTest::newRow("a password function")
            << "SELECT hash_password('a', 'b') AS h FROM PASSWORD..tbPasswordMain"
            << "the name 'hash_password'";
        QTest::newRow("the catalogue") << "SELECT * FROM pg_catalog.pg_roles"
                                       << "the name 'pg_catalog'";
        QTest::newRow("the server's settings") << "SELECT current_setting('data_directory') AS d"
                                               << "the name 'current_setting'";
        QTest::newRow("the schema version") << "DELETE FROM _meta"
                                            << "the object '_meta'";
        // Literal forms that PostgreSQL reads otherwise than the checker, and that no T-SQL statement has.
        QTest::newRow("an escape string hiding the rest")
            << "SELECT E'\\'' AS a, LastName AS b FROM PASSWORD..tbPasswordMain WHERE UserID = 'DEMO' --'"
            << "the literal form E'...'";
        QTest::newRow("a name in Unicode escapes") << "SELECT count(*) AS n FROM U&\"_met\\0061\""
                                                   << "the literal form U&\"...\"";
        QTest::newRow("a string in Unicode escapes") << "SELECT U&'\\0041' AS a"
                                                     << "the literal form U&'...'";
        QTest::newRow("a bit string") << "SELECT B'101' AS a"
                                      << "the literal form B'...'";
    }
    // Every table against the intended grants, as the database itself answers
    // for the workstation's role: all rights on the hospital's tables; on the
    // password table reading without the hash and salt, nothing else; nothing
    // on the attempt table or the log-ins the audit trail names; reading only
    // on _meta and the audit trail; the worklist's UIDs only made, its steps
    // never removed.
    void grantsOfEveryTable() {
        if (!TestSession::onDepartmentServer())
            QSKIP("runs on the department server (TAVRIX_TEST_SERVER)");
        TestSession t;
        PGconn* conn = PQconnectdb(t.path().toUtf8().constData());
        QCOMPARE(PQstatus(conn), CONNECTION_OK);
        const auto rows = [&](const char* sql) {
            PGresult* r = PQexec(conn, sql);
            QStringList out;
            for (int i = 0; i < PQntuples(r); ++i)
                out << QString::fromUtf8(PQgetvalue(r, i, 0));
            if (PQresultStatus(r) != PGRES_TUPLES_OK)
                out << QString::fromUtf8(PQresultErrorMessage(r));
            PQclear(r);
            return out;
        };
        const QStringList tables =
            rows("SELECT tablename FROM pg_tables WHERE schemaname = current_schema()");
        QVERIFY2(tables.contains("radiology__tbmrirequest") && tables.contains("password__tbpasswordattempt"),
                 qPrintable(tables.join(u' ')));
        QStringList wrong;
        for (const QString& table : tables) {
            const QString rights =
                rows(qPrintable("SELECT concat_ws(',', CASE WHEN has_table_privilege('" + table +
                                "', 'SELECT') THEN 'select' END, CASE WHEN has_table_privilege('" + table +
                                "', 'INSERT') THEN 'insert' END, CASE WHEN has_table_privilege('" + table +
                                "', 'UPDATE') THEN 'update' END, CASE WHEN has_table_privilege('" + table +
                                "', 'DELETE') THEN 'delete' END)"))
                    .value(0);
            QString intended = "select,insert,update,delete";
            if (table == "_meta" || table == "radiology__tbmriaudittrail")
                intended = "select";
            else if (table == "radiology__tbmriauditsession")
                intended = "";
            else if (table == "radiology__tbmristudyuid")
                intended = "select,insert";
            else if (table == "radiology__tbmriperformedstep")
                intended = "select,insert,update";
            else if (table.startsWith("password__"))
                intended = "";
            if (rights != intended)
                wrong << table + ": " + rights;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
        QCOMPARE(
            rows("SELECT string_agg(column_name, ' ' ORDER BY column_name) FROM information_schema.columns "
                 "WHERE table_schema = current_schema() AND table_name = 'password__tbpasswordmain' AND "
                 "has_column_privilege('password__tbpasswordmain', column_name, 'SELECT')"),
            QStringList{"active canverify deptcode employeeid firstname initial lastname middlename position "
                        "station userid"});
        QCOMPARE(
            rows("SELECT count(*) FROM information_schema.columns WHERE table_schema = current_schema() AND "
                 "table_name LIKE 'password\\_\\_%' AND (has_column_privilege(table_name, column_name, "
                 "'INSERT') OR has_column_privilege(table_name, column_name, 'UPDATE'))"),
            QStringList{"0"});
        PQfinish(conn);
    }

    // The log-in and the edit-rights check still work for the role, through
    // the owner's function: a right password passes, a wrong one is counted.
    void passwordChecksRunForTheRole() {
        if (!TestSession::onDepartmentServer())
            QSKIP("runs on the department server (TAVRIX_TEST_SERVER)");
        TestSession t(TestSession::Data::Demo);
        const QString demo =
            Encryption::ScramblePassword("E", QLatin1String(Encryption::PasswordKey), QStringLiteral("demo"));
        QCOMPARE(t.db().execute("PASSWORD..spPass_CheckLogin 'DEMO','" + demo + "'").text(0, "EmployeeID"),
                 QStringLiteral("E0101"));
        QVERIFY(t.db().execute("PASSWORD..spPass_CheckLogin 'DEMO','x'").isEmpty());
        QCOMPARE(t.db()
                     .execute("RADIOLOGY..spMRI_CheckIfCanVerify '','DEMO','" + demo + "'")
                     .text(0, "VerifyName"),
                 QStringLiteral("ANA M. SANTIAGO"));
        QVERIFY(t.db().execute("RADIOLOGY..spMRI_CheckIfCanVerify '','DEMO','x'").isEmpty());
    }

    // The size limits hold on the department server while the rows arrive: a
    // value past the value limit, or a result past the result limit, fails
    // with 701 and is cancelled on the server rather than downloaded whole;
    // the connection then serves the next statement.
    void sizeLimitsHoldWhileReading_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("message");
        QTest::newRow("a 20 MB value")
            << "SELECT repeat('x', 20000000) AS v"
            << "The statement was stopped: a value or row would be longer than the "
               "server's limit of 16 MB.";
        QTest::newRow("a result of gigabytes")
            << "SELECT repeat('x', 1000000) AS v FROM RADIOLOGY..tbMRIRequest a, RADIOLOGY..tbMRIRequest b, "
               "RADIOLOGY..tbMRIRequest c, RADIOLOGY..tbMRIRequest d"
            << "The result is larger than the server's limit of 128 MB: narrow the search.";
    }
    void sizeLimitsHoldWhileReading() {
        QFETCH(QString, statement);
        QFETCH(QString, message);
        if (!TestSession::onDepartmentServer())
            QSKIP("the embedded server's limits are tried in tst_hostile_statements");
        TestSession t(TestSession::Data::Demo);
        QElapsedTimer clock;
        clock.start();
        try {
            t.db().execute(statement);
            QFAIL("no limit");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), 701);
            QCOMPARE(e.message(), message);
        }
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(t.scalar("SELECT count(*) FROM RADIOLOGY..tbMRIRequestNum"), QStringLiteral("1"));
    }

    void refusedLikeTheEmbeddedServer() {
        QFETCH(QString, statement);
        QFETCH(QString, refused);
        if (!TestSession::onDepartmentServer())
            QSKIP("the embedded server's refusals are tried in tst_hostile_statements");
        TestSession t(TestSession::Data::Demo);
        try {
            t.db().execute(statement);
            QFAIL("not refused");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), 229);
            QCOMPARE(e.message(),
                     "The statement was refused: " + refused + " cannot be used from a workstation.");
        }
        // Reading the employees is allowed, without their password hashes and salts.
        const ResultSet rs = t.db().execute("SELECT * FROM PASSWORD..tbPasswordMain WHERE UserID = 'DEMO'");
        QCOMPARE(rs.rowCount(), 1);
        QCOMPARE(rs.text(0, "LastName"), QStringLiteral("SANTIAGO"));
        QVERIFY(rs.value(0, "PasswordHash").isNull());
        QVERIFY(rs.value(0, "PasswordSalt").isNull());
    }
};

TAVRIX_TEST_MAIN(TestPortableProcedures)
#include "tst_portable_procedures.moc"
