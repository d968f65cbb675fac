/*
 * Builds the statement text of each stored-procedure call the cancellation, status, discharge and
 * slip screens send. Each function passes a fixed template and its values to SqlText::build, which
 * fills the '{}' marks in order. The functions keep no state and run nothing, and the caller
 * executes the text.
 */
#include "cancellation/CancellationStatements.h"

#include "data/SqlText.h"

namespace tavrix::CancellationStatements {

QString slipResults(const QString& slipNumber) {
    return SqlText::build(u"RADIOLOGY..spMRI_SlipResults '{}'", {slipNumber});
}

QString loadChargeSlip(const QString& revenueId, const QString& slipNumber) {
    return SqlText::build(u"RADIOLOGY..spMRI_LoadChargeSlip '{}','{}'", {revenueId, slipNumber});
}

// Takes the same six fields in the same order as outCancellation, so one ExamCancelValues serves
// both.
QString inCancellation(const ExamCancelValues& v) {
    return SqlText::build(u"RADIOLOGY..spMRI_InCancellation '{}','{}','{}','{}','{}','{}'",
                          {v.requestNum, v.idNum, v.itemCode, v.amount, v.slipNumber, v.user});
}

QString outCancellation(const ExamCancelValues& v) {
    return SqlText::build(u"RADIOLOGY..spMRI_OutCancellation '{}','{}','{}','{}','{}','{}'",
                          {v.requestNum, v.idNum, v.itemCode, v.amount, v.slipNumber, v.user});
}

// Unlike the exam cancellations, this call puts the patient type first and the doctor code in
// place of the item code.
QString doctorChargeCancel(const DoctorChargeCancelValues& v) {
    return SqlText::build(u"RADIOLOGY..spMRI_DoctorChargeCancel '{}','{}','{}','{}','{}','{}'",
                          {v.patientType, v.slipNumber, v.idNum, v.doctorCode, v.amount, v.user});
}

QString cancelRequestOnly(const QString& revenueId, const QString& requestNum) {
    return SqlText::build(u"RADIOLOGY..spRadio_CancelRequestOnly '{}','{}'", {revenueId, requestNum});
}

// The leading '4' is fixed in the template, and an empty search string is passed as empty quotes.
QString requestStatus(const QString& startDate, const QString& endDate, const QString& search) {
    return SqlText::build(u"RADIOLOGY..spRadio_RequestStatus '4', '{}','{}', '{}'",
                          {startDate, endDate, search});
}

// These discharge templates spell the database as Radiology, and that spelling is left as it is.
QString dischargeNotices(const QString& revenueId) {
    return SqlText::build(u"Radiology..spRadio_LoadDischargeNotice '{}'", {revenueId});
}

QString dischargeNotice(const QString& idNum, const QString& revenueId) {
    return SqlText::build(u"Radiology..spRadio_LoadDischargeNoticePatient '{}', '{}'", {idNum, revenueId});
}

QString clearForDischarge(const QString& idNum, const QString& revenueId, const QString& user,
                          const QString& remarks) {
    // The remarks are filled in like every other value; the header notes that the screen has
    // already replaced their apostrophes.
    return SqlText::build(u"Radiology..spRadio_ClearPatientForDischarge '{}','{}','{}', '{}'",
                          {idNum, revenueId, user, remarks});
}

QString verifySlip(const QString& slipNumber) {
    return SqlText::build(u"RADIOLOGY..spMRI_VerifySlip '{}'", {slipNumber});
}

} // namespace tavrix::CancellationStatements
