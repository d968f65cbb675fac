/*
 * Reads one patient by hospital number: statement builds the radiology patient-info call, and
 * byHospitalNumber runs it and copies the first row's columns, by name, into a PatientRecord.
 */
#include "data/PatientLookup.h"

#include "data/Connection.h"
#include "data/ResultSet.h"
#include "data/SqlText.h"
#include "data/ValueText.h"

namespace tavrix::PatientLookup {

QString statement(const QString& hospNum) {
    return SqlText::build(u"RADIOLOGY..spRadio_PatientInfo '{}'", {hospNum});
}

std::optional<PatientRecord> byHospitalNumber(Connection& db, const QString& hospNum) {
    const ResultSet rows = db.execute(statement(hospNum));
    // An empty result gives nullopt; when several rows come back only the first is read.
    if (rows.isEmpty())
        return std::nullopt;
    const ResultRow row = rows.first();
    // Each name goes through ResultSet's lookup, which ignores case and throws DbError 3265 for a
    // column the result lacks rather than giving empty text.
    auto text = [&](const char* column) { return row.text(QLatin1String(column)); };
    PatientRecord p;
    p.HospitalNumber = text("HospNum");
    p.LastName = text("LastName");
    p.FirstName = text("FirstName");
    p.MiddleName = text("MiddleName");
    p.Sex = text("Sex");
    p.CivilStatus = text("CivilStatus");
    // BirthDate is read through dateTime, so a null or unreadable value becomes an invalid
    // QDateTime, which usDate turns into "".
    p.BirthDate = ValueText::usDate(row.dateTime(QStringLiteral("BirthDate")));
    p.Age = text("Age");
    p.HouseStreet = text("HouseStreet");
    p.Barangay = text("Barangay");
    p.Town = text("Town");
    p.Province = text("Province");
    return p;
}

} // namespace tavrix::PatientLookup
