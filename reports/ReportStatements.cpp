/*
 * Builds the SQL text of the report screens' queries and procedure calls, with SqlText::build
 * putting each value into the quoted '{}' slots in the order given.
 */
#include "reports/ReportStatements.h"

#include "data/SqlText.h"

namespace tavrix::ReportStatements {

QString registrationState(const QString& idNum) {
    // Only the registration number is trimmed here; the other statements take their values as
    // given.
    return SqlText::build(u"SELECT OPDStatus FROM PATIENT_DATA..tbOutPatient WHERE IdNum = '{}'",
                          {idNum.trimmed()});
}

QString chargesByPatient(const QString& revenueId, const QString& idNum) {
    return SqlText::build(u"RADIOLOGY..spRadio_ChargesbyPatient '{}','{}'", {revenueId, idNum});
}

QString chargesBySlip(const SlipDumpValues& v) {
    return SqlText::build(u"RADIOLOGY..spMRI_ChargesbySlip '{}','{}','{}'",
                          {v.slipNumber, v.user, v.revenueId});
}

QString employee(const QString& employeeId) {
    return SqlText::build(u"Select * from PASSWORD..tbPasswordMain where EmployeeID = '{}'", {employeeId});
}

} // namespace tavrix::ReportStatements
