// bench_department: how fast the department server (PostgreSQL) answers the
// workstation, on a hospital of 1,000,000 requests.
//
//   bench_department --pg ADDRESS [--db DATABASE] [Google Benchmark options]
//
// ADDRESS is an empty PostgreSQL database its owner may fill
// (postgresql://user@host/dbname). On first use the program loads it with the
// schema and copies the generated hospital into it from DATABASE (the file
// bench_generate makes; generated first when missing) with COPY.
// 1. A procedure call through the whole client path (statement text, parsing,
//    the procedure's statements prepared on the server, the rows buffered into
//    a ResultSet) against the same SQL as a bare prepared libpq statement.
//    Limit: 1.3x.
// 2. The pending-request check and the exact look-ups by request and slip
//    number through the client path. Limit: 2 ms.
// Times are wall-clock (the server works in its own process), medians of 9 runs.

#include "bench/server/BenchSupport.h"
#include "data/Connection.h"
#include "data/PostgresBackend.h"
#include "data/ResultSet.h"
#include "data/SqlText.h"
#include "server/Database.h"
#include "server/PgDatabase.h"
#include "server/PgText.h"
#include "server/ProcedureCatalog.h"
#include "server/ServerError.h"
#include "server/Tokenizer.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QString>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tavrix;

namespace {

// The client path may take at most 1.3 times the median of the bare prepared statement for the
// same procedure; it is passed to reportRatio and printed in the heading.
constexpr double kRatioLimit = 1.3;
// Limit in microseconds for each client-path look-up median: 2000 us is the 2 ms of the header,
// checked by reportLimit.
constexpr double kLookupLimitUs = 2000;
// How many request numbers and, separately, slip numbers are drawn at random. Each benchmark
// cycles through them by iteration index modulo their count, so iteration 1000 reuses key 0.
constexpr int kKeys = 1000;

// The workstation's connection under test. It is opened in setUp once the database is known to be
// loaded, and reset before `direct` is finished.
std::unique_ptr<Connection> client;
// Bare libpq connection. It loads the hospital, samples the keys and runs the DirectProcedure
// statements, and is closed with PQfinish at the end of main.
PGconn* direct = nullptr;

// Takes ownership of `r` and clears it on every path. PGRES_COPY_IN counts as success so that
// starting a COPY passes; any other status throws with the server's message.
void check(PGresult* r, const std::string& what) {
    const auto s = PQresultStatus(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK && s != PGRES_COPY_IN) {
        const std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(what + ": " + msg);
    }
    PQclear(r);
}

// Returns the first column of every row as text. Throwing on an empty result lets callers index
// [0] without checking.
std::vector<std::string> column(const std::string& sql) {
    PGresult* r = PQexec(direct, sql.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(msg + " in " + sql);
    }
    std::vector<std::string> out;
    for (int i = 0; i < PQntuples(r); ++i)
        out.emplace_back(PQgetvalue(r, i, 0));
    PQclear(r);
    if (out.empty())
        throw std::runtime_error("no rows for " + sql);
    return out;
}

// COPY's text form of one value.
void copyValue(std::string& line, sqlite3_stmt* s, int i) {
    // SQL NULL becomes COPY's `\N` marker, which an empty string would not be.
    if (sqlite3_column_type(s, i) == SQLITE_NULL) {
        line += "\\N";
        return;
    }
    // The length is read after the text so it is the length of the text form. Looping over `n`
    // bytes rather than up to a NUL keeps embedded NUL bytes.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    const int n = sqlite3_column_bytes(s, i);
    for (int k = 0; k < n; ++k) {
        // Backslash, tab, newline and carriage return are escaped so a value cannot end a field or
        // row early. For example a value `a<tab>b` is written as the four characters `a\tb`.
        switch (p[k]) {
        case '\\':
            line += "\\\\";
            break;
        case '\t':
            line += "\\t";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        default:
            line += p[k];
        }
    }
}

// The generated hospital, table by table, from the SQLite file into the
// department server's schema.
void copyHospital(const std::string& sqlitePath) {
    sqlite3* db = nullptr;
    // Opened read-only: the SQLite file is only the source of the rows.
    if (sqlite3_open_v2(sqlitePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + sqlitePath);
    std::vector<std::string> tables;
    {
        sqlite3_stmt* s = nullptr;
        // Only tables whose names contain a double underscore are copied. ESCAPE makes each `_`
        // literal, since an unescaped `_` in LIKE matches any single character.
        sqlite3_prepare_v2(
            db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%\\_\\_%' ESCAPE '\\'",
            -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    // Every table's rows and the counter call commit together at the COMMIT below.
    check(PQexec(direct, "BEGIN"), "BEGIN");
    for (const auto& table : tables) {
        const auto started = std::chrono::steady_clock::now();
        sqlite3_stmt* s = nullptr;
        // The column list is taken from the SQLite statement and named in COPY. Each line's field
        // order therefore matches the SQLite order, whatever order the PostgreSQL table declares.
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\"").c_str(), -1, &s, nullptr);
        const int cols = sqlite3_column_count(s);
        std::string columns;
        for (int i = 0; i < cols; ++i)
            columns += std::string(i ? ", " : "") + sqlite3_column_name(s, i);
        // A table that already holds rows is emptied first, so its rows are replaced rather than
        // appended to.
        check(PQexec(direct, ("DELETE FROM " + table).c_str()), "emptying " + table);
        check(PQexec(direct, ("COPY " + table + " (" + columns + ") FROM STDIN").c_str()), "COPY " + table);
        std::string chunk;
        long long rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int i = 0; i < cols; ++i) {
                if (i)
                    chunk += '\t';
                copyValue(chunk, s, i);
            }
            chunk += '\n';
            ++rows;
            // The buffer is handed to the server once it passes 1 MiB (1 << 20 = 1,048,576 bytes).
            // This bounds memory per table whatever the row count.
            if (chunk.size() > (1 << 20)) {
                if (PQputCopyData(direct, chunk.data(), static_cast<int>(chunk.size())) != 1)
                    throw std::runtime_error(PQerrorMessage(direct));
                chunk.clear();
            }
        }
        sqlite3_finalize(s);
        if (!chunk.empty() && PQputCopyData(direct, chunk.data(), static_cast<int>(chunk.size())) != 1)
            throw std::runtime_error(PQerrorMessage(direct));
        // Ending the copy and then fetching the result yields the COPY's final status, which is
        // where a bad row is reported.
        PQputCopyEnd(direct, nullptr);
        check(PQgetResult(direct), "COPY " + table);
        std::printf("  %-40s %9lld rows  %5.1f s\n", table.c_str(), rows,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        std::fflush(stdout);
    }
    // Runs before COMMIT, inside the same transaction as the copied rows.
    check(PQexec(direct, "SELECT tavrix_sync_counters()"), "counters");
    check(PQexec(direct, "COMMIT"), "COMMIT");
    // Runs after the commit, so the planner's statistics cover the loaded rows before any timing.
    check(PQexec(direct, "ANALYZE"), "ANALYZE");
    sqlite3_close(db);
}

// A procedure's statements that run for the sample arguments, prepared once
// on the bare connection as PostgreSQL text, values bound as text.
class DirectProcedure {
public:
    // forStatementsRun gets two callbacks. The first prepares a condition, runs it with `sample`
    // and treats a first value of `t` (PostgreSQL boolean text) or `1` as true. The second
    // prepares and keeps each statement reached. Branches are therefore chosen once, here, for the
    // sample.
    DirectProcedure(const std::string& database, const std::string& name,
                    const std::vector<std::string>& sample) {
        bench::forStatementsRun(
            database, name,
            [&](const server::Procedure& proc, const std::string& condition) {
                PGresult* r = run(prepare(proc, condition), sample);
                const std::string v = PQntuples(r) ? PQgetvalue(r, 0, 0) : "";
                PQclear(r);
                return v == "t" || v == "1";
            },
            [&](const server::Procedure& proc, const std::string& sql) {
                statements_.push_back(prepare(proc, sql));
            });
    }

