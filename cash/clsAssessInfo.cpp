/*
 * Runs the shared patient look-up over the session's connection. PatientInformationFound copies
 * the first row into the singleton's public fields and stores the room class in the session.
 * PatientList returns the whole result for a list screen. Both send the same statement, so only
 * the mode a caller passes decides whether an exact match or a name-prefix list comes back.
 */
#include "cash/clsAssessInfo.h"

#include "cash/AssessmentStatements.h"
#include "data/Connection.h"
#include "data/SessionContext.h"
#include "data/ValueText.h"

namespace tavrix {

// A function-local static, built on the first call; every later caller reads and writes the same
// fields.
clsAssessInfo& clsAssessInfo::instance() {
    static clsAssessInfo info;
    return info;
}

bool clsAssessInfo::PatientInformationFound(int patientClass, int mode, const QString& key) {
    auto& session = SessionContext::instance();
    const ResultSet rs =
        session.connection().execute(AssessmentStatements::patientInfo(patientClass, mode, key));
    if (rs.isEmpty())
        return false;
    // Only the first row is read; any further rows of the result are ignored.
    const ResultRow row = rs.first();
    IdNumber = row.text(QStringLiteral("IDNum"));
    HospNumber = row.text(QStringLiteral("HospNum"));
    LastName = row.text(QStringLiteral("LastName"));
    FirstName = row.text(QStringLiteral("FirstName"));
    MiddleName = row.text(QStringLiteral("MiddleName"));
    ZipCode = row.text(QStringLiteral("ZipCode"));
    // Only an admission (a numeric ID) has a room whose class prices the exams.
    session.setFoundRoomClassID(ValueText::isNumeric(IdNumber) ? row.text(QStringLiteral("RoomClassID"))
                                                               : QString());
    return true;
}

std::optional<ResultSet> clsAssessInfo::PatientList(int patientClass, int mode, const QString& searchText) {
    ResultSet rs = SessionContext::instance().connection().execute(
        AssessmentStatements::patientInfo(patientClass, mode, searchText));
    // An empty result becomes nullopt, so callers can test for "nothing found" without looking
    // inside the result set.
    if (rs.isEmpty())
        return std::nullopt;
    return rs;
}

} // namespace tavrix
