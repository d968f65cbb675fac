// bench_audit: what the audit trail costs at hospital scale on the embedded
// server.
//
//   bench_audit [--db DATABASE] [--events N] [Google Benchmark options]
//
// 1. Posting a 10-line slip (RADIOLOGY..spMRI_SaveInCharge ten times in one
//    transaction), saving a result and editing a verified one as the result
//    screens do (ResultSaving: the result, the diagnoses and the reading in
//    one transaction, through the client path), each committed, with the audit triggers and then without them
//    (dropped, and made again afterwards; what the saves left is taken away again). Limit: the trail adds at
//    most 10 %.
// 2. The History of a request with 50 events, through the client path, with
//    N events in the trail (1,000,000 by default). Limit: 100 ms.
// 3. The chain check over the whole trail through the client path, timed once.
//    Limit: 10 s for 1,000,000 events.
// The database is the one bench_server uses, generated on first use; the
// events are added to it once (with their real chain) and stay.
// BENCH_CPU=1 reports CPU time instead of the time the clerk waits;
// BENCH_NO_CHAIN=1 leaves the chain check out (for profiling the saves).

#include "bench/server/BenchSupport.h"
#include "data/AuditEvents.h"
#include "data/Connection.h"
#include "data/EmbeddedBackend.h"
#include "data/LinePosting.h"
#include "data/ResultSet.h"
#include "data/SqlText.h"
#include "results/ResultSaving.h"
#include "results/ResultStatements.h"
#include "server/AuditTrail.h"
#include "server/Database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tavrix;

namespace {

constexpr int kHistoryEvents = 50;

std::unique_ptr<server::Database> engine;
std::unique_ptr<Connection> client;

struct Keys {
    std::string admission, hospNum, room;      // an admitted patient to charge
    std::vector<std::string> waitingRequests;  // requests without a result
    std::vector<std::string> verifiedRequests; // requests with a verified result
    QString historyRequest;                    // the request with 50 events
} keys;

std::string scalar(const std::string& sql) {
    const server::Result r = engine->execute(sql);
    if (r.rows.empty() || r.rows[0].empty())
        throw std::runtime_error("no row for " + sql);
    const server::Value& v = r.rows[0][0];
    return v.kind == server::Value::Kind::Integer ? std::to_string(v.integer) : v.text;
}

std::vector<std::string> column(const std::string& sql) {
    std::vector<std::string> out;
    for (const auto& row : engine->execute(sql).rows)
        out.push_back(row[0].text);
    if (out.empty())
        throw std::runtime_error("no rows for " + sql);
    return out;
}

void exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(engine->handle(), sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error(std::string(sql) + ": " + msg);
    }
}

