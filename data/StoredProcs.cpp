/*
 * Wraps the shared server routines as plain functions. Each one that runs a statement looks up the
 * session's connection at call time through db(), so it throws DbError when nobody is logged in,
 * and those that read a result use only its first row.
 */
#include "data/StoredProcs.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/SqlText.h"
#include "data/TransactionScope.h"
#include "data/UpdatableRow.h"

namespace tavrix::StoredProcs {

namespace {
Connection& db() {
    return SessionContext::instance().connection();
}
} // namespace

QString GetServerDateText() {
    // Convert style 101 gives mm/dd/yyyy text made by the server, so the date is the server's, not
    // the workstation's.
    return db()
        .execute(QStringLiteral("Select convert(varchar(10),getdate(),101) as DateToday"))
        .first()
        .text("DateToday");
}

QDateTime GetServerDateTime() {
    return db().execute(QStringLiteral("SELECT getdate() as serverdate")).first().dateTime("serverdate");
}

void LoadDefaultRadiologist() {
    // With no row the session keeps its earlier radiologist; with several only the first is used.
    const ResultSet rs = db().execute(QStringLiteral("SELECT * FROM RADIOLOGY..tbMRIDefaultRadiologist"));
    if (rs.isEmpty())
        return;
    const ResultRow row = rs.first();
    auto& session = SessionContext::instance();
    session.DefaultRadiologistCode = row.text("Code");
    // The parts are joined with single spaces, so an empty middle name leaves two spaces between
    // first and last name.
    session.DefaultRadiologistName =
        row.text("FirstName") + u' ' + row.text("MiddleName") + u' ' + row.text("LastName");
}

QString PendingCheckCommand() {
    return QStringLiteral("RADIOLOGY..spRadio_CheckPending 'MI'");
}

QString NextChargeSlipNumber() {
    // Read and written under the writers' lock: a colleague saving at the
    // same moment makes this draw wait a moment, never fail.
    Connection& c = db();
    // JoinOpen makes the draw part of a caller's open transaction; then commit below only marks
    // the scope, and the caller's own commit or rollback decides the counter.
    TransactionScope transaction(c, TransactionScope::JoinOpen::Yes);
    // The UPDATE matches the whole row as read, so if the counter changed in between, write throws
    // DbError 3197 and the scope rolls back.
    UpdatableRow counter(c, QStringLiteral("SELECT CSlip FROM RADIOLOGY..tbMRIRequestNum"),
                         QStringLiteral("RADIOLOGY..tbMRIRequestNum"));
    const qint64 value = counter.value(QStringLiteral("CSlip")).toLongLong();
    counter.set(QStringLiteral("CSlip"), QString::number(value + 1));
    counter.write();
    transaction.commit();
    // Returns the value read, not the stored one: a counter of 41 gives "C41S" and leaves 42
    // behind.
    return u'C' + QString::number(value) + u'S';
}

void ClearChargeSlipDump() {
    db().execute(SqlText::build(u"DELETE REPORTS..tbChargeSlip WHERE UserID = '{}'",
                                {SessionContext::instance().employeeCode()}));
}

QString SearchAccount(const QString& key) {
    const ResultSet rs = db().execute(SqlText::build(u"Radiology..spRadio_SearchAccount '{}'", {key}));
    if (rs.isEmpty())
        return {};
    return rs.first().text("AccountNum") + QStringLiteral(" - ") + rs.first().text("Company");
}

QString WarnIfAlreadyCharged(const QString& patientKey, const QString& revenueKey, const QString& itemCode,
                             const QString& itemName) {
    const ResultSet rs = db().execute(SqlText::build(u"Reports..sp_Check_CurrentCharges '{}', '{}', '{}'",
                                                     {patientKey, revenueKey, itemCode}));
    // No row, or an Amount of zero or less, means no warning.
    if (rs.isEmpty() || rs.first().number("Amount") <= 0)
        return {};
    return QStringLiteral("Patient was already charged with (") + itemCode + QStringLiteral(") ") + itemName +
           QStringLiteral(" at ") + rs.first().text("DateCharge");
}

bool IsResultVerified(const QString& requestNum) {
    const ResultSet rs = db().execute(
        SqlText::build(u"Radiology..spRadio_IsResultVerified '{}', '{}'", {requestNum, QStringLiteral("4")}));
    return !rs.isEmpty() && !rs.first().text("VerifyByID").isEmpty();
}

} // namespace tavrix::StoredProcs
