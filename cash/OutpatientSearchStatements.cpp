/*
 * Builds the registered out-patient search statement. The query's two choices become the "1"/"0"
 * flags the stored procedure takes ahead of the search text.
 */
#include "cash/OutpatientSearchStatements.h"

#include "data/SqlText.h"

namespace tavrix::OutpatientSearchStatements {

QString registeredOPD(const RegisteredOPDQuery& q) {
    return SqlText::build(
        u"RADIOLOGY..spGlobal_RegisteredOPD '{}','{}', '{}'",
        {q.currentOnly ? QStringLiteral("1") : QStringLiteral("0"),
         q.type == RegisteredOPDQuery::Type::AdmissionNumber ? QStringLiteral("1") : QStringLiteral("0"),
         q.text});
}

// The current-only flag is off, so a registration that already has a discharge date is found too.
QString registration(const QString& admissionNumber) {
    return registeredOPD({false, RegisteredOPDQuery::Type::AdmissionNumber, admissionNumber});
}

} // namespace tavrix::OutpatientSearchStatements
