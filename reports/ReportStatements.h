#pragma once

#include <QString>

namespace tavrix {

// What preparing a duplicate of a charge slip sends, in the procedure's order.
struct SlipDumpValues {
    QString slipNumber;
    QString user; // the employee who prints: whose dump rows are replaced
    QString revenueId;
};

// The statements of the report screens, each from its values.
namespace ReportStatements {

// Whether an out-patient registration still stands ("R": revoked).
QString registrationState(const QString& idNum);
// Every charge line of an admission or registration in the department, oldest first.
QString chargesByPatient(const QString& revenueId, const QString& idNum);
// Fills the user's charge slip dump with the lines of one slip.
QString chargesBySlip(const SlipDumpValues& v);
// The employee who charged a line.
QString employee(const QString& employeeId);

} // namespace ReportStatements
} // namespace tavrix
