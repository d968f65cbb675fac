#pragma once

#include <QString>

namespace tavrix {

// One paid exam of a receipt made into a request, in the order
// RADIOLOGY..spMRI_SaveCashRequest takes it. Values go as the screen shows them.
struct CashRequestValues {
    QString opdNo, code, quantity, amount, hospNum, doctorId, user, orNumber, room, department;
};

// The statements of the cash patient list and the cash patient request entry,
// each from its values; every value is escaped, so a name with a quote stays
// one statement.
namespace CashRequestStatements {

QString cashList(const QString& search); // the receipts still to take up; "" lists all
QString patientDetails(const QString& hospNum, const QString& orNumber);
QString patientCharges(const QString& orNumber); // every line of the receipt
QString requestsOfReceipt(const QString& orNumber);
QString markLine(const QString& orNumber, const QString& code, const QString& department);
QString saveRequest(const CashRequestValues& v);

} // namespace CashRequestStatements
} // namespace tavrix
