/*
 * Builds the SQL text that the Build File screens send. Interpretation templates are read and
 * written through RADIOLOGY stored procedures, and the default radiologist table is read and
 * filled directly. Each function only returns a string; running it is left to the caller.
 */
#include "results/BuildFileStatements.h"

#include "data/SqlText.h"

namespace tavrix::BuildFileStatements {

namespace {
// Insert and update share this call so that both pass the same five values in TemplateValues
// order. For example, "spRadio_InsertInterpret" yields "RADIOLOGY..spRadio_InsertInterpret
// '<revenueId>','<code>',…". The interpretation alone is passed through toBackquotes before it is
// placed.
QString templateCall(QStringView procedure, const TemplateValues& v) {
    return QStringLiteral("RADIOLOGY..") + procedure.toString() +
           SqlText::build(u" '{}','{}','{}','{}','{}'", {v.revenueId, v.code, v.description, v.sectionId,
                                                         SqlText::toBackquotes(v.interpretation)});
}
} // namespace

QString templates(const QString& revenueId, const QString& search) {
    return SqlText::build(u"RADIOLOGY..spRadio_ViewInterpretation '{}','{}'", {revenueId, search});
}

QString readTemplate(const QString& code) {
    return SqlText::build(u"Select * from Radiology..tbMRIInterpretation where Code = '{}' ",
                          {code.trimmed()});
}

QString insertTemplate(const TemplateValues& v) {
    return templateCall(u"spRadio_InsertInterpret", v);
}

QString updateTemplate(const TemplateValues& v) {
    return templateCall(u"spRadio_UpdateInterpret", v);
}

QString defaultRadiologist() {
    return QStringLiteral("SELECT * FROM RADIOLOGY..tbMRIDefaultRadiologist");
}

QString defaultRadiologistForWrite() {
    return QStringLiteral("SELECT * FROM RADIOLOGY..tbmriDefaultRadiologist");
}

QString defaultRadiologistTable() {
    return QStringLiteral("RADIOLOGY..tbmriDefaultRadiologist");
}

// The WHERE NOT EXISTS guard sits inside the same INSERT … SELECT, so the check for an existing
// row and the insert are one statement rather than a read followed by a separate write.
QString insertDefaultRadiologist(const RadiologistValues& v) {
    return SqlText::build(
        u"INSERT INTO RADIOLOGY..tbMRIDefaultRadiologist (Code, LastName, FirstName, MiddleName) "
        u"SELECT '{}', '{}', '{}', '{}' "
        u"WHERE NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIDefaultRadiologist)",
        {v.code, v.lastName, v.firstName, v.middleName});
}

} // namespace tavrix::BuildFileStatements
