// bench_server: how fast the embedded server answers the workstation.
//
//   bench_server [--db DATABASE] [Google Benchmark options]
//
// 1. A procedure call through the whole client path (statement text built with
//    SqlText::build, parsed, bound, run and buffered into a ResultSet) against
//    the same SQL run through a bare prepared sqlite3 statement. Limit: 1.5x.
// 2. On a database at hospital scale, the pending-request check and the exact
//    look-ups by request and slip number through the client path. Limit: 1 ms.
// The database is generated on first use (bench_generate does the same alone).

#include "bench/server/BenchSupport.h"
#include "data/Connection.h"
#include "data/EmbeddedBackend.h"
#include "data/ResultSet.h"
#include "data/SqlText.h"
#include "server/ProcedureCatalog.h"
#include "server/ServerError.h"
#include "server/SqlFunctions.h"
#include "server/Tokenizer.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tavrix;

namespace {

// Bound handed to reportRatio for each limited pair, on client median CPU time over direct median;
// for example, a direct call of 10 us lets the client take up to about 15 us.
constexpr double kRatioLimit = 1.5;
// Microseconds, so 1000 us is 1 ms; handed to reportLimit for every entry in lookups.
constexpr double kLookupLimitUs = 1000;
// It also serves as the LIMIT of each random key sample in main, so each key list holds at most
// 1000 entries, or fewer when the table has fewer matching rows.
constexpr int kKeys = 1000; // keys cycled through, so that no single page stays hot

// ------------------------------------------------------------ the two paths
std::unique_ptr<Connection> client;
// Shared by column, DirectProcedure::prepare and byRequest, so openDirect must run before any of
// them, and the handle is closed last in main.
sqlite3* direct = nullptr;

void openDirect(const std::string& path) {
    // Opened as the server opens its own (no per-call locking), so the
    // comparison is between the paths, not the locking modes.
    if (sqlite3_open_v2(path.c_str(), &direct, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
    // Statements that call these functions would fail to prepare on this handle without them,
    // since SQLite resolves function names when preparing.
    server::registerSqlFunctions(direct); // procedure bodies may call them
}

// Returns the first column of every row as text and throws when nothing comes back, so an empty
// sample stops setup instead of leaving a key list whose size later divides an index.
std::vector<std::string> column(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(direct, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(direct)) + " in " + sql);
    std::vector<std::string> out;
    while (sqlite3_step(s) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    if (out.empty())
        throw std::runtime_error("no rows for " + sql);
    return out;
}

// Reads every column of every row the way a caller of sqlite3 would.
void readRows(sqlite3_stmt* s) {
    // Reading each value with the getter for its stored type makes the direct path do the
    // conversion work a real caller does; DoNotOptimize keeps those reads from being dropped.
    const int cols = sqlite3_column_count(s);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        for (int i = 0; i < cols; ++i) {
            switch (sqlite3_column_type(s, i)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(s, i));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(s, i));
                break;
            case SQLITE_NULL:
                break;
            default:
                // Text and blob values both land here and are read as text plus their byte count.
                benchmark::DoNotOptimize(sqlite3_column_text(s, i));
                benchmark::DoNotOptimize(sqlite3_column_bytes(s, i));
            }
        }
    }
    // Any step result other than done, such as an error, throws with the connection's message, so
    // a failing statement cannot pass for a fast one.
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(s)));
    // The reset leaves the statement ready to be rebound and stepped on the next call.
    sqlite3_reset(s);
}

