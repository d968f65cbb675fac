#pragma once

#include "data/LinePosting.h"

#include <QList>
#include <QString>

#include <functional>

namespace tavrix {

// Posts the lines of an in-patient charge slip: exams, readers' fees, stock
// items and the ward's request updates, in row order, with the statements and
// texts the hospital's server expects. The whole slip is one transaction: when
// a statement fails, nothing of the slip stays posted.
class InChargePosting {
public:
    struct Patient {
        QString hospNum;
        QString idNum; // admission number
        QString doctorId;
        QString room;
    };

    struct Line {
        int row = 0; // the grid row it came from
        QString department, code, name, quantity, amount, requestRef, location, inventoryCode;
    };

    // Lines without a code are skipped. Throws LineFailure when a line fails;
    // the slip is then rolled back as a whole.
    static void post(const Poster& poster, const QString& slipNumber, const Patient& patient,
                     const QList<Line>& lines);

    // What both entry twins share. Runs postLine for every line with a code,
    // in order, as one transaction; a line that fails throws LineFailure and
    // nothing of the slip stays posted.
    static void postEach(const Poster& poster, const QList<Line>& lines,
                         const std::function<void(const Line&)>& postLine);
    // A supply or medicine: its stock movement, then its request line; the
    // patient's idNum is the admission or the OPD number.
    static void postStockItem(const Poster& poster, const QString& slipNumber, const Patient& patient,
                              const Line& line);
};

} // namespace tavrix
