#pragma once

#include "cash/AssessmentStatements.h"
#include "reporting/NamedPreview.h"

#include <QList>
#include <QString>

namespace tavrix::AssessmentSlip {

// Empties the user's slip lines, then writes these in order. Throws DbError.
void dumpLines(const QList<SlipLineValues>& lines);

// Empties the user's slip lines, then writes the lines the server still holds
// for the assessment (revoked ones left out), each priced at its amount over
// its quantity. Throws DbError.
void dumpSavedLines(const QString& assessmentNumber);

// The unit price of a line read back: the amount over the quantity as a plain
// number ("1500", "1333.33333333333"), the amount itself for a quantity of 0.
QString unitPrice(double quantity, double amount);

// The slip of a new assessment: AssessSlip.rpt on RADIOLOGY with its named
// fields; patient as the screen shows it, portable marks it "PORTABLE".
Reports::NamedPreview slip(const QString& assessmentNumber, const QString& patient, bool portable);
// The slip of an earlier assessment: Reprint AssessSlip.rpt on REPORTS,
// previewed as "Assessment Slip " and the number, Print taking Enter.
Reports::NamedPreview reprint(const QString& assessmentNumber, const QString& patient);

// The new slip printed at once on the default printer. False after telling the user what failed.
bool print(const QString& assessmentNumber, const QString& patient, bool portable);
// The earlier slip in the preview, modal.
bool previewReprint(const QString& assessmentNumber, const QString& patient);

} // namespace tavrix::AssessmentSlip
