#pragma once

#include "data/components/Records.h"

#include <QString>

#include <optional>

namespace tavrix {

class Connection;

// A patient of the hospital by hospital number, as every screen that names a
// patient from a slip or a receipt reads him: names, sex, civil status, birth
// date ("MM/dd/yyyy"), age and address.
namespace PatientLookup {

// The statement it sends (the clerk's screens that need more of the row send it themselves).
QString statement(const QString& hospNum);
// Nothing when no patient has the number; database errors pass to the caller.
std::optional<PatientRecord> byHospitalNumber(Connection& db, const QString& hospNum);

} // namespace PatientLookup

} // namespace tavrix
