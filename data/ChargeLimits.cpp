/*
 * Checks charge lines against kMaxQuantity and kAmountLimit and words the refusal the screens
 * show. refusal walks the lines in order and stops at the first line that is refused. The summed
 * total is checked only once every line passes.
 */
#include "data/ChargeLimits.h"

#include "data/ValueText.h"

namespace tavrix::ChargeLimits {

QString lineRefusal(double quantity, double amount) {
    // A whole quantity is shown with no decimals and any other with two: 1000 shows as "1000",
    // 1000.5 as "1000.50".
    if (quantity > kMaxQuantity)
        return QStringLiteral("The quantity %1 is above the limit of %2.")
            .arg(QString::number(quantity, 'f', quantity == static_cast<qint64>(quantity) ? 0 : 2))
            .arg(kMaxQuantity, 0, 'f', 0);
    // The amount limit is exclusive and the same on both sides: 1000000000.00 and -1000000000.00
    // are refused, while 999999999.99 passes.
    if (amount >= kAmountLimit || amount <= -kAmountLimit)
        return QStringLiteral("The amount %1 is beyond the limit of %2.")
            .arg(ValueText::amount(amount), ValueText::amount(kAmountLimit));
    return {};
}

QString totalRefusal(double total) {
    if (total >= kAmountLimit || total <= -kAmountLimit)
        return QStringLiteral("The total %1 is beyond the limit of %2.")
            .arg(ValueText::amount(total), ValueText::amount(kAmountLimit));
    return {};
}

std::optional<Refusal> refusal(const QList<Line>& lines) {
    double total = 0;
    for (const Line& l : lines) {
        if (const QString why = lineRefusal(l.quantity, l.amount); !why.isEmpty())
            return Refusal{
                // When both the quantity and the amount are out of bounds, lineRefusal names only
                // the quantity, and this flag is true to match.
                l.row, l.quantity > kMaxQuantity,
                QStringLiteral("Line %1 (%2): %3 Nothing was saved.").arg(l.row).arg(l.code.trimmed(), why)};
        total += l.amount;
    }
    if (const QString why = totalRefusal(total); !why.isEmpty())
        return Refusal{0, false, why + QStringLiteral(" Nothing was saved.")};
    return std::nullopt;
}

} // namespace tavrix::ChargeLimits