// A procedure's body prepared once on the bare connection: the statements
// that run for the sample arguments, their parameters bound by name.
class DirectProcedure {
public:
    // forStatementsRun takes two callbacks. The first evaluates a condition with the sample
    // arguments, and the second keeps each statement that will run. The set of statements is
    // therefore fixed by the sample: run executes the same statements for every later key,
    // whatever that key's own conditions would give.
    DirectProcedure(const std::string& database, const std::string& name,
                    const std::vector<std::string>& sample) {
        bench::forStatementsRun(
            database, name,
            [&](const server::Procedure& proc, const std::string& condition) {
                // A condition holds only if its first row's first column is non-zero; a condition
                // with no row counts as false.
                Statement cond = prepare(proc, condition);
                bind(cond, sample);
                const bool holds =
                    sqlite3_step(cond.stmt) == SQLITE_ROW && sqlite3_column_int(cond.stmt, 0) != 0;
                sqlite3_finalize(cond.stmt);
                return holds;
            },
            [&](const server::Procedure& proc, const std::string& sql) {
                statements_.push_back(prepare(proc, sql));
            });
    }
    ~DirectProcedure() {
        for (auto& s : statements_)
            sqlite3_finalize(s.stmt);
    }
    // A copy would finalize the same statement handles a second time in its destructor.
    DirectProcedure(const DirectProcedure&) = delete;
    DirectProcedure& operator=(const DirectProcedure&) = delete;

    // Not inlined, so that instructions.sh can count a whole call (binding included).
    [[gnu::noinline]] void run(const std::vector<std::string>& args) {
        // Every parameter is rebound before each statement's rows are read, so no value carries
        // over from the previous call.
        for (auto& s : statements_) {
            bind(s, args);
            readRows(s.stmt);
        }
    }

private:
    // argument and defaults are parallel to the statement's parameters: entry i belongs to SQLite
    // parameter i+1.
    struct Statement {
        sqlite3_stmt* stmt = nullptr;
        std::vector<int> argument; // per bound parameter: the argument's position, -1 for the default
        std::vector<std::string> defaults;
    };

    static Statement prepare(const server::Procedure& proc, const std::string& sql) {
        Statement s;
        if (sqlite3_prepare_v3(direct, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s.stmt, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(direct)) + " in " + sql);
        // SQLite numbers bound parameters from 1 up to the count.
        for (int i = 1; i <= sqlite3_bind_parameter_count(s.stmt); ++i) {
            // The +1 skips the one-character prefix, such as @, so the bare name can be compared
            // with the declared parameter names.
            const std::string name = sqlite3_bind_parameter_name(s.stmt, i) + 1;
            int pos = -1;
            // The match ignores case, and if two declared names match, the later position wins.
            for (std::size_t p = 0; p < proc.parameters.size(); ++p)
                if (server::equalsIgnoreCase(proc.parameters[p].name, name))
                    pos = static_cast<int>(p);
            if (pos < 0)
                throw std::runtime_error("undeclared parameter @" + name);
            s.argument.push_back(pos);
            // A parameter declared without a default binds empty text when no argument reaches it.
            s.defaults.push_back(proc.parameters[static_cast<std::size_t>(pos)].defaultValue.value_or(""));
        }
        return s;
    }

    static void bind(Statement& s, const std::vector<std::string>& args) {
        for (std::size_t i = 0; i < s.argument.size(); ++i) {
            const auto pos = static_cast<std::size_t>(s.argument[i]);
            // A caller passing fewer arguments than a parameter's position gets the default; for
            // example, with one argument, a parameter at position 2 binds defaults[i].
            const std::string& v = pos < args.size() ? args[pos] : s.defaults[i];
            // SQLITE_STATIC means SQLite does not copy the text, so the argument strings must
            // outlive the step; run reads the rows immediately while args is still alive.
            sqlite3_bind_text(s.stmt, static_cast<int>(i) + 1, v.data(), static_cast<int>(v.size()),
                              SQLITE_STATIC);
        }
    }

    // Kept in the order forStatementsRun reported them, which is the order run executes them.
    std::vector<Statement> statements_;
};

// ------------------------------------------------------------ keys
struct Keys {
    std::vector<std::string> admissions; // admissions paid by a company or HMO: SearchAccount gives one row
    std::vector<std::string> requests;
    std::vector<std::string> slips;
    // Converting the keys to QString once keeps the conversion cost out of the timed client loops,
    // which index these ready-made vectors.
    std::vector<QString> q(const std::vector<std::string>& v) const {
        std::vector<QString> out;
        for (const auto& s : v)
            out.push_back(QString::fromStdString(s));
        return out;
    }
} keys;

