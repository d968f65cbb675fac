#include "cash/CashRequestSaving.h"

#include "cash/CashRequestStatements.h"
#include "data/Connection.h"
#include "data/SessionContext.h"
#include "data/TransactionScope.h"

#include <algorithm>

namespace tavrix {

namespace {

bool isExamOf(const CashRequestSaving::Line& line, const QString& revenueId) {
    return !line.code.trimmed().isEmpty() &&
           line.department.trimmed().compare(revenueId.trimmed(), Qt::CaseInsensitive) == 0;
}

void sendFor(const CashRequestSaving::Line& line, const std::function<void()>& send) {
    LinePosting::send({line.row, line.department, line.code, line.description}, send);
}

} // namespace

CashRequestSaving::Outcome CashRequestSaving::save(const Receipt& receipt, const QList<Line>& lines) {
    SessionContext& session = SessionContext::instance();
    Connection& db = session.connection();
    TransactionScope transaction(db);
    const bool requestsExist =
        !db.execute(CashRequestStatements::requestsOfReceipt(receipt.orNumber)).isEmpty();

    if (requestsExist) {
        // The marks only: a receipt's requests are never made twice.
        for (const Line& line : lines)
            sendFor(line, [&] {
                db.execute(CashRequestStatements::markLine(receipt.orNumber, line.code, line.department));
            });
        transaction.commit();
        return Outcome::AlreadyExist;
    }

    if (std::none_of(lines.begin(), lines.end(),
                     [](const Line& l) { return !l.description.trimmed().isEmpty(); }))
        return Outcome::NoEntries;

    const QString user = session.employeeCode();
    for (const Line& line : lines) {
        if (!isExamOf(line, session.RevenueID))
            continue; // readers' fees, supplies and medicines need no request
        sendFor(line, [&] {
            db.execute(CashRequestStatements::markLine(receipt.orNumber, line.code, session.RevenueID));
            db.execute(CashRequestStatements::saveRequest(
                {receipt.opdNo, line.code, line.quantity, line.amount, receipt.hospNum, receipt.doctorId,
                 user, receipt.orNumber, receipt.room, line.department}));
        });
    }
    transaction.commit();
    return Outcome::Saved;
}

} // namespace tavrix
