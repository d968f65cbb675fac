/*
 * Turns a paid cash receipt into exam requests inside one transaction. save first asks whether the
 * receipt already has requests. If it does, save only marks each line and reports AlreadyExist;
 * otherwise it marks the line and saves a request for each line that has a code and whose
 * department is the poster's. Each line's statements run through LinePosting::send with the line's
 * row, department, code and description.
 */
#include "cash/CashRequestSaving.h"

#include "cash/CashRequestStatements.h"
#include "data/Connection.h"
#include "data/TransactionScope.h"

#include <algorithm>

namespace tavrix {

namespace {

bool isExamOf(const CashRequestSaving::Line& line, const QString& revenueId) {
    // Both sides are trimmed and compared ignoring case, so " mri" matches "MRI"; a blank code
    // never counts.
    return !line.code.trimmed().isEmpty() &&
           line.department.trimmed().compare(revenueId.trimmed(), Qt::CaseInsensitive) == 0;
}

void sendFor(const CashRequestSaving::Line& line, const std::function<void()>& send) {
    LinePosting::send({line.row, line.department, line.code, line.description}, send);
}

} // namespace

CashRequestSaving::Outcome CashRequestSaving::save(const Poster& poster, const Receipt& receipt,
                                                   const QList<Line>& lines) {
    Connection& db = poster.db;
    // The transaction opens before the existence check, so the check and every write share it.
    TransactionScope transaction(db);
    const bool requestsExist =
        !db.execute(CashRequestStatements::requestsOfReceipt(receipt.orNumber)).isEmpty();

    if (requestsExist) {
        // The marks only: a receipt's requests are never made twice.
        for (const Line& line : lines)
            sendFor(line, [&] {
                // Every line is marked here with its own department, with no code or department
                // test.
                db.execute(CashRequestStatements::markLine(receipt.orNumber, line.code, line.department));
            });
        transaction.commit();
        return Outcome::AlreadyExist;
    }

    // When every description is blank, save returns before any write and leaves the transaction
    // uncommitted.
    if (std::none_of(lines.begin(), lines.end(),
                     [](const Line& l) { return !l.description.trimmed().isEmpty(); }))
        return Outcome::NoEntries;

    const QString& user = poster.user;
    for (const Line& line : lines) {
        if (!isExamOf(line, poster.revenueId))
            continue; // readers' fees, supplies and medicines need no request
        sendFor(line, [&] {
            // The mark uses the poster's revenue ID, which equals the line's department only up to
            // case and surrounding blanks.
            db.execute(CashRequestStatements::markLine(receipt.orNumber, line.code, poster.revenueId));
            db.execute(CashRequestStatements::saveRequest(
                {receipt.opdNo, line.code, line.quantity, line.amount, receipt.hospNum, receipt.doctorId,
                 user, receipt.orNumber, receipt.room, line.department}));
        });
    }
    transaction.commit();
    return Outcome::Saved;
}

} // namespace tavrix
