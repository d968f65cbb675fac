/*
 * Builds a WardRequest from one row of the pending-request list, reading each value by column
 * name. It works out the unit price the entry screen shows and writes the request into the charge
 * grid's first row. It also adjusts grid settings so that posting reads the quantity and amount
 * from the cells writeInto() filled.
 */
#include "charging/WardRequest.h"

#include "data/ResultSet.h"
#include "data/ValueText.h"
#include "ui/ChargeGrid.h"

namespace tavrix {

WardRequest WardRequest::fromList(const ResultSet& list, int row) {
    const auto text = [&](const char* column) { return list.text(row, QLatin1String(column)); };
    const auto date = [&](const char* column) {
        // Date columns are read as date-time values and turned into US-style date text.
        return ValueText::usDate(ValueText::dateTime(list.value(row, QLatin1String(column))));
    };
    WardRequest r;
    r.inPatient = text("Type").trimmed() == QLatin1String("I");
    PatientRecord& p = r.patient;
    p.HospitalNumber = text("Hospital No.");
    p.IdNumber = text("Adm./OPD No.");
    p.LastName = text("Last Name");
    p.FirstName = text("First Name");
    p.MiddleName = text("Middle Name");
    p.HouseStreet = text("House/Street");
    p.Barangay = text("Barangay");
    p.Town = text("Town/Province"); // already "town, province"
    // Anything but a trimmed "M", an empty sex included, becomes "F".
    p.Sex = text("Sex").trimmed() == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("F");
    p.CivilStatus = text("Civil Status");
    p.BirthDate = date("Birth Date");
    p.Age = text("Age");
    // Only an in-patient's request carries an admission date; an out-patient's keeps the record's
    // default.
    if (r.inPatient)
        p.AdmDate = date("Admission Date");
    p.RoomID = text("Room");
    p.AttendingDrID = text("Doctor ID");
    p.AttendingDr = text("Doctor");
    r.code = text("Code");
    r.name = text("Exam");
    r.amount = ValueText::number(list.value(row, QStringLiteral("Amount")));
    r.quantity = text("Quantity");
    r.remarks = text("Remarks");
    r.requestId = text("Request ID");
    r.requestingNurse = text("Requesting Nurse");
    r.reference = text("Reference");
    return r;
}

QString WardRequest::price() const {
    if (inPatient)
        return ValueText::amount(amount);
    // A quantity that is not numeric counts as 0. For example, an amount of 900 with quantity "3"
    // gives a unit price of 300.
    const double count = ValueText::isNumeric(quantity) ? ValueText::leadingNumber(quantity) : 0;
    if (count == 0)
        return QString(); // no unit price without a quantity
    return ValueText::amount(amount / count);
}

void WardRequest::writeInto(Ui::ChargeGrid& grid, const QString& revenueId) const {
    const auto& s = grid.settings();
    // Only row 1 is kept, so rows from before cannot stay under the handed request.
    grid.keepRows(1);
    grid.setText(1, s.departmentColumn, revenueId);
    grid.setText(1, s.codeColumn, code);
    grid.setText(1, s.nameColumn, name);
    grid.setText(1, s.priceColumn, price());
    grid.setText(1, s.quantityColumn, quantity);
    grid.setText(1, s.amountColumn, ValueText::amount(amount));
}

Ui::ChargeGridSettings WardRequest::postedAsWritten(Ui::ChargeGridSettings settings) {
    // The ward amount is read from the same column writeInto() fills. A reference column of -1
    // keeps posting from reading a reference out of the row.
    settings.wardAmountColumn = settings.amountColumn;
    settings.wardReferenceColumn = -1;
    return settings;
}

} // namespace tavrix
