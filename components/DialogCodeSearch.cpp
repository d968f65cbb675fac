/*
 * Builds the list definitions for three code searches (doctors, revenue items and addresses).
 * SearchListing runs the chosen one through Lookup and copies the picked row into that search's
 * record. Each definition carries captions, grid columns, the key field and a function that turns
 * the typed filter into a BUILD_FILE stored-procedure call. Every call hands SearchMode to Lookup
 * as its show-list flag. Records are written only by a successful pick, and Initialize_Classes is
 * what clears them between searches.
 */
#include "components/DialogCodeSearch.h"

#include "components/Lookup.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/SqlText.h"
#include "ui/Prompts.h"

namespace tavrix {

using Kind = LookupColumn::Kind;

// Clears all four result records. SearchListing overwrites only the record of the mode it ran, so
// the other records keep earlier results until this is called.
void DialogCodeSearch::Initialize_Classes() {
    doctorRecord = {};
    otherRevenueRecord = {};
    ctExamRecord = {};
    addressRecord = {};
}

QString DialogCodeSearch::hospital() const {
    // An empty CompanyName falls back to the session's hospital name.
    return CompanyName.isEmpty() ? SessionContext::instance().HospitalCompany : CompanyName;
}

LookupList DialogCodeSearch::doctorList() const {
    LookupList l;
    l.objectName = QStringLiteral("frmDoctorSearch");
    l.title = QStringLiteral("Doctor Search");
    l.hospital = hospital();
    l.hint = QStringLiteral("Type the doctor's code or the start of the last name; "
                            "a comma and the start of the first name narrow it (REYES, MA).");
    l.noun = QStringLiteral("doctor");
    l.nouns = QStringLiteral("doctors");
    l.columns = {{QStringLiteral("DoctorID"), QStringLiteral("Code"), 900},
                 {QStringLiteral("LastName"), QStringLiteral("Last Name"), 2000},
                 {QStringLiteral("FirstName"), QStringLiteral("First Name"), 2200},
                 {QStringLiteral("MiddleName"), QStringLiteral("Middle Name"), 1700},
                 {QStringLiteral("Specialty"), QStringLiteral("Specialty"), 2600}};
    l.keyFields = {QStringLiteral("DoctorID")};
    l.statement = [](const QString& filter) {
        // Lookup::splitName divides the filter into the last-name and first-name parts that the
        // procedure takes as its two arguments.
        const auto [last, first] = Lookup::splitName(filter);
        return SqlText::build(u"BUILD_FILE..spCode_SearchDoctor '{}','{}'", {last, first});
    };
    return l;
}

LookupList DialogCodeSearch::revenueItemList() const {
    LookupList l;
    l.objectName = QStringLiteral("frmItemSearch");
    l.title = QStringLiteral("Examination and Item Search");
    l.hospital = hospital();
    l.subtitle = OtherSectionID.isEmpty() ? QStringLiteral("Items of every department")
                                          : QStringLiteral("Items of department %1").arg(OtherSectionID);
    l.hint = QStringLiteral("Type the item code or any part of the item's name.");
    l.noun = QStringLiteral("item");
    l.nouns = QStringLiteral("items");
    l.columns = {{QStringLiteral("OtherRevenueID"), QStringLiteral("Code"), 1000},
                 {QStringLiteral("OtherRevenue"), QStringLiteral("Examination / Item"), 4300}};
    // Adds eight amount columns, RateA to RateH, which with the code, the name and Fixrate makes
    // eleven columns.
    for (char c = 'A'; c <= 'H'; ++c)
        l.columns.append({QStringLiteral("Rate") + QLatin1Char(c), QStringLiteral("Rate ") + QLatin1Char(c),
                          1000, Kind::Amount});
    l.columns.append({QStringLiteral("Fixrate"), QStringLiteral("Fixed"), 700});
    l.keyFields = {QStringLiteral("OtherRevenueID")};
    // Trimmed once here and captured by value, so a later change to OtherSectionID does not reach
    // this list. The subtitle above uses the untrimmed value.
    const QString section = OtherSectionID.trimmed();
    l.statement = [section](const QString& filter) {
        return SqlText::build(u"BUILD_FILE..spCode_SearchRevenueItem '{}','{}'", {section, filter});
    };
    return l;
}

LookupList DialogCodeSearch::addressList() const {
    LookupList l;
    l.objectName = QStringLiteral("frmAddressSearch");
    l.title = QStringLiteral("Address Search");
    l.hospital = hospital();
    l.hint = QStringLiteral("Type the address code or the start of the town or province.");
    l.noun = QStringLiteral("address");
    l.nouns = QStringLiteral("addresses");
    l.columns = {{QStringLiteral("ZipCode"), QStringLiteral("Code"), 900},
                 {QStringLiteral("Town"), QStringLiteral("Town / City"), 3300},
                 {QStringLiteral("Province"), QStringLiteral("Province"), 3300}};
    l.keyFields = {QStringLiteral("ZipCode")};
    l.statement = [](const QString& filter) {
        return SqlText::build(u"BUILD_FILE..spCode_SearchAddress '{}'", {filter});
    };
    return l;
}

bool DialogCodeSearch::SearchListing(const QString& text, int mode) {
    LookupList list;
    // An unknown mode returns false before any query runs.
    switch (mode) {
    case Doctors:
        list = doctorList();
        break;
    case RevenueItems:
        list = revenueItemList();
        break;
    case Addresses:
        list = addressList();
        break;
    default:
        return false;
    }
    const Lookup::Result found = Lookup::run(connection_, list, text, SearchMode, Ui::currentWindow());
    // Text that matches nothing raises DbError NoCurrentRow with the list's nothing-found message.
    // A cancelled list instead returns false.
    if (found.outcome == Lookup::Outcome::NothingFound)
        throw DbError(DbError::NoCurrentRow, list.nothingFoundText(text.trimmed()));
    if (!found.picked())
        return false;

    // The picked row holds the procedure's fields by name; each case below reads only the fields
    // of its own record.
    const ResultRow row = found.pickedRow();
    switch (mode) {
    case Doctors:
        doctorRecord = {row.text("DoctorID"), row.text("LastName"), row.text("FirstName"),
                        row.text("MiddleName")};
        break;
    case RevenueItems: {
        OtherRevenueRecord& r = otherRevenueRecord;
        r.ResultCode = row.text("OtherRevenueID");
        r.OtherRevenue = row.text("OtherRevenue");
        r.RateA = row.number("RateA");
        r.RateB = row.number("RateB");
        r.RateC = row.number("RateC");
        r.RateD = row.number("RateD");
        r.RateE = row.number("RateE");
        r.RateF = row.number("RateF");
        r.RateG = row.number("RateG");
        r.RateH = row.number("RateH");
        r.Fixrate = row.text("Fixrate");
        // The exam record mirrors the item's code, name and eight rates; Fixrate goes only into
        // otherRevenueRecord.
        ctExamRecord = {r.ResultCode, r.OtherRevenue, r.RateA, r.RateB, r.RateC,
                        r.RateD,      r.RateE,        r.RateF, r.RateG, r.RateH};
        break;
    }
    case Addresses:
        addressRecord = {row.text("ZipCode"), row.text("Town"), row.text("Province")};
        break;
    default:
        break;
    }
    return true;
}

} // namespace tavrix
