// tavrix-report: renders a report template with the given parameter values
// from a hospital database (an embedded database file or a department
// server's address) to a PDF file, for template authors and tests. Runs
// without a display.

#include "data/DatabaseAddress.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/SqlText.h"
#include "data/components/CurrentUser.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportError.h"
#include "reporting/Reports.h"
#include "tools/common/ServerPassword.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

using namespace tavrix;

namespace {

// The user the tool works as: named on the command line, no log-in dialog.
class ToolUser : public CurrentUser {
public:
    // Nothing to show: the tool has no main window.
    void ShowMain() override {}
    // Opens the connection, then looks up the employee's name by code; an unknown code leaves the
    // name as it was but still counts as open. connected_ is set only when nothing threw before
    // it.
    void open(const QString& database, const QString& serverUser, const QString& serverPassword,
              const QString& code) {
        connection_.open(DatabaseAddress::open(database, serverUser, serverPassword));
        employeecode_ = code;
        const ResultSet rs = connection_.execute(SqlText::build(
            u"SELECT LastName, FirstName FROM PASSWORD..tbPasswordMain WHERE EmployeeID = '{}'", {code}));
        if (!rs.isEmpty())
            employeeName_ = rs.text(0, "FirstName") + u' ' + rs.text(0, "LastName");
        connected_ = true;
    }
};

constexpr char kUsage[] =
    "usage: tavrix-report DATABASE TEMPLATE --user CODE [--param NAME=VALUE]... [--value VALUE]...\n"
    "                     [--logon DATABASE] [--server-user USER] --pdf OUT.pdf\n"
    "       tavrix-report --help | --version\n"
    "Renders TEMPLATE (a .rpt file) from the hospital DATABASE to a PDF file. DATABASE is what\n"
    "the log-in dialog's Database box takes: a database file, a department server's address\n"
    "postgresql://[user@]host[:port]/dbname, or odbc:DSN for the hospital's own server.\n"
    "TEMPLATE is a path, or the name of one of the program's templates (ChargeSlip.rpt).\n"
    "  --user CODE        the employee the report is printed for ({$user} in statements)\n"
    "  --param NAME=VALUE sets a parameter field by its name\n"
    "  --value VALUE      sets the next parameter field by position, in order\n"
    "  --logon DATABASE   the database the template's tables are logged on to (RADIOLOGY)\n"
    "  --server-user USER logs in to a server as USER; the password comes from\n"
    "                     TAVRIX_SERVER_PASSWORD or is asked on the terminal\n"
    "  --pdf OUT.pdf      where the PDF goes\n";

// Prints the usage to stderr and gives exit code 2, which main returns for any misused argument.
int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// A template given by name is one of the program's own, wherever they are installed.
QString templateFile(const QString& given) {
    // An existing file, or anything with a slash, is taken as given. A bare name such as
    // ChargeSlip.rpt is looked for under the program's Report folder first, then at the program
    // path of the name itself.
    if (QFileInfo::exists(given) || given.contains(u'/'))
        return given;
    const QString underReport = Reports::programPath(QStringLiteral("\\Report\\") + given);
    return QFileInfo::exists(underReport) ? underReport : Reports::programPath(given);
}

void fail(const QString& text) {
    std::fprintf(stderr, "tavrix-report: %s\n", qPrintable(text));
}

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication exists so the tool runs without a display, unless the caller has
    // already chosen a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString database, templatePath, user, pdf, serverUser, logon = QStringLiteral("RADIOLOGY");
    QList<QPair<QString, QString>> named;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Takes the argument after an option and advances i past it; returns false when the option
        // is last, which becomes a usage error.
        auto next = [&](QString& into) {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        QString v;
        if (a == u"--help" || a == u"-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == u"--version" || a == u"-v") {
            std::printf("tavrix-report %s\n", TAVRIX_VERSION);
            return 0;
        } else if (a == u"--user") {
            if (!next(user))
                return usage();
        } else if (a == u"--pdf") {
            if (!next(pdf))
                return usage();
        } else if (a == u"--server-user") {
            if (!next(serverUser))
                return usage();
        } else if (a == u"--logon") {
            if (!next(logon))
                return usage();
        } else if (a == u"--value") {
            if (!next(v))
                return usage();
            positional << v;
        } else if (a == u"--param") {
            if (!next(v) || !v.contains(u'='))
                return usage();
            // The name is the text before the first '=' and the value is everything after it, so
            // NAME=a=b sets NAME to a=b.
            named.append({v.section(u'=', 0, 0), v.section(u'=', 1)});
        } else if (a.startsWith(QLatin1String("--"))) {
            return usage();
        } else if (database.isEmpty()) {
            database = a;
        } else if (templatePath.isEmpty()) {
            templatePath = a;
        } else {
            return usage();
        }
    }
    if (database.isEmpty() || templatePath.isEmpty() || user.isEmpty() || pdf.isEmpty())
        return usage();
    // A server address is not checked here; only a file path must exist.
    if (!DatabaseAddress::isServerAddress(database) && !QFileInfo(database).isFile()) {
        fail(QStringLiteral("the database %1 does not exist (tavrix-sql --create-demo makes one).")
                 .arg(database));
        return 1;
    }

    // Refused before any password prompt, so a misused option never asks on the terminal.
    if (!serverUser.isEmpty() && !DatabaseAddress::isServerAddress(database)) {
        fail(QStringLiteral("--server-user is for a server; %1 is a database file.").arg(database));
        return 2;
    }
    const QString serverPassword =
        serverUser.isEmpty() ? QString()
                             : QString::fromStdString(tools::serverPassword(serverUser.toStdString()));

    ToolUser currentUser;
    auto& session = SessionContext::instance();
    try {
        currentUser.open(database, serverUser, serverPassword, user);
        // The session points at the local currentUser, which lives until main returns;
        // session.reset at the end clears it on success.
        session.currentUser = &currentUser;
        session.RevenueID = QStringLiteral("MI");
        session.EmployeeName = currentUser.EmployeeName();
        // The hospital's company, address and title come from the first row when there is one; an
        // empty table leaves them unset.
        const ResultSet info =
            currentUser.sqlconnection().execute(u"select * from PATIENT_DATA..tbHospitalInfo"_qs);
        if (!info.isEmpty()) {
            session.HospitalCompany = info.text(0, "Company");
            session.HospitalAddress = info.text(0, "Address1");
            session.HospitalTitle = info.text(0, "Title");
        }
    } catch (const DbError& e) {
        fail(QStringLiteral("cannot open %1: %2").arg(database, e.message()));
        return 1;
    }

    try {
        auto doc = Reports::OpenCurrentReport(templateFile(templatePath));
        Reports::SetTableLogOn(*doc, logon);
        // Positional values fill parameter fields 0, 1, 2 and so on, in order, and their results
        // are not checked. Named values follow, and an unknown name stops with exit 1.
        for (qsizetype i = 0; i < positional.size(); ++i)
            doc->setParameter(static_cast<int>(i), positional[i]);
        for (const auto& [name, value] : named)
            if (!doc->setParameter(name, value)) {
                fail(QStringLiteral("the template has no parameter field \"%1\".").arg(name));
                return 1;
            }
        // The page count is read after the export, and the report is released only on success.
        doc->exportPdf(pdf);
        std::printf("%d page(s) written to %s\n", doc->pageCount(), qPrintable(pdf));
        Reports::ReleaseCurrentReport();
    } catch (const ReportError& e) {
        fail(e.message());
        return 1;
    } catch (const DbError& e) {
        fail(e.message());
        return 1;
    }
    session.reset();
    return 0;
}
