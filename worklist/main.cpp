// tavrix-worklist: the scanner's worklist, answered from the requests the
// front desk charged. See docs/deploy.md.
#include "data/Connection.h"
#include "data/DatabaseAddress.h"
#include "data/DbError.h"
#include "worklist/WorklistService.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>
#include <iostream>

namespace {

constexpr char kUsage[] =
    "usage: tavrix-worklist --db ADDRESS [--aet AE_TITLE] [--port PORT] [--allow AE,AE,...]\n"
    "                       [--station AE_TITLE] [--uid-root ROOT]\n"
    "Answers DICOM C-ECHO and Modality Worklist C-FIND from the department's examinations\n"
    "still waiting to be done. ADDRESS is what the log-in dialog's Database box takes.\n"
    "--aet: this service's AE title (TAVRIX_MRI); --port: 11112; --allow: the scanners'\n"
    "AE titles answered (all when not given); --station: the AE title the exams are\n"
    "scheduled on (MR1); --uid-root: the hospital's UID root for Study Instance UIDs (2.25).\n";

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    tavrix::Worklist::ServiceSettings settings;
    QString database;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        // next() moves i past the value it takes. An option at the end of the line gets an empty
        // value, which leaves --db empty or --port zero for the check below.
        const auto next = [&]() -> QString { return i + 1 < args.size() ? args[++i] : QString(); };
        if (a == QLatin1String("--db"))
            database = next();
        else if (a == QLatin1String("--aet"))
            settings.aeTitle = next();
        else if (a == QLatin1String("--port"))
            settings.port = static_cast<quint16>(next().toUInt());
        else if (a == QLatin1String("--allow"))
            settings.allowed = next().split(u',', Qt::SkipEmptyParts);
        else if (a == QLatin1String("--station"))
            settings.stationAeTitle = next();
        else if (a == QLatin1String("--uid-root"))
            settings.uidRoot = next();
        else if (a == QLatin1String("--version") || a == QLatin1String("-v")) {
            std::cout << "tavrix-worklist " << TAVRIX_VERSION << "\n";
            return 0;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::cout << kUsage;
            return 0;
        } else {
            // Any unknown argument prints the usage to stderr and exits with 2.
            std::cerr << kUsage;
            return 2;
        }
    }
    if (database.isEmpty() || settings.port == 0) {
        std::cerr << kUsage;
        return 2;
    }
    for (QString& ae : settings.allowed)
        ae = ae.trimmed();
    const auto log = [](const QString& line) {
        std::printf("%s %s\n", qPrintable(QDateTime::currentDateTime().toString(Qt::ISODate)),
                    qPrintable(line));
        // Each line is flushed at once, so the log keeps up when stdout is a pipe or a file.
        std::fflush(stdout);
    };
    tavrix::Connection db;
    try {
        // The database user and password come only from the environment, never from the command
        // line.
        db.open(tavrix::DatabaseAddress::open(database, qEnvironmentVariable("TAVRIX_SERVER_USER"),
                                              qEnvironmentVariable("TAVRIX_SERVER_PASSWORD")));
    } catch (const tavrix::DbError& e) {
        std::cerr << "tavrix-worklist: " << qPrintable(e.message()) << "\n";
        return 1;
    }
    log(QStringLiteral("answering as %1 on port %2").arg(settings.aeTitle).arg(settings.port));
    // serve blocks here; no stop function is given, so it returns only when it cannot listen or
    // listening fails.
    const QString why = tavrix::Worklist::serve(db, settings, log);
    if (!why.isEmpty()) {
        std::cerr << "tavrix-worklist: cannot answer on port " << settings.port << ": " << qPrintable(why)
                  << "\n";
        return 1;
    }
    return 0;
}
