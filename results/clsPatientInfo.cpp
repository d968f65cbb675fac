/*
 * Fills the public strings from the first row the patient look-up returns for one hospital number.
 * An empty result returns false before any field is written, so the outputs keep whatever the last
 * successful search put there.
 */
#include "results/clsPatientInfo.h"

#include "data/Connection.h"
#include "data/PatientLookup.h"
#include "data/ResultSet.h"
#include "data/ValueText.h"

namespace tavrix {

bool clsPatientInfo::Search(const QString& hospNum) {
    const ResultSet rows = db_.execute(PatientLookup::statement(hospNum));
    if (rows.isEmpty())
        return false;
    const ResultRow row = rows.first();
    auto text = [&](const char* column) { return row.text(QLatin1String(column)); };
    HospNum = text("HospNum");
    LastName = text("LastName");
    FirstName = text("FirstName");
    MiddleName = text("MiddleName");
    CivilStatus = text("CivilStatus");
    Sex = text("Sex");
    // Only the date part of the BirthDate column is kept, then written in the workstation's
    // regional form.
    BirthDate = ValueText::regionalDate(row.dateTime(QStringLiteral("BirthDate")).date());
    Age = text("Age");
    XRayNum = text("XRayNum");
    UltraNum = text("UltraNum");
    CTNum = text("CTNum");
    TelNum = text("TelNum");
    HouseStreet = text("HouseStreet");
    Barangay = text("Barangay");
    ZipCode = text("ZipCode");
    Town = text("Town");
    Province = text("Province");
    return true;
}

} // namespace tavrix
