#pragma once

#include "cash/AssessmentStatements.h"
#include "data/LinePosting.h"
#include "reporting/NamedPreview.h"

#include <QList>
#include <QString>

namespace tavrix {
class Connection;
class SessionContext;
} // namespace tavrix

namespace tavrix::AssessmentSlip {

// Empties the user's slip lines, then writes these in order on db. Throws DbError.
void dumpLines(Connection& db, const QList<SlipLineValues>& lines);

// Empties the user's slip lines, then writes the lines the server still holds
// for the assessment (revoked ones left out), each priced at its amount over
// its quantity, as the poster's user. Throws DbError.
void dumpSavedLines(const Poster& poster, const QString& assessmentNumber);

// The unit price of a line read back: the amount over the quantity as a plain
// number ("1500", "1333.33333333333"), the amount itself for a quantity of 0.
QString unitPrice(double quantity, double amount);

// Who issues a slip and for which hospital: both slips print these.
struct Issuer {
    QString userId; // the employee code
    QString name;   // the employee's name
    QString hospital, address;
};
// The logged-in user and the hospital start-up read, as the slips print them.
Issuer issuerOf(const SessionContext& session);

// The slip of a new assessment: AssessSlip.rpt on RADIOLOGY with its named
// fields; patient as the screen shows it, portable marks it "PORTABLE".
Reports::NamedPreview slip(const Issuer& issuer, const QString& assessmentNumber, const QString& patient,
                           bool portable);
// The slip of an earlier assessment: Reprint AssessSlip.rpt on REPORTS,
// previewed as "Assessment Slip " and the number, Print taking Enter.
Reports::NamedPreview reprint(const Issuer& issuer, const QString& assessmentNumber, const QString& patient);

// The new slip printed at once on the default printer. False after telling the user what failed.
bool print(const Issuer& issuer, const QString& assessmentNumber, const QString& patient, bool portable);
// The earlier slip in the preview, modal.
bool previewReprint(const Issuer& issuer, const QString& assessmentNumber, const QString& patient);

} // namespace tavrix::AssessmentSlip
