#pragma once

#include "data/LinePosting.h"

#include <QList>
#include <QString>

namespace tavrix {

// Takes up a paid receipt: every paid exam of the department becomes a request
// waiting for its result and its line is marked as taken up. One "&Save" is one
// transaction, from the look for existing requests to the last mark: a receipt
// is taken up all or nothing, and a second workstation saving the same receipt
// meanwhile waits and then finds the requests.
class CashRequestSaving {
public:
    struct Receipt {
        QString orNumber, hospNum, opdNo, room, doctorId;
    };

    // A grid row of the receipt, as the screen shows it.
    struct Line {
        int row = 0; // counted from 1, as the clerk counts them
        QString department, code, description, quantity, amount;
    };

    enum class Outcome {
        Saved,        // the requests were made
        NoEntries,    // no line describes anything: nothing was sent but the look
        AlreadyExist, // requests of the receipt existed: only the line marks were sent again
    };

    // Throws LineFailure when a line fails and DbError when the look itself fails;
    // nothing of the receipt is kept then.
    static Outcome save(const Poster& poster, const Receipt& receipt, const QList<Line>& lines);
};

} // namespace tavrix
