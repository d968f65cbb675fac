/*
 * Builds the main window's query texts: the hospital row, the department's options and the
 * discharge-notice count, the last two filtered by revenue ID.
 */
#include "app/MainStatements.h"

#include "data/SqlText.h"

namespace tavrix::MainStatements {

QString hospitalInfo() {
    return QStringLiteral("select * from PATIENT_DATA..tbHospitalInfo");
}

QString departmentOptions(const QString& revenueId) {
    return SqlText::build(u"select * from RADIOLOGY..tbRadioOptions where RevenueID = '{}'", {revenueId});
}

QString dischargeNoticeCount(const QString& revenueId) {
    return SqlText::build(u"Radiology..spRadio_LoadDischargeNoticeCount '{}'", {revenueId});
}

} // namespace tavrix::MainStatements