    // Runs every kept statement in order with `args`, reading every value so fetching the rows is
    // part of the timing. Conditions are not evaluated again, so arguments that would take another
    // branch still run the sample's statements.
    void call(const std::vector<std::string>& args) {
        for (auto& s : statements_) {
            PGresult* r = run(s, args);
            for (int row = 0; row < PQntuples(r); ++row)
                for (int c = 0; c < PQnfields(r); ++c)
                    benchmark::DoNotOptimize(PQgetvalue(r, row, c));
            PQclear(r);
        }
    }

private:
    // `name` is the server-side prepared statement's name. `argument[n]` is the procedure
    // parameter bound to `$(n+1)`, and `defaults[n]` is that parameter's default, or empty when it
    // has none.
    struct Statement {
        std::string name;
        std::vector<std::size_t> argument; // per $n: the parameter's position
        std::vector<std::string> defaults;
    };

    // The procedure's SQL is tokenized and turned into PostgreSQL text. Each parameter token is
    // matched, ignoring case and dropping its first character, against the procedure's parameter
    // names. A parameter used twice keeps one number: `@Code, @Rev, @Code` becomes `$1, $2, $1`
    // with `argument` holding the indexes of Code and Rev.
    static Statement prepare(const server::Procedure& proc, const std::string& sql) {
        // The counter is shared by every instance, so prepared names stay distinct on the one
        // connection; PostgreSQL refuses to prepare a name twice.
        static int count = 0;
        Statement s;
        s.name = "direct" + std::to_string(++count);
        std::vector<server::Token> tokens = server::toPostgres(server::tokenize(sql));
        for (auto& t : tokens) {
            if (!t.is(server::TokenKind::Parameter))
                continue;
            std::size_t p = 0;
            while (p < proc.parameters.size() &&
                   !server::equalsIgnoreCase(proc.parameters[p].name, t.text.substr(1)))
                ++p;
            std::size_t n = 0;
            while (n < s.argument.size() && s.argument[n] != p)
                ++n;
            if (n == s.argument.size()) {
                s.argument.push_back(p);
                s.defaults.push_back(proc.parameters[p].defaultValue.value_or(""));
            }
            t.text = "$" + std::to_string(n + 1);
        }
        check(PQprepare(direct, s.name.c_str(), server::joinTokens(tokens).c_str(), 0, nullptr),
              "prepare " + sql);
        return s;
    }

