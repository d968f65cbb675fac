/*
 * Reads one catalogue exam by ID and keeps its ID, name, five rates and status for the getters. It
 * also answers separately whether an item's rate is fixed. Both reads use the connection given at
 * construction.
 */
#include "charging/clsLoadExam.h"

#include "charging/ChargingStatements.h"
#include "data/Connection.h"

namespace tavrix {

clsLoadExam::clsLoadExam(Connection& db) : connection_(&db) {}

void clsLoadExam::LoadExam(const QString& examID) {
    const ResultSet rs = connection_->execute(ChargingStatements::examEntry(examID));
    if (rs.isEmpty()) {
        found_ = false;
        return;
    }
    const ResultRow row = rs.first();
    found_ = true;
    examId_ = row.text(QStringLiteral("ExamID"));
    exam_ = row.text(QStringLiteral("Exam"));
    const char* rateColumns[] = {"RateA", "RateB", "RateC", "RateD", "RateE"};
    for (int i = 0; i < 5; ++i)
        rates_[i] = row.number(QLatin1String(rateColumns[i]));
    status_ = row.text(QStringLiteral("Status"));
}

bool clsLoadExam::ISExamFixRate(const QString&, const QString& itemID) {
    const ResultSet rs = connection_->execute(ChargingStatements::examFixedRate(itemID));
    // An item with no row counts as fixed, and so does any flag other than exactly "N".
    return rs.isEmpty() || rs.first().text(QStringLiteral("FixRate")) != QLatin1String("N");
}

} // namespace tavrix
