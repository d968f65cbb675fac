#pragma once

#include "data/ConnectionBackend.h"

namespace tavrix {

// The hospital's own server through an ODBC data source (unixODBC; FreeTDS
// for a server that already carries the procedures): the statement text goes
// unchanged, the server answers with its own numbers and messages.
class OdbcBackend : public ConnectionBackend {
public:
    // connection: a data source name, or a full connection string
    // ("DSN=...;" or "Driver=...;"). Throws DbError with the driver's message.
    OdbcBackend(const QString& connection, const QString& user, const QString& password);
    ~OdbcBackend() override;
    OdbcBackend(const OdbcBackend&) = delete;
    OdbcBackend& operator=(const OdbcBackend&) = delete;

    ResultSet execute(const QString& statement, qint64& rowsAffected) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return inTransaction_; }
    void setCommandTimeout(int seconds) override { timeoutSeconds_ = seconds; }
    QString serverName() const override { return serverName_; }
    QString databaseName() const override { return databaseName_; }

private:
    void endTransaction(bool commit);

    void* env_ = nullptr; // SQLHENV
    void* dbc_ = nullptr; // SQLHDBC
    bool inTransaction_ = false;
    int timeoutSeconds_ = 120;
    QString serverName_;
    QString databaseName_;
};

} // namespace tavrix
