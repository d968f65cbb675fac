/*
 * Wraps the session's look-up components in typed picks that return a copy of the filled record,
 * or nothing. Each pick takes its component from SessionContext and sets that component's mode and
 * filter fields. It then runs the search through found or foundOrWholeList and copies the record
 * the component filled. Those two helpers turn DbError NoCurrentRow into an empty pick and rethrow
 * every other error. Fields set here (SearchMode, OtherSectionID, RevenueID, SectionID) stay on
 * the shared component for its next caller.
 */
#include "data/components/Pick.h"

#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/components/CodeSearch.h"
#include "data/components/IcdSearch.h"
#include "data/components/RadiologySearch.h"

#include <QStringList>

namespace tavrix::Pick {

namespace {

// Runs a search; "no row at all" becomes false, other failures pass on.
template <typename Search> bool found(Search&& search, bool* nothingFound = nullptr) {
    // Cleared first, so a list the user closed (false without a throw) leaves it false.
    if (nothingFound)
        *nothingFound = false;
    try {
        return search();
    } catch (const DbError& e) {
        if (e.number() != DbError::NoCurrentRow)
            throw;
        if (nothingFound)
            *nothingFound = true;
        return false;
    }
}

// The same, with the whole list offered when a seed finds nothing at all.
template <typename Search> bool foundOrWholeList(const QString& seed, NothingFound rule, Search&& search) {
    // Tries the seed as typed first. Example: doctor("Smi", WholeList) with no match throws
    // NoCurrentRow, so the search runs again with an empty seed and the whole list opens. With
    // NothingPicked, or a blank seed, the pick ends as false instead.
    try {
        return search(seed);
    } catch (const DbError& e) {
        if (e.number() != DbError::NoCurrentRow)
            throw;
        if (rule == NothingFound::NothingPicked || seed.trimmed().isEmpty())
            return false;
    }
    // A NoCurrentRow from the whole list also becomes false through found. Any other DbError from
    // either search is rethrown.
    return found([&] { return search(QString()); });
}

} // namespace

std::optional<DoctorRecord> doctor(const QString& seed, NothingFound rule) {
    CodeSearch* search = SessionContext::instance().codeSearch;
    if (!search)
        return std::nullopt;
    // List mode is set on every call because doctorByCode switches it off on the same shared
    // component.
    search->SearchMode = true;
    if (!foundOrWholeList(seed, rule,
                          [&](const QString& s) { return search->SearchListing(s, CodeSearch::Doctors); }))
        return std::nullopt;
    return search->doctorRecord;
}

std::optional<DoctorRecord> doctorByCode(const QString& code) {
    CodeSearch* search = SessionContext::instance().codeSearch;
    if (!search || code.trimmed().isEmpty())
        return std::nullopt;
    search->SearchMode = false; // no list: only an exact code picks
    bool picked = false;
    // SearchMode is put back to true on every path, including a throw, so later picks still get
    // the list.
    try {
        picked = found([&] { return search->SearchListing(code, CodeSearch::Doctors); });
    } catch (...) {
        search->SearchMode = true;
        throw;
    }
    search->SearchMode = true;
    if (!picked)
        return std::nullopt;
    return search->doctorRecord;
}

std::optional<RevenueItem> revenueItem(const QString& section, const QString& seed, NothingFound rule) {
    CodeSearch* search = SessionContext::instance().codeSearch;
    if (!search)
        return std::nullopt;
    search->SearchMode = true;
    // The section filter stays set on the component after the pick.
    search->OtherSectionID = section;
    if (!foundOrWholeList(
            seed, rule, [&](const QString& s) { return search->SearchListing(s, CodeSearch::RevenueItems); }))
        return std::nullopt;
    // Both records are copied as the component last filled them.
    return RevenueItem{search->otherRevenueRecord, search->ctExamRecord};
}

std::optional<PatientRecord> inPatient(const QString& seed, bool* nothingFound) {
    RadiologySearch* search = SessionContext::instance().radiologySearch;
    if (!search ||
        !found([&] { return search->PatientListing(seed, RadiologySearch::InPatients, true); }, nothingFound))
        return std::nullopt;
    return search->Inpatient;
}

std::optional<PatientRecord> outPatient(const QString& seed, bool* nothingFound) {
    RadiologySearch* search = SessionContext::instance().radiologySearch;
    if (!search || !found([&] { return search->PatientListing(seed, RadiologySearch::OutPatients, true); },
                          nothingFound))
        return std::nullopt;
    return search->Outpatient;
}

std::optional<FileNumRecord> patientFile(const QString& seed, const QString& revenueId,
                                         const QString& sectionId, bool* nothingFound) {
    RadiologySearch* search = SessionContext::instance().radiologySearch;
    if (!search)
        return std::nullopt;
    // The department filters go onto the shared component before the listing and remain set
    // afterwards.
    search->RevenueID = revenueId;
    search->SectionID = sectionId;
    if (!found([&] { return search->PatientListing(seed, RadiologySearch::PatientFiles, true); },
               nothingFound))
        return std::nullopt;
    return search->FileNum;
}

std::optional<FileNumRecord> fileNumber(const QString& fileNum) {
    RadiologySearch* search = SessionContext::instance().radiologySearch;
    if (!search || !found([&] { return search->FileNumFound(fileNum); }))
        return std::nullopt;
    return search->FileNum;
}

std::optional<InterpretationRecord> interpretation(const QString& revenueId, const QString& sectionId) {
    RadiologySearch* search = SessionContext::instance().radiologySearch;
    if (!search)
        return std::nullopt;
    search->RevenueID = revenueId;
    search->SectionID = sectionId;
    // An empty seed opens the whole list of the section's interpretations.
    if (!found([&] { return search->SearchListing(QString(), RadiologySearch::Interpretations, true); }))
        return std::nullopt;
    return search->Interpretation;
}

std::optional<SectionRecord> section(const QString& seed, NothingFound rule) {
    RadiologySearch* search = SessionContext::instance().radiologySearch;
    if (!search || !foundOrWholeList(seed, rule, [&](const QString& s) {
            return search->SearchListing(s, RadiologySearch::Sections, true);
        }))
        return std::nullopt;
    return search->Section;
}

std::optional<SectionRecord> sectionByCode(const QString& code) {
    RadiologySearch* search = SessionContext::instance().radiologySearch;
    // showList false: the code must match on its own. A blank code picks nothing without any
    // search.
    if (!search || code.trimmed().isEmpty() ||
        !found([&] { return search->SearchListing(code, RadiologySearch::Sections, false); }))
        return std::nullopt;
    return search->Section;
}

std::optional<ICDRecord> icdCode(const QString& code, bool* nothingFound) {
    IcdSearch* icd = SessionContext::instance().icdSearch;
    // nothingFound becomes true only for NoCurrentRow. A plain false from ValidateICDCode leaves
    // it false.
    if (!icd || !found([&] { return icd->ValidateICDCode(code); }, nothingFound))
        return std::nullopt;
    return icd->clsICD;
}

QString fullName(const DoctorRecord& doctor) {
    QStringList parts;
    // Each part is trimmed and blank parts are dropped. Example: " Ana ", "", "Cruz" gives "Ana
    // Cruz".
    for (const QString& p : {doctor.FirstName, doctor.MiddleName, doctor.LastName})
        if (!p.trimmed().isEmpty())
            parts << p.trimmed();
    return parts.join(u' ');
}

} // namespace tavrix::Pick
