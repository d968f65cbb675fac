#pragma once

#include "data/Connection.h"
#include "data/ConnectionBackend.h"
#include "data/LinePosting.h"
#include "data/SessionContext.h"
#include "data/components/CurrentUser.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tavrix::test {

// A user already logged in, without a dialog.
class TestCurrentUser : public CurrentUser {
public:
    void ShowMain() override {}
    void setEmployee(const QString& code, const QString& name) {
        employeecode_ = code;
        employeeName_ = name;
        connected_ = true;
    }
};

// A fresh database for one test: the schema (and the demo hospital when
// asked), a logged-in user E0101 and the session pointing at it, with the
// statement log on. An embedded database file, or, when the environment names
// a department server (TAVRIX_TEST_SERVER, the address of a PostgreSQL
// database its owner may create databases from), a fresh database there that
// the workstation's restricted role logs in to.
class TestSession {
public:
    enum class Data { SchemaOnly, Demo };
    explicit TestSession(Data data = Data::SchemaOnly);
    ~TestSession();

    Connection& db() { return user_->sqlconnection(); }
    TestCurrentUser& user() { return *user_; }
    // The database file, or the server address with the workstation's role.
    QString path() const { return path_; }
    // A second connection to a database path() named, as a second workstation (or process) opens it.
    static std::unique_ptr<ConnectionBackend> open(const QString& path);
    // The department server's address as the database's owner (who loads the schema); "" for a file.
    QString ownerPath() const;
    // Runs statements as the database's owner, past every refusal (for
    // fixtures the workstation may not make, such as a trigger).
    void runAsOwner(const QString& sql);
    // Whether the tests run against the department server.
    static bool onDepartmentServer();

    // Runs fixture statements one by one (each one statement, ';'-separated).
    void run(const QString& statements);
    // The first column of the first row as text ("" when there is no row).
    QString scalar(const QString& statement);
    QStringList log() const { return user_->sqlconnection().statementLog(); }
    // Another user on the same database (a second connection, as a second workstation would have).
    std::unique_ptr<TestCurrentUser> newUser(const QString& code = QStringLiteral("E0101"),
                                             const QString& name = QStringLiteral("ANA M. SANTIAGO")) const;
    void clearLog() { user_->sqlconnection().clearLog(); }

private:
    QTemporaryDir dir_;
    QString serverDatabase_; // the department server's database made for this test
    QString path_;
    std::unique_ptr<TestCurrentUser> user_;
};

// Who posts in a test: the session's connection and values, as a screen passes them.
inline Poster sessionPoster() {
    SessionContext& s = SessionContext::instance();
    return {s.connection(), s.RevenueID, s.employeeCode()};
}

} // namespace tavrix::test