// Null when the built-in catalog has no such procedure; that decides whether the request look-ups
// use the procedure or ad-hoc SELECTs.
const server::Procedure* searchRequest() {
    return server::ProcedureCatalog::builtin().find("RADIOLOGY", "spMRI_SearchRequest");
}

// ------------------------------------------------------------ benchmarks
// A pair measures one statement both ways; `label` names it in the summary.
struct Pair {
    std::string label;
    // Must equal the names given to RegisterBenchmark, because the collector finds the timings by
    // name.
    std::string clientName, directName;
    bool limited = true; // false: shown for comparison only
};
std::vector<Pair> pairs;
struct Lookup {
    std::string label, name;
};
std::vector<Lookup> lookups;

// The statement text is built inside the timed loop, so SqlText::build counts toward client time;
// i steps once per iteration to pick the next key.
void clientCall(benchmark::State& state, const std::function<QString(std::size_t)>& text) {
    std::size_t i = 0;
    for (auto _ : state) {
        const ResultSet rs = client->execute(text(i++));
        benchmark::DoNotOptimize(rs.rowCount());
        // Reading one value touches the buffered result only when a row exists, so an empty result
        // is not indexed.
        if (rs.rowCount() > 0)
            benchmark::DoNotOptimize(rs.value(0, 0));
    }
}

