/*
 * Builds a throwaway database for each test and points the global session at a logged-in test user
 * on it. Without TAVRIX_TEST_SERVER it creates an embedded file in a temporary folder. With it, it
 * copies a template database on the server, loading that template only once under an advisory
 * lock, and logs in as the restricted workstation role. The destructor detaches the session and
 * drops the server database; runAsOwner and newUser reach the same database by other routes.
 */
#include "tests/support/TestSession.h"

#include "data/DatabaseAddress.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "server/Database.h"
#include "server/PgDatabase.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QCoreApplication>

#include <atomic>
#include <stdexcept>

namespace tavrix::test {

namespace {

// The role the workstation logs in as in these tests: the restricted one.
constexpr const char* kWorkstationUser = "tavrix_clerk";

// An unset or empty variable means embedded-file mode; onDepartmentServer tests exactly this.
QString adminAddress() {
    return qEnvironmentVariable("TAVRIX_TEST_SERVER");
}

// The admin address with another database name (and user). Written by hand:
// QUrl would decode a socket folder given as the host (%2Ftmp%2F...).
QString addressOf(const QString& database, const QString& user = {}) {
    const QString admin = adminAddress();
    const qsizetype hostAt = admin.indexOf(QLatin1String("://")) + 3;
    const qsizetype pathAt = admin.indexOf(u'/', hostAt);
    const qsizetype queryAt = admin.indexOf(u'?', hostAt);
    // With neither a path nor a query after the host, the whole admin address is the base.
    const QString base = admin.left(pathAt >= 0 ? pathAt : (queryAt >= 0 ? queryAt : admin.size()));
    QStringList query;
    if (queryAt >= 0)
        for (const QString& item : admin.mid(queryAt + 1).split(u'&', Qt::SkipEmptyParts))
            if (user.isEmpty() || !item.startsWith(QLatin1String("user=")))
                query << item;
    if (!user.isEmpty())
        query << QStringLiteral("user=") + user;
    return base + u'/' + database + (query.isEmpty() ? QString() : u'?' + query.join(u'&'));
}

class AdminConnection {
public:
    AdminConnection() : conn_(PQconnectdb(adminAddress().toUtf8().constData())) {
        if (PQstatus(conn_) != CONNECTION_OK)
            throw std::runtime_error("Cannot reach the test server " + adminAddress().toStdString() + ": " +
                                     PQerrorMessage(conn_));
        // The no-op processor swallows server notices, such as the one DROP DATABASE IF EXISTS
        // gives when there is nothing to drop.
        PQsetNoticeProcessor(
            conn_, [](void*, const char*) {}, nullptr);
    }
    ~AdminConnection() { PQfinish(conn_); }
    // Any status other than command-ok or rows-returned throws, with the SQL and the server's
    // message; the result is freed before the throw.
    void run(const QString& sql) {
        PGresult* r = PQexec(conn_, sql.toUtf8().constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        const std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        if (!ok)
            throw std::runtime_error(sql.toStdString() + ": " + msg);
    }
    // The name goes in as a bound parameter rather than spliced into the SQL; a failed query has
    // zero rows and so reads as absent.
    bool exists(const QString& database) {
        const QByteArray name = database.toUtf8();
        const char* values[] = {name.constData()};
        PGresult* r = PQexecParams(conn_, "SELECT 1 FROM pg_database WHERE datname = $1", 1, nullptr, values,
                                   nullptr, nullptr, 0);
        const bool found = PQntuples(r) > 0;
        PQclear(r);
        return found;
    }

private:
    PGconn* conn_;
};

// A fresh database on the test server, copied from a template that the first
// test to need it loads (the others wait on the lock meanwhile).
QString createServerDatabase(TestSession::Data data) {
    // Names combine the process id with a per-process counter, so parallel test processes and
    // successive sessions differ; for example, pid 4242's second session gets tavrix_t4242_2.
    static std::atomic<int> made{0};
    const QString templ = data == TestSession::Data::Demo ? QStringLiteral("tavrix_template_demo")
                                                          : QStringLiteral("tavrix_template_schema");
    const QString name = QStringLiteral("tavrix_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    AdminConnection admin;
    // Serialises template building across test processes. If an exception leaves early, the
    // session-level lock ends when the admin connection closes.
    admin.run(QStringLiteral("SELECT pg_advisory_lock(7306)")); // released when admin closes
    if (!admin.exists(templ)) {
        // What the server's administrator does once, before the schema is loaded.
        admin.run(QStringLiteral("DO $$ BEGIN CREATE ROLE %1 NOLOGIN; "
                                 "EXCEPTION WHEN duplicate_object THEN NULL; END $$")
                      .arg(QLatin1String(server::PgDatabase::WorkstationRole)));
        admin.run(QStringLiteral("CREATE DATABASE %1").arg(templ));
        try {
            server::PgDatabase::open(addressOf(templ).toStdString(), {}, {},
                                     data == TestSession::Data::Demo
                                         ? server::Database::OpenMode::CreateDemo
                                         : server::Database::OpenMode::CreateEmpty);
        } catch (...) {
            admin.run(QStringLiteral("DROP DATABASE %1").arg(templ));
            throw;
        }
    }
    // The login role is made on every call and ignored if it exists; it belongs to the workstation
    // role, whose rights it takes.
    admin.run(QStringLiteral("DO $$ BEGIN CREATE ROLE %1 LOGIN IN ROLE %2; "
                             "EXCEPTION WHEN duplicate_object THEN NULL; END $$")
                  .arg(QLatin1String(kWorkstationUser), QLatin1String(server::PgDatabase::WorkstationRole)));
    // Clears a leftover of the same name, for instance one a crashed earlier process with the same
    // pid left behind; FORCE ends any sessions still on it.
    admin.run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    admin.run(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, templ));
    admin.run(QStringLiteral("SELECT pg_advisory_unlock(7306)"));
    return name;
}

} // namespace

bool TestSession::onDepartmentServer() {
    return !adminAddress().isEmpty();
}

std::unique_ptr<ConnectionBackend> TestSession::open(const QString& path) {
    return DatabaseAddress::open(path);
}

// dir_ is declared before path_, so the temporary folder exists when the file path is taken;
// server mode replaces path_ below.
TestSession::TestSession(Data data) : path_(dir_.filePath(QStringLiteral("hospital.db"))) {
    user_ = std::make_unique<TestCurrentUser>();
    if (onDepartmentServer()) {
        serverDatabase_ = createServerDatabase(data);
        path_ = addressOf(serverDatabase_, QLatin1String(kWorkstationUser));
        // The test's own connection uses the restricted login role, whereas ownerPath and
        // runAsOwner use the admin address's user.
        user_->sqlconnection().open(DatabaseAddress::open(path_));
    } else {
        user_->sqlconnection().open(DatabaseAddress::open(
            path_, {}, {},
            data == Data::Demo ? DatabaseAddress::Create::Demo : DatabaseAddress::Create::Empty));
    }
    user_->setEmployee(QStringLiteral("E0101"), QStringLiteral("ANA M. SANTIAGO"));
    user_->sqlconnection().setLogging(true);
    auto& session = SessionContext::instance();
    // Resetting first keeps values from an earlier test out of this one.
    session.reset();
    session.currentUser = user_.get();
    session.RevenueID = QStringLiteral("MI");
    session.EmployeeName = user_->EmployeeName();
}

TestSession::~TestSession() {
    auto& session = SessionContext::instance();
    // The session is cleared only if it still points at this user, so a session that another
    // TestSession set up since is left alone.
    if (session.currentUser == user_.get())
        session.reset();
    if (!serverDatabase_.isEmpty()) {
        // Closes this connection before the drop; FORCE also ends other connections such as those
        // from newUser.
        user_->sqlconnection().close();
        try {
            AdminConnection().run(
                QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(serverDatabase_));
        } catch (const std::runtime_error&) {
            // left for the cluster's removal at the end of the run
        }
    }
}

QString TestSession::ownerPath() const {
    return serverDatabase_.isEmpty() ? QString() : addressOf(serverDatabase_);
}

// On the server this connects with the admin credentials; for a file it opens SQLite directly, so
// the statement skips the statement log and the Connection layer.
void TestSession::runAsOwner(const QString& sql) {
    if (!serverDatabase_.isEmpty()) {
        PGconn* conn = PQconnectdb(addressOf(serverDatabase_).toUtf8().constData());
        PGresult* r = PQexec(conn, sql.toUtf8().constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        const std::string msg = PQerrorMessage(conn);
        PQclear(r);
        PQfinish(conn);
        if (!ok)
            throw std::runtime_error(msg);
        return;
    }
    sqlite3* db = nullptr;
    sqlite3_open(path_.toUtf8().constData(), &db);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    const std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error(msg);
}

// The second user connects through path_, so on the server it also logs in as the restricted role.
std::unique_ptr<TestCurrentUser> TestSession::newUser(const QString& code, const QString& name) const {
    auto user = std::make_unique<TestCurrentUser>();
    user->sqlconnection().open(open(path_));
    user->sqlconnection().setLogging(true);
    user->setEmployee(code, name);
    return user;
}

// Each piece is trimmed and blank pieces are skipped, so "A; ;B;" runs A then B. The log is
// cleared afterwards so fixtures never appear in log().
void TestSession::run(const QString& statements) {
    for (const QString& s : statements.split(u';', Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty())
            db().execute(s.trimmed());
    db().clearLog();
}

QString TestSession::scalar(const QString& statement) {
    const ResultSet rs = db().execute(statement);
    // Returns an empty string for no rows; otherwise the text of row 0, column 0.
    return rs.isEmpty() ? QString() : rs.text(0, 0);
}

} // namespace tavrix::test
