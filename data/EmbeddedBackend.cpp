/*
 * Adapts the in-process server::Database to ConnectionBackend. Statements go in as UTF-8 text, and
 * each server Result is turned into a ResultSet. Open, execute, begin and commit run inside
 * guardedServerCall, while rollback, inTransaction and setCommandTimeout call the engine directly.
 */
#include "data/EmbeddedBackend.h"

#include "data/DbError.h"
#include "data/ServerResult.h"
#include "server/Database.h"
#include "server/ServerError.h"

namespace tavrix {

EmbeddedBackend::EmbeddedBackend(const QString& path, Create create) : path_(path) {
    const auto mode = create == Create::Demo    ? server::Database::OpenMode::CreateDemo
                      : create == Create::Empty ? server::Database::OpenMode::CreateEmpty
                                                : server::Database::OpenMode::Existing;
    // The lambda captures path by reference and runs before the constructor returns, so the
    // reference stays valid.
    db_ = guardedServerCall([&] { return server::Database::open(path.toStdString(), mode); });
}

EmbeddedBackend::~EmbeddedBackend() = default;

ResultSet EmbeddedBackend::execute(const QString& statement, qint64& rowsAffected) {
    const QByteArray utf8 = statement.toUtf8();
    // The view points into utf8, which stays alive until execute returns because it is a local of
    // this method.
    const std::string_view text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    const server::Result r = guardedServerCall([&] { return db_->execute(text); });
    rowsAffected = r.rowsAffected;
    return toResultSet(r);
}

void EmbeddedBackend::begin() {
    guardedServerCall([&] {
        db_->begin();
        // guardedServerCall is given a lambda that returns a value, so these void calls return a
        // dummy 0.
        return 0;
    });
}

void EmbeddedBackend::commit() {
    guardedServerCall([&] {
        db_->commit();
        return 0;
    });
}

void EmbeddedBackend::rollback() {
    db_->rollback();
}
bool EmbeddedBackend::inTransaction() const {
    return db_->inTransaction();
}
void EmbeddedBackend::setCommandTimeout(int seconds) {
    db_->setCommandTimeout(std::chrono::seconds(seconds));
}
QString EmbeddedBackend::serverName() const {
    return QStringLiteral("(embedded)");
}

} // namespace tavrix
