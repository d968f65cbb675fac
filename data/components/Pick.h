#pragma once

#include "data/components/Records.h"

#include <QString>

#include <optional>

namespace tavrix {

// Typed picks over the session's look-up components. Each owns the two rules
// every screen needs: a component that is not there picks nothing, and a
// search that finds no row at all (DbError 3021) is "nothing picked", not a
// failure. Any other failure is thrown as DbError for the screen to report.
// A screen that tells the user when a search found nothing passes
// nothingFound: it is set true then, false when the user closed the list.
namespace Pick {

// What a seed that finds nothing at all does.
enum class NothingFound {
    NothingPicked, // the caller says so or carries on
    WholeList,     // the list opens again with an empty seed, for the user to choose
};

std::optional<DoctorRecord> doctor(const QString& seed, NothingFound rule = NothingFound::NothingPicked);
// The one doctor whose code this is, never through the list: a code that is
// no doctor's, or the start of several, picks nothing.
std::optional<DoctorRecord> doctorByCode(const QString& code);

// An item of a section's revenue items (the department's exams) with its rates.
struct RevenueItem {
    OtherRevenueRecord item;
    CTExamRecord exam;
};
std::optional<RevenueItem> revenueItem(const QString& section, const QString& seed,
                                       NothingFound rule = NothingFound::WholeList);

// Admitted patients by name (or admission or hospital number); registered out-patients.
std::optional<PatientRecord> inPatient(const QString& seed, bool* nothingFound = nullptr);
std::optional<PatientRecord> outPatient(const QString& seed, bool* nothingFound = nullptr);

// The film folders of the department's patients, and one folder by its number.
std::optional<FileNumRecord> patientFile(const QString& seed, const QString& revenueId,
                                         const QString& sectionId, bool* nothingFound = nullptr);
std::optional<FileNumRecord> fileNumber(const QString& fileNum);

// A coded interpretation of the section, chosen from the whole list.
std::optional<InterpretationRecord> interpretation(const QString& revenueId, const QString& sectionId);

// A section from the section list seeded with the text, and the section whose
// code this is, never through the list (its name for a stored code).
std::optional<SectionRecord> section(const QString& seed, NothingFound rule = NothingFound::WholeList);
std::optional<SectionRecord> sectionByCode(const QString& code);

// An ICD-10 code, checked or picked from the list a partial code offers.
std::optional<ICDRecord> icdCode(const QString& code, bool* nothingFound = nullptr);

// First, middle and last name, blanks between the parts that are there.
QString fullName(const DoctorRecord& doctor);

} // namespace Pick
} // namespace tavrix
