#include "charging/WardRequest.h"

#include "data/ResultSet.h"
#include "data/SessionContext.h"
#include "data/ValueText.h"
#include "ui/ChargeGrid.h"

namespace tavrix {

namespace {

// The list's columns, counted from 1 as the screens count them.
enum Column {
    HospNum = 1,
    IdNum,
    LastName,
    FirstName,
    MiddleName,
    Code,
    Exam,
    Amount,
    HouseStreet = 10,
    Barangay,
    Town,
    Sex,
    CivilStatus,
    BirthDate,
    Age,
    AdmissionDate,
    Room,
    DoctorId,
    Doctor,
    Quantity,
    Remarks,
    Type,
    RequestId,
    RequestingNurse,
    Reference = 28,
};

} // namespace

WardRequest WardRequest::fromList(const ResultSet& list, int row) {
    const auto text = [&](int column) { return list.text(row, column - 1); };
    const auto date = [&](int column) {
        return ValueText::usDate(ValueText::dateTime(list.value(row, column - 1)));
    };
    WardRequest r;
    r.inPatient = text(Type).trimmed() == QLatin1String("I");
    PatientRecord& p = r.patient;
    p.HospitalNumber = text(HospNum);
    p.IdNumber = text(IdNum);
    p.LastName = text(LastName);
    p.FirstName = text(FirstName);
    p.MiddleName = text(MiddleName);
    p.HouseStreet = text(HouseStreet);
    p.Barangay = text(Barangay);
    p.Town = text(Town); // already "town, province"
    p.Sex = text(Sex).trimmed() == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("F");
    p.CivilStatus = text(CivilStatus);
    p.BirthDate = date(BirthDate);
    p.Age = text(Age);
    if (r.inPatient)
        p.AdmDate = date(AdmissionDate);
    p.RoomID = text(Room);
    p.AttendingDrID = text(DoctorId);
    p.AttendingDr = text(Doctor);
    r.code = text(Code);
    r.name = text(Exam);
    r.amount = ValueText::number(list.value(row, Amount - 1));
    r.quantity = text(Quantity);
    r.remarks = text(Remarks);
    r.requestId = text(RequestId);
    r.requestingNurse = text(RequestingNurse);
    r.reference = text(Reference);
    return r;
}

QString WardRequest::price() const {
    if (inPatient)
        return ValueText::amount(amount);
    const double count = ValueText::isNumeric(quantity) ? ValueText::leadingNumber(quantity) : 0;
    if (count == 0)
        return QString(); // no unit price without a quantity
    return ValueText::amount(amount / count);
}

void WardRequest::writeInto(Ui::ChargeGrid& grid) const {
    const auto& s = grid.settings();
    grid.keepRows(1);
    grid.setText(1, s.departmentColumn, SessionContext::instance().RevenueID);
    grid.setText(1, s.codeColumn, code);
    grid.setText(1, s.nameColumn, name);
    grid.setText(1, s.priceColumn, price());
    grid.setText(1, s.quantityColumn, quantity);
    grid.setText(1, s.amountColumn, ValueText::amount(amount));
}

Ui::ChargeGridSettings WardRequest::postedAsWritten(Ui::ChargeGridSettings settings) {
    settings.wardAmountColumn = settings.amountColumn;
    settings.wardReferenceColumn = -1;
    return settings;
}

} // namespace tavrix
