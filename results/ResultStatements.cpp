/*
 * Builds the SQL text that the result entry and retrieval screens send to the radiology database,
 * each function filling one fixed procedure call or query through SqlText::build with its values
 * in placeholder order. Most functions only return text for the caller to run. previewResult and
 * printResult instead run the audit statement on the given connection and then hand the request
 * number to the report layer, so the audit attempt always comes before the report.
 */
#include "results/ResultStatements.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SqlText.h"
#include "reporting/Reports.h"
#include "ui/Prompts.h"

namespace tavrix::ResultStatements {

namespace {
// Matches ResultScreen::StoredIcdRows, so the screen's twentieth ICD row is never sent.
constexpr int kSentIcdRows = 19;
// The one report file that both previewResult and printResult open, resolved through
// Reports::programPath.
QString reportPath() {
    return Reports::programPath(QStringLiteral("\\Report\\MRIResult.rpt"));
}
} // namespace

// Seventeen values fill the placeholders: the first eleven, then five parameters sent as empty
// literals, then six more. doctorId fills both the seventh and the fourteenth place.
QString saveResult(const ResultValues& v) {
    return SqlText::build(
        u"RADIOLOGY..spMRI_SaveResult2 '{}','{}','{}','{}','{}','{}','{}','{}','{}','{}','{}',"
        u"'','','','','','{}','{}','{}','{}', '{}', '{}'",
        {v.hospNum, v.idNum, v.requestNum, v.examCode, v.transDate, v.resultDate, v.doctorId, v.radiologistId,
         v.interpretation, v.room, v.transcriber, v.fileNum, v.controlNum, v.doctorId, v.testTaken,
         v.coRadiologistId, v.remarks});
}

QString saveDiagnoses(const QString& idNum, const QString& revenueId, const QStringList& codes) {
    // Only the admission number is trimmed here. The text ends on an opened quote, which the first
    // code continues.
    QString text = SqlText::build(u"radiology..sp_saveICD10  '{}', '{}','", {idNum.trimmed(), revenueId});
    for (int i = 0; i < kSentIcdRows; ++i)
        text += SqlText::escaped(codes.value(i)) + QStringLiteral("', '");
    // Each pass closes one code and opens the next, so one opened value is left at the end, and
    // this quote closes it empty. Two codes give 'A01', 'B02', then seventeen '' for the unused
    // rows and a final ''.
    return text + u'\'';
}

QString saveReading(const QString& requestNum, const QString& idNum, const QString& hospNum,
                    const QString& room, const QString& examCode, const QString& revenueId,
                    const QString& employeeCode) {
    // idNum, hospNum and room are trimmed, the other values are sent as given, and the last
    // argument is always 'N'.
    return SqlText::build(
        u"RADIOLOGY..spRadio_SaveComm_AutoPrint '{}', '{}', '{}', '{}', '{}', '{}','{}', 'N'",
        {requestNum, idNum.trimmed(), hospNum.trimmed(), room.trimmed(), examCode, revenueId, employeeCode});
}

QString verify(const QString& requestNum, const QString& employeeCode, const QDate& today) {
    // The date goes out as month/day/year with leading zeros, in the same form as the screens'
    // date strings.
    return SqlText::build(u"RADIOLOGY..spMRI_VerifyResult '{}','{}','{}'",
                          {requestNum, employeeCode, today.toString(QStringLiteral("MM/dd/yyyy"))});
}

QString storedDiagnoses(const QString& idNum, const QString& revenueId) {
    // The subquery adds one trimmed description to each stored code row. When the code list holds
    // several rows for a code, top 1 takes whichever the server returns first.
    return SqlText::build(
        u"Select *, description = (Select top 1 ltrim(rtrim(description)) from "
        u"Build_File..tbICDDiagMain Where Code = D.diagnosisID) From Radiology..tbXRICD10 D Where "
        u"IDNum = '{}' and dept = '{}'",
        {idNum.trimmed(), revenueId});
}

QString loadRequest(const QString& requestNum) {
    return SqlText::build(u"RADIOLOGY..spMRI_LoadRequest '{}'", {requestNum});
}

QString checkIfFileNumber(const QString& text, const QString& revenueId) {
    return SqlText::build(u"RADIOLOGY..spRadio_CheckIfFileNum '{}','{}'", {text, revenueId});
}

QString admissionHistory(const QString& idNum) {
    return SqlText::build(u"select * from PATIENT_DATA..tbPatientHistory where IDNum = '{}'", {idNum});
}

QString previousResults(const QString& department, const QString& hospNum) {
    return SqlText::build(u"Radiology..spRadio_ListPreviousResults '{}','{}'", {department, hospNum});
}

QString previousResult(const QString& department, const QString& hospNum, const QString& key) {
    // The third argument is sent empty and the key goes fourth. previousResults sends only the
    // first two.
    return SqlText::build(u"Radiology..spRadio_ListPreviousResults '{}','{}', '','{}'",
                          {department, hospNum, key});
}

QString formerSystemResults(const QString& fileNum) {
    return SqlText::build(u"Radiology..sp_get_DOS_Interpretation '{}'", {fileNum});
}

QString auditResultPrint(const QString& requestNum, bool previewed) {
    return SqlText::build(u"RADIOLOGY..spMRI_AuditResultPrint '{}','{}'",
                          {requestNum, previewed ? QStringLiteral("previewed") : QStringLiteral("printed")});
}

namespace {

// A verified result leaving the department is an event of the audit trail;
// when it cannot be recorded the clerk is told, and the result still prints.
void recordPrint(Connection& db, const QString& requestNum, bool previewed) {
    // Only DbError is caught, so any other exception leaves the caller before the report is shown.
    try {
        db.execute(auditResultPrint(requestNum, previewed));
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The printing of result %1 could not be recorded in the audit trail.")
                            .arg(requestNum),
                        e);
    }
}

} // namespace

