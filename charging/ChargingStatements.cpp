/*
 * Builds the statement texts the charging screens pass to the connection. Nothing is executed
 * here. Fixed queries are returned as literals. Every other function fills the '{}' placeholders
 * through SqlText::build from a value list written in the procedure's parameter order. The
 * in-patient and out-patient save statements take the same values in different orders, so an edit
 * to one does not carry over to the other.
 */
#include "charging/ChargingStatements.h"

#include "data/SqlText.h"

namespace tavrix::ChargingStatements {

QString saveInCharge(const InChargeValues& v) {
    // 18 placeholders: ten line and patient values, the seven film counts, then requestRef.
    const auto& f = v.filmCounts;
    return SqlText::build(u"RADIOLOGY..spMRI_SaveInCharge '{}','{}','{}','{}','{}','{}','{}','{}','{}','{}',"
                          u"'{}','{}','{}','{}','{}','{}','{}', '{}'",
                          {v.idNum, v.code, v.name, v.quantity, v.amount, v.hospNum, v.doctorId, v.room,
                           v.user, v.slipNumber, f[0], f[1], f[2], f[3], f[4], f[5], f[6], v.requestRef});
}

QString saveRequestOnly(const RequestOnlyValues& v) {
    // 11 placeholders, one for each field of RequestOnlyValues, in declaration order.
    return SqlText::build(u"RADIOLOGY..spRadio_SaveRequestOnly '{}','{}','{}','{}','{}','{}','{}','{}','{}',"
                          u"'{}','{}'",
                          {v.revenueId, v.hospNum, v.idNum, v.code, v.doctorId, v.quantity, v.amount, v.room,
                           v.slipNumber, v.department, v.user});
}

QString doctorCharge(const DoctorChargeValues& v) {
    // Six values. patientType comes first, so a caller passes "I" or "O" ahead of the slip number.
    return SqlText::build(u"RADIOLOGY..spMRI_DoctorCharge '{}','{}','{}','{}','{}','{}'",
                          {v.patientType, v.slipNumber, v.idNum, v.doctorCode, v.amount, v.user});
}

QString inNurseUpdate(const QString& hospNum, const QString& idNum, const QString& code,
                      const QString& revenueId) {
    return SqlText::build(u"RADIOLOGY..spMRI_InNurseUpdate '{}','{}','{}','{}'",
                          {hospNum, idNum, code, revenueId});
}

QString saveOutCharge(const OutChargeValues& v) {
    const auto& f = v.filmCounts;
    // Also 18 placeholders, but user comes before slipNumber, room after it, and department last.
    return SqlText::build(u"RADIOLOGY..spMRI_SaveOutCharge '{}','{}','{}','{}','{}','{}','{}','{}','{}','{}',"
                          u"'{}','{}','{}','{}','{}','{}', '{}','{}'",
                          {v.idNum, v.code, v.quantity, v.amount, v.hospNum, v.doctorId, v.user, v.slipNumber,
                           v.room, f[0], f[1], f[2], f[3], f[4], f[5], f[6], v.requestRef, v.department});
}

QString checkIfHmo(const QString& opdNumber) {
    return SqlText::build(u"RADIOLOGY..Radiology_CheckIfHMO '{}'", {opdNumber});
}

QString activeRevenueCodes() {
    return QStringLiteral(
        "SELECT RevenueID, ItemName FROM BUILD_FILE..tbCoRevenueCode Where MRIActive = 'Y'");
}

QString pendingRequests() {
    return QStringLiteral("RADIOLOGY..spMRI_NurseRequest");
}

QString revokeNurseRequest(const QString& requestId, const QString& user) {
    return SqlText::build(u"RADIOLOGY..spRadio_RevokeNurseRequest '{}','{}'", {requestId, user});
}

QString nurseRequests(const QString& idNum) {
    return SqlText::build(u"RADIOLOGY..spMRI_NurseRequestByIdNum '{}'", {idNum});
}

QString cashBasisFlag(const QString& idNum) {
    // Returns the OkeyMRI column for the registration.
    return SqlText::build(u"Select OkeyMRI from Patient_Data..tbPatient2 where Idnum = '{}'", {idNum});
}

QString admissionType(const QString& idNum) {
    // isnull turns a null AdmissionTypeID into an empty string, so the caller always reads text.
    return SqlText::build(
        u"Select isnull(AdmissionTypeID,'') as Pellico  From Patient_Data..tbPatient2  Where Idnum = '{}'",
        {idNum});
}

QString examEntry(const QString& examId) {
    return SqlText::build(u"RADIOLOGY..spMRI_LoadExamEntry '{}'", {examId});
}

QString examFixedRate(const QString& itemId) {
    return SqlText::build(
        u"select isnull(Fixrate,'') [FixRate] from Build_File..tbcootherrevenue where OtherRevenueID = '{}'",
        {itemId});
}

QString revenueCode(const QString& revenueId, const QString& criteria) {
    // Only revenueId and the typed criteria are filled. The second argument selects the mode.
    return SqlText::build(u"radiology..spRadio_SearchRevenueCodes '{}','1','{}'", {revenueId, criteria});
}

QString revenueCodeCount(const QString& revenueId, const QString& criteria) {
    return SqlText::build(u"radiology..spRadio_SearchRevenueCodes '{}','2','{}'", {revenueId, criteria});
}

QString revenueCodeList(const QString& revenueId) {
    // Only revenueId is filled. '##' stays in the returned text for the caller.
    return SqlText::build(u"radiology..spRadio_SearchRevenueCodes '{}','0','##'", {revenueId});
}

} // namespace tavrix::ChargingStatements
