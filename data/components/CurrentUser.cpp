/*
 * Logs a user in through the shared connection. The connection is reopened only when it is closed
 * or points at another database. The trimmed password is scrambled and checked with the user ID by
 * the server's log-in procedure. When a row comes back, who is working is copied into the members
 * that the accessors return. connected_ is cleared first and set only at the end, so every early
 * return or rethrow leaves the session not connected.
 */
#include "data/components/CurrentUser.h"

#include "data/DatabaseAddress.h"
#include "data/DbError.h"
#include "data/Encryption.h"
#include "data/SqlText.h"

namespace tavrix {

CurrentUser::LogInResult CurrentUser::logIn(const QString& databasePath, const QString& userId,
                                            const QString& password, bool createDemoIfMissing, QString* error,
                                            const QString& serverUser, const QString& serverPassword) {
    connected_ = false;
    try {
        // A connection already open on the same path is kept. A demo is only ever created for a
        // file path, never for a server address, even when createDemoIfMissing is true.
        if (!connection_.isOpen() || connection_.databaseName() != databasePath)
            connection_.open(
                DatabaseAddress::open(databasePath, serverUser, serverPassword,
                                      createDemoIfMissing && !DatabaseAddress::isServerAddress(databasePath)
                                          ? DatabaseAddress::Create::Demo
                                          : DatabaseAddress::Create::No));
    } catch (const DbError& e) {
        if (error)
            *error = e.message();
        return LogInResult::CannotOpenDatabase;
    }
    // Both the check and the scrambling use the trimmed password, so blanks typed around it never
    // count.
    if (!Encryption::CanScramble(password.trimmed())) {
        if (error)
            *error = Encryption::CannotScrambleText();
        return LogInResult::Refused;
    }
    const QString scrambled = Encryption::ScramblePassword(
        QStringLiteral("E"), QLatin1String(Encryption::PasswordKey), password.trimmed());
    ResultSet rs;
    try {
        // The user ID goes to the check trimmed, in the case typed. Only the stored userId_ below
        // is upper-cased.
        rs = connection_.execute(
            SqlText::build(u"PASSWORD..spPass_CheckLogin '{}','{}'", {userId.trimmed(), scrambled}));
    } catch (const DbError& e) {
        // The check refuses a user ID that must wait with its own message.
        if (e.number() != DbError::RaisedByProcedure)
            throw;
        if (error)
            *error = e.message();
        return LogInResult::Refused;
    }
    // No row means the pair did not match. Fields from an earlier log-in stay as they were, but
    // connected_ is now false.
    if (rs.isEmpty())
        return LogInResult::WrongUserOrPassword;
    const ResultRow row = rs.first();
    employeecode_ = row.text("EmployeeID");
    initial_ = row.text("Initial");
    employeeName_ = row.text("EmployeeName");
    station_ = row.text("Station");
    userId_ = userId.trimmed().toUpper();
    serverName_ = connection_.serverName();
    // The serverPassword argument is never stored here, so serverpassword() is empty after every
    // successful log-in.
    serverPassword_.clear();
    connected_ = true;
    return LogInResult::Accepted;
}

} // namespace tavrix
