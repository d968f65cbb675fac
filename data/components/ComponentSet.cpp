/*
 * Hands the connection to each component the set holds and records each in the SessionContext.
 * disconnectComponents later clears those session pointers, but only where they still point at
 * this set's objects, so components of another set stay in place. The user component is touched by
 * neither.
 */
#include "data/components/ComponentSet.h"

#include "data/SessionContext.h"

namespace tavrix {

ComponentCheck connectComponents(ComponentSet& set, Connection& db) {
    auto& s = SessionContext::instance();
    if (RadiologySearch* radiology = set.radiologySearch.get()) {
        radiology->Initialize_Classes();
        radiology->InitConnection(&db);
        radiology->Hospital = s.HospitalCompany;
        radiology->RevenueID = s.RevenueID;
        // A component goes into the session only when the set holds it; an empty member leaves the
        // session's pointer as it was.
        s.radiologySearch = radiology;
    }
    if (CodeSearch* codes = set.codeSearch.get()) {
        codes->MTS_Server.clear();
        codes->SearchMode = true;
        codes->CompanyName = s.HospitalCompany;
        codes->Initialize_Classes();
        codes->setConnection(&db);
        s.codeSearch = codes;
    }
    if (IcdSearch* icd = set.icdSearch.get()) {
        icd->ActiveConnection = &db;
        s.icdSearch = icd;
    }
    if (SuppliesList* supplies = set.suppliesList.get()) {
        // The session pointer is set before the check, so a component that refuses stays in the
        // session, and returning here leaves the drug information unconnected.
        s.suppliesList = supplies;
        if (!supplies->InitConnection(&db))
            return ComponentCheck::SuppliesListUnusable;
    }
    if (DrugInfo* drugs = set.drugInfo.get()) {
        s.drugInfo = drugs;
        if (!drugs->InitConnect(&db))
            return ComponentCheck::DrugInfoUnusable;
    }
    return ComponentCheck::Ready;
}

void disconnectComponents(const ComponentSet& set) {
    auto& s = SessionContext::instance();
    auto drop = [](auto*& held, const auto& owned) {
        if (owned && held == owned.get())
            held = nullptr;
    };
    drop(s.radiologySearch, set.radiologySearch);
    drop(s.codeSearch, set.codeSearch);
    drop(s.icdSearch, set.icdSearch);
    drop(s.suppliesList, set.suppliesList);
    drop(s.drugInfo, set.drugInfo);
}

} // namespace tavrix
