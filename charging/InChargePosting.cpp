/*
 * Posts the lines of an in-patient charge slip in one transaction. post hands postLine to
 * postEach. postEach opens the transaction, skips lines without a code and sends each remaining
 * line through LinePosting::send, with its row, department, code and name. postLine picks the
 * statement from the line's department: the screen's revenueId means an exam, "MD" means a
 * reader's fee, and anything else with a location means a stock item. Every line with a code then
 * gets the nurse-request update.
 */
#include "charging/InChargePosting.h"

#include "charging/ChargingStatements.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/ModFunc.h"
#include "data/TransactionScope.h"
#include "data/ValueText.h"

namespace tavrix {

namespace {

void postLine(const Poster& poster, const QString& slip, const InChargePosting::Patient& p,
              const InChargePosting::Line& l) {
    Connection& db = poster.db;
    const QString& revenueId = poster.revenueId;
    const QString& user = poster.user;
    // Uses the same case-insensitive routing as the look-ups, so a line posts the way its code was
    // found.
    if (l.department.compare(revenueId, Qt::CaseInsensitive) == 0) {
        InChargeValues exam;
        // The exam statement trims the patient values. The line values go as typed.
        exam.idNum = p.idNum.trimmed();
        exam.code = l.code;
        exam.name = l.name;
        exam.quantity = l.quantity;
        exam.amount = l.amount;
        exam.hospNum = p.hospNum.trimmed();
        exam.doctorId = p.doctorId.trimmed();
        exam.room = p.room.trimmed();
        exam.user = user;
        exam.slipNumber = slip;
        exam.requestRef = l.requestRef;
        db.execute(ChargingStatements::saveInCharge(exam));
    } else if (l.department.compare(QLatin1String("MD"), Qt::CaseInsensitive) == 0) {
        // Unlike the exam branch, the fee sends idNum untrimmed.
        db.execute(
            ChargingStatements::doctorCharge({QStringLiteral("I"), slip, p.idNum, l.code, l.amount, user}));
    } else if (!l.location.trimmed().isEmpty()) {
        InChargePosting::postStockItem(poster, slip, p, l);
    }
    // Runs for every line with a code, including one whose department matched nothing and posted
    // nothing else.
    db.execute(ChargingStatements::inNurseUpdate(p.hospNum, p.idNum, l.code, revenueId));
}

} // namespace

void InChargePosting::post(const Poster& poster, const QString& slipNumber, const Patient& patient,
                           const QList<Line>& lines) {
    postEach(poster, lines, [&](const Line& line) { postLine(poster, slipNumber, patient, line); });
}

void InChargePosting::postStockItem(const Poster& poster, const QString& slip, const Patient& p,
                                    const Line& l) {
    // Only the leading number of the quantity and the amount text goes to the stock card. The
    // stock movement is posted before the request line.
    ModFunc::PostStockCard(l.inventoryCode, p.hospNum, p.idNum, l.code, slip,
                           ValueText::leadingNumber(l.quantity), ValueText::leadingNumber(l.amount),
                           QString(), l.location, p.room);
    poster.db.execute(
        ChargingStatements::saveRequestOnly({poster.revenueId, p.hospNum, p.idNum, l.code, p.doctorId,
                                             l.quantity, l.amount, p.room, slip, l.department, poster.user}));
}

void InChargePosting::postEach(const Poster& poster, const QList<Line>& lines,
                               const std::function<void(const Line&)>& postLine) {
    // commit is reached only after every line has returned normally. A throw from any line leaves
    // the scope uncommitted.
    TransactionScope transaction(poster.db);
    for (const Line& line : lines) {
        // A code of only spaces counts as empty and is skipped.
        if (line.code.trimmed().isEmpty())
            continue;
        LinePosting::send({line.row, line.department, line.code, line.name}, [&] { postLine(line); });
    }
    transaction.commit();
}

} // namespace tavrix
