/*
 * Prepares and prints assessment slips. The dump functions first clear the user's charge-slip
 * dump, then write one row per line through the slip-line statement, either from lines the caller
 * supplies or from the lines read back for a saved assessment. slip and reprint each build a
 * named-field report description, finished by withCommonFields. print sends the new slip straight
 * to the printer, and previewReprint opens the earlier slip in a preview.
 */
#include "cash/AssessmentSlip.h"

#include "data/Connection.h"
#include "data/SessionContext.h"
#include "data/StoredProcs.h"
#include "data/ValueText.h"
#include "data/components/CurrentUser.h"
#include "reporting/Reports.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QDateTime>
#include <QTime>

namespace tavrix::AssessmentSlip {

namespace {

// The fields both slips fill alike, by their names in upper case; the caller
// adds its title, patient and remarks.
Reports::NamedPreview withCommonFields(Reports::NamedPreview slip, const Issuer& issuer) {
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute())); // to the minute
    // The match mode covers the caller's TITLE, PATIENT and REMARKS too, since they share this
    // field list.
    slip.match = Reports::FieldMatch::UpperCase;
    // These five fields go out empty on every slip.
    for (const char* empty : {"COMPANY", "ADMNO", "TIN", "HOSPNUM", "DOCTOR"})
        slip.fields.append({QLatin1String(empty), QString()});
    slip.fields.append({QStringLiteral("ISSUER"), issuer.name});
    slip.fields.append({QStringLiteral("USERID"), issuer.userId});
    slip.fields.append({QStringLiteral("CHARGEDATE"), now});
    slip.fields.append({QStringLiteral("HOSPITAL"), issuer.hospital});
    slip.fields.append({QStringLiteral("ADDRESS"), issuer.address});
    // Every slip prints the fixed room text OPD.
    slip.fields.append({QStringLiteral("ROOMNUM"), QStringLiteral("OPD")});
    return slip;
}

} // namespace

void dumpLines(Connection& db, const QList<SlipLineValues>& lines) {
    // The clear takes no connection, while the inserts below run on db.
    StoredProcs::ClearChargeSlipDump();
    for (const SlipLineValues& line : lines)
        db.execute(AssessmentStatements::slipLine(line));
}

void dumpSavedLines(const Poster& poster, const QString& assessmentNumber) {
    StoredProcs::ClearChargeSlipDump();
    // Each row is read twice: as text, which goes to the dump unchanged, and as numbers for the
    // unit price.
    const ResultSet lines = poster.db.execute(AssessmentStatements::reprintLines(assessmentNumber));
    for (int r = 0; r < lines.rowCount(); ++r) {
        const ResultRow line = lines.row(r);
        SlipLineValues v;
        v.code = line.text(QStringLiteral("Code"));
        v.description = line.text(QStringLiteral("Description"));
        v.quantity = line.text(QStringLiteral("Quantity"));
        v.amount = line.text(QStringLiteral("Amount"));
        v.unitPrice =
            unitPrice(line.number(QStringLiteral("Quantity")), line.number(QStringLiteral("Amount")));
        v.user = poster.user;
        poster.db.execute(AssessmentStatements::slipLine(v));
    }
}

Issuer issuerOf(const SessionContext& session) {
    // The name is empty when no user is logged in; the employee code still comes from the session.
    return {session.employeeCode(), session.currentUser ? session.currentUser->EmployeeName() : QString(),
            session.HospitalCompany, session.HospitalAddress};
}

QString unitPrice(double quantity, double amount) {
    // A zero quantity skips the division and gives the amount; 'g' with 15 significant digits
    // prints 3000 over 2 as 1500 and 4000 over 3 as 1333.33333333333.
    return QString::number(quantity == 0 ? amount : amount / quantity, 'g', 15);
}

Reports::NamedPreview slip(const Issuer& issuer, const QString& assessmentNumber, const QString& patient,
                           bool portable) {
    Reports::NamedPreview slip;
    slip.templatePath = Reports::programPath(QStringLiteral("\\Report\\AssessSlip.rpt"));
    slip.database = QStringLiteral("RADIOLOGY");
    // TITLE is the bare assessment number here, while the reprint puts the MRI heading before it.
    slip.fields = {{QStringLiteral("TITLE"), assessmentNumber},
                   {QStringLiteral("PATIENT"), patient},
                   {QStringLiteral("REMARKS"), portable ? QStringLiteral("PORTABLE") : QString()}};
    // The common fields are appended after these three.
    return withCommonFields(slip, issuer);
}

Reports::NamedPreview reprint(const Issuer& issuer, const QString& assessmentNumber, const QString& patient) {
    Reports::NamedPreview slip;
    slip.templatePath = Reports::programPath(QStringLiteral("\\Report\\Reprint AssessSlip.rpt"));
    slip.database = QStringLiteral("REPORTS");
    slip.caption = QStringLiteral("Assessment Slip ") + assessmentNumber;
    slip.fields = {{QStringLiteral("TITLE"), QStringLiteral(" MRI ASSESSMENT NO. ") + assessmentNumber},
                   {QStringLiteral("PATIENT"), patient},
                   {QStringLiteral("REMARKS"), QString()}};
    slip.options = {{frmReport::PrintFocus, true}};
    return withCommonFields(slip, issuer);
}

bool print(const Issuer& issuer, const QString& assessmentNumber, const QString& patient, bool portable) {
    // Each call builds a fresh slip and prints it without a preview.
    return Reports::printNow(slip(issuer, assessmentNumber, patient, portable));
}

bool previewReprint(const Issuer& issuer, const QString& assessmentNumber, const QString& patient) {
    Reports::ReportRequest report;
    report.preview = reprint(issuer, assessmentNumber, patient);
    // The preview's parent is whichever window is active, which Qt gives as null when none is.
    return Reports::show(report, QApplication::activeWindow());
}

} // namespace tavrix::AssessmentSlip
