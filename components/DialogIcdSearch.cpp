/*
 * Defines the ICD-10 list over BUILD_FILE..spICD_Search and uses it to check a code, always with
 * the show-list flag set, filling clsICD from the picked row.
 */
#include "components/DialogIcdSearch.h"

#include "components/Lookup.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/SqlText.h"
#include "ui/Prompts.h"

namespace tavrix {

LookupList DialogIcdSearch::list() const {
    LookupList l;
    l.objectName = QStringLiteral("frmICDSearch");
    l.title = QStringLiteral("ICD-10 Search");
    l.hospital = SessionContext::instance().HospitalCompany;
    l.hint = QStringLiteral("Type the start of the ICD-10 code, or a word of the diagnosis.");
    l.noun = QStringLiteral("ICD-10 code");
    l.nouns = QStringLiteral("ICD-10 codes");
    l.columns = {{QStringLiteral("Code"), QStringLiteral("Code"), 1000},
                 {QStringLiteral("Description"), QStringLiteral("Diagnosis"), 7200},
                 {QStringLiteral("AppliesTo"), QStringLiteral("For"), 1400}};
    l.keyFields = {QStringLiteral("Code")};
    // The typed text goes to the procedure as its only argument.
    l.statement = [](const QString& filter) {
        return SqlText::build(u"BUILD_FILE..spICD_Search '{}'", {filter});
    };
    return l;
}

bool DialogIcdSearch::ValidateICDCode(const QString& code) {
    const LookupList l = list();
    // The show-list flag is always true here, so text that is not an exact code opens the list
    // seeded with it.
    const Lookup::Result found = Lookup::run(ActiveConnection, l, code, true, Ui::currentWindow());
    // Like the other search components: a text that matches nothing is "no row", not a closed list.
    if (found.outcome == Lookup::Outcome::NothingFound)
        throw DbError(DbError::NoCurrentRow, l.nothingFoundText(code.trimmed()));
    if (!found.picked())
        return false;
    const ResultRow row = found.pickedRow();
    // clsICD is replaced only on a pick; a cancel or a thrown no-row error leaves its earlier
    // value.
    clsICD = {row.text("Code"), row.text("Description"), row.text("Sex")};
    return true;
}

} // namespace tavrix