// The trail filled to `wanted` events, with their real chain: events spread
// over random requests, 50 of them on one request for the History.
void fillTrail(std::int64_t wanted) {
    std::int64_t have = std::stoll(scalar("SELECT count(*) FROM RADIOLOGY..tbMRIAuditTrail"));
    keys.historyRequest = QString::fromStdString(keys.verifiedRequests.front());
    if (have >= wanted)
        return;
    std::printf("Adding %lld audit events to the trail...\n", static_cast<long long>(wanted - have));
    std::fflush(stdout);
    const std::vector<std::string> requests = column("SELECT RequestNum FROM RADIOLOGY..tbMRIRequest WHERE "
                                                     "RevenueID = 'MI' ORDER BY random() LIMIT 20000");
    std::string previous =
        scalar("SELECT ifnull((SELECT Digest FROM RADIOLOGY..tbMRIAuditTrail ORDER BY AuditID "
               "DESC LIMIT 1), '')");
    sqlite3* db = engine->handle();
    exec("BEGIN");
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO RADIOLOGY__tbMRIAuditTrail (AuditID, EventDate, UserID, EmployeeID, "
                       "Workstation, EventKind, RecordNum, IDNum, Before, After, Digest) VALUES "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &ins, nullptr);
    const std::vector<std::string> kinds = server::AuditTrail::kinds();
    std::mt19937 rng(7);
    const std::string text = "Radiologist: 2001\nInterpretation:\nNo acute intracranial abnormality. The "
                             "ventricles are normal in size.\nRemarks:\n";
    for (std::int64_t id = have + 1; id <= wanted; ++id) {
        server::AuditTrail::Event e;
        e.id = id;
        e.date = "2026-01-01 08:00:00";
        e.userId = "DEMO";
        e.employeeId = "E0101";
        e.workstation = "MRI-FRONT-1";
        e.kind = kinds[rng() % kinds.size()];
        const bool ours = id > wanted - kHistoryEvents;
        e.record = ours ? keys.historyRequest.toStdString() : requests[rng() % requests.size()];
        e.idNum = "260101";
        e.before = (id % 3 == 0) ? text : "";
        e.after = text + std::to_string(id);
        const std::string digest = server::AuditTrail::digest(previous, e);
        sqlite3_bind_int64(ins, 1, e.id);
        int i = 2;
        for (const std::string* f : std::initializer_list<const std::string*>{
                 &e.date, &e.userId, &e.employeeId, &e.workstation, &e.kind, &e.record, &e.idNum, &e.before,
                 &e.after, &digest})
            sqlite3_bind_text(ins, i++, f->data(), static_cast<int>(f->size()), SQLITE_STATIC);
        if (sqlite3_step(ins) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(ins);
        previous = digest;
    }
    sqlite3_finalize(ins);
    exec("COMMIT");
}

void saveResult(const std::string& request, const std::string& transcriber);

void loadKeys() {
    const server::Result r = engine->execute(
        "SELECT p.IDNum, p.HospNum, p.RoomID FROM PATIENT_DATA..tbPatient p WHERE p.DcrDate IS NULL LIMIT 1");
    if (r.rows.empty())
        throw std::runtime_error("no admitted patient");
    keys.admission = r.rows[0][0].text;
    keys.hospNum = r.rows[0][1].text;
    keys.room = r.rows[0][2].text;
    const std::vector<std::string> waiting = column(
        "SELECT q.RequestNum FROM RADIOLOGY..tbMRIRequest q WHERE q.RevenueID = 'MI' AND q.Status = 'W' "
        "AND NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIResult r WHERE r.RequestNum = q.RequestNum) "
        "ORDER BY q.RequestNum LIMIT 4000");
    keys.waitingRequests.assign(waiting.begin(), waiting.end() - 200);
    // Verified results to edit: the generated hospital has none stored, so the
    // first run stores and verifies some (they stay).
    keys.verifiedRequests =
        column("SELECT RequestNum FROM RADIOLOGY..tbMRIResult WHERE ifnull(VerifyByID, '') <> '' "
               "UNION ALL SELECT '' LIMIT 200");
    if (keys.verifiedRequests.front().empty()) {
        keys.verifiedRequests.clear();
        for (std::size_t i = waiting.size() - 200; i < waiting.size(); ++i) {
            saveResult(waiting[i], "E0101");
            engine->execute("RADIOLOGY..spMRI_VerifyResult '" + waiting[i] + "','E0102','12/01/2026'");
            keys.verifiedRequests.push_back(waiting[i]);
        }
    }
}

// Every iteration one transaction, committed as a screen's save is: the
// commit's flush to disk is part of what the clerk waits for.
template <class Body> void committed(benchmark::State& state, Body body) {
    for (auto _ : state)
        body();
}

// The audit triggers gone for good, or made again (the next opening makes
// what _meta no longer records). A schema change within the timed
// transactions would make SQLite prepare every statement again.
void dropTriggers() {
    std::vector<std::string> triggers;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(engine->handle(),
                       "SELECT name FROM sqlite_schema WHERE type = 'trigger' AND name LIKE 'audit\\_%' "
                       "ESCAPE '\\' AND name <> 'audit_append'",
                       -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        triggers.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    exec("BEGIN");
    for (const std::string& t : triggers)
        exec(("DROP TRIGGER \"" + t + "\"").c_str());
    exec("DELETE FROM _meta WHERE key = 'audit_triggers'");
    exec("COMMIT");
}

int slips = 0, saves = 0, edits = 0;

void postSlip() {
    const std::string slip = "CB" + std::to_string(++slips) + "S";
    engine->begin();
    for (int line = 0; line < 10; ++line)
        engine->execute("RADIOLOGY..spMRI_SaveInCharge '" + keys.admission + "','MRI00" +
                        std::to_string(1 + line % 9) + "','MRI EXAM','1','8500.00','" + keys.hospNum +
                        "','1001','" + keys.room + "','BENCH','" + slip + "','','','','','','','', ''");
    engine->commit();
}

void saveResult(const std::string& request, const std::string& transcriber) {
    engine->execute(
        "RADIOLOGY..spMRI_SaveResult2 '" + keys.hospNum + "','" + keys.admission + "','" + request +
        "','MRI001','12/01/2026','12/01/2026','1001','2001','No acute intracranial abnormality. The "
        "ventricles and sulci are normal for age. No mass effect.','201','" +
        transcriber +
        "','','','','','','',"
        "'','1001','MRI BRAIN PLAIN','','No comparison available.'");
}

// As the result screens save: the result, the admission's diagnoses and the
// reading in one transaction, through the client path.
void saveWaitingResult() {
    const Poster poster{*client, QStringLiteral("MI"), QStringLiteral("BENCH")};
    ResultValues v;
    v.hospNum = QString::fromStdString(keys.hospNum);
    v.idNum = QString::fromStdString(keys.admission);
    v.requestNum = QString::fromStdString(keys.waitingRequests.at(static_cast<std::size_t>(saves++)));
    v.examCode = QStringLiteral("MRI001");
    v.transDate = v.resultDate = QStringLiteral("12/01/2026");
    v.doctorId = QStringLiteral("1001");
    v.radiologistId = QStringLiteral("2001");
    v.interpretation =
        QStringLiteral("No acute intracranial abnormality. The ventricles and sulci are normal for "
                       "age. No mass effect.");
    v.room = QString::fromStdString(keys.room);
    v.transcriber = QStringLiteral("BENCH");
    v.testTaken = QStringLiteral("MRI BRAIN PLAIN");
    v.remarks = QStringLiteral("No comparison available.");
    ResultSaving::save(poster, v, {QStringLiteral("I63.9"), QStringLiteral("R42")});
}

void editResult() {
    const int i = edits++;
    const Poster poster{*client, QStringLiteral("MI"), QStringLiteral("BENCH")};
    ResultSaving::Retrieval save;
    save.result.requestNum = QString::fromStdString(
        keys.verifiedRequests[static_cast<std::size_t>(i) % keys.verifiedRequests.size()]);
    save.result.radiologistId = QStringLiteral("2001");
    save.result.doctorId = QStringLiteral("1001");
    save.result.interpretation =
        QStringLiteral(
            "Amended (%1): small chronic lacunar infarct in the left basal ganglia. Otherwise normal.")
            .arg(i);
    save.result.remarks = QStringLiteral("Clinical correlation.");
    save.idNum = QString::fromStdString(keys.admission);
    save.icdCodes = {QStringLiteral("I63.9")};
    ResultSaving::saveRetrieved(poster, save);
}

// What the timed saves left is taken away again, so the next run finds the
// same hospital (the trail keeps its events: it only grows).
void tidyUp() {
    exec("BEGIN");
    exec("UPDATE RADIOLOGY__tbMRIRequest SET Status = 'W' WHERE Status = 'X' AND RequestNum IN "
         "(SELECT RequestNum FROM RADIOLOGY__tbMRIResult WHERE TranscribedByID = 'BENCH')");
    exec("DELETE FROM RADIOLOGY__tbMRIResult WHERE TranscribedByID = 'BENCH'");
    exec("DELETE FROM BILLING__tbPatientCharges WHERE UserID = 'BENCH'");
    exec("DELETE FROM RADIOLOGY__tbMRIRequest WHERE UserID = 'BENCH'");
    exec("DELETE FROM RADIOLOGY__tbRadioReading WHERE UserID = 'BENCH'");
    exec("COMMIT");
}

constexpr int kWriteIterations = 60;
const std::pair<const char*, void (*)()> kWrites[] = {{"post a 10-line slip", postSlip},
                                                      {"save a result", saveWaitingResult},
                                                      {"edit a verified result", editResult}};

void registerWrites(const char* variant) {
    for (const auto& [name, body] : kWrites)
        benchmark::RegisterBenchmark((std::string(name) + variant).c_str(),
                                     [body = body](benchmark::State& s) { committed(s, body); })
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(kWriteIterations)
            ->UseRealTime();
}

void registerHistory() {
    benchmark::RegisterBenchmark("History of a request with 50 events",
                                 [](benchmark::State& state) {
                                     const QString statement = ResultStatements::history(keys.historyRequest);
                                     for (auto _ : state) {
                                         const ResultSet rs = client->execute(statement);
                                         if (rs.rowCount() < kHistoryEvents)
                                             state.SkipWithError("fewer events than expected");
                                         benchmark::DoNotOptimize(rs.rowCount());
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::BenchArguments args = bench::splitArguments(argc, argv, {"--db", "--events"});
    const std::string path = args.value("--db", bench::defaultDatabase(argv[0]));
    const std::int64_t events = std::stoll(args.value("--events", "1000000"));
    if (!bench::initializeBenchmark(args, 5))
        return 2;
    if (!bench::setUp("bench_audit", [&] {
            bench::generateIfMissing(path, " (about 20 s)");
            engine = server::Database::open(path);
            loadKeys();
            fillTrail(events);
            client = std::make_unique<Connection>();
            client->open(
                std::make_unique<EmbeddedBackend>(QString::fromStdString(path), EmbeddedBackend::Create::No));
        }))
        return 1;
    bench::MedianCollector collector(
        getenv("BENCH_CPU") ? bench::MedianCollector::Clock::Cpu : bench::MedianCollector::Clock::Real, true);
    // With the trail, then without it (the triggers dropped and made again after).
    registerWrites("/with trail");
    registerHistory();
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::ClearRegisteredBenchmarks();
    if (!bench::setUp("bench_audit", dropTriggers))
        return 1;
    registerWrites("/without trail");
    benchmark::RunSpecifiedBenchmarks(&collector);
    if (!bench::setUp("bench_audit", tidyUp))
        return 1;
    if (!bench::setUp("bench_audit", [&] {
            client.reset();
            engine.reset();
            engine = server::Database::open(path);
            client = std::make_unique<Connection>();
            client->open(
                std::make_unique<EmbeddedBackend>(QString::fromStdString(path), EmbeddedBackend::Create::No));
        }))
        return 1;

    QElapsedTimer clock;
    clock.start();
    const AuditEvents::ChainCheck chain =
        getenv("BENCH_NO_CHAIN") ? AuditEvents::ChainCheck{} : AuditEvents::checkChain(*client);
    const double chainSeconds = clock.elapsed() / 1000.0;

    bool ok = true;
    std::printf("\nSummary (median time per call, committed as the screens commit)\n");
    for (const char* name : {"post a 10-line slip", "save a result", "edit a verified result"})
        ok &= collector.reportRatio(std::string(name) + "/with trail", std::string(name) + "/without trail",
                                    1.10, [&](double with, double without, const char* verdict) {
                                        std::printf(
                                            "  %-26s %9.1f us with the trail, %9.1f us without: +%.1f %% "
                                            "(limit 10 %%) %s\n",
                                            name, with, without, (with / without - 1) * 100, verdict);
                                    });
    ok &= collector.reportLimit(
        "History of a request with 50 events", 100000, [](double us, const char* verdict) {
            std::printf("  History of a request with 50 events: %.2f ms (limit 100 ms) %s\n", us / 1000,
                        verdict);
        });
    const bool chainOk = chain.intact && chainSeconds < 10.0 * static_cast<double>(events) / 1e6;
    std::printf("  Chain check of %lld events: %.2f s (limit 10 s per million) %s\n  %s\n",
                static_cast<long long>(events), chainSeconds, chainOk ? "ok" : "TOO SLOW OR BROKEN",
                qPrintable(chain.sentence));
    return ok && chainOk ? 0 : 1;
}