bool previewResult(Connection& db, const QString& requestNum, const QString& caption) {
    // The audit statement runs before the preview, so it is attempted even when the preview then
    // fails. The return value is the report layer's alone.
    recordPrint(db, requestNum, true);
    return Reports::PreviewReport(QStringLiteral("RADIOLOGY"), reportPath(), caption, false, {requestNum});
}

bool printResult(Connection& db, const QString& requestNum) {
    recordPrint(db, requestNum, false);
    return Reports::PrintReportDirect(reportPath(), QStringLiteral("RADIOLOGY"), {requestNum});
}

QString resultMaster(const QString& revenueId, const QString& criteria, const QString& searchType) {
    // Only the criteria text is trimmed, so a surname typed with trailing spaces still matches.
    return SqlText::build(u"RADIOLOGY..spMRI_ResultMaster '{}','{}', '{}'",
                          {revenueId, criteria.trimmed(), searchType});
}

QString resultFile(const QString& hospNum, const QString& revenueId) {
    return SqlText::build(u"RADIOLOGY..spMRI_ResultFile '{}','{}'", {hospNum, revenueId});
}

QString verificationList(const QString& lastName) {
    return SqlText::build(u"RADIOLOGY..spMRI_VerificationList '{}'", {lastName});
}

QString checkShownResult(const QString& requestNum, const QString& digest) {
    return SqlText::build(u"RADIOLOGY..spMRI_CheckShownResult '{}','{}'", {requestNum, digest});
}

QString mayVerify(const QString& employeeCode) {
    return SqlText::build(u"RADIOLOGY..spMRI_MayVerify '{}'", {employeeCode});
}

QString interpretationOnly(const QString& requestNum) {
    return SqlText::build(u"Radiology..sp_GetInterpretationOnly '{}','{}'",
                          {QStringLiteral("MRI"), requestNum});
}

QString history(const QString& requestNum) {
    // Newest first by AuditID, not by EventDate. Rows with equal dates keep their insertion order
    // reversed.
    return SqlText::build(u"SELECT EventDate, EventKind, UserID, EmployeeID, Workstation, Before, After "
                          u"FROM RADIOLOGY..tbMRIAuditTrail WHERE RecordNum = '{}' ORDER BY AuditID DESC",
                          {requestNum.trimmed()});
}

QString checkIfCanVerify(const QString& deptCode, const QString& userId, const QString& scrambledPassword) {
    // Only the user ID is trimmed. The department code and password text are sent exactly as
    // passed.
    return SqlText::build(u"RADIOLOGY..spMRI_CheckIfCanVerify '{}','{}','{}'",
                          {deptCode, userId.trimmed(), scrambledPassword});
}

QString inquiryResult(const QString& requestNum) {
    return SqlText::build(u"RADIOLOGY..spMRI_InquiryResult '{}'", {requestNum});
}

QString inquiryInterpret(const QString& requestNum) {
    return SqlText::build(u"RADIOLOGY..spMRI_InquiryInterpret '{}'", {requestNum.trimmed()});
}

QString userName(const QString& employeeId) {
    return SqlText::build(u"PASSWORD..spPass_GetUserName '{}'", {employeeId});
}

QString saveRetrieved(const RetrievedValues& v) {
    // The three doctor codes are trimmed, and resultDate is sent as given.
    return SqlText::build(u"RADIOLOGY..spMRI_SaveRetrieve2 '{}','{}','{}', '{}', '{}', '{}', '{}'",
                          {v.requestNum, v.radiologistId.trimmed(), v.doctorId.trimmed(),
                           SqlText::toBackquotes(v.interpretation), SqlText::toBackquotes(v.remarks),
                           v.coRadiologistId.trimmed(), v.resultDate});
}

QString updateFileNumber(const QString& hospNum, const QString& fileNum, const QString& requestNum) {
    // All three values are trimmed, so a code padded by its text box still matches its stored
    // form.
    return SqlText::build(u"Radiology..spRadio_UpdateFileNumber '{}', '{}', '{}'",
                          {hospNum.trimmed(), fileNum.trimmed(), requestNum.trimmed()});
}

} // namespace tavrix::ResultStatements
