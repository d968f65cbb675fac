/*
 * Builds the statement texts for the cash patient list and cash request entry. Each function puts
 * its values into a fixed stored-procedure call or select through SqlText::build, in the order of
 * the placeholders, and returns the text without running it.
 */
#include "cash/CashRequestStatements.h"

#include "data/SqlText.h"

namespace tavrix::CashRequestStatements {

QString cashList(const QString& search) {
    return SqlText::build(u"RADIOLOGY..spRadio_CashList '4','{}'", {search});
}

QString patientDetails(const QString& hospNum, const QString& orNumber) {
    return SqlText::build(u"Radiology..spMRI_CashPatientDetails '{}' , '{}'", {hospNum, orNumber});
}

QString patientCharges(const QString& orNumber) {
    return SqlText::build(u"Radiology..spMRI_CashPatientCharges '{}'", {orNumber});
}

QString requestsOfReceipt(const QString& orNumber) {
    return SqlText::build(u"Select * from Radiology..tbmrirequest where refnum = '{}' ", {orNumber});
}

QString markLine(const QString& orNumber, const QString& code, const QString& department) {
    return SqlText::build(u"RADIOLOGY..spmrI_CashUpdate '{}','{}','{}'", {orNumber, code, department});
}

// The tenth argument is always an empty literal, so department, the eleventh, comes right after
// room; the other ten slots take the CashRequestValues fields in their declared order.
QString saveRequest(const CashRequestValues& v) {
    return SqlText::build(
        u"RADIOLOGY..spMRI_SaveCashRequest '{}','{}','{}','{}','{}','{}','{}','{}','{}','','{}'",
        {v.opdNo, v.code, v.quantity, v.amount, v.hospNum, v.doctorId, v.user, v.orNumber, v.room,
         v.department});
}

} // namespace tavrix::CashRequestStatements
