#pragma once

#include <QString>

#include <array>

namespace tavrix {

// An exam line of an in-patient charge slip, in the order
// RADIOLOGY..spMRI_SaveInCharge takes it. Values go as given (not trimmed).
struct InChargeValues {
    QString idNum; // admission number
    QString code, name, quantity, amount;
    QString hospNum, doctorId, room;
    QString user; // the employee who posts
    QString slipNumber;
    std::array<QString, 7> filmCounts; // not counted by this department: empty
    QString requestRef;                // the ward's request reference, or empty
};

// An exam line of an out-patient charge slip, in the order
// RADIOLOGY..spMRI_SaveOutCharge takes it (the exam's name is not sent).
struct OutChargeValues {
    QString idNum; // OPD number
    QString code, quantity, amount, hospNum, doctorId;
    QString user; // the employee who posts
    QString slipNumber, room;
    std::array<QString, 7> filmCounts; // not counted by this department: empty
    QString requestRef;                // the ward's or clinic's request reference, or empty
    QString department;
};

// A supply or medicine line, in the order RADIOLOGY..spRadio_SaveRequestOnly takes it.
struct RequestOnlyValues {
    QString revenueId, hospNum, idNum, code, doctorId, quantity, amount, room, slipNumber, department, user;
};

// A reader's fee line: RADIOLOGY..spMRI_DoctorCharge.
struct DoctorChargeValues {
    QString patientType; // "I" in-patient, "O" out-patient
    QString slipNumber, idNum, doctorCode, amount, user;
};

// The statements of the charging screens, each from its values; every value
// is escaped, so a name with a quote stays one statement.
namespace ChargingStatements {

QString saveInCharge(const InChargeValues& v);
QString saveRequestOnly(const RequestOnlyValues& v);
QString doctorCharge(const DoctorChargeValues& v);
QString inNurseUpdate(const QString& hospNum, const QString& idNum, const QString& code,
                      const QString& revenueId);
QString saveOutCharge(const OutChargeValues& v);
QString checkIfHmo(const QString& opdNumber); // a row when the registration's account is an HMO
QString activeRevenueCodes();                 // the departments of the legend
QString pendingRequests();                    // every ward's and clinic's pending request
QString revokeNurseRequest(const QString& requestId, const QString& user);

QString nurseRequests(const QString& idNum);  // a ward's pending requests for an admission
QString cashBasisFlag(const QString& idNum);  // OkeyMRI: whether charges may be posted
QString admissionType(const QString& idNum);  // "Pellico": KV admissions take the special rate
QString examEntry(const QString& examId);     // one exam of the catalogue
QString examFixedRate(const QString& itemId); // whether an item's price is fixed

// The revenue-code look-up: the exact code (mode 1), the count of matches
// (mode 2), and the list statement (mode 0) with "##" where the typed text goes.
QString revenueCode(const QString& revenueId, const QString& criteria);
QString revenueCodeCount(const QString& revenueId, const QString& criteria);
QString revenueCodeList(const QString& revenueId);

} // namespace ChargingStatements
} // namespace tavrix
