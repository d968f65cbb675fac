// The hospital's own server over ODBC, tried through unixODBC and the
// PostgreSQL ODBC driver against the department server's test database, with
// statements both understand: the text goes through unchanged and what comes
// back reads as from any other server.

#include "data/Connection.h"
#include "data/DatabaseAddress.h"
#include "data/DbError.h"
#include "tests/support/TestSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <cstdlib>

using namespace tavrix;
using tavrix::test::TestSession;

namespace {

// Socket folder, port, database and user of the test database's address.
struct Parts {
    // Filled only by partsOf; the port falls back to 5432 when the address has none, and the other
    // fields stay empty when the address lacks them.
    QString host, port, database, user;
};

Parts partsOf(const QString& address) {
    Parts p;
    const qsizetype hostAt = address.indexOf(QLatin1String("://")) + 3;
    const qsizetype pathAt = address.indexOf(u'/', hostAt);
    QString hostPort = address.mid(hostAt, pathAt - hostAt);
    // lastIndexOf treats only the final colon as the port separator, so the host part before it is
    // kept whole.
    const qsizetype colon = hostPort.lastIndexOf(u':');
    p.port = colon >= 0 ? hostPort.mid(colon + 1) : QStringLiteral("5432");
    // Percent-decoding turns an encoded socket folder such as "%2Fvar%2Frun" back into a path the
    // ODBC driver can use as Servername.
    p.host = QUrl::fromPercentEncoding(hostPort.left(colon >= 0 ? colon : hostPort.size()).toUtf8());
    const qsizetype queryAt = address.indexOf(u'?', pathAt);
    // When there is no '?', a length of -1 makes mid take the rest of the address as the database
    // name.
    p.database = address.mid(pathAt + 1, queryAt < 0 ? -1 : queryAt - pathAt - 1);
    // Only an item that starts with "user=" is used; if the query repeats it, the last one wins.
    for (const QString& item : address.mid(queryAt + 1).split(u'&'))
        if (item.startsWith(QLatin1String("user=")))
            p.user = item.mid(5);
    return p;
}

// A missing or unreadable odbcinst.ini counts as "driver not installed", so init skips the test
// rather than failing it.
bool driverInstalled() {
    QFile ini(QStringLiteral("/etc/odbcinst.ini"));
    return ini.open(QIODevice::ReadOnly) && ini.readAll().contains("[PostgreSQL Unicode]");
}

} // namespace

class TestOdbc : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSession> session_;
    // Opened afresh in init and closed in cleanup, so settings such as the command timeout do not
    // carry over from one test function to the next.
    Connection db_;

