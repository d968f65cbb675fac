#pragma once

#include <QString>

namespace tavrix {

// One interpretation template as the upkeep screen sends it, in the procedures' order.
struct TemplateValues {
    QString revenueId;
    QString code; // "NEW" lets the server give the next free code
    QString description;
    QString sectionId;
    QString interpretation; // as typed: apostrophes are sent as backquotes
};

// The default radiologist's row, in the table's column order.
struct RadiologistValues {
    QString code, lastName, firstName, middleName;
    bool operator==(const RadiologistValues&) const = default;
};

// The statements of the Build File screens: the interpretation templates and
// the default radiologist.
namespace BuildFileStatements {

// The department's templates for the search text (sent as typed).
QString templates(const QString& revenueId, const QString& search);
QString readTemplate(const QString& code); // the code trimmed
QString insertTemplate(const TemplateValues& v);
QString updateTemplate(const TemplateValues& v);

QString defaultRadiologist();         // the read-only read
QString defaultRadiologistForWrite(); // the row that Save writes back in place
QString defaultRadiologistTable();    // the table that row is written to
// The row of an empty table. Inserts nothing once the table holds a row, so two
// workstations saving into an empty table never leave two defaults.
QString insertDefaultRadiologist(const RadiologistValues& v);

} // namespace BuildFileStatements
} // namespace tavrix
