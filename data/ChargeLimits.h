#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tavrix::ChargeLimits {

// The bounds of a charge line, held by the screens and by the server's charge
// procedures alike: a quantity no department hands out in one line, and an
// amount (or a slip's total) far beyond any bill, which only a slip of the
// keyboard produces.
constexpr double kMaxQuantity = 999;
constexpr double kAmountLimit = 1000000000.00; // an amount must stay below it

// Why a line's quantity or amount is refused, or empty when both are within bounds.
QString lineRefusal(double quantity, double amount);
// Why a slip's total is refused, or empty.
QString totalRefusal(double total);

struct Line {
    int row = 0; // as the screen numbers it
    QString code;
    double quantity = 0, amount = 0;
};
struct Refusal {
    int row = 0;           // the line refused, 0 for the total
    bool quantity = false; // the quantity, not the amount, is past its limit
    QString message;       // as the screens show it
};
// The first line past a limit, else the total past its own; nothing when all hold.
std::optional<Refusal> refusal(const QList<Line>& lines);

} // namespace tavrix::ChargeLimits
