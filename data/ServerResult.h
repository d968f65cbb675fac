#pragma once

#include "data/DbError.h"
#include "data/ResultSet.h"
#include "server/ServerError.h"
#include "server/Value.h"

namespace tavrix {

// What a server engine in this process answers, as the workstation reads it:
// ISO date text becomes QDateTime, the error its DbError.
ResultSet toResultSet(const server::Result& result);
DbError toDbError(const server::ServerError& e);

template <typename F> auto guardedServerCall(F&& f) {
    try {
        return f();
    } catch (const server::ServerError& e) {
        throw toDbError(e);
    }
}

} // namespace tavrix
