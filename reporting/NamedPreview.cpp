#include "reporting/NamedPreview.h"

#include "data/DbError.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportError.h"
#include "reporting/Reports.h"

namespace tavrix::Reports {

std::unique_ptr<frmReport> buildPreview(const NamedPreview& request, QWidget* parent) {
    std::shared_ptr<ReportDocument> doc;
    try {
        doc = OpenCurrentReport(request.templatePath);
        SetTableLogOn(*doc, request.database);
        for (const auto& field : doc->parameterFields()) {
            const QString key = request.match == FieldMatch::UpperCase ? field.name.toUpper() : field.name;
            for (const auto& [name, value] : request.fields)
                if (name == key) {
                    doc->setParameter(field.name, value);
                    break;
                }
        }
    } catch (const ReportError& e) {
        ReleaseCurrentReport();
        showError(e);
        return nullptr;
    } catch (const DbError& e) {
        ReleaseCurrentReport();
        showError(ReportError(request.templatePath, e.message()));
        return nullptr;
    }
    auto preview = std::make_unique<frmReport>(parent);
    if (!request.caption.isEmpty())
        preview->setWindowTitle(request.caption);
    preview->setReportSource(doc);
    preview->setViewerOption(frmReport::PageList, false);
    for (const auto& [option, on] : request.options)
        preview->setViewerOption(option, on);
    const bool shown = preview->viewReport();
    ReleaseCurrentReport(); // the preview keeps its own hold
    if (!shown)
        return nullptr;
    return preview;
}

} // namespace tavrix::Reports
