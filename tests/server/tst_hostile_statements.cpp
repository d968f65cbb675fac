// Statements that once crashed the server, ran something other than what was
// checked, froze it or took the machine's memory: each is answered or refused
// at once, and the hospital's rows are untouched.

#include "server/Database.h"
#include "server/ServerError.h"

#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

using namespace tavrix::server;

namespace {

// Processor time of this process: what a statement costs the server, whatever
// else the machine (or a test run beside this one) is doing at the time.
class CpuClock {
public:
    // start_ is read once, at construction, so timing covers everything from the line that
    // declares the CpuClock onward.
    CpuClock() : start_(std::clock()) {}
    // Clock ticks go through double before truncating to milliseconds; with CLOCKS_PER_SEC at
    // 1000000, 2500000 ticks gives 2500 ms. Only this process's processor time counts, not wall
    // time.
    qint64 elapsedMs() const { return qint64(double(std::clock() - start_) * 1000.0 / CLOCKS_PER_SEC); }

private:
    std::clock_t start_;
};

// What a statement answers: the named column's first value, "<null>", or the error number.
QString answer(Database& db, const QByteArray& statement, const QString& column) {
    // A ServerError from execute becomes "error N"; any other exception passes through to the test
    // framework and fails the test.
    try {
        const Result r =
            db.execute(std::string_view(statement.constData(), static_cast<std::size_t>(statement.size())));
        // Columns are matched by exact name, and the value is always taken from the first row.
        // rows.at(0) throws std::out_of_range if a result has a matching column but no rows.
        for (std::size_t i = 0; i < r.columns.size(); ++i) {
            if (QString::fromStdString(r.columns[i]) != column)
                continue;
            // A null value comes first, then Integer; every other kind is read through v.text.
            const Value& v = r.rows.at(0).at(i);
            return v.isNull()                       ? "<null>"
                   : v.kind == Value::Kind::Integer ? QString::number(v.integer)
                                                    : QString::fromStdString(v.text);
        }
        // A wrong column name shows up as this text in the comparison, so it cannot pass
        // unnoticed.
        return "<no column " + column + ">";
    } catch (const ServerError& e) {
        return "error " + QString::number(e.number());
    }
}

// Joins times copies of piece with separator between them, between head and tail. repeated("SELECT
// ", "convert(int,1)", 3, ",", "") gives "SELECT convert(int,1),convert(int,1),convert(int,1)". A
// times of 0 gives head + tail.
QByteArray repeated(const QByteArray& head, const QByteArray& piece, int times, const QByteArray& separator,
                    const QByteArray& tail) {
    QByteArray out = head;
    for (int i = 0; i < times; ++i)
        out += (i ? separator : QByteArray()) + piece;
    return out + tail;
}

} // namespace

// All slots share one database, created and seeded once in initTestCase. Each check ends by
// confirming that the three seeded rows are still there.
class TestHostileStatements : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Declared after dir_, so it is destroyed first: the database closes before the temporary
    // directory is removed.
    std::unique_ptr<Database> db_;

    // The seeded count is 3. Comparing against it proves that a refused or answered statement
    // deleted or added nothing.
    QString requests() { return answer(*db_, "SELECT count(*) AS n FROM RADIOLOGY..tbMRIRequest", "n"); }

