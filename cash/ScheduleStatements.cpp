/*
 * Builds the appointment book statements: a day's bookings by revenue ID and date, saving a
 * booking, and removing one by sequence number and revenue ID. The save passes the nine
 * ScheduleValues fields in their declared order, and every text is returned without being run.
 */
#include "cash/ScheduleStatements.h"

#include "data/SqlText.h"

namespace tavrix::ScheduleStatements {

QString day(const QString& revenueId, const QString& date) {
    return SqlText::build(u"RADIOLOGY..spMRI_GetSchedule '{}','{}'", {revenueId, date});
}

QString save(const ScheduleValues& v) {
    return SqlText::build(
        u"RADIOLOGY..spMRI_SaveSchedule '{}','{}','{}','{}','{}','{}','{}','{}','{}'",
        {v.seqNum, v.date, v.time, v.hospNum, v.idNum, v.refNum, v.examId, v.user, v.revenueId});
}

QString remove(const QString& seqNum, const QString& revenueId) {
    return SqlText::build(u"RADIOLOGY..spRadio_DeleteSchedule '{}','{}'", {seqNum, revenueId});
}

} // namespace tavrix::ScheduleStatements
