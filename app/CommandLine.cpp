/*
 * Turns the program's own options into an Outcome. handle walks the arguments in order, and the
 * first one it recognises decides the result; Qt reads everything else. Help and version end with
 * code 0 and text for standard output. An unknown double-dash option ends with code 2 and text for
 * standard error.
 */
#include "app/CommandLine.h"

#include "ui/ErrorLog.h"
#include "ui/Settings.h"

namespace tavrix::CommandLine {

// Fills %1 with the version, %2 with the default database and %3 with the error log's path, in
// that order.
QString helpText(const QString& version) {
    return QStringLiteral("Tavrix MRI %1, the workstation of a hospital's MRI department.\n"
                          "\n"
                          "usage: tavrix-mri [--help | --version] [Qt options]\n"
                          "\n"
                          "  -h, --help     shows this text and ends\n"
                          "  -v, --version  shows the version and ends\n"
                          "\n"
                          "The program opens its log-in dialog: the database last used, at first the\n"
                          "demo hospital, which is created on the first start\n"
                          "  (%2).\n"
                          "Demo log-in: user DEMO, password demo.\n"
                          "Errors that end an action are also written to\n"
                          "  %3\n")
        .arg(version, Ui::Settings::defaultDatabase(), Ui::ErrorLog::path());
}

Outcome handle(const QStringList& args, const QString& version) {
    // Order decides the result: for "--foo --help" the unknown --foo comes first, so the outcome
    // is code 2 and not the help.
    for (const QString& a : args) {
        if (a == u"--help" || a == u"-h")
            return {true, 0, helpText(version), {}};
        if (a == u"--version" || a == u"-v")
            return {true, 0, QStringLiteral("tavrix-mri %1\n").arg(version), {}};
        // Qt's own options have one dash; two dashes are ours, and one we do not know is a mistake.
        if (a.startsWith(QLatin1String("--")))
            return {true,
                    2,
                    {},
                    QStringLiteral("tavrix-mri: unknown option %1 (tavrix-mri --help lists the options)\n")
                        .arg(a)};
    }
    // None of our options was given: a default Outcome has exit false, so start-up goes on.
    return {};
}

} // namespace tavrix::CommandLine
