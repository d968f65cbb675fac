#pragma once

#include "data/ConnectionBackend.h"

#include <QString>

#include <memory>

namespace tavrix {

// Where the hospital's data lives: a database file (the embedded server, the
// default), a server address "postgresql://host[:port]/dbname" (the
// department server), or "odbc:" and an ODBC data source name or connection
// string (the hospital's own server), typed wherever a database is chosen.
struct DatabaseAddress {
    enum class Create { No, Empty, Demo };

    static bool isServerAddress(const QString& text); // PostgreSQL or ODBC: a server with its own log-in
    static bool isOdbcAddress(const QString& text);
    // A file or a server; user and password are the database role's and count
    // only for a server. Throws DbError with a message naming the file or server.
    static std::unique_ptr<ConnectionBackend> open(const QString& text, const QString& user = {},
                                                   const QString& password = {}, Create create = Create::No);
};

} // namespace tavrix
