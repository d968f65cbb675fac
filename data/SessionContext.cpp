/*
 * Holds the one process-wide SessionContext as a function-local static made on first use;
 * connection and employeeCode read through the logged-in user.
 */
#include "data/SessionContext.h"

#include "data/DbError.h"
#include "data/components/CurrentUser.h"

namespace tavrix {

SessionContext& SessionContext::instance() {
    static SessionContext session;
    return session;
}

Connection& SessionContext::connection() const {
    // Without a user connection throws DbError 3704, while employeeCode gives "".
    if (!currentUser)
        throw DbError(3704, QStringLiteral("Nobody is logged in: there is no connection to the server."));
    return currentUser->sqlconnection();
}

QString SessionContext::employeeCode() const {
    return currentUser ? currentUser->employeecode() : QString();
}

void SessionContext::setDefaultRadiologist(const QString& code, const QString& name) {
    DefaultRadiologistCode = code;
    DefaultRadiologistName = name;
}

void SessionContext::setDailyReportMode(const QString& mode) {
    DailyReportMode = mode;
}

void SessionContext::setFoundRoomClassID(const QString& roomClassId) {
    FoundRoomClassID = roomClassId;
}

// Assigning a fresh object nulls the component pointers but deletes nothing they pointed to.
void SessionContext::reset() {
    *this = SessionContext();
}

} // namespace tavrix
