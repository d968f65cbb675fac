#pragma once

#include "data/ConnectionBackend.h"

#include <memory>

namespace tavrix::server {
class PgDatabase;
}

namespace tavrix {

// The department server: one PostgreSQL database shared by several
// workstations, answering the same statement text as the embedded server.
class PostgresBackend : public ConnectionBackend {
public:
    enum class Create { No, Empty, Demo };
    // address: postgresql://host[:port]/dbname; throws DbError naming the server when it cannot connect.
    PostgresBackend(const QString& address, const QString& user, const QString& password,
                    Create create = Create::No);
    ~PostgresBackend() override;

    ResultSet execute(const QString& statement, qint64& rowsAffected) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    void setCommandTimeout(int seconds) override;
    QString serverName() const override;
    QString databaseName() const override { return address_; }

    // The engine itself, for reading a long table through without result sets
    // (the audit trail's chain check).
    server::PgDatabase& engine() { return *db_; }

private:
    std::unique_ptr<server::PgDatabase> db_;
    QString address_;
};

} // namespace tavrix