private slots:
    // Both skip checks run before any TestSession is created, so a skipped test never builds a
    // test database.
    void init() {
        if (!TestSession::onDepartmentServer())
            QSKIP("runs against the department server's test database (TAVRIX_TEST_SERVER)");
        if (!driverInstalled())
            QSKIP("the PostgreSQL ODBC driver (odbc-postgresql) is not installed");
        session_ = std::make_unique<TestSession>();
        const Parts p = partsOf(session_->path());
        // The connection string names the same driver section that driverInstalled looks for, and
        // takes host, port and database from the session's address; the user goes separately with
        // an empty password.
        db_.open(DatabaseAddress::open(
            QStringLiteral("odbc:Driver={PostgreSQL Unicode};Servername=%1;Port=%2;Database=%3")
                .arg(p.host, p.port, p.database),
            p.user, QString()));
    }
    void cleanup() {
        db_.close();
        session_.reset();
    }

    // The UNION ALL row gives plain 3 and 1 for the float8 and numeric columns, so the types come
    // from the first SELECT. The checks cover quoted mixed-case aliases kept as written, a doubled
    // apostrophe read back as one, and numeric(10,2) arriving as the double 12.75.
    void resultSetsKeepNamesAndKinds() {
        const ResultSet rs =
            db_.execute("SELECT 7 AS \"Count\", 'O''Brien' AS \"Name\", CAST(2.5 AS float8) AS "
                        "\"Amount\", CAST(12.75 AS numeric(10,2)) AS \"Price\" UNION ALL "
                        "SELECT 8, 'Ñora', 3, 1 ORDER BY 1");
        QCOMPARE(rs.columnNames(), (QStringList{"Count", "Name", "Amount", "Price"}));
        QCOMPARE(rs.rowCount(), 2);
        QCOMPARE(rs.value(0, "Count"), QVariant(qlonglong(7)));
        QCOMPARE(rs.text(0, "Name"), QStringLiteral("O'Brien"));
        QCOMPARE(rs.value(0, "Amount"), QVariant(2.5));
        QCOMPARE(rs.value(0, "Price"), QVariant(12.75));
        QCOMPARE(rs.text(1, "Name"), QStringLiteral("Ñora"));
    }

    void nullsAreNull() {
        const ResultSet rs =
            db_.execute("SELECT NULL AS a, CAST(NULL AS integer) AS b, CAST(NULL AS timestamp) AS c, "
                        "'' AS d");
        // Untyped, integer and timestamp NULLs must each read as a null QVariant; the failure
        // message names the column that did not.
        for (int c = 0; c < 3; ++c)
            QVERIFY2(rs.value(0, c).isNull(), qPrintable(rs.columnName(c)));
        // An empty string is a value, not NULL, although its text is as empty as a null's.
        QVERIFY(!rs.value(0, 3).isNull());
        QCOMPARE(rs.text(0, 3), QString());
    }

    void datesBecomeDates() {
        const ResultSet rs = db_.execute("SELECT CAST('2026-03-05 10:15:30' AS timestamp) AS at, "
                                         "CAST('2026-02-28' AS date) AS day");
        QCOMPARE(rs.value(0, "at"), QVariant(QDateTime(QDate(2026, 3, 5), QTime(10, 15, 30))));
        // A date column comes back as a QDateTime at midnight, not as a QDate.
        QCOMPARE(rs.value(0, "day"), QVariant(QDateTime(QDate(2026, 2, 28), QTime(0, 0))));
    }

    void errorsCarryTheServersMessage() {
        const QString statement = QStringLiteral("SELECT * FROM no_such_table");
        try {
            db_.execute(statement);
            QFAIL("no error");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains("no_such_table"), qPrintable(e.message()));
            // The error keeps the exact statement text as it was sent.
            QCOMPARE(e.statement(), statement);
        }
        // The connection goes on after an error.
        QCOMPARE(db_.execute("SELECT 1").text(0, 0), QStringLiteral("1"));
    }

    void commandTimeoutStopsAStatement() {
        // With a one-second timeout, the ten-second pg_sleep must be cut off. The 8000 ms bound
        // leaves room for a slow server and still shows the statement did not run to its end.
        db_.setCommandTimeout(1);
        QElapsedTimer clock;
        clock.start();
        try {
            db_.execute("SELECT pg_sleep(10)");
            QFAIL("no time-out");
        } catch (const DbError& e) {
            // These are the error number and message the connection must report for a time-out.
            QCOMPARE(e.number(), -2);
            QCOMPARE(e.message(), QStringLiteral("Query timeout expired."));
        }
        QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
        // The same connection must still answer once the time-out has been reported.
        QCOMPARE(db_.execute("SELECT 2").text(0, 0), QStringLiteral("2"));
    }

    void rowsAffectedAndTransactions() {
        db_.execute("CREATE TEMP TABLE t (n integer)");
        db_.execute("INSERT INTO t VALUES (1), (2), (3)");
        // rowsAffected gives the count of the last statement: the three inserted rows.
        QCOMPARE(db_.rowsAffected(), qint64(3));
        db_.beginTransaction();
        db_.execute("UPDATE t SET n = n + 10 WHERE n > 1");
        // Only 2 and 3 match n > 1. The rollback restores them, so the sum is back to 1 + 2 + 3 =
        // 6.
        QCOMPARE(db_.rowsAffected(), qint64(2));
        db_.rollbackTransaction();
        QCOMPARE(db_.execute("SELECT sum(n) FROM t").text(0, 0), QStringLiteral("6"));
        db_.beginTransaction();
        db_.execute("DELETE FROM t WHERE n = 1");
        db_.commitTransaction();
        // The committed delete removes row 1 and leaves two rows.
        QCOMPARE(db_.execute("SELECT count(*) FROM t").text(0, 0), QStringLiteral("2"));
    }

    // A data source named in odbc.ini, as a hospital sets it up; a wrong name says which.
    void dataSourceByName() {
        // The data source file goes into a temporary folder, and ODBCINI points unixODBC at it
        // instead of the user's own odbc.ini.
        QTemporaryDir dir;
        const Parts p = partsOf(session_->path());
        QFile ini(dir.filePath("odbc.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[TavrixHospital]\nDriver = PostgreSQL Unicode\nServername = %1\nPort = %2\n"
                                 "Database = %3\n")
                      .arg(p.host, p.port, p.database)
                      .toUtf8());
        ini.close();
        // Set before any open, since unixODBC looks up the data source name in the file that
        // ODBCINI names.
        qputenv("ODBCINI", ini.fileName().toUtf8());
        Connection named;
        named.open(DatabaseAddress::open("odbc:TavrixHospital", p.user, {}));
        // current_database shows that the named source reached the database written into the file.
        QCOMPARE(named.execute("SELECT current_database()").text(0, 0), p.database);
        try {
            // DatabaseAddress::open throws for an unknown source name on its own, before any
            // Connection is involved.
            DatabaseAddress::open("odbc:NoSuchSource", p.user, {});
            QFAIL("no error");
        } catch (const DbError& e) {
            QVERIFY2(e.message().startsWith("Cannot connect to the data source NoSuchSource: "),
                     qPrintable(e.message()));
        }
        qunsetenv("ODBCINI");
    }
};

// QTEST_GUILESS_MAIN creates only a QCoreApplication, which is enough for these database tests.
QTEST_GUILESS_MAIN(TestOdbc)
#include "tst_odbc.moc"
