/*
 * Resolves what the clerk typed to one out-patient registration. ValidatePatient first tries the
 * text as an admission number. If that does not give exactly one row, it opens the modal
 * registered-patients list and then reads the chosen registration again. take copies the row's
 * columns into the public fields, and find wraps the whole search for screens outside this
 * subsystem, copying those fields into a PatientRecord.
 */
#include "cash/clsOutpatientSearch.h"

#include "cash/OutpatientSearchStatements.h"
#include "cash/frmRegisteredOPD.h"
#include "data/Connection.h"
#include "data/ResultSet.h"
#include "data/ValueText.h"
#include "ui/Prompts.h"

namespace tavrix {

namespace {

// Date part of a date-time column, formatted by ValueText::usDate.
QString dateOf(const ResultRow& row, const QString& column) {
    return ValueText::usDate(row.dateTime(column));
}

// "hh:mmAP" turns 14:05 into "02:05PM"; a column that yields an invalid date-time gives an empty
// text.
QString timeOf(const ResultRow& row, const QString& column) {
    const QDateTime when = row.dateTime(column);
    return when.isValid() ? when.toString(QStringLiteral("hh:mmAP")) : QString();
}

} // namespace

bool clsOutpatientSearch::ValidatePatient(const QString& admissionNumber, QWidget* dialogParent) {
    ResultSet rows = db_.execute(OutpatientSearchStatements::registration(admissionNumber));
    // Only exactly one row counts as a direct hit. No row, or more than one, opens the list,
    // seeded with the typed text.
    if (rows.rowCount() != 1) {
        frmRegisteredOPD list(dialogParent);
        list.PatientRecord = admissionNumber;
        Ui::runModal(list);
        // A list closed without a valid choice ends the search with the fields untouched.
        if (!list.Valid)
            return false;
        // The chosen code is queried again through the same statement as a direct hit. If that
        // returns several rows, the first is taken.
        rows = db_.execute(OutpatientSearchStatements::registration(list.ResultCode));
        if (rows.isEmpty()) {
            // Taken away at another workstation since the list was shown.
            Ui::message(QStringLiteral("Registration %1 is no longer on file. Please search again.")
                            .arg(list.ResultCode),
                        Ui::appTitle(), Ui::Icon::Information);
            return false;
        }
    }
    // take runs only on success, which is why a failed search leaves the earlier registration's
    // fields in place.
    take(rows.first());
    return true;
}

void clsOutpatientSearch::take(const ResultRow& row) {
    IdNumber = row.text(QStringLiteral("IDNum"));
    HospitalNumber = row.text(QStringLiteral("HospNum"));
    LastName = row.text(QStringLiteral("LastName"));
    FirstName = row.text(QStringLiteral("FirstName"));
    MiddleName = row.text(QStringLiteral("MiddleName"));
    AccountNum = row.text(QStringLiteral("AccountNum"));
    Company = row.text(QStringLiteral("Company"));
    AdmDate = dateOf(row, QStringLiteral("AdmDate"));
    // Admission date and time both come from the single AdmDate column, split into two texts;
    // DcrDate is split the same way.
    AdmTime = timeOf(row, QStringLiteral("AdmDate"));
    DcrDate = dateOf(row, QStringLiteral("DcrDate"));
    DcrTime = timeOf(row, QStringLiteral("DcrDate"));
    BillingDate = dateOf(row, QStringLiteral("BillingDate"));
    CivilStatus = row.text(QStringLiteral("CivilStatus"));
    if (CivilStatus.trimmed().isEmpty())
        CivilStatus = QStringLiteral("1");
    Sex = row.text(QStringLiteral("Sex"));
    BirthDate = row.text(QStringLiteral("BirthDate"));
    Age = row.text(QStringLiteral("Age"));
    HouseStreet = row.text(QStringLiteral("HouseStreet"));
    Barangay = row.text(QStringLiteral("Barangay"));
    Town = row.text(QStringLiteral("Town"));
    Province = row.text(QStringLiteral("Province"));
}

// Uses a throw-away search on the given connection. The record gets only the patient fields, not
// the admission, discharge, billing, account or company values.
std::optional<PatientRecord> clsOutpatientSearch::find(Connection& db, const QString& admissionNumber,
                                                       QWidget* dialogParent) {
    clsOutpatientSearch search(db);
    if (!search.ValidatePatient(admissionNumber, dialogParent))
        return std::nullopt;
    PatientRecord p;
    p.IdNumber = search.IdNumber;
    p.HospitalNumber = search.HospitalNumber;
    p.LastName = search.LastName;
    p.FirstName = search.FirstName;
    p.MiddleName = search.MiddleName;
    p.Sex = search.Sex;
    p.CivilStatus = search.CivilStatus;
    p.BirthDate = search.BirthDate;
    p.Age = search.Age;
    p.HouseStreet = search.HouseStreet;
    p.Barangay = search.Barangay;
    p.Town = search.Town;
    p.Province = search.Province;
    // Every record returned here gets the room ID "OPD".
    p.RoomID = QStringLiteral("OPD");
    return p;
}

} // namespace tavrix
