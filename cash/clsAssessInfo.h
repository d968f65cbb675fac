#pragma once

#include "data/ResultSet.h"

#include <QString>

#include <optional>

namespace tavrix {

// The patient look-up that the assessment and the appointment book share: one
// patient of a class by an exact number (mode 2), or the class's patients
// whose last name begins with a text (mode 1), both from
// Radiology..spMRI_CashAssessmentInfo. One instance serves the program.
class clsAssessInfo {
public:
    // Patient classes, passed as the first argument of the look-up.
    enum PatientClass { WalkIn = 1, Confined = 3, OutPatient = 4 };
    // Search modes, the second argument.
    enum Mode { List = 1, Single = 2 };

    static clsAssessInfo& instance();

    // Fills the properties from the first row found and sets the session's
    // FoundRoomClassID: the row's room class for an admission (a numeric ID),
    // empty otherwise. Nothing found: false, and nothing changes. Database
    // errors pass to the caller.
    bool PatientInformationFound(int patientClass, int mode, const QString& key);
    // The rows found, or nothing when there are none. Database errors pass to the caller.
    std::optional<ResultSet> PatientList(int patientClass, int mode, const QString& searchText);

    // Filled by PatientInformationFound; "CASH" stands in IdNumber for a walk-in.
    QString IdNumber;
    QString HospNumber;
    QString LastName, FirstName, MiddleName;
    QString ZipCode;
    // Not filled by the look-up: they hold what a caller sets.
    QString CivilStatus, BirthDate, Sex, Barangay, HouseStreet, Address;

private:
    clsAssessInfo() = default;
};

} // namespace tavrix
