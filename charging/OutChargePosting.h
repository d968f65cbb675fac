#pragma once

#include "charging/InChargePosting.h"

namespace tavrix {

// Posts the lines of an out-patient charge slip, the in-patient slip's twin:
// exams to the registration, readers' fees as out-patient doctor charges and
// stock items as the in-patient slip posts them, all with the OPD number as
// the patient key. Only a ward's or clinic's request is reported back as
// served, after its exam. One transaction, failing with the LineFailure of the line.
class OutChargePosting {
public:
    // patient.idNum is the OPD number. wardRequest: the lines are a ward's request.
    static void post(const Poster& poster, const QString& slipNumber, const InChargePosting::Patient& patient,
                     const QList<InChargePosting::Line>& lines, bool wardRequest);
};

} // namespace tavrix
