// bench_status: the request status board and the slip look-ups at hospital
// scale, through the client path (statement text built with SqlText::build,
// parsed, bound, run and buffered into a ResultSet), as the screens send them.
//
//   bench_status [--db DATABASE] [Google Benchmark options]
//
// 1. RADIOLOGY..spRadio_RequestStatus over a span of one month, as each
//    keystroke in the search box sends it, and over one day with nothing
//    typed, as on opening. Limit: 10 ms (a whole month listed with nothing
//    typed is shown for comparison).
// 2. RADIOLOGY..spMRI_LoadChargeSlip (cancellation) and
//    RADIOLOGY..spMRI_VerifySlip (slip verification). Limit: 1 ms.
// The database is the one bench_server uses, generated on first use.

#include "bench/server/HospitalGenerator.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/EmbeddedBackend.h"
#include "data/ResultSet.h"
#include "data/SqlText.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tavrix;

namespace {

constexpr int kKeys = 1000; // keys cycled through, so that no single page stays hot
constexpr int kMonths = 24; // the spans searched: each of the last months

std::unique_ptr<Connection> client;

// A month searched, and what a clerk types for the patients charged in it.
struct Month {
    QString first, last; // "MM/dd/yyyy"
    std::vector<QString> letters, prefixes, lastNames, hospitalNumbers, admissionNumbers;
};

struct Keys {
    std::vector<Month> months;
    std::vector<QString> slips;
} keys;

ResultSet query(const QString& statement) {
    ResultSet rs = client->execute(statement);
    if (rs.isEmpty())
        throw std::runtime_error("no rows for " + statement.toStdString());
    return rs;
}

void loadKeys() {
    const QDate today = QDate::currentDate();
    const int perMonth = kKeys / kMonths;
    for (int k = 1; k <= kMonths; ++k) {
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-k);
        Month m{first.toString("MM/dd/yyyy"),
                first.addMonths(1).addDays(-1).toString("MM/dd/yyyy"),
                {},
                {},
                {},
                {},
                {}};
        const ResultSet lines =
            query(QStringLiteral("SELECT m.LastName, r.HospNum, r.IDNum FROM "
                                 "RADIOLOGY..tbMRIRequest r JOIN PATIENT_DATA..tbMaster m ON "
                                 "m.HospNum = r.HospNum WHERE r.RevenueID = 'MI' AND "
                                 "r.TransDate >= '%1' AND r.TransDate < '%2' ORDER BY random() "
                                 "LIMIT %3")
                      .arg(first.toString("yyyy-MM-dd"), first.addMonths(1).toString("yyyy-MM-dd"))
                      .arg(perMonth));
        for (int r = 0; r < lines.rowCount(); ++r) {
            const QString name = lines.text(r, 0);
            m.letters.push_back(name.left(1));
            m.prefixes.push_back(name.left(3));
            m.lastNames.push_back(name);
            m.hospitalNumbers.push_back(lines.text(r, 1));
            m.admissionNumbers.push_back(lines.text(r, 2));
        }
        keys.months.push_back(std::move(m));
    }
    std::shuffle(keys.months.begin(), keys.months.end(), std::mt19937(20260101));
    const ResultSet slips = query(
        QStringLiteral("SELECT RefNum FROM RADIOLOGY..tbMRIRequest WHERE RefNum LIKE 'C%S' ORDER BY random() "
                       "LIMIT %1")
            .arg(kKeys));
    for (int r = 0; r < slips.rowCount(); ++r)
        keys.slips.push_back(slips.text(r, 0));
}

// The statement a keystroke sends: a month's span and the box's text, typed
// for a patient charged in that month (or nothing).
using Typed = std::vector<QString> Month::*;
QString statusStatement(std::size_t i, Typed typed) {
    const Month& m = keys.months[i % keys.months.size()];
    const QString search = typed ? (m.*typed)[(i / keys.months.size()) % (m.*typed).size()] : QString();
    return SqlText::build(u"RADIOLOGY..spRadio_RequestStatus '4', '{}','{}', '{}'",
                          {m.first, m.last, search});
}

// The search on opening: one day (the 15th of a month), nothing typed.
QString oneDayStatement(std::size_t i) {
    const QString first = keys.months[i % keys.months.size()].first;
    const QString day = first.left(3) + QStringLiteral("15") + first.mid(5);
    return SqlText::build(u"RADIOLOGY..spRadio_RequestStatus '4', '{}','{}', '{}'", {day, day, QString()});
}

struct Measured {
    std::string name, label;
    double limitUs; // 0: shown for comparison, no limit
};
std::vector<Measured> measured;
std::map<std::string, double> rowsPerCall;

void clientCall(benchmark::State& state, const std::string& name,
                const std::function<QString(std::size_t)>& text) {
    std::size_t i = 0;
    double rows = 0;
    for (auto _ : state) {
        const ResultSet rs = client->execute(text(i++));
        rows += rs.rowCount();
        benchmark::DoNotOptimize(rs.rowCount());
    }
    if (state.iterations() > 0)
        rowsPerCall[name] = rows / double(state.iterations());
}

