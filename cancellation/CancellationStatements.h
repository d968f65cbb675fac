#pragma once

#include <QString>

namespace tavrix {

// One examination line to cancel, in the order RADIOLOGY..spMRI_InCancellation
// and spMRI_OutCancellation take it. Values go as the screen shows them.
struct ExamCancelValues {
    QString requestNum, idNum, itemCode, amount, slipNumber, user;
};

// A reader's fee to cancel: RADIOLOGY..spMRI_DoctorChargeCancel.
struct DoctorChargeCancelValues {
    QString patientType; // "I" in-patient, "O" out-patient
    QString slipNumber, idNum, doctorCode;
    QString amount; // the fee negated, "0.00"
    QString user;
};

// The statements of the cancellation, status, discharge and slip screens,
// each from its values; every value is escaped, so a typed quote stays one
// statement.
namespace CancellationStatements {

QString loadChargeSlip(const QString& revenueId, const QString& slipNumber);
QString slipResults(const QString& slipNumber); // the slip's exams with a stored result, and whether verified
QString inCancellation(const ExamCancelValues& v);
QString outCancellation(const ExamCancelValues& v);
QString doctorChargeCancel(const DoctorChargeCancelValues& v);
QString cancelRequestOnly(const QString& revenueId, const QString& requestNum);

// The department's request lines of a span of days ("mm/dd/yyyy"), the search text as typed.
QString requestStatus(const QString& startDate, const QString& endDate, const QString& search);

QString dischargeNotices(const QString& revenueId);
QString dischargeNotice(const QString& idNum, const QString& revenueId);
// The remarks go as given: the screen has turned apostrophes into backquotes.
QString clearForDischarge(const QString& idNum, const QString& revenueId, const QString& user,
                          const QString& remarks);

QString verifySlip(const QString& slipNumber);

} // namespace CancellationStatements
} // namespace tavrix
