#pragma once

// What the server benchmarks share: the command line, the generated hospital,
// the procedures run bare, and the summary of times against their limits.

#include "bench/server/HospitalGenerator.h"
#include "data/DbError.h"
#include "server/ProcedureCatalog.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavrix::bench {

// The command line split between the program's own options (each followed by
// its value) and what goes to Google Benchmark.
struct BenchArguments {
    std::map<std::string, std::string> own;
    std::vector<char*> benchmark;
    bool repetitions = false; // the caller chose how often to repeat

    std::string value(const std::string& option, const std::string& otherwise = {}) const {
        const auto it = own.find(option);
        return it == own.end() ? otherwise : it->second;
    }
};

inline BenchArguments splitArguments(int argc, char** argv, const std::vector<std::string>& ownOptions) {
    BenchArguments out;
    out.benchmark.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (std::find(ownOptions.begin(), ownOptions.end(), a) != ownOptions.end() && i + 1 < argc)
            out.own[a] = argv[++i];
        else {
            out.repetitions = out.repetitions || a.rfind("--benchmark_repetitions", 0) == 0;
            out.benchmark.push_back(argv[i]);
        }
    }
    return out;
}

// Unless the caller chose otherwise: several short runs in random order and
// their median, since the machine may be busy with other work and no
// benchmark should get all the quiet moments. False when an argument is not
// understood.
inline bool initializeBenchmark(BenchArguments& args, int repetitions) {
    static std::string reps;
    static std::string aggregates = "--benchmark_report_aggregates_only=true";
    static std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (!args.repetitions) {
        reps = "--benchmark_repetitions=" + std::to_string(repetitions);
        args.benchmark.push_back(reps.data());
        args.benchmark.push_back(aggregates.data());
        args.benchmark.push_back(interleave.data());
    }
    int count = static_cast<int>(args.benchmark.size());
    benchmark::Initialize(&count, args.benchmark.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.benchmark.data());
}

// bench-hospital.db in the build folder (the one above the program's own).
inline std::string defaultDatabase(const char* argv0) {
    std::error_code ec;
    const auto exe = std::filesystem::canonical(argv0, ec);
    const auto dir = ec ? std::filesystem::current_path() : exe.parent_path().parent_path();
    return (dir / "bench-hospital.db").string();
}

// The command line of a benchmark on the embedded server: --db DATABASE (by
// default the build folder's) and Google Benchmark's options. Empty when an
// argument is not understood.
inline std::optional<std::string> embeddedDatabase(int argc, char** argv, int repetitions) {
    BenchArguments args = splitArguments(argc, argv, {"--db"});
    const std::string path = args.value("--db", defaultDatabase(argv[0]));
    if (!initializeBenchmark(args, repetitions))
        return std::nullopt;
    return path;
}

// Generates the hospital at `path` when it is missing; `note` completes the
// line that says so.
inline std::optional<HospitalGenerator::Summary> generateIfMissing(const std::string& path,
                                                                   const char* note) {
    if (std::filesystem::exists(path))
        return std::nullopt;
    std::printf("%s is missing: generating it%s.\n", path.c_str(), note);
    std::fflush(stdout);
    return HospitalGenerator::generate(path);
}

// Runs the set-up; a failure is printed as "program: message" and gives false.
inline bool setUp(const char* program, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s: %s\n", program, qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
    }
    return false;
}

// Hands `keep` the statements of a procedure that run for some arguments: the
// unconditional ones and those whose condition `holds` (given it as a SELECT).
template <class Holds, class Keep>
void forStatementsRun(const std::string& database, const std::string& name, Holds holds, Keep keep) {
    const server::Procedure* proc = server::ProcedureCatalog::builtin().find(database, name);
    if (!proc)
        throw std::runtime_error("no procedure " + database + ".." + name);
    for (const auto& st : proc->statements)
        if (st.condition.empty() || holds(*proc, "SELECT (" + st.condition + ")"))
            keep(*proc, st.sql);
}

// Keeps each benchmark's time per call in microseconds: the median of the
// runs, or with `mediansOnly` off the single run when not repeated.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    enum class Clock { Cpu, Real };

    MedianCollector(Clock clock, bool mediansOnly) : clock_(clock), mediansOnly_(mediansOnly) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            const std::string name = r.run_name.function_name;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (!median && (mediansOnly_ || r.run_type == Run::RT_Aggregate))
                continue;
            if (median || !medianSeen_.count(name)) {
                const double t = clock_ == Clock::Cpu ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
                micros_[name] = t * benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                                benchmark::GetTimeUnitMultiplier(r.time_unit);
                if (median)
                    medianSeen_[name] = true;
            }
        }
    }

    // A time under its limit (0: none) passes; `print` gets the time and the
    // word for the summary. A benchmark not run is left out and passes.
    bool reportLimit(const std::string& name, double limitUs,
                     const std::function<void(double us, const char* verdict)>& print) const {
        const auto it = micros_.find(name);
        if (it == micros_.end())
            return true;
        const bool pass = limitUs == 0 || it->second < limitUs;
        print(it->second, pass ? "ok" : "TOO SLOW");
        return pass;
    }

    // The client path passes within `ratioLimit` times the bare path.
    bool
    reportRatio(const std::string& clientName, const std::string& directName, double ratioLimit,
                const std::function<void(double client, double direct, const char* verdict)>& print) const {
        const auto c = micros_.find(clientName), d = micros_.find(directName);
        if (c == micros_.end() || d == micros_.end())
            return true;
        const bool pass = c->second <= ratioLimit * d->second;
        print(c->second, d->second, pass ? "ok" : "TOO SLOW");
        return pass;
    }

private:
    Clock clock_;
    bool mediansOnly_;
    std::map<std::string, double> micros_;
    std::map<std::string, bool> medianSeen_;
};

} // namespace tavrix::bench
