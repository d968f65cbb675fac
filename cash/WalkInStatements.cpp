/*
 * Builds the walk-in statements for the PATIENT_DATA database: listing by search position and
 * text, and loading one walk-in by hospital number. It also builds the update, which passes the
 * eleven WalkInValues fields in their declared order; no statement is run here.
 */
#include "cash/WalkInStatements.h"

#include "data/SqlText.h"

namespace tavrix::WalkInStatements {

QString list(const QString& searchBy, const QString& text) {
    return SqlText::build(u"PATIENT_DATA..spGlobal_ListWalkIn '{}','{}'", {searchBy, text});
}

QString load(const QString& hospNum) {
    return SqlText::build(u"PATIENT_DATA..spGlobal_LoadWalkIn '{}'", {hospNum});
}

QString update(const WalkInValues& v) {
    return SqlText::build(
        u"PATIENT_DATA..spGlobal_UpdateWalkIn '{}','{}','{}','{}','{}','{}','{}','{}','{}','{}','{}'",
        {v.hospNum, v.lastName, v.firstName, v.middleName, v.birthDate, v.age, v.sex, v.civilStatus,
         v.houseStreet, v.barangay, v.zipCode});
}

} // namespace tavrix::WalkInStatements
