#pragma once

#include <QString>

namespace tavrix::Ui {

// One row of a charge grid, read by the column positions of its settings.
// Values are the cells' text as shown (not trimmed); a column the grid does
// not have reads as "".
struct ChargeLine {
    int row = 0; // 1 for the first data row
    QString department, code, name, price, quantity, amount;
    QString classification, rateFlag, location, inventoryCode;
    QString requestRef; // a ward's request reference, when the grid shows a ward's request
};

} // namespace tavrix::Ui
