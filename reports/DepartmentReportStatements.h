#pragma once

#include <QString>

namespace tavrix {

// What the ledger's preparation sends, in the procedure's order.
struct LedgerValues {
    QString patientCode; // "I" or "O"
    QString idNum;       // admission or OPD number
    QString revenueId;
    QString user; // employee code: the rows are the user's
};

// The statements of the department's report screens, each from its values.
// Both preparations fill per-user rows that the templates then read.
namespace DepartmentReportStatements {
QString dailyIn(const QString& date, const QString& user);
QString ledger(const LedgerValues& v);
} // namespace DepartmentReportStatements

} // namespace tavrix
