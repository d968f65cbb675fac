// bench_hospital_reports: the department's own reports on the generated hospital.
//
//   bench_hospital_reports [--db DATABASE] [--month MM/yyyy] [--runs N] [--only TEXT]
//
// Every date-range report over one month (the last whole month unless told):
// the first page in the preview within 1 s, and the whole PDF written at
// 5,000 rows a second or more. The census, the daily census and the ledger of
// the longest stay: the whole PDF within 1 s. Each figure is the median of
// the runs after a warm-up, in processor time: the machine is shared, so
// wall-clock time would partly measure the neighbours (both are printed).
// The database is generated on first use (bench_generate does the same alone).

#include "bench/server/HospitalGenerator.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/EmbeddedBackend.h"
#include "data/SessionContext.h"
#include "data/SqlText.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportError.h"
#include "reporting/ReportPageView.h"
#include "reporting/Reports.h"
#include "reporting/frmReport.h"
#include "tests/support/TestSession.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

using namespace tavrix;

namespace {

// Compared with the median processor time, not the wall time, from the first page into the
// preview; only date-range reports are held to it.
constexpr double kFirstPageLimit = 1.0;   // seconds
// The whole-PDF allowance of a date-range report grows with its rows: 20,000 rows gives 20,000 /
// 5,000 = 4 s, while 3,000 rows gives 0.6 s, which is raised to kSmallReportLimit, so 1 s.
constexpr double kRowsPerSecond = 5000;   // whole PDF of a date-range report
constexpr double kSmallReportLimit = 1.0; // seconds, whole PDF

// One measurement in both clocks, so each figure can be printed as processor time over wall time.
struct Seconds {
    double wall = 0, cpu = 0;
};

// Starts both clocks when constructed, so a Stopwatch placed before a step measures from that
// point; elapsed() can be read any number of times.
class Stopwatch {
public:
    Stopwatch() : cpu_(std::clock()) { wall_.start(); }
    Seconds elapsed() const {
        // std::clock counts the processor time of the whole process, so work done on other threads
        // while the stopwatch runs is counted too.
        return {double(wall_.nsecsElapsed()) / 1e9, double(std::clock() - cpu_) / CLOCKS_PER_SEC};
    }

private:
    QElapsedTimer wall_;
    std::clock_t cpu_;
};

// Sorts the wall and processor times apart, so the two halves of the result may come from
// different runs. For an even count the upper middle is taken: four runs give index 2, the third
// smallest. Callers pass at least one run, because runs is never below 1 and median(first) is only
// read for date-range reports.
Seconds median(std::vector<Seconds> v) {
    std::vector<double> w, c;
    for (const auto& s : v) {
        w.push_back(s.wall);
        c.push_back(s.cpu);
    }
    std::sort(w.begin(), w.end());
    std::sort(c.begin(), c.end());
    return {w[w.size() / 2], c[c.size() / 2]};
}

// One report as its screen would print it: the template, how the screen fills
// its fields, and the statement whose rows the report prints (for the rate).
struct Report {
    QString name;
    QString templatePath;
    std::function<void(ReportDocument&)> fill;
    // Run once before timing to count the rows that set the rate and the allowance of a date-range
    // report.
    QString rowsStatement;
    QString prepare; // a preparation command sent first, as the screen sends it
    // Chooses the limits: a date-range report gets the first-page check and the per-row allowance,
    // the others only kSmallReportLimit.
    bool dateRange = false;
    // Filled in main after the list is built, before any timing.
    long long rows = 0;
};

// Every query and preparation here goes through the session's one connection, which main opens
// before the first call.
Connection& db() {
    return SessionContext::instance().connection();
}

// The preparation command is sent on every open, before the template is loaded, so each timed run
// pays for it just as the screen's command would.
std::shared_ptr<ReportDocument> open(const Report& r) {
    if (!r.prepare.isEmpty())
        db().execute(r.prepare);
    auto doc = Reports::OpenCurrentReport(r.templatePath);
    Reports::SetTableLogOn(*doc, QStringLiteral("RADIOLOGY"));
    r.fill(*doc);
    return doc;
}

// From the command to the first page drawn in the preview.
Seconds firstPage(const Report& r) {
    // Started before open(), so the figure includes the preparation command, loading the template
    // and filling its fields.
    Stopwatch t;
    auto doc = open(r);
    frmReport preview;
    preview.setReportSource(doc);
    // A failed view or an empty first page raises ReportError, which main catches to print the
    // message and return 1.
    if (!preview.viewReport() || preview.view()->pageImage(0).isNull())
        throw ReportError(r.templatePath, QStringLiteral("the first page was not drawn"));
    // Read before the report is released, so the release is left out of the time.
    const Seconds s = t.elapsed();
    Reports::ReleaseCurrentReport();
    return s;
}

struct PdfRun {
    Seconds total, prepare, layout, paint;
    int pages = 0;
};

// From the command to the whole PDF written, with the time of each step.
PdfRun wholePdf(const Report& r, const QString& pdf) {
    // The outer stopwatch gives the total from the command; the three inner ones split it into
    // prepare, render and exportPdf, so total minus their sum is the cost of open().
    PdfRun run;
    Stopwatch t;
    auto doc = open(r);
    Stopwatch p;
    doc->prepare();
    run.prepare = p.elapsed();
    Stopwatch l;
    doc->render();
    run.layout = l.elapsed();
    Stopwatch w;
    doc->exportPdf(pdf);
    run.paint = w.elapsed();
    run.total = t.elapsed();
    // The page count is read after every clock is taken, so it adds nothing to the times.
    run.pages = doc->pageCount();
    Reports::ReleaseCurrentReport();
    return run;
}

// The database sits one level above the directory of the executable: for /x/build/bin/bench it is
// /x/build/bench-hospital.db. When argv[0] cannot be resolved, the current directory is used
// instead.
std::string defaultDatabase(const char* argv0) {
    std::error_code ec;
    const auto exe = std::filesystem::canonical(argv0, ec);
    const auto dir = ec ? std::filesystem::current_path() : exe.parent_path().parent_path();
    return (dir / "bench-hospital.db").string();
}

// The first column of the first row as text, or an empty string when the statement returns no
// rows.
QString scalar(const QString& statement) {
    const ResultSet rs = db().execute(statement);
    return rs.isEmpty() ? QString() : rs.text(0, 0);
}

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, so the benchmark runs without a display unless the caller
    // chose a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::string path;
    QDate month;
    int runs = 3;
    QString only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last without its value, or any unknown word, falls to the usage message
        // and exit code 2.
        if (a == "--db" && i + 1 < argc) {
            path = argv[++i];
        } else if (a == "--month" && i + 1 < argc) {
            // A value that does not parse as MM/yyyy leaves month invalid, and the last whole
            // month is used as if none had been given.
            month = QDate::fromString(QString::fromLatin1(argv[++i]), QStringLiteral("MM/yyyy"));
        } else if (a == "--only" && i + 1 < argc) {
            only = QString::fromLocal8Bit(argv[++i]);
        } else if (a == "--runs" && i + 1 < argc) {
            // atoi gives 0 for a non-number, and that or any negative count is raised to one run.
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(
                stderr,
                "usage: bench_hospital_reports [--db DATABASE] [--month MM/yyyy] [--runs N] [--only TEXT]\n");
            return 2;
        }
    }
    if (path.empty())
        path = defaultDatabase(argv[0]);
    if (!month.isValid()) {
        const QDate today = QDate::currentDate();
        // The first of this month, one month back: in January this is December of the year before.
        month = QDate(today.year(), today.month(), 1).addMonths(-1);
    }
    const QString first = month.toString(QStringLiteral("MM/dd/yyyy"));
    // The first of the next month less one day, so months of 28 to 31 days all end on their true
    // last day.
    const QString last = month.addMonths(1).addDays(-1).toString(QStringLiteral("MM/dd/yyyy"));

    test::TestCurrentUser user;
    auto& session = SessionContext::instance();
    std::vector<Report> reports;
    try {
        // Only a missing file is generated; an existing file is used as it stands.
        if (!std::filesystem::exists(path)) {
            std::printf("%s is missing: generating it (bench_generate does this alone).\n", path.c_str());
            std::fflush(stdout);
            bench::HospitalGenerator::generate(path);
        }
        user.sqlconnection().open(
            std::make_unique<EmbeddedBackend>(QString::fromStdString(path), EmbeddedBackend::Create::No));
        user.setEmployee(QStringLiteral("E0101"), QStringLiteral("ANA M. SANTIAGO"));
        session.currentUser = &user;
        session.RevenueID = QStringLiteral("MI");
        session.EmployeeName = user.EmployeeName();
        const ResultSet info = db().execute(QStringLiteral("SELECT * FROM PATIENT_DATA..tbHospitalInfo"));
        // Without a hospital row, the hospital and address stay as the session held them.
        if (!info.isEmpty()) {
            session.HospitalCompany = info.text(0, "Company");
            session.HospitalAddress = info.text(0, "Address1");
        }

        const QString hospital = session.HospitalCompany, address = session.HospitalAddress;
        // named sets parameters by name, positional in template order; each closure keeps its own
        // copy of the values.
        auto named = [](std::vector<std::pair<QString, QVariant>> values) {
            return [values](ReportDocument& doc) {
                for (const auto& [name, value] : values)
                    doc.setParameter(name, value);
            };
        };
        auto positional = [](QVariantList values) {
            return [values](ReportDocument& doc) { doc.setParameterValues(values); };
        };
        // Every logbook is a date-range report with no preparation command; only the patient type
        // and the title differ.
        auto logbook = [&](const QString& type, const QString& title) {
            return Report{QStringLiteral("Logbook %1").arg(type),
                          Reports::programPath(QStringLiteral("\\Report\\rptMRILogbook.rpt")),
                          named({{QStringLiteral("Hospital"), hospital},
                                 {QStringLiteral("Address"), address},
                                 {QStringLiteral("@StartDate"), first},
                                 {QStringLiteral("@EndDate"), last},
                                 {QStringLiteral("ReportTitle"), title},
                                 {QStringLiteral("@PatientType"), type}}),
                          SqlText::build(u"REPORTS..spRpt_MRILogbook '{}', '{}', '{}'", {first, last, type}),
                          {},
                          true};
        };
        reports.push_back(logbook(QStringLiteral("I"), QStringLiteral("MRI In-Patient Logbook Report")));
        reports.push_back(logbook(QStringLiteral("O"), QStringLiteral("MRI Out-Patient Logbook Report")));
        reports.push_back({QStringLiteral("Monthly transactions"),
                           Reports::programPath(QStringLiteral("\\Report\\MonthlyReport.rpt")),
                           positional({first, last, hospital, address}),
                           SqlText::build(u"REPORTS..spRpt_MRIMonthly '{}', '{}'", {first, last}),
                           {},
                           true});
        reports.push_back({QStringLiteral("Audit"),
                           Reports::programPath(QStringLiteral("\\Report\\MRIAudit.rpt")),
                           named({{QStringLiteral("Hospital"), hospital},
                                  {QStringLiteral("Address"), address},
                                  {QStringLiteral("@FirstDay"), first},
                                  {QStringLiteral("@LastDay"), last},
                                  {QStringLiteral("Title"), QStringLiteral("MRI Audit Report")},
                                  {QStringLiteral("@RevenueID"), QStringLiteral("MI")}}),
                           SqlText::build(u"REPORTS..spRpt_MRIAudit '{}', '{}', 'MI'", {first, last}),
                           {},
                           true});
        reports.push_back({QStringLiteral("Statistical"),
                           Reports::programPath(QStringLiteral("\\Report\\MRIStatistical.rpt")),
                           positional({first, last, QStringLiteral("MI"), hospital, address}),
                           SqlText::build(u"REPORTS..spRpt_MRIStatistical '{}', '{}', 'MI'", {first, last}),
                           {},
                           true});
        reports.push_back(
            {QStringLiteral("Doctors' contribution"),
             Reports::programPath(QStringLiteral("\\Report\\DoctorsContribution.rpt")),
             positional({hospital, address, QStringLiteral("MAGNETIC RESONANCE IMAGING"), first, last,
                         QStringLiteral("MI")}),
             SqlText::build(u"REPORTS..spRpt_DoctorsContribution '{}', '{}', 'MI'", {first, last}),
             {},
             true});

        // The one-day and one-patient reports.
        const QString day = month.addDays(14).toString(QStringLiteral("MM/dd/yyyy"));
        // The daily census is not a date-range report: its preparation command takes the 15th of
        // the month and the employee, then the report statement reads for that employee.
        reports.push_back({QStringLiteral("In-patient daily census"),
                           Reports::programPath(QStringLiteral("\\Report\\DailyReport.rpt")),
                           named({{QStringLiteral("HOSPITAL"), hospital},
                                  {QStringLiteral("ADDRESS"), address},
                                  {QStringLiteral("ENCODER"), session.EmployeeName},
                                  {QStringLiteral("REPORTDATE"), day}}),
                           QStringLiteral("REPORTS..spRpt_DailyIn 'E0101'"),
                           SqlText::build(u"RADIOLOGY..spMRI_DailyIn  '{}', 'E0101'", {day})});
        reports.push_back({QStringLiteral("Out-patient daily census"),
                           Reports::programPath(QStringLiteral("\\Report\\OutDailyReport.rpt")),
                           positional({day}),
                           SqlText::build(u"REPORTS..spRpt_OutDaily '{}'", {day}),
                           {}});
        // The census templates take no fields, so the fill does nothing.
        reports.push_back({QStringLiteral("Census, alphabetical"),
                           Reports::programPath(QStringLiteral("\\CensusAll.rpt")),
                           [](ReportDocument&) {},
                           QStringLiteral("REPORTS..spRpt_InPatientCensus 'NAME'"),
                           {}});
        reports.push_back({QStringLiteral("Census by station"),
                           Reports::programPath(QStringLiteral("\\CensusStation.rpt")),
                           [](ReportDocument&) {},
                           QStringLiteral("REPORTS..spRpt_InPatientCensus 'STATION'"),
                           {}});
        // The in-patient with the most requests, ties going to the lowest IDNum; with no
        // in-patient requests this is empty and the ledger runs for an empty admission.
        const QString stay = scalar(QStringLiteral("SELECT IDNum FROM RADIOLOGY..tbMRIRequest WHERE "
                                                   "PatientType = 'I' GROUP BY IDNum ORDER BY count(*) DESC, "
                                                   "IDNum LIMIT 1"));
        reports.push_back({QStringLiteral("Ledger of %1").arg(stay),
                           Reports::programPath(QStringLiteral("\\Report\\MRILedger.rpt")),
                           named({{QStringLiteral("HOSPITAL"), hospital},
                                  {QStringLiteral("ADDRESS"), address},
                                  {QStringLiteral("TITLE"), QStringLiteral("PATIENT'S MRI LEDGER")},
                                  {QStringLiteral("USERID"), QStringLiteral("E0101")},
                                  {QStringLiteral("ADMISSION"), stay},
                                  {QStringLiteral("ROOM"), QStringLiteral("ROOM")}}),
                           QStringLiteral("REPORTS..spRpt_MRILedger 'E0101'"),
                           SqlText::build(u"RADIOLOGY..spMRI_Ledger 'I','{}','MI','E0101'", {stay})});
        // Keeps the reports whose name contains the text, ignoring case; when none match, only the
        // headings and limits are printed and the exit code is 0.
        if (!only.isEmpty())
            std::erase_if(reports,
                          [&](const Report& r) { return !r.name.contains(only, Qt::CaseInsensitive); });
        for (Report& r : reports) {
            // Preparation goes first so the row statement reads what it leaves behind.
            if (!r.prepare.isEmpty())
                db().execute(r.prepare);
            r.rows = db().execute(r.rowsStatement).rowCount();
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_hospital_reports: %s\n", qPrintable(e.message()));
        return 1;
    }

    std::printf("Database %s: %s requests. Month %s to %s, %d run(s) each after a warm-up.\n\n", path.c_str(),
                qPrintable(scalar(QStringLiteral("SELECT count(*) FROM RADIOLOGY..tbMRIRequest"))),
                qPrintable(first), qPrintable(last), runs);
    std::printf("%-26s %6s %6s | %-22s | %-30s | %s\n", "report", "rows", "pages", "first page (cpu/wall)",
                "whole PDF (cpu/wall, rows/s)", "steps (cpu): prepare, layout, paint");
    QTemporaryDir dir;
    bool ok = true;
    try {
        for (const Report& r : reports) {
            // One file name for every run and report, each export writing over the last.
            const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
            // Its times are thrown away, so the first counted run does not pay for first use.
            wholePdf(r, pdf); // warm-up: fonts, statements, the file cache
            std::vector<Seconds> first, total, prepare, layout, paint;
            int pages = 0;
            for (int i = 0; i < runs; ++i) {
                // Only date-range reports fill first, which keeps median(first) below from reading
                // an empty list.
                if (r.dateRange)
                    first.push_back(firstPage(r));
                const PdfRun run = wholePdf(r, pdf);
                total.push_back(run.total);
                prepare.push_back(run.prepare);
                layout.push_back(run.layout);
                paint.push_back(run.paint);
                pages = run.pages;
            }
            const Seconds t = median(total);
            // Rows per processor second; a zero time gives a rate of 0 instead of a division by
            // zero.
            const double rate = t.cpu > 0 ? double(r.rows) / t.cpu : 0;
            QString firstText = QStringLiteral("-");
            bool good = true;
            if (r.dateRange) {
                const Seconds f = median(first);
                firstText =
                    QStringLiteral("%1/%2 ms").arg(f.cpu * 1000, 0, 'f', 0).arg(f.wall * 1000, 0, 'f', 0);
                good = f.cpu <= kFirstPageLimit;
            }
            // A report of few rows is held to "at once" instead of a rate.
            const double pdfLimit = r.dateRange ? std::max(double(r.rows) / kRowsPerSecond, kSmallReportLimit)
                                                : kSmallReportLimit;
            // For example a date-range report of 12,000 rows is allowed 2.4 s of processor time; a
            // census is allowed 1 s whatever its rows.
            good = good && t.cpu <= pdfLimit;
            // A single slow report makes the exit code 1, though every report is still measured
            // and printed.
            ok = ok && good;
            std::printf(
                "%-26s %6lld %6d | %-22s | %5.0f/%5.0f ms, %6.0f rows/s | %4.0f, %5.0f, %5.0f ms  %s\n",
                qPrintable(r.name), r.rows, pages, qPrintable(firstText), t.cpu * 1000, t.wall * 1000, rate,
                median(prepare).cpu * 1000, median(layout).cpu * 1000, median(paint).cpu * 1000,
                good ? "ok" : "TOO SLOW");
            std::fflush(stdout);
        }
    } catch (const ReportError& e) {
        std::fprintf(stderr, "bench_hospital_reports: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_hospital_reports: %s\n", qPrintable(e.message()));
        return 1;
    }
    std::printf(
        "\nLimits: first page %.0f s; whole PDF %.0f rows/s (at least %.0f s allowed); the others %.0f s.\n",
        kFirstPageLimit, kRowsPerSecond, kSmallReportLimit, kSmallReportLimit);
    session.reset();
    // 0 only when every report kept within its limits.
    return ok ? 0 : 1;
}
