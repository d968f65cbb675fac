#pragma once

#include "components/LookupList.h"
#include "data/components/IcdSearch.h"

namespace tavrix {

// The ICD-10 check with its list dialog (BUILD_FILE..spICD_Search): an exact
// code fills clsICD at once; any other text opens the list seeded with it.
// False when the clerk cancels; a text that matches no code at all throws
// DbError 3021, as the other search components do.
class DialogIcdSearch : public IcdSearch {
public:
    bool ValidateICDCode(const QString& code) override;
    LookupList list() const;
};

} // namespace tavrix
