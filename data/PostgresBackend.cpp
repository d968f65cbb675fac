/*
 * Adapts the PostgreSQL engine to ConnectionBackend: each call forwards to the owned PgDatabase,
 * and guardedServerCall turns the engine's ServerError into DbError so callers see one error type.
 * Results pass through toResultSet, which turns the engine's values, date text included, into a
 * ResultSet.
 */
#include "data/PostgresBackend.h"

#include "data/ServerResult.h"
#include "server/PgDatabase.h"

namespace tavrix {

PostgresBackend::PostgresBackend(const QString& address, const QString& user, const QString& password,
                                 Create create)
    : address_(address) {
    // Create picks the open mode: Demo and Empty ask the engine to create the database, No opens
    // one that exists.
    const auto mode = create == Create::Demo    ? server::Database::OpenMode::CreateDemo
                      : create == Create::Empty ? server::Database::OpenMode::CreateEmpty
                                                : server::Database::OpenMode::Existing;
    db_ = guardedServerCall([&] {
        return server::PgDatabase::open(address.toStdString(), user.toStdString(), password.toStdString(),
                                        mode);
    });
}

PostgresBackend::~PostgresBackend() = default;

ResultSet PostgresBackend::execute(const QString& statement, qint64& rowsAffected) {
    const QByteArray utf8 = statement.toUtf8();
    const server::Result r = guardedServerCall([&] {
        // utf8 must stay alive for the whole call, since the string_view only points into its
        // bytes.
        return db_->execute(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    });
    rowsAffected = r.rowsAffected;
    return toResultSet(r);
}

void PostgresBackend::begin() {
    guardedServerCall([&] {
        db_->begin();
        // guardedServerCall returns whatever its lambda returns, so the engine's void calls return
        // a dummy 0.
        return 0;
    });
}

void PostgresBackend::commit() {
    guardedServerCall([&] {
        db_->commit();
        return 0;
    });
}

void PostgresBackend::rollback() {
    db_->rollback();
}

bool PostgresBackend::inTransaction() const {
    return db_->inTransaction();
}

void PostgresBackend::setCommandTimeout(int seconds) {
    guardedServerCall([&] {
        db_->setCommandTimeout(std::chrono::seconds(seconds));
        return 0;
    });
}

QString PostgresBackend::serverName() const {
    return QString::fromStdString(db_->host());
}

} // namespace tavrix
