#include "charging/InChargePosting.h"

#include "charging/ChargingStatements.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/ModFunc.h"
#include "data/SessionContext.h"
#include "data/TransactionScope.h"
#include "data/ValueText.h"

namespace tavrix {

namespace {

void postLine(Connection& db, const QString& slip, const InChargePosting::Patient& p,
              const InChargePosting::Line& l) {
    auto& session = SessionContext::instance();
    const QString& revenueId = session.RevenueID;
    const QString user = session.employeeCode();
    if (l.department.compare(revenueId, Qt::CaseInsensitive) == 0) {
        InChargeValues exam;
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
        db.execute(
            ChargingStatements::doctorCharge({QStringLiteral("I"), slip, p.idNum, l.code, l.amount, user}));
    } else if (!l.location.trimmed().isEmpty()) {
        InChargePosting::postStockItem(slip, p, l);
    }
    db.execute(ChargingStatements::inNurseUpdate(p.hospNum, p.idNum, l.code, revenueId));
}

} // namespace

void InChargePosting::post(const QString& slipNumber, const Patient& patient, const QList<Line>& lines) {
    Connection& db = SessionContext::instance().connection();
    postEach(lines, [&](const Line& line) { postLine(db, slipNumber, patient, line); });
}

void InChargePosting::postStockItem(const QString& slip, const Patient& p, const Line& l) {
    auto& session = SessionContext::instance();
    ModFunc::PostStockCard(l.inventoryCode, p.hospNum, p.idNum, l.code, slip,
                           ValueText::leadingNumber(l.quantity), ValueText::leadingNumber(l.amount),
                           QString(), l.location, p.room);
    session.connection().execute(ChargingStatements::saveRequestOnly(
        {session.RevenueID, p.hospNum, p.idNum, l.code, p.doctorId, l.quantity, l.amount, p.room, slip,
         l.department, session.employeeCode()}));
}

void InChargePosting::postEach(const QList<Line>& lines, const std::function<void(const Line&)>& postLine) {
    TransactionScope transaction(SessionContext::instance().connection());
    for (const Line& line : lines) {
        if (line.code.trimmed().isEmpty())
            continue;
        LinePosting::send({line.row, line.department, line.code, line.name}, [&] { postLine(line); });
    }
    transaction.commit();
}

} // namespace tavrix
