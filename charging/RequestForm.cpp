/*
 * Locates the request-form report template and previews it. The preview is given the patient key,
 * the reference, the fixed department "MI" and the printing user, but only after the template file
 * is found to exist.
 */
#include "charging/RequestForm.h"

#include "data/ModFunc.h"
#include "reporting/Reports.h"
#include "ui/Prompts.h"

namespace tavrix::RequestForm {

QString templatePath() {
    return Reports::programPath(QStringLiteral("\\report\\RadioConsultation.rpt"));
}

bool print(const QString& patientKey, const QString& reference, const QString& printedBy,
           const QString& templateFile) {
    // Checked first, so a missing template gives a critical message naming the path and print
    // returns false without trying the preview.
    if (!ModFunc::CheckFileExists(templateFile)) {
        Ui::message(QStringLiteral("The file ") + templateFile +
                        QStringLiteral(" does not exists. Please inform Technical Support."),
                    Ui::appTitleWithVersion(), Ui::Icon::Critical);
        return false;
    }
    return Reports::PreviewReport(QStringLiteral("RAdiology"), templateFile, QStringLiteral("Request Form"),
                                  false, {patientKey, reference, QStringLiteral("MI"), printedBy});
}

} // namespace tavrix::RequestForm