// Must run after openDirect and after the keys are loaded: the static DirectProcedure objects
// prepare on the bare handle, and the samples read keys.front().
void registerBenchmarks() {
    // 1. The pending-request check: one row, one count.
    static DirectProcedure pending("RADIOLOGY", "spRadio_CheckPending", {"MI"});
    benchmark::RegisterBenchmark("Client/CheckPending", [](benchmark::State& st) {
        clientCall(
            st, [](std::size_t) { return SqlText::build(u"RADIOLOGY..spRadio_CheckPending '{}'", {"MI"}); });
    });
    benchmark::RegisterBenchmark("Direct/CheckPending", [](benchmark::State& st) {
        const std::vector<std::string> args{"MI"};
        for (auto _ : st)
            pending.run(args);
    });
    pairs.push_back({"RADIOLOGY..spRadio_CheckPending 'MI'", "Client/CheckPending", "Direct/CheckPending"});

    // 2. A one-row look-up by key: the account paying for an admission.
    static DirectProcedure account("RADIOLOGY", "spRadio_SearchAccount", {keys.admissions.front()});
    // Static, so the capture-less lambdas can reach it.
    static const std::vector<QString> admissionsQ = keys.q(keys.admissions);
    benchmark::RegisterBenchmark("Client/SearchAccount", [](benchmark::State& st) {
        clientCall(st, [](std::size_t i) {
            return SqlText::build(u"Radiology..spRadio_SearchAccount '{}'",
                                  {admissionsQ[i % admissionsQ.size()]});
        });
    });
    benchmark::RegisterBenchmark("Direct/SearchAccount", [](benchmark::State& st) {
        std::vector<std::string> args(1);
        std::size_t i = 0;
        for (auto _ : st) {
            // Cycles through the keys; with 1000 of them, iteration 1000 uses key 0 again.
            args[0] = keys.admissions[i++ % keys.admissions.size()];
            account.run(args);
        }
    });
    pairs.push_back(
        {"Radiology..spRadio_SearchAccount '<admission>'", "Client/SearchAccount", "Direct/SearchAccount"});

    // 3. The request look-up by request number, both ways.
    static const std::vector<QString> requestsQ = keys.q(keys.requests);
    static const std::vector<QString> slipsQ = keys.q(keys.slips);
    if (searchRequest()) {
        // The arguments map to positions 0, 1 and 2; only the third changes per iteration.
        static DirectProcedure search("RADIOLOGY", "spMRI_SearchRequest", {"0", "MI", keys.requests.front()});
        benchmark::RegisterBenchmark("Client/SearchRequest", [](benchmark::State& st) {
            clientCall(st, [](std::size_t i) {
                return SqlText::build(u"RADIOLOGY..spMRI_SearchRequest '0','MI','{}'",
                                      {requestsQ[i % requestsQ.size()]});
            });
        });
        benchmark::RegisterBenchmark("Direct/SearchRequest", [](benchmark::State& st) {
            std::vector<std::string> args{"0", "MI", ""};
            std::size_t i = 0;
            for (auto _ : st) {
                args[2] = keys.requests[i++ % keys.requests.size()];
                search.run(args);
            }
        });
        pairs.push_back({"RADIOLOGY..spMRI_SearchRequest '0','MI','<request>'", "Client/SearchRequest",
                         "Direct/SearchRequest"});
    }
    // The ad-hoc form of the same look-up, which screens send too.
    static sqlite3_stmt* byRequest = [] {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v3(direct, "SELECT * FROM RADIOLOGY__tbMRIRequest WHERE RequestNum = ?", -1,
                           SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        return s;
    }();
    benchmark::RegisterBenchmark("Client/SelectRequest", [](benchmark::State& st) {
        clientCall(st, [](std::size_t i) {
            return SqlText::build(u"SELECT * FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = '{}'",
                                  {requestsQ[i % requestsQ.size()]});
        });
    });
    benchmark::RegisterBenchmark("Direct/SelectRequest", [](benchmark::State& st) {
        std::size_t i = 0;
        for (auto _ : st) {
            const std::string& k = keys.requests[i++ % keys.requests.size()];
            // Rebinding the single parameter each call is enough, since readRows resets the
            // statement after reading it.
            sqlite3_bind_text(byRequest, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
            readRows(byRequest);
        }
    });
    // An ad-hoc text carries its key, so each new key is prepared anew (the
    // server keeps the statement only for a repeated text): no limit applies.
    pairs.push_back({"SELECT * FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = '<request>'",
                     "Client/SelectRequest", "Direct/SelectRequest", false});

    // Look-ups at hospital scale through the client path.
    lookups.push_back({"pending-request check: RADIOLOGY..spRadio_CheckPending 'MI'", "Client/CheckPending"});
    if (searchRequest()) {
        lookups.push_back({"by request number: RADIOLOGY..spMRI_SearchRequest '0','MI','<request>'",
                           "Client/SearchRequest"});
        benchmark::RegisterBenchmark("Client/SearchSlip", [](benchmark::State& st) {
            clientCall(st, [](std::size_t i) {
                return SqlText::build(u"RADIOLOGY..spMRI_SearchRequest '0','MI','{}'",
                                      {slipsQ[i % slipsQ.size()]});
            });
        });
        lookups.push_back(
            {"by slip number: RADIOLOGY..spMRI_SearchRequest '0','MI','<slip>'", "Client/SearchSlip"});
    } else {
        // Without the procedure, both exact look-ups fall back to ad-hoc SELECTs, by RequestNum
        // and by RefNum.
        lookups.push_back(
            {"by request number: SELECT * FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = '<request>'",
             "Client/SelectRequest"});
        benchmark::RegisterBenchmark("Client/SelectSlip", [](benchmark::State& st) {
            clientCall(st, [](std::size_t i) {
                return SqlText::build(u"SELECT * FROM RADIOLOGY..tbMRIRequest WHERE RefNum = '{}'",
                                      {slipsQ[i % slipsQ.size()]});
            });
        });
        lookups.push_back({"by slip number: SELECT * FROM RADIOLOGY..tbMRIRequest WHERE RefNum = '<slip>'",
                           "Client/SelectSlip"});
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<std::string> database = bench::embeddedDatabase(argc, argv, 9);
    // A missing database gives exit code 2, apart from 1 for failed setup or a broken limit.
    if (!database)
        return 2;
    const std::string& path = *database;

    // The steps inside run in a fixed order: generate if needed, open the client, open the bare
    // handle, sample keys, then register; each later step relies on the ones before it.
    const bool ready = bench::setUp("bench_server", [&] {
        if (const auto s = bench::generateIfMissing(path, " (bench_generate does this alone)"))
            std::printf("Generated %lld patients, %lld requests, %lld charges in %.1f s.\n\n", s->patients,
                        s->requests, s->charges, s->seconds);
        client = std::make_unique<Connection>();
        client->open(
            std::make_unique<EmbeddedBackend>(QString::fromStdString(path), EmbeddedBackend::Create::No));
        openDirect(path);
        // Random order with a LIMIT spreads the keys over the table; the suffix is appended to
        // each of the three key queries.
        const std::string sample = " ORDER BY random() LIMIT " + std::to_string(kKeys);
        // Only admissions whose account is listed in tbCoCompany are taken, per the comment on
        // Keys::admissions.
        keys.admissions = column("SELECT IDNum FROM PATIENT_DATA__tbPatient WHERE AccountNum IN "
                                 "(SELECT AccountNum FROM BUILD_FILE__tbCoCompany)" +
                                 sample);
        keys.requests =
            column("SELECT RequestNum FROM RADIOLOGY__tbMRIRequest WHERE RevenueID = 'MI'" + sample);
        keys.slips = column("SELECT RefNum FROM RADIOLOGY__tbMRIRequest WHERE RevenueID = 'MI'" + sample);
        std::printf("Database %s: %s requests, %s patients.\n", path.c_str(),
                    column("SELECT count(*) FROM RADIOLOGY__tbMRIRequest")[0].c_str(),
                    column("SELECT count(*) FROM PATIENT_DATA__tbMaster")[0].c_str());
        std::printf("Exact look-ups use %s.\n\n",
                    searchRequest() ? "the procedure RADIOLOGY..spMRI_SearchRequest '0','MI',<key>"
                                    : "ad-hoc SELECTs (RADIOLOGY..spMRI_SearchRequest does not exist yet)");
        registerBenchmarks();
    });
    if (!ready)
        return 1;

    // Timings are CPU time, which the printed header below states.
    bench::MedianCollector collector(bench::MedianCollector::Clock::Cpu, false);
    benchmark::RunSpecifiedBenchmarks(&collector);

    bool ok = true;
    std::printf("\nCPU time per call, median of the runs.\n");
    std::printf("\nClient path against a bare prepared sqlite3 statement (limit %.1fx):\n", kRatioLimit);
    // Limited pairs print first with their verdicts; the comparison pairs follow with a blank
    // verdict and never change ok.
    for (const bool limited : {true, false}) {
        if (!limited)
            std::printf("For comparison, an ad-hoc statement (prepared for each new text; no limit):\n");
        for (const Pair& p : pairs) {
            if (p.limited != limited)
                continue;
            // The callback receives client and direct times; the ratio printed is client over
            // direct.
            const bool pass = collector.reportRatio(
                p.clientName, p.directName, kRatioLimit, [&](double c, double d, const char* verdict) {
                    std::printf("  %-70s client %8.2f us  direct %8.2f us  ratio %5.2fx  %s\n",
                                p.label.c_str(), c, d, c / d, limited ? verdict : "");
                });
            if (limited)
                ok = ok && pass;
        }
    }
    std::printf("\nLook-ups through the client path (limit %.0f us):\n", kLookupLimitUs);
    for (const Lookup& l : lookups) {
        // The call comes before && ok, so every look-up is reported even after an earlier one
        // fails.
        ok = collector.reportLimit(l.name, kLookupLimitUs, [&](double c, const char* verdict) {
            std::printf("  %-85s %8.2f us  %s\n", l.label.c_str(), c, verdict);
        }) && ok;
    }
    benchmark::Shutdown();
    // The client goes first, and the bare handle is closed last.
    client.reset();
    sqlite3_close_v2(direct); // the statements kept in statics go with it
    // 0 only when every limited pair and every look-up held its limit.
    return ok ? 0 : 1;
}
