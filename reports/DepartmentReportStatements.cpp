/*
 * Builds the SQL text of the department's two report preparations, with SqlText::build placing
 * each value into the next quoted '{}' slot in order.
 */
#include "reports/DepartmentReportStatements.h"

#include "data/SqlText.h"

namespace tavrix::DepartmentReportStatements {

QString dailyIn(const QString& date, const QString& user) {
    return SqlText::build(u"RADIOLOGY..spMRI_DailyIn  '{}', '{}'", {date, user});
}

QString ledger(const LedgerValues& v) {
    return SqlText::build(u"RADIOLOGY..spMRI_Ledger '{}','{}','{}','{}'",
                          {v.patientCode, v.idNum, v.revenueId, v.user});
}

} // namespace tavrix::DepartmentReportStatements
