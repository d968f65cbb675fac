#include "data/DatabaseAddress.h"

#include "data/EmbeddedBackend.h"
#include "data/PostgresBackend.h"

namespace tavrix {

bool DatabaseAddress::isServerAddress(const QString& text) {
    const QString t = text.trimmed();
    return t.startsWith(u"postgresql://", Qt::CaseInsensitive) ||
           t.startsWith(u"postgres://", Qt::CaseInsensitive);
}

std::unique_ptr<ConnectionBackend> DatabaseAddress::open(const QString& text, const QString& user,
                                                         const QString& password, Create create) {
    if (isServerAddress(text))
        return std::make_unique<PostgresBackend>(text.trimmed(), user, password,
                                                 create == Create::Demo    ? PostgresBackend::Create::Demo
                                                 : create == Create::Empty ? PostgresBackend::Create::Empty
                                                                           : PostgresBackend::Create::No);
    return std::make_unique<EmbeddedBackend>(text, create == Create::Demo    ? EmbeddedBackend::Create::Demo
                                                   : create == Create::Empty ? EmbeddedBackend::Create::Empty
                                                                             : EmbeddedBackend::Create::No);
}

} // namespace tavrix
