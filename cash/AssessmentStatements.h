#pragma once

#include <QString>

namespace tavrix {

// One line of an assessment, in the order RADIOLOGY..spMRI_AssessmentEntry
// takes it. Values go as given: the screen trims what must be trimmed.
struct AssessmentEntryValues {
    QString patientName; // "LAST, FIRST MIDDLE"
    QString date;        // "MM/dd/yyyy"
    QString department, code, quantity, amount;
    QString user;
    QString assessmentNumber;
    QString idNum, hospNum;
    QString doctorId, doctorName;
    QString revenueId; // the assessing department
};

// One printable line of an assessment slip: REPORTS..spGlobal_DumpChargeSlip.
struct SlipLineValues {
    QString code, description, quantity, unitPrice, amount, user;
};

// The statements of the assessment screens, each from its values; every
// value is escaped, so O'BRIEN stays one statement and arrives intact.
namespace AssessmentStatements {

// The patient look-up: mode 2 one patient by number, mode 1 the list by name.
QString patientInfo(int patientClass, int mode, const QString& key);

// The assessment counter, read and written back as one updatable row.
QString counterSelect();
QString counterTable();
// How many lines already carry the number (RecCount).
QString numberInUse(const QString& assessmentNumber);

QString entry(const AssessmentEntryValues& v);
QString slipLine(const SlipLineValues& v);

QString status(const QString& revenueId);
QString statusSearch(const QString& revenueId, const QString& lastName);
// The assessment's OR number ("" while unpaid); no row when it is not on file.
QString receiptNumber(const QString& assessmentNumber);
QString revoke(const QString& transNum, const QString& assessmentNumber, const QString& lineRevenueId);
// Records who revoked the line, in the revoke's transaction (the revoke names no user).
QString recordRevoker(const QString& transNum, const QString& user);
QString reprintLines(const QString& assessmentNumber);

} // namespace AssessmentStatements
} // namespace tavrix
