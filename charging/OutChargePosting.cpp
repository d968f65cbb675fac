/*
 * Posts each line of an out-patient slip through InChargePosting::postEach, choosing by the line's
 * department how it is written. Lines of the poster's revenue department become out-patient exam
 * rows keyed by the OPD number. "MD" lines become doctor charges of kind "O". Other lines with a
 * location go to the shared stock-item posting. A line that matches none of these is passed over
 * without being written.
 */
#include "charging/OutChargePosting.h"

#include "charging/ChargingStatements.h"
#include "data/Connection.h"

namespace tavrix {

void OutChargePosting::post(const Poster& poster, const QString& slip, const InChargePosting::Patient& p,
                            const QList<InChargePosting::Line>& lines, bool wardRequest) {
    Connection& db = poster.db;
    const QString& revenueId = poster.revenueId;
    const QString& user = poster.user;
    InChargePosting::postEach(poster, lines, [&](const InChargePosting::Line& l) {
        // The comparison ignores case, so a department typed in another case still counts as the
        // revenue department.
        if (l.department.compare(revenueId, Qt::CaseInsensitive) == 0) {
            OutChargeValues exam;
            exam.idNum = p.idNum;
            exam.code = l.code;
            exam.quantity = l.quantity;
            exam.amount = l.amount;
            exam.hospNum = p.hospNum;
            exam.doctorId = p.doctorId;
            exam.user = user;
            exam.slipNumber = slip;
            exam.room = p.room;
            exam.requestRef = l.requestRef;
            exam.department = l.department;
            db.execute(ChargingStatements::saveOutCharge(exam));
            // Only for a ward's request, and only after its exam row is saved, is the nurse's
            // entry updated. The update uses the patient's hospital and OPD numbers and the line's
            // code.
            if (wardRequest)
                db.execute(ChargingStatements::inNurseUpdate(p.hospNum, p.idNum, l.code, revenueId));
        } else if (l.department.compare(QLatin1String("MD"), Qt::CaseInsensitive) == 0) {
            db.execute(ChargingStatements::doctorCharge(
                {QStringLiteral("O"), slip, p.idNum, l.code, l.amount, user}));
        } else if (!l.location.trimmed().isEmpty()) {
            InChargePosting::postStockItem(poster, slip, p, l);
        }
    });
}

} // namespace tavrix
