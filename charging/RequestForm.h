#pragma once

#include <QString>

namespace tavrix::RequestForm {

// Where the request form's template is looked for: the program's folder,
// "\report\RadioConsultation.rpt".
QString templatePath();

// Shows the request form of a ward's or clinic's request in the report
// preview: the patient key (admission or OPD number), the request's reference,
// the department and the name of the user printing (printedBy). A template
// that is not there is reported ("The file ... does not exists."), and
// nothing is shown. False when nothing was shown.
bool print(const QString& patientKey, const QString& reference, const QString& printedBy,
           const QString& templateFile = templatePath());

} // namespace tavrix::RequestForm
