#pragma once

#include "data/LinePosting.h"

#include <QList>
#include <QString>

namespace tavrix {

// Records a cash patient's assessment: the number drawn from the counter,
// then every line under it. The lines are one transaction: when one is
// refused, none of them stays recorded (the number drawn stays used).
class AssessmentSaving {
public:
    struct Patient {
        QString name; // "LAST, FIRST MIDDLE", as saved
        QString idNum, hospNum;
        QString doctorId, doctorName;
    };

    struct Line {
        QString department, code, quantity, amount; // as the grid shows them
    };

    // RevenueID and the counter; the counter moves on past every number
    // already in use. Throws DbError (3197 when another workstation drew the
    // same number first; no number is handed out then).
    static QString NextAssessmentNumber(const Poster& poster);

    // Lines without a code are skipped; the others go in order with the day of
    // the workstation's clock. Throws DbError; nothing of the lines stays then.
    static void record(const Poster& poster, const QString& assessmentNumber, const Patient& patient,
                       const QList<Line>& lines);
};

} // namespace tavrix