private slots:
    // Opens a new file inside the temporary directory in CreateEmpty mode. A throw from any insert
    // here leaves the other slots without their rows.
    void initTestCase() {
        db_ = Database::open(dir_.filePath("hostile.db").toStdString(), Database::OpenMode::CreateEmpty);
        // Three rows, two sharing HospNum '000101'; requests() expects exactly this count.
        for (const char* s :
             {"INSERT INTO RADIOLOGY..tbMRIRequest (RequestNum, RefNum, RevenueID, PatientType, "
              "HospNum, IDNum, ItemID, TransDate) VALUES ('26000001', 'C1S', 'MI', 'I', '000101', "
              "'260101', 'MRI001', '2026-02-01 09:00:00')",
              "INSERT INTO RADIOLOGY..tbMRIRequest (RequestNum, RefNum, RevenueID, PatientType, "
              "HospNum, IDNum, ItemID, TransDate) VALUES ('26000002', 'C1S', 'MI', 'I', '000101', "
              "'260101', 'MRI002', '2026-02-01 09:00:00')",
              "INSERT INTO RADIOLOGY..tbMRIRequest (RequestNum, RefNum, RevenueID, PatientType, "
              "HospNum, IDNum, ItemID, TransDate) VALUES ('26000003', 'C2S', 'MI', 'O', '000102', "
              "'OPD1', 'MRI003', '2026-02-02 10:00:00')"})
            db_->execute(s);
    }

    // Each row holds the statement bytes, the column to read, the expected answer and a ceiling in
    // processor milliseconds.
    void answeredOrRefusedAtOnce_data() {
        QTest::addColumn<QByteArray>("statement");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("withinMs"); // refused before running: at once; stopped at a limit: soon

        // A date that does not exist has no text in any style.
        QTest::newRow("month 13, style 100")
            << QByteArray("SELECT convert(varchar(30), '2024-13-05', 100) AS x") << "x"
            << "<null>" << 1000;
        QTest::newRow("month 00, style 101")
            << QByteArray("SELECT convert(varchar(10), '2024-00-05', 101) AS x") << "x"
            << "<null>" << 1000;
        QTest::newRow("31 April, style 103")
            << QByteArray("SELECT convert(varchar(10), '2024-04-31', 103) AS x") << "x"
            << "<null>" << 1000;
        QTest::newRow("29 February of a common year, style 112")
            << QByteArray("SELECT convert(varchar(8), '2023-02-29', 112) AS x") << "x"
            << "<null>" << 1000;
        QTest::newRow("hour 25, style 108")
            << QByteArray("SELECT convert(varchar(8), '2024-02-10 25:00', 108) AS x") << "x"
            << "<null>" << 1000;
        QTest::newRow("minute 61, style 120")
            << QByteArray("SELECT convert(varchar(19), '2024-02-10 10:61:00', 120) AS x") << "x"
            << "<null>" << 1000;
        // A date that does exist still converts, so the null answers above come from the
        // impossible dates, not from the style.
        QTest::newRow("29 February of a leap year, style 100")
            << QByteArray("SELECT convert(varchar(30), '2024-02-29 13:05', 100) AS x") << "x"
            << "Feb 29 2024  1:05PM" << 1000;
        // Text that does not parse as a date comes back unchanged rather than as null.
        QTest::newRow("text that is no date")
            << QByteArray("SELECT convert(varchar(10), 'MRI BRAIN', 101) AS x") << "x"
            << "MRI BRAIN" << 1000;

        // What SQLite would run must be the whole text that was checked.
        QTest::newRow("NUL cuts a DELETE short")
            << QByteArray("DELETE RADIOLOGY..tbMRIRequest WHERE 1=1") + '\0' + " AND RequestNum = 'none'"
            << "n"
            << "error 102" << 1000;
        // These statements carry an embedded NUL. QByteArray's size counts the bytes after it, and
        // answer passes that size explicitly, so the whole text reaches execute.
        QTest::newRow("NUL inside a call") << QByteArray("RADIOLOGY..spRadio_CheckPending 'MI") + '\0' + "'"
                                           << "n"
                                           << "error 102" << 1000;
        // Reading column b proves that the text after the quoted name was not swallowed as a
        // comment.
        QTest::newRow("backquoted name hides no comment") << QByteArray("SELECT 1 AS `--`, 2 AS b") << "b"
                                                          << "2" << 1000;
        QTest::newRow("doubled quote inside a quoted name")
            << QByteArray("SELECT 1 AS \"a\"\"--\", 2 AS b") << "b"
            << "2" << 1000;
        // The expected column name a`b shows the doubled backquote read as a single one.
        QTest::newRow("backquoted name with a doubled backquote") << QByteArray("SELECT 7 AS `a``b`") << "a`b"
                                                                  << "7" << 1000;
        // All four placeholder styles, ?, :name, @name and $name, get the same refusal number.
        QTest::newRow("? placeholder")
            << QByteArray("SELECT count(*) AS n FROM RADIOLOGY..tbMRIRequest WHERE "
                          "RequestNum = ?")
            << "n"
            << "error 102" << 1000;
        QTest::newRow(":name placeholder")
            << QByteArray("DELETE RADIOLOGY..tbMRIRequest WHERE RequestNum = :num OR 1=1") << "n"
            << "error 102" << 1000;
        QTest::newRow("@name placeholder") << QByteArray("SELECT @x AS x") << "x"
                                           << "error 102" << 1000;
        QTest::newRow("$name placeholder") << QByteArray("SELECT $x AS x") << "x"
                                           << "error 102" << 1000;

        // A row limit is a whole number.
        QTest::newRow("TOP 1e3") << QByteArray("SELECT TOP 1e3 RequestNum FROM RADIOLOGY..tbMRIRequest")
                                 << "n"
                                 << "error 102" << 1000;
        // Fractional, exponent and oversized row limits are all refused with the same number.
        QTest::newRow("TOP 1.5") << QByteArray("SELECT TOP 1.5 RequestNum FROM RADIOLOGY..tbMRIRequest")
                                 << "n"
                                 << "error 102" << 1000;
        QTest::newRow("TOP beyond any number")
            << QByteArray("SELECT TOP 99999999999999999999 RequestNum FROM RADIOLOGY..tbMRIRequest") << "n"
            << "error 102" << 1000;
        // A parenthesised whole-number TOP is accepted inside a subquery and keeps 2 of the 3
        // rows.
        QTest::newRow("TOP (2) in a subquery")
            << QByteArray(
                   "SELECT count(*) AS n FROM (SELECT TOP (2) RequestNum FROM RADIOLOGY..tbMRIRequest) t")
            << "n"
            << "2" << 1000;

        // Long texts: translated in one pass, refused before the engine sees them when too long.
        QTest::newRow("0.9 MB of convert() calls")
            << repeated("SELECT ", "convert(int,1)", 60000, ",", "") << "x"
            << "error 701" << 1000;
        // Fourteen bytes per call: 60000 × 14 plus 59999 separators plus "SELECT " and " AS x" is
        // about 900000 bytes.
        QTest::newRow("0.9 MB of convert() calls in one expression")
            << repeated("SELECT ", "convert(int,1)", 60000, "+", " AS x") << "x"
            << "error 701" << 1000;
        // Twelve bytes of "a = (SELECT " per level, 75000 levels deep, plus 75000 closing
        // parentheses: about 975000 bytes.
        QTest::newRow("0.9 MB of nested aliases")
            << repeated("SELECT ", "a = (SELECT ", 75000, "", "1") + QByteArray(75000, ')') << "a"
            << "error 701" << 1000;
        // 1100000 bytes of a, plus the surrounding text, is over 1 MB.
        QTest::newRow("a statement over 1 MB") << "SELECT '" + QByteArray(1100000, 'a') + "' AS x"
                                               << "x"
                                               << "error 701" << 1000;

        // One statement cannot take gigabytes.
        QTest::newRow("a 900 MB value") << QByteArray("SELECT length(randomblob(900000000)) AS n") << "n"
                                        << "error 701" << 1000;
        // Allocating this value is refused even though it is all zeros.
        QTest::newRow("a 1 GB zero value") << QByteArray("SELECT length(zeroblob(1000000000)) AS n") << "n"
                                           << "error 701" << 1000;
        // A larger ceiling applies here, since this query is stopped at a limit while running
        // rather than refused beforehand.
        QTest::newRow("an endless recursive query")
            << QByteArray("SELECT x FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                          "SELECT x FROM c)")
            << "x"
            << "error 701" << 3000;
    }
    // The clock starts only after the fetches, so it times just the statement.
    void answeredOrRefusedAtOnce() {
        QFETCH(QByteArray, statement);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        QFETCH(int, withinMs);
        const CpuClock clock;
        QCOMPARE(answer(*db_, statement, column), expected);
        // elapsedMs is read twice; the failure message shows the second, slightly later reading.
        QVERIFY2(clock.elapsedMs() < withinMs, qPrintable(QString::number(clock.elapsedMs()) + " ms"));
        // Checked after every row, so a statement that ran in part shows up here.
        QCOMPARE(requests(), QString("3"));
    }

    // An endless query that sorts fills memory, not the result: the heap limit
    // stops it long before the command time-out would.
    void sortingWithoutEndStopsAtTheHeapLimit() {
        // The ceiling is 60 s of processor time, wider than the per-row ceilings.
        const CpuClock clock;
        QCOMPARE(
            answer(*db_,
                   "SELECT x FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x "
                   "FROM c) ORDER BY x DESC",
                   "x"),
            QString("error 701"));
        QVERIFY2(clock.elapsedMs() < 60000, qPrintable(QString::number(clock.elapsedMs()) + " ms"));
        // The database still answers normally after hitting the heap limit; ordering by RequestNum
        // gives the first seeded row.
        QCOMPARE(answer(*db_, "SELECT TOP 1 RequestNum FROM RADIOLOGY..tbMRIRequest ORDER BY RequestNum",
                        "RequestNum"),
                 QString("26000001"));
    }

    // A date stored through a plain INSERT may not exist; reading it back in a
    // style neither crashes nor turns it into a wrong date.
    void impossibleStoredDate() {
        // The date has month 13 and day 45, and goes in through a plain INSERT.
        db_->execute(
            "INSERT INTO RADIOLOGY..tbMRIRequest (RequestNum, RefNum, RevenueID, PatientType, HospNum, "
            "IDNum, ItemID, TransDate) VALUES ('26000099', 'C3S', 'MI', 'I', '000101', '260101', 'MRI001', "
            "'2024-13-45 10:00:00')");
        // Formatting that impossible stored date in style 100 gives null rather than some other
        // date.
        QCOMPARE(answer(*db_,
                        "SELECT convert(varchar(30), TransDate, 100) AS d FROM RADIOLOGY..tbMRIRequest "
                        "WHERE RequestNum = '26000099'",
                        "d"),
                 QString("<null>"));
        const Result r =
            db_->execute("SELECT TransDate FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = '26000099'");
        // Read back without convert, the value is still of Text kind.
        QCOMPARE(static_cast<int>(r.rows.at(0).at(0).kind), static_cast<int>(Value::Kind::Text));
        // Removes the extra row so the table holds the three rows that requests() expects.
        db_->execute("DELETE RADIOLOGY..tbMRIRequest WHERE RequestNum = '26000099'");
    }
};

// Runs the test slots in declaration order without a GUI application object.
QTEST_GUILESS_MAIN(TestHostileStatements)
#include "tst_hostile_statements.moc"
