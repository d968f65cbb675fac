#pragma once

#include <QString>

namespace tavrix {

// A booking as RADIOLOGY..spMRI_SaveSchedule takes it.
struct ScheduleValues {
    QString seqNum; // "0" or "" books anew, otherwise the booking changed
    QString date;   // "M/d/yyyy"
    QString time;   // "h:mm:ss AP"
    QString hospNum, idNum, refNum, examId;
    QString user, revenueId;
};

// The statements of the appointment book; every value is escaped.
namespace ScheduleStatements {

QString day(const QString& revenueId, const QString& date);
QString save(const ScheduleValues& v);
QString remove(const QString& seqNum, const QString& revenueId);

} // namespace ScheduleStatements
} // namespace tavrix