void add(const std::string& name, const std::string& label, double limitUs,
         std::function<QString(std::size_t)> text) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [name, text](benchmark::State& st) { clientCall(st, name, text); });
    measured.push_back({name, label, limitUs});
}

void registerBenchmarks() {
    constexpr double statusLimit = 10000, slipLimit = 1000;
    add("Status/OneDay", "one day, empty text (the search on opening)", statusLimit, oneDayStatement);
    add("Status/OneLetter", "one month, first letter of a last name", statusLimit,
        [](std::size_t i) { return statusStatement(i, &Month::letters); });
    add("Status/ThreeLetters", "one month, three letters of a last name", statusLimit,
        [](std::size_t i) { return statusStatement(i, &Month::prefixes); });
    add("Status/LastName", "one month, a whole last name", statusLimit,
        [](std::size_t i) { return statusStatement(i, &Month::lastNames); });
    add("Status/HospitalNumber", "one month, a hospital number", statusLimit,
        [](std::size_t i) { return statusStatement(i, &Month::hospitalNumbers); });
    add("Status/AdmissionNumber", "one month, an admission or OPD number", statusLimit,
        [](std::size_t i) { return statusStatement(i, &Month::admissionNumbers); });
    // Every exam line of a month, thousands of them: the cost is in reading
    // and handing over the rows, which no index saves.
    add("Status/EmptyText", "one month, empty text (every exam line of the month)", 0,
        [](std::size_t i) { return statusStatement(i, nullptr); });
    add("Slip/LoadChargeSlip", "RADIOLOGY..spMRI_LoadChargeSlip 'MI','<slip>'", slipLimit, [](std::size_t i) {
        return SqlText::build(u"RADIOLOGY..spMRI_LoadChargeSlip '{}','{}'",
                              {"MI", keys.slips[i % keys.slips.size()]});
    });
    add("Slip/VerifySlip", "RADIOLOGY..spMRI_VerifySlip '<slip>'", slipLimit, [](std::size_t i) {
        return SqlText::build(u"RADIOLOGY..spMRI_VerifySlip '{}'", {keys.slips[i % keys.slips.size()]});
    });
}

// Keeps each benchmark's median CPU time per call in microseconds: on a
// shared machine, wall-clock time mostly measures the neighbours.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> micros;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !median)
                continue;
            const std::string name = r.run_name.function_name;
            if (median || !micros.count(name))
                micros[name] = r.GetAdjustedCPUTime() *
                               benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                               benchmark::GetTimeUnitMultiplier(r.time_unit);
        }
    }
};

std::string defaultDatabase(const char* argv0) {
    std::error_code ec;
    const auto exe = std::filesystem::canonical(argv0, ec);
    const auto dir = ec ? std::filesystem::current_path() : exe.parent_path().parent_path();
    return (dir / "bench-hospital.db").string();
}

} // namespace

int main(int argc, char** argv) {
    std::string path;
    std::vector<char*> args{argv[0]};
    bool repetitions = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--db" && i + 1 < argc)
            path = argv[++i];
        else {
            repetitions = repetitions || a.rfind("--benchmark_repetitions", 0) == 0;
            args.push_back(argv[i]);
        }
    }
    if (path.empty())
        path = defaultDatabase(argv[0]);
    static char reps[] = "--benchmark_repetitions=5";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!repetitions) {
        args.push_back(reps);
        args.push_back(aggregates);
        args.push_back(interleave);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;

    try {
        if (!std::filesystem::exists(path)) {
            std::printf("%s is missing: generating it (bench_generate does this alone).\n", path.c_str());
            std::fflush(stdout);
            const auto s = bench::HospitalGenerator::generate(path);
            std::printf("Generated %lld requests in %.1f s.\n\n", s.requests, s.seconds);
        }
        client = std::make_unique<Connection>();
        // Opening brings an older database's schema (and indexes) up to date.
        client->open(
            std::make_unique<EmbeddedBackend>(QString::fromStdString(path), EmbeddedBackend::Create::No));
        loadKeys();
        std::printf("Database %s: %s requests; spans of one month, the last %d months.\n\n", path.c_str(),
                    qPrintable(query("SELECT count(*) FROM RADIOLOGY..tbMRIRequest").text(0, 0)), kMonths);
        registerBenchmarks();
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_status: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_status: %s\n", e.what());
        return 1;
    }

    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    bool ok = true;
    std::printf("\nCPU time per call through the client path, median of the runs:\n");
    for (const Measured& m : measured) {
        if (!collector.micros.count(m.name))
            continue;
        const double us = collector.micros[m.name];
        const bool pass = m.limitUs == 0 || us < m.limitUs;
        ok = ok && pass;
        if (m.limitUs == 0)
            std::printf("  %-62s %9.1f us  %7.0f rows  (no limit)\n", m.label.c_str(), us,
                        rowsPerCall[m.name]);
        else
            std::printf("  %-62s %9.1f us  %7.0f rows  limit %6.0f us  %s\n", m.label.c_str(), us,
                        rowsPerCall[m.name], m.limitUs, pass ? "ok" : "TOO SLOW");
    }
    benchmark::Shutdown();
    client.reset();
    return ok ? 0 : 1;
}
