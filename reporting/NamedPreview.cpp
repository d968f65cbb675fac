/*
 * Builds, shows and prints report previews filled from a screen's named values. openFilled does
 * the shared part: it opens the template as CurrentReport, logs its tables on and sets the
 * parameter fields by name. On ReportError or DbError it releases CurrentReport, shows the error
 * and returns nullptr. buildPreview hands that document to a frmReport. show runs the preparation
 * and adds the hospital fields before building. printNow sends the document straight to the
 * printer.
 */
#include "reporting/NamedPreview.h"

#include "data/DbError.h"
#include "data/SessionContext.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportError.h"
#include "reporting/Reports.h"
#include "ui/BusyCursor.h"
#include "ui/Prompts.h"

namespace tavrix::Reports {

namespace {

// CurrentReport opened, logged on and filled; nullptr once the user was told what failed.
std::shared_ptr<ReportDocument> openFilled(const NamedPreview& request) {
    try {
        std::shared_ptr<ReportDocument> doc = OpenCurrentReport(request.templatePath);
        SetTableLogOn(*doc, request.database);
        // Each template field takes the first screen value whose name matches. With UpperCase, a
        // field "Title" is looked up as "TITLE", so the screen's names must be upper case to
        // match. A field with no match is left untouched.
        for (const auto& field : doc->parameterFields()) {
            const QString key = request.match == FieldMatch::UpperCase ? field.name.toUpper() : field.name;
            for (const auto& [name, value] : request.fields)
                if (name == key) {
                    doc->setParameter(field.name, value);
                    break;
                }
        }
        return doc;
    } catch (const ReportError& e) {
        // Released before the message, so a failed open does not leave a half-filled CurrentReport
        // behind.
        ReleaseCurrentReport();
        showError(e);
    } catch (const DbError& e) {
        ReleaseCurrentReport();
        showError(ReportError(request.templatePath, e.message()));
    }
    return nullptr;
}

} // namespace

std::unique_ptr<frmReport> buildPreview(const NamedPreview& request, QWidget* parent) {
    std::shared_ptr<ReportDocument> doc = openFilled(request);
    if (!doc)
        return nullptr;
    auto preview = std::make_unique<frmReport>(parent);
    if (!request.caption.isEmpty())
        preview->setWindowTitle(request.caption);
    preview->setReportSource(doc);
    // The page list is switched off before the listed options, so an entry in request.options can
    // switch it back on.
    preview->setViewerOption(frmReport::PageList, false);
    for (const auto& [option, on] : request.options)
        preview->setViewerOption(option, on);
    const bool shown = preview->viewReport();
    // Released whether or not viewReport succeeded. A false result drops the preview.
    ReleaseCurrentReport(); // the preview keeps its own hold
    if (!shown)
        return nullptr;
    return preview;
}

bool show(ReportRequest request, QWidget* parent) {
    std::unique_ptr<frmReport> preview;
    {
        // The busy cursor covers preparation and building only. It ends at the closing brace,
        // before the preview is shown.
        Ui::BusyCursor busy;
        if (request.prepare) {
            try {
                request.prepare();
            } catch (const DbError& e) {
                // A failed preparation is reported with notPrepared, and no preview is built.
                Ui::reportError(request.notPrepared, e);
                return false;
            }
        }
        if (request.hospitalFields) {
            const SessionContext& session = SessionContext::instance();
            // Appended after the screen's own fields. A field the screen already named HOSPITAL or
            // ADDRESS keeps the screen's value, because openFilled takes the first match.
            request.preview.fields.append({QStringLiteral("HOSPITAL"), session.HospitalCompany});
            request.preview.fields.append({QStringLiteral("ADDRESS"), session.HospitalAddress});
        }
        preview = buildPreview(request.preview, parent);
    }
    if (!preview)
        return false;
    if (request.show == ReportRequest::Show::Beside)
        Ui::showModeless(preview.release());
    else
        Ui::runModal(*preview);
    return true;
}

bool printNow(const NamedPreview& request) {
    // Any earlier CurrentReport is released before the template is opened again.
    ReleaseCurrentReport();
    std::shared_ptr<ReportDocument> doc = openFilled(request);
    if (!doc)
        return false;
    bool printed = false;
    try {
        printed = doc->printDirect();
    } catch (const ReportError& e) {
        showError(e);
    } catch (const DbError& e) {
        showError(ReportError(request.templatePath, e.message()));
    }
    // The local hold is dropped before CurrentReport is released.
    doc.reset();
    ReleaseCurrentReport();
    return printed;
}

} // namespace tavrix::Reports
