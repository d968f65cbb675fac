/*
 * Finds report templates under the program's folder and takes one current ReportDocument through
 * opening, logging on, filling its parameters, and then preview or direct printing. A module-level
 * shared pointer holds the current document. OpenCurrentReport releases the one held before making
 * a new one current, and both entry points release it again after use and on the errors they
 * catch. Paths come in as the screens write them, with backslashes. They are anchored at the
 * template root and matched part by part without regard to case when the exact path is missing.
 * ReportError and DbError thrown while opening are caught at the two entry points and shown to the
 * user, naming the template.
 */
#include "reporting/Reports.h"

#include "data/DbError.h"
#include "data/SessionContext.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportError.h"
#include "reporting/frmReport.h"
#include "ui/ErrorLog.h"
#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tavrix::Reports {

namespace {

// The document CurrentReport hands out; it is shared so that a preview's own reference outlives
// ReleaseCurrentReport.
std::shared_ptr<ReportDocument> g_current;
// Empty means the folder is worked out from the application's folder through templateRoot on each
// call.
QString g_programFolder;

// The path with each part matched without regard to letter case when the
// exact one is not there: screens write "\report\..." and "\Report\..." alike,
// and this system's file names are case-sensitive.
QString resolveCase(const QString& path) {
    if (QFileInfo::exists(path))
        return path;
    // For example "/srv/app/report/x.rpt" splits into "", "srv", "app", "report", "x.rpt"; the
    // empty first part marks an absolute path, so the walk starts at "/".
    const QStringList parts = QDir::fromNativeSeparators(path).split(u'/');
    QString at = parts.value(0).isEmpty() ? QStringLiteral("/") : parts.value(0);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // Empty parts, from doubled slashes, add nothing to the path.
        if (parts[i].isEmpty())
            continue;
        const QDir dir(at);
        QString next = dir.filePath(parts[i]);
        if (!QFileInfo::exists(next)) {
            // The directory is listed only when the exact name is missing; hidden entries are
            // included, and the first case-insensitive match wins.
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            for (const QString& e : entries)
                if (e.compare(parts[i], Qt::CaseInsensitive) == 0) {
                    next = dir.filePath(e);
                    break;
                }
        }
        // With no match, next keeps the given spelling, so no later part can exist either and the
        // final check falls back to the input path.
        at = next;
    }
    return QFileInfo::exists(at) ? at : path;
}

std::shared_ptr<ReportDocument> openFilled(const QString& templatePath, const QString& database,
                                           const QVariantList& values) {
    // This makes the document current before the log-on and fill steps that may throw, which is
    // why the callers release it in their catch blocks.
    auto doc = OpenCurrentReport(templatePath);
    SetTableLogOn(*doc, database);
    doc->setParameterValues(values);
    // Runs only after the parameter values are set.
    doc->prepare();
    return doc;
}

} // namespace

QString programPath(const QString& relative) {
    QString rel = relative;
    // "\Report\X.rpt" becomes "Report/X.rpt", so it is joined under the folder rather than read as
    // a path from the root.
    rel.replace(u'\\', u'/');
    while (rel.startsWith(u'/'))
        rel.remove(0, 1);
    // Without a set folder, templateRoot is consulted again on each call.
    const QString folder =
        g_programFolder.isEmpty() ? templateRoot(QCoreApplication::applicationDirPath()) : g_programFolder;
    return QDir::toNativeSeparators(resolveCase(QDir(folder).filePath(rel)));
}

QString templateRoot(const QString& programFolder) {
    const QDir beside(programFolder);
    if (beside.exists(QStringLiteral("Report")))
        return programFolder;
    // cleanPath folds the ".." so the folder is reported without it.
    const QString installed = QDir::cleanPath(beside.filePath(QStringLiteral("../share/tavrix-mri")));
    if (QDir(installed).exists(QStringLiteral("Report")))
        return installed;
    // When neither place has a Report folder, the program folder is still returned and resolveCase
    // later falls back to the joined path.
    return programFolder;
}

void setProgramFolder(const QString& folder) {
    g_programFolder = folder;
}

std::shared_ptr<ReportDocument> CurrentReport() {
    return g_current;
}

std::shared_ptr<ReportDocument> OpenCurrentReport(const QString& templatePath) {
    ReleaseCurrentReport();
    auto doc = std::make_shared<ReportDocument>();
    doc->open(templatePath);
    const auto& session = SessionContext::instance();
    doc->setText(ReportDocument::hospitalCompanyText(), session.HospitalCompany);
    doc->setText(ReportDocument::hospitalAddressText(), session.HospitalAddress);
    g_current = doc;
    return doc;
}

void ReleaseCurrentReport() {
    // A preview still showing the document keeps its own hold on it.
    if (g_current && g_current.use_count() == 1)
        g_current->release();
    g_current.reset();
}

void SetTableLogOn(ReportDocument& document, const QString& database) {
    for (const QString& table : document.tables())
        document.SetTableLogOn(table, database);
}

void showError(const ReportError& error) {
    // Logs the template path and the underlying problem, then shows the user-facing message.
    Ui::ErrorLog::write(QStringLiteral("Producing the report %1").arg(error.templatePath()), 0,
                        error.problem());
    Ui::message(error.message(), Ui::appTitle(), Ui::Icon::Critical);
}

bool PreviewReport(const QString& database, const QString& templatePath, const QString& caption,
                   bool viewerFlag, const QVariantList& values) {
    std::shared_ptr<ReportDocument> doc;
    try {
        doc = openFilled(templatePath, database, values);
    } catch (const ReportError& e) {
        ReleaseCurrentReport();
        showError(e);
        return false;
    } catch (const DbError& e) {
        ReleaseCurrentReport();
        showError(ReportError(templatePath, e.message()));
        return false;
    }
    frmReport preview(Ui::currentWindow());
    if (!caption.isEmpty())
        preview.setWindowTitle(caption);
    preview.setReportSource(doc);
    preview.setViewerOption(frmReport::CloseAfterPrint, viewerFlag);
    // setReportSource has given the preview its own reference, and the local doc still holds one,
    // so the release below drops only the global reference.
    const bool shown = preview.viewReport();
    ReleaseCurrentReport();
    // When the preview could not show the report, the modal loop is skipped.
    if (!shown)
        return false;
    Ui::runModal(preview);
    return true;
}

bool PrintReportDirect(const QString& templatePath, const QString& database, const QVariantList& values) {
    ReleaseCurrentReport();
    try {
        auto doc = openFilled(templatePath, database, values);
        // The document is rendered before it is sent to the printer.
        doc->render();
        const bool printed = doc->printDirect();
        ReleaseCurrentReport();
        return printed;
    } catch (const ReportError& e) {
        // Here the local doc has gone out of scope, so a document made current before the throw is
        // released if nothing else holds it.
        ReleaseCurrentReport();
        showError(e);
    } catch (const DbError& e) {
        ReleaseCurrentReport();
        showError(ReportError(templatePath, e.message()));
    }
    // Reached only after one of the caught errors.
    return false;
}

} // namespace tavrix::Reports
