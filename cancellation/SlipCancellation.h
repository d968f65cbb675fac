#pragma once

#include "data/LinePosting.h"

#include <QList>
#include <QString>

namespace tavrix {

// Reverses a whole charge slip: examinations, readers' fees, and supplies and
// medicines with their stock, line by line in the given order, with the
// statements the hospital's server expects. The slip is one transaction: when
// a line fails, nothing of the slip stays cancelled, so a slip is never left
// half paid back.
class SlipCancellation {
public:
    // The slip as the screen shows it; the numbers go as shown (not trimmed).
    struct Slip {
        QString hospNum;
        QString idNum; // admission or OPD number
        QString slipNumber;
    };

    // One line of the slip, in the columns the slip's lines come in.
    struct Line {
        int row = 0; // the grid row it came from
        QString requestNum, code, description, quantity, amount, department, location, inventoryCode;
    };

    // A slip paid at the cashier (an official receipt number) is never reversed here.
    static bool isPaid(const QString& slipNumber);
    // "I" when the admission number is a number (an admission), else "O" (an out-patient's registration).
    static QString patientType(const QString& idNum);

    // Throws LineFailure when a line fails; the slip is then rolled back as a whole.
    static void cancel(const Poster& poster, const Slip& slip, const QList<Line>& lines);
};

} // namespace tavrix