    // Values are picked by procedure position: with `argument` {2} and args {"0","MI","R1"}, `$1`
    // gets "R1". A position past the end of `args` takes the stored default.
    static PGresult* run(const Statement& s, const std::vector<std::string>& args) {
        std::vector<const char*> values;
        for (std::size_t i = 0; i < s.argument.size(); ++i)
            values.push_back(s.argument[i] < args.size() ? args[s.argument[i]].c_str()
                                                         : s.defaults[i].c_str());
        PGresult* r = PQexecPrepared(direct, s.name.c_str(), static_cast<int>(values.size()), values.data(),
                                     nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
            throw std::runtime_error(PQresultErrorMessage(r));
        return r;
    }

    std::vector<Statement> statements_;
};

// Sampled in setUp from the loaded database before the benchmarks are registered.
struct Keys {
    std::vector<std::string> requests, slips;
} keys;

// Ties a client benchmark to its direct counterpart by name, for the ratio report.
struct Pair {
    std::string label, clientName, directName;
};
std::vector<Pair> pairs;
// Every client benchmark is also reported against the look-up limit. This includes CheckPending,
// which the header lists among the 2 ms checks.
std::vector<std::pair<std::string, std::string>> lookups; // label, benchmark

// The DirectProcedure is built and its statements prepared here, outside the timed loops. It is
// held by shared_ptr because the registered lambda is copied and must keep it alive.
void registerPair(const std::string& label, const std::string& name, const std::string& database,
                  const std::string& procedure, const std::vector<std::string>& sample,
                  std::function<std::vector<std::string>(std::size_t)> argsOf,
                  std::function<QString(std::size_t)> textOf) {
    auto directProc = std::make_shared<DirectProcedure>(database, procedure, sample);
    // `i` advances once per iteration, so successive calls cycle through the sampled keys rather
    // than repeating one.
    benchmark::RegisterBenchmark(("Client/" + name).c_str(), [textOf](benchmark::State& st) {
        std::size_t i = 0;
        for (auto _ : st) {
            const ResultSet rs = client->execute(textOf(i++));
            benchmark::DoNotOptimize(rs.rowCount());
        }
    })->UseRealTime();
    benchmark::RegisterBenchmark(("Direct/" + name).c_str(), [directProc, argsOf](benchmark::State& st) {
        std::size_t i = 0;
        for (auto _ : st)
            directProc->call(argsOf(i++));
    })->UseRealTime();
    pairs.push_back({label, "Client/" + name, "Direct/" + name});
    lookups.emplace_back(label, "Client/" + name);
}

void registerBenchmarks() {
    registerPair(
        "RADIOLOGY..spRadio_CheckPending 'MI'", "CheckPending", "RADIOLOGY", "spRadio_CheckPending", {"MI"},
        [](std::size_t) { return std::vector<std::string>{"MI"}; },
        [](std::size_t) { return QStringLiteral("RADIOLOGY..spRadio_CheckPending 'MI'"); });
    // Statement texts are built once here, so building them is not timed. They are static because
    // the capture-less lambdas below read them after this function returns.
    static std::vector<QString> requestText, slipText;
    for (const auto& k : keys.requests)
        requestText.push_back(
            SqlText::build(u"RADIOLOGY..spMRI_SearchRequest '0','MI','{}'", {QString::fromStdString(k)}));
    for (const auto& k : keys.slips)
        slipText.push_back(
            SqlText::build(u"RADIOLOGY..spMRI_SearchRequest '0','MI','{}'", {QString::fromStdString(k)}));
    // The first sampled key chooses the branches the direct statements follow for every key.
    registerPair(
        "RADIOLOGY..spMRI_SearchRequest '0','MI',<request number>", "SearchRequest", "RADIOLOGY",
        "spMRI_SearchRequest", {"0", "MI", keys.requests.front()},
        [](std::size_t i) {
            return std::vector<std::string>{"0", "MI", keys.requests[i % keys.requests.size()]};
        },
        [](std::size_t i) { return requestText[i % requestText.size()]; });
    registerPair(
        "RADIOLOGY..spMRI_SearchRequest '0','MI',<slip number>", "SearchSlip", "RADIOLOGY",
        "spMRI_SearchRequest", {"0", "MI", keys.slips.front()},
        [](std::size_t i) {
            return std::vector<std::string>{"0", "MI", keys.slips[i % keys.slips.size()]};
        },
        [](std::size_t i) { return slipText[i % slipText.size()]; });
}

} // namespace

int main(int argc, char** argv) {
    bench::BenchArguments args = bench::splitArguments(argc, argv, {"--pg", "--db"});
    // `--pg` has no default, so an empty address means it was not given.
    const std::string address = args.value("--pg"), path = args.value("--db", "bench-hospital.db");
    if (address.empty()) {
        std::fprintf(stderr, "usage: bench_department --pg postgresql://user@host/dbname [--db DATABASE] "
                             "[Google Benchmark options]\n");
        return 2;
    }
    if (!bench::initializeBenchmark(args, 9))
        return 2;

    const bool ready = bench::setUp("bench_department", [&] {
        direct = PQconnectdb(address.c_str());
        if (PQstatus(direct) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(direct));
        // Server notices are discarded so they do not print among the results.
        PQsetNoticeProcessor(
            direct, [](void*, const char*) {}, nullptr);
        // Fixes the schema the unqualified table names resolve to.
        check(PQexec(direct, "SET search_path = public, pg_catalog"), "search path");
        // The names are lower case because PostgreSQL folds unquoted identifiers. With `&&`
        // short-circuiting, the row check runs only once the request table is known to exist,
        // since querying a missing table would throw.
        const bool loaded =
            column("SELECT count(*) FROM pg_class WHERE relname = '_meta'")[0] == "1" &&
            column("SELECT count(*) FROM pg_class WHERE relname = 'radiology__tbmrirequest'")[0] == "1" &&
            column("SELECT count(*) > 0 FROM (SELECT 1 FROM radiology__tbmrirequest LIMIT 1) r")[0] == "t";
        if (!loaded) {
            bench::generateIfMissing(path, "");
            std::printf("Loading the generated hospital into the department server:\n");
            const auto started = std::chrono::steady_clock::now();
            // Opened with CreateEmpty before the copy; its return value is dropped.
            server::PgDatabase::open(address, {}, {}, server::Database::OpenMode::CreateEmpty);
            copyHospital(path);
            std::printf("Loaded in %.1f s.\n\n",
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        }
        client = std::make_unique<Connection>();
        client->open(
            std::make_unique<PostgresBackend>(QString::fromStdString(address), QString(), QString()));
        // Requests and slip numbers are drawn by two separate random samples of 1000 (kKeys).
        const std::string sample = " ORDER BY random() LIMIT " + std::to_string(kKeys);
        keys.requests =
            column("SELECT RequestNum FROM radiology__tbmrirequest WHERE RevenueID = 'MI'" + sample);
        keys.slips = column("SELECT RefNum FROM radiology__tbmrirequest WHERE RevenueID = 'MI'" + sample);
        std::printf("Department server database: %s requests, %s patients.\n\n",
                    column("SELECT count(*) FROM radiology__tbmrirequest")[0].c_str(),
                    column("SELECT count(*) FROM patient_data__tbmaster")[0].c_str());
        // Registered last because registration reads the sampled keys and prepares statements on
        // `direct`.
        registerBenchmarks();
    });
    if (!ready)
        return 1;

    // Wall-clock medians only: the server works in its own process.
    bench::MedianCollector collector(bench::MedianCollector::Clock::Real, true);
    benchmark::RunSpecifiedBenchmarks(&collector);

    bool ok = true;
    std::printf("\nWall-clock time per call over the local connection, median of the runs.\n");
    std::printf("\nClient path against a bare prepared libpq statement (limit %.1fx):\n", kRatioLimit);
    // Written as `ok = ... && ok` so that reportRatio still runs and prints for every pair after
    // one fails; `ok && ...` would skip the rest.
    for (const Pair& p : pairs) {
        ok = collector.reportRatio(p.clientName, p.directName, kRatioLimit,
                                   [&](double c, double d, const char* verdict) {
                                       std::printf(
                                           "  %-60s client %8.1f us  direct %8.1f us  ratio %5.2fx  %s\n",
                                           p.label.c_str(), c, d, c / d, verdict);
                                   }) &&
             ok;
    }
    std::printf("\nLook-ups through the client path (limit %.0f us):\n", kLookupLimitUs);
    for (const auto& [label, name] : lookups) {
        ok = collector.reportLimit(name, kLookupLimitUs, [&](double c, const char* verdict) {
            std::printf("  %-60s %8.1f us  %s\n", label.c_str(), c, verdict);
        }) && ok;
    }
    benchmark::Shutdown();
    // The client connection is dropped before the bare one is finished.
    client.reset();
    PQfinish(direct);
    return ok ? 0 : 1;
}
