#pragma once

#include "data/components/CodeSearch.h"
#include "data/components/CurrentUser.h"
#include "data/components/DrugInfo.h"
#include "data/components/IcdSearch.h"
#include "data/components/RadiologySearch.h"
#include "data/components/SuppliesList.h"

#include <memory>

namespace tavrix {

class Connection;

// The six components start-up creates, in its order. A member may be left
// empty (a test that needs only some of them).
struct ComponentSet {
    std::unique_ptr<RadiologySearch> radiologySearch;
    std::unique_ptr<SuppliesList> suppliesList;
    std::unique_ptr<DrugInfo> drugInfo;
    std::unique_ptr<IcdSearch> icdSearch;
    std::unique_ptr<CurrentUser> currentUser;
    std::unique_ptr<CodeSearch> codeSearch;
};

// Whether the supplies components can work with the connection they were given.
enum class ComponentCheck { Ready, SuppliesListUnusable, DrugInfoUnusable };

// Start-up's step for the components, used alike by the main window, the
// tests and the tools: every search component of the set is initialised with
// the connection and the session's hospital and department and put into the
// session; then the supplies list and the drug information are connected,
// in that order, and the first that refuses is named. The user component is
// start-up's own business (it logs in before there is a connection).
ComponentCheck connectComponents(ComponentSet& set, Connection& db);

// Takes the set's components out of the session (those the session still holds).
void disconnectComponents(const ComponentSet& set);

} // namespace tavrix
