/*
 * Reverses each line of a charge slip inside one database transaction. cancel works out the
 * patient type once, opens a TransactionScope on the poster's connection, and hands each line to
 * LinePosting::send with a closure that runs cancelLine. An exception from any line leaves the
 * loop before commit. cancelLine picks the reversal from the line's department.
 */
#include "cancellation/SlipCancellation.h"

#include "cancellation/CancellationStatements.h"
#include "data/Connection.h"
#include "data/ModFunc.h"
#include "data/TransactionScope.h"
#include "data/ValueText.h"

namespace tavrix {

namespace {

// The amount negated as the server takes it: "-1500.00"; a zero stays "0.00".
QString negatedAmount(const QString& amount) {
    // The zero case keeps a zero from being negated into -0.0; "1500.00" reads as 1500 and goes
    // out as "-1500.00".
    const double value = ValueText::leadingNumber(amount);
    return ValueText::amount(value == 0 ? 0.0 : -value);
}

void cancelLine(const Poster& poster, const SlipCancellation::Slip& slip, const QString& patientType,
                const SlipCancellation::Line& l) {
    Connection& db = poster.db;
    const QString& revenueId = poster.revenueId;
    const QString& user = poster.user;
    // Lines of the poster's own revenue department are examinations; type "I" takes the in-patient
    // statement and anything else the out-patient one.
    if (l.department == revenueId) {
        const ExamCancelValues exam{l.requestNum, slip.idNum, l.code, l.amount, slip.slipNumber, user};
        db.execute(patientType == QLatin1String("I") ? CancellationStatements::inCancellation(exam)
                                                     : CancellationStatements::outCancellation(exam));
    } else if (l.department == QLatin1String("MD")) {
        db.execute(CancellationStatements::doctorChargeCancel(
            {patientType, slip.slipNumber, slip.idNum, l.code, negatedAmount(l.amount), user}));
    } else if (!l.location.trimmed().isEmpty()) {
        // Stock is put back by posting the negated quantity and amount: a line of quantity "2" and
        // amount "300.00" posts -2 and -300.
        ModFunc::PostStockCard(l.inventoryCode, slip.hospNum, slip.idNum, l.code, slip.slipNumber,
                               -ValueText::leadingNumber(l.quantity), -ValueText::leadingNumber(l.amount),
                               QString(), l.location, QString());
        db.execute(CancellationStatements::cancelRequestOnly(revenueId, l.requestNum));
    }
    // A line of another department without a stock location has nothing to reverse here.
}

} // namespace

bool SlipCancellation::isPaid(const QString& slipNumber) {
    // The number is trimmed so leading spaces do not hide the "OR" prefix; the test is
    // case-sensitive.
    return slipNumber.trimmed().startsWith(QLatin1String("OR"));
}

QString SlipCancellation::patientType(const QString& idNum) {
    // The number is trimmed first, so " 12345 " counts as an admission.
    return ValueText::isNumeric(idNum.trimmed()) ? QStringLiteral("I") : QStringLiteral("O");
}

void SlipCancellation::cancel(const Poster& poster, const Slip& slip, const QList<Line>& lines) {
    const QString type = patientType(slip.idNum);
    TransactionScope transaction(poster.db);
    for (const Line& line : lines)
        LinePosting::send({line.row, line.department, line.code, line.description},
                          [&] { cancelLine(poster, slip, type, line); });
    transaction.commit();
}

} // namespace tavrix
