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

#include "bench/server/BenchSupport.h"
#include "data/Connection.h"
#include "data/EmbeddedBackend.h"
#include "data/ResultSet.h"
#include "data/SqlText.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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

} // namespace

int main(int argc, char** argv) {
    const std::optional<std::string> database = bench::embeddedDatabase(argc, argv, 5);
    if (!database)
        return 2;
    const std::string& path = *database;

    const bool ready = bench::setUp("bench_status", [&] {
        if (const auto s = bench::generateIfMissing(path, " (bench_generate does this alone)"))
            std::printf("Generated %lld requests in %.1f s.\n\n", s->requests, s->seconds);
        client = std::make_unique<Connection>();
        // Opening brings an older database's schema (and indexes) up to date.
        client->open(
            std::make_unique<EmbeddedBackend>(QString::fromStdString(path), EmbeddedBackend::Create::No));
        loadKeys();
        std::printf("Database %s: %s requests; spans of one month, the last %d months.\n\n", path.c_str(),
                    qPrintable(query("SELECT count(*) FROM RADIOLOGY..tbMRIRequest").text(0, 0)), kMonths);
        registerBenchmarks();
    });
    if (!ready)
        return 1;

    bench::MedianCollector collector(bench::MedianCollector::Clock::Cpu, false);
    benchmark::RunSpecifiedBenchmarks(&collector);

    bool ok = true;
    std::printf("\nCPU time per call through the client path, median of the runs:\n");
    for (const Measured& m : measured) {
        ok = collector.reportLimit(m.name, m.limitUs, [&](double us, const char* verdict) {
            if (m.limitUs == 0)
                std::printf("  %-62s %9.1f us  %7.0f rows  (no limit)\n", m.label.c_str(), us,
                            rowsPerCall[m.name]);
            else
                std::printf("  %-62s %9.1f us  %7.0f rows  limit %6.0f us  %s\n", m.label.c_str(), us,
                            rowsPerCall[m.name], m.limitUs, verdict);
        }) && ok;
    }
    benchmark::Shutdown();
    client.reset();
    return ok ? 0 : 1;
}
