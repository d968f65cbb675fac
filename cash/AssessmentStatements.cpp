/*
 * Builds the SQL text of the assessment screens. Each function fills the '{}' slots of a fixed
 * statement, in order, with its values through SqlText::build; nothing here runs a statement,
 * since callers hand the text to the connection or to UpdatableRow.
 */
#include "cash/AssessmentStatements.h"

#include "data/SqlText.h"

namespace tavrix::AssessmentStatements {

// Class and mode go as decimal text: class 1, mode 2 and key H123 fill the three quoted slots with
// 1, 2 and H123.
QString patientInfo(int patientClass, int mode, const QString& key) {
    return SqlText::build(u"Radiology..spMRI_CashAssessmentInfo '{}', '{}', '{}'",
                          {QString::number(patientClass), QString::number(mode), key});
}

QString counterSelect() {
    return QStringLiteral("SELECT AssessmentNum FROM BILLING..tbAssessmentNum");
}

// This must name the table counterSelect reads, because the counter row is read through one and
// written back to the other.
QString counterTable() {
    return QStringLiteral("BILLING..tbAssessmentNum");
}

QString numberInUse(const QString& assessmentNumber) {
    return SqlText::build(u"select count(*) [RecCount] from BILLING..tbCashAssessment where refnum = '{}'",
                          {assessmentNumber});
}

QString entry(const AssessmentEntryValues& v) {
    // Thirteen slots in the procedure's argument order, and the value list follows the struct's
    // field order, so a new argument means changing the statement, the list and the struct
    // together.
    return SqlText::build(u"RADIOLOGY..spMRI_AssessmentEntry '{}','{}','{}','{}','{}','{}','{}','{}', '{}', "
                          u"'{}','{}','{}','{}'",
                          {v.patientName, v.date, v.department, v.code, v.quantity, v.amount, v.user,
                           v.assessmentNumber, v.idNum, v.hospNum, v.doctorId, v.doctorName, v.revenueId});
}

QString slipLine(const SlipLineValues& v) {
    // Six values fill the first six slots; the seventh argument is always an empty string.
    return SqlText::build(u"REPORTS..spGlobal_DumpChargeSlip '{}','{}','{}','{}','{}','{}', ''",
                          {v.code, v.description, v.quantity, v.unitPrice, v.amount, v.user});
}

QString status(const QString& revenueId) {
    return SqlText::build(u"RADIOLOGY..spMRI_AssessmentStatus '{}'", {revenueId});
}

QString statusSearch(const QString& revenueId, const QString& lastName) {
    return SqlText::build(u"RADIOLOGY..spMRI_AssessmentStatus_Search '{}', '{}' ", {revenueId, lastName});
}

QString receiptNumber(const QString& assessmentNumber) {
    // Three pieces joined as they stand: two blanks before "From" and before "Where".
    return SqlText::build(u"Select isnull(ORnumber,'') [ORnumber]  From Billing..tbcashassessment  "
                          u"Where refnum = '{}'",
                          {assessmentNumber});
}

QString recordRevoker(const QString& transNum, const QString& user) {
    return SqlText::build(u"RADIOLOGY..spAssess_RecordRevoker '{}','{}'", {transNum, user});
}

QString revoke(const QString& transNum, const QString& assessmentNumber, const QString& lineRevenueId) {
    return SqlText::build(u"RADIOLOGY..spAssess_Revoke '{}','{}','{}'",
                          {transNum, assessmentNumber, lineRevenueId});
}

QString reprintLines(const QString& assessmentNumber) {
    // This one names the procedure with the dbo schema, where the others use the double-dot form.
    return SqlText::build(u"Radiology.dbo.spMRI_AssessmentReprint '{}'", {assessmentNumber});
}

} // namespace tavrix::AssessmentStatements
