#pragma once

#include "data/components/Records.h"
#include "ui/ChargeGridSettings.h"

#include <QString>

namespace tavrix {

class ResultSet;

namespace Ui {
class ChargeGrid;
}

// One pending request of a ward or clinic, as the pending-request list holds
// it (RADIOLOGY..spMRI_NurseRequest, read by its column names), and what the
// list hands over to the entry screen that charges it.
struct WardRequest {
    bool inPatient = false; // type "I"; anything else is an out-patient's request
    PatientRecord patient;  // sex "M" or "F"; the room, doctor and dates as the ward sent them
    QString requestingNurse, remarks, requestId;
    QString reference; // the ward's own reference, which the charge carries to the server
    QString code, name;
    QString quantity; // as the list shows it
    double amount = 0;

    static WardRequest fromList(const ResultSet& list, int row);

    // The unit price the entry screen shows: an in-patient's request its
    // amount, an out-patient's the amount divided by the quantity; empty when
    // the quantity is 0 or no number.
    QString price() const;

    // Writes the request into the grid's first row (the department revenueId,
    // code, name, price, quantity and amount where the grid's own stand) and
    // keeps only that row.
    void writeInto(Ui::ChargeGrid& grid, const QString& revenueId) const;

    // An entry screen's grid settings, so that a ward's request is posted with
    // what its row holds: the quantity and amount where writeInto() put them.
    // The reference is not in the row; the screen takes it from the list.
    static Ui::ChargeGridSettings postedAsWritten(Ui::ChargeGridSettings settings);
};

} // namespace tavrix
