/*
 * Chooses a backend from the text typed for a database: an "odbc:" prefix first, then a postgres
 * URL, else a file path for the embedded server. Prefixes match case-insensitively after trimming.
 * The Create choice is translated into the PostgreSQL and embedded backends' own enums, and the
 * ODBC backend takes none.
 */
#include "data/DatabaseAddress.h"

#include "data/EmbeddedBackend.h"
#include "data/OdbcBackend.h"
#include "data/PostgresBackend.h"

namespace tavrix {

namespace {

bool isPostgresAddress(const QString& text) {
    const QString t = text.trimmed();
    return t.startsWith(u"postgresql://", Qt::CaseInsensitive) ||
           t.startsWith(u"postgres://", Qt::CaseInsensitive);
}

} // namespace

bool DatabaseAddress::isOdbcAddress(const QString& text) {
    return text.trimmed().startsWith(u"odbc:", Qt::CaseInsensitive);
}

bool DatabaseAddress::isServerAddress(const QString& text) {
    return isPostgresAddress(text) || isOdbcAddress(text);
}

std::unique_ptr<ConnectionBackend> DatabaseAddress::open(const QString& text, const QString& user,
                                                         const QString& password, Create create) {
    if (isOdbcAddress(text))
        return std::make_unique<OdbcBackend>(text.trimmed().mid(5), user, password);
    if (isPostgresAddress(text))
        return std::make_unique<PostgresBackend>(text.trimmed(), user, password,
                                                 create == Create::Demo    ? PostgresBackend::Create::Demo
                                                 : create == Create::Empty ? PostgresBackend::Create::Empty
                                                                           : PostgresBackend::Create::No);
    // Anything that is not a server address reaches here, and the path is passed as typed, without
    // trimming.
    return std::make_unique<EmbeddedBackend>(text, create == Create::Demo    ? EmbeddedBackend::Create::Demo
                                                   : create == Create::Empty ? EmbeddedBackend::Create::Empty
                                                                             : EmbeddedBackend::Create::No);
}

} // namespace tavrix
