#pragma once

#include <QString>

namespace tavrix {

// A walk-in's corrected master data, in the order
// PATIENT_DATA..spGlobal_UpdateWalkIn takes it.
struct WalkInValues {
    QString hospNum;
    QString lastName, firstName, middleName;
    QString birthDate; // "mm/dd/yyyy", or "" when no date is known
    QString age;
    QString sex;         // "M" or "F"
    QString civilStatus; // "0" to "5"
    QString houseStreet, barangay, zipCode;
};

// The statements of the walk-in master file update; every value is escaped.
namespace WalkInStatements {

// searchBy: the position of the "Search by" entry ("0" last name).
QString list(const QString& searchBy, const QString& text);
QString load(const QString& hospNum);
QString update(const WalkInValues& v);

} // namespace WalkInStatements
} // namespace tavrix
