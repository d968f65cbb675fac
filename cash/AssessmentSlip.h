#pragma once

#include "cash/AssessmentStatements.h"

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

// The slip of a new assessment (AssessSlip.rpt on RADIOLOGY), printed at once
// on the default printer. patient as the screen shows it; portable marks the
// slip "PORTABLE". False after telling the user what failed.
bool print(const QString& assessmentNumber, const QString& patient, bool portable);

// The slip of an earlier assessment (Reprint AssessSlip.rpt on REPORTS) in
// the preview, modal, captioned "Assessment Slip " and the number.
bool previewReprint(const QString& assessmentNumber, const QString& patient);

} // namespace tavrix::AssessmentSlip
