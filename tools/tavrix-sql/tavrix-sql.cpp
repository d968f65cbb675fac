// tavrix-sql: runs one statement against a hospital database (an embedded
// database file, a department server's address or an ODBC data source) and
// prints its result set as CSV (or JSON); creates a fresh demo database.

#include "data/DatabaseAddress.h"
#include "data/DbError.h"
#include "server/AuditTrail.h"
#include "server/Database.h"
#include "server/PgDatabase.h"
#include "server/ServerError.h"
#include "tools/common/ServerPassword.h"

#include <QDateTime>
#include <QVariant>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

using namespace tavrix::server;

namespace {

constexpr char kUsage[] =
    "usage: tavrix-sql [--json] [--server-user USER] DATABASE [STATEMENT]\n"
    "       tavrix-sql [--server-user USER] --create-demo DATABASE\n"
    "       tavrix-sql [--server-user USER] --create-schema DATABASE\n"
    "       tavrix-sql [--server-user USER] --verify-audit DATABASE\n"
    "       tavrix-sql --help | --version\n"
    "Runs one statement (the argument, or all of standard input) and prints its\n"
    "result set as CSV with a header row, or as JSON with --json.\n"
    "--create-schema makes a new database file, or loads a department server's empty\n"
    "database, with the schema only (and brings an existing one up to date).\n"
    "--verify-audit checks the audit trail's chain of digests: it says \"intact\" (exit 0)\n"
    "or names the first event that was changed, removed or put in (exit 3).\n"
    "DATABASE is what the log-in dialog's Database box takes: a database file, a\n"
    "department server's address postgresql://[user@]host[:port]/dbname, or odbc:DSN\n"
    "(or odbc: and a connection string) for the hospital's own server.\n"
    "--server-user USER logs in to a server as USER; the password comes from\n"
    "TAVRIX_SERVER_PASSWORD or is asked on the terminal (for PostgreSQL, PGPASSWORD\n"
    "and ~/.pgpass work too). Never give it on the command line.\n";

int usage() {
    std::cerr << kUsage;
    return 2;
}

// Prints with 15 significant digits and no trailing zeros, so 2.5 prints as "2.5" and 0.1 as "0.1"
// rather than its longer binary expansion; very large or small values switch to exponent form,
// such as 1e+20.
std::string number(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", d);
    return buf;
}

// A null value gives an empty field and numbers go out bare; every other kind, including
// date-times through the default branch, is written as its text and quoted only when needed.
std::string csvField(const Value& v) {
    std::string s;
    switch (v.kind) {
    case Value::Kind::Null:
        return {};
    case Value::Kind::Integer:
        return std::to_string(v.integer);
    case Value::Kind::Real:
        return number(v.real);
    default:
        s = v.text;
    }
    // Only a comma, a double quote, a carriage return or a line feed forces quoting; a field
    // holding He said "hi" comes out as "He said ""hi""", with each inner quote doubled.
    if (s.find_first_of(",\"\r\n") == std::string::npos)
        return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

// Bytes are read as unsigned char so that the bytes of UTF-8 characters, which are 0x80 and above,
// pass through unchanged instead of counting as negative and being escaped as control characters.
std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// Null becomes the JSON literal null and numbers stay unquoted; text and every other kind are
// written as JSON strings.
std::string jsonValue(const Value& v) {
    switch (v.kind) {
    case Value::Kind::Null:
        return "null";
    case Value::Kind::Integer:
        return std::to_string(v.integer);
    case Value::Kind::Real:
        return number(v.real);
    default:
        return jsonString(v.text);
    }
}

// The header row goes through csvField as text, so a column name with a comma in it is quoted by
// the same rules as the data.
void printCsv(const Result& r) {
    for (std::size_t i = 0; i < r.columns.size(); ++i)
        std::cout << (i ? "," : "") << csvField(Value::ofText(r.columns[i]));
    std::cout << "\n";
    for (const auto& row : r.rows) {
        for (std::size_t i = 0; i < row.size(); ++i)
            std::cout << (i ? "," : "") << csvField(row[i]);
        std::cout << "\n";
    }
}

// Writes an array of objects keyed by column name. Each row must hold at least as many values as
// there are columns, because values are fetched by column position.
void printJson(const Result& r) {
    std::cout << "[";
    for (std::size_t n = 0; n < r.rows.size(); ++n) {
        std::cout << (n ? ",\n " : "\n ") << "{";
        for (std::size_t i = 0; i < r.columns.size(); ++i)
            std::cout << (i ? ", " : "") << jsonString(r.columns[i]) << ": " << jsonValue(r.rows[n][i]);
        std::cout << "}";
    }
    // An empty result prints "[]" on one line; otherwise the closing bracket goes on a line of its
    // own.
    std::cout << (r.rows.empty() ? "]\n" : "\n]\n");
}

// Replacing a file is only safe when it is a demo database (or not a database at all yet).
bool replaceableDemo(const std::string& path) {
    // A missing file or one of zero bytes holds no database yet, so either may be replaced.
    if (!std::filesystem::exists(path))
        return true;
    if (std::filesystem::file_size(path) == 0)
        return true;
    sqlite3* db = nullptr;
    bool demo = false;
    // The file is opened read-only so that checking it never creates or changes it. A file that
    // will not open, has no _meta table, has no 'demo' row, or has any value other than "1" counts
    // as a real database and is kept.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM _meta WHERE key = 'demo'", -1, &s, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            demo = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "1";
        sqlite3_finalize(s);
    }
    // The handle is closed even when opening failed, because SQLite may still hand back a handle
    // on error; closing a null handle does nothing.
    sqlite3_close(db);
    return demo;
}

bool isServerAddress(const std::string& s) {
    // rfind with position 0 works as a starts-with test, and both URI schemes are accepted. ODBC
    // addresses are recognised separately, in main.
    return s.rfind("postgresql://", 0) == 0 || s.rfind("postgres://", 0) == 0;
}

// The server user and password given to the tool; empty for libpq's own defaults.
struct ServerLogin {
    std::string user, password;
};

// A statement on the hospital's own server over ODBC, through the workstation's
// data layer; its answer printed as the embedded server's would be.
Result runOnOdbc(const std::string& address, const ServerLogin& login, const std::string& statement) {
    // Each call opens its own connection, so verifyAudit, which runs several statements through
    // this function, reconnects for each of them.
    auto backend =
        tavrix::DatabaseAddress::open(QString::fromStdString(address), QString::fromStdString(login.user),
                                      QString::fromStdString(login.password));
    qint64 affected = 0;
    const tavrix::ResultSet rs = backend->execute(QString::fromStdString(statement), affected);
    Result r;
    r.hasResultSet = rs.hasColumns();
    r.rowsAffected = affected;
    for (const QString& c : rs.columnNames())
        r.columns.push_back(c.toStdString());
    for (const QVariantList& row : rs.rows()) {
        std::vector<Value> values;
        for (const QVariant& v : row) {
            // The null check comes first so that a null of any type maps to Null. A bool becomes
            // the integer 0 or 1, and a date-time is written as yyyy-MM-dd HH:mm:ss.
            switch (v.isNull() ? QMetaType::UnknownType : v.metaType().id()) {
            case QMetaType::UnknownType:
                values.push_back(Value::null());
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
            case QMetaType::Bool:
                values.push_back(Value::ofInteger(v.toLongLong()));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                values.push_back(Value::ofReal(v.toDouble()));
                break;
            case QMetaType::QDateTime:
                values.push_back(
                    Value::ofDateTime(v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss").toStdString()));
                break;
            default:
                // Strings and every type not listed above are carried as text through
                // QVariant::toString.
                values.push_back(Value::ofText(v.toString().toStdString()));
            }
        }
        r.rows.push_back(std::move(values));
    }
    return r;
}

// On a department server the database is made by its administrator; a demo
// hospital is loaded into it only while it holds none.
int createServerDemo(const std::string& address, const ServerLogin& login) {
    try {
        // Opening with Existing succeeding means a hospital is already there; it is left untouched
        // and the tool exits with 1.
        auto db = PgDatabase::open(address, login.user, login.password, Database::OpenMode::Existing);
        std::cerr << "tavrix-sql: the database " << db->databaseName() << " on the server " << db->host()
                  << " already holds a hospital; it was left alone.\n";
        return 1;
    } catch (const ServerError& e) {
        // Only a CannotOpen error whose text says "holds no hospital" marks an empty database fit
        // for the demo. Any other failure, such as a wrong password or an unreachable server, is
        // rethrown to main's handlers.
        if (e.number() != ErrorNumber::CannotOpen ||
            std::string(e.what()).find("holds no hospital") == std::string::npos)
            throw;
    }
    auto db = PgDatabase::open(address, login.user, login.password, Database::OpenMode::CreateDemo);
    std::cout << "Created the demo hospital in the database " << db->databaseName() << " on the server "
              << db->host() << "\n";
    return 0;
}

// The schema only: a hospital's real data goes in afterwards. On a server the
// database's owner runs it, after each program update too.
int createSchema(const std::string& path, const ServerLogin& login) {
    if (isServerAddress(path)) {
        auto db = PgDatabase::open(path, login.user, login.password, Database::OpenMode::CreateEmpty);
        std::cout << "The database " << db->databaseName() << " on the server " << db->host()
                  << " holds the schema of version " << db->schemaVersion() << "\n";
        return 0;
    }
    auto db = Database::open(path, Database::OpenMode::CreateEmpty);
    std::cout << "The database " << path << " holds the schema of version " << db->schemaVersion() << "\n";
    return 0;
}

int createDemo(const std::string& path, const ServerLogin& login) {
    if (isServerAddress(path))
        return createServerDemo(path, login);
    // This refuses to remove anything that is not a demo database, so a hospital's real data
    // cannot be overwritten by --create-demo.
    if (!replaceableDemo(path)) {
        std::cerr << "tavrix-sql: " << path << " exists and is not a demo database; it was left alone.\n";
        return 1;
    }
    // The -wal and -shm files beside the database are removed too, so no write-ahead log of the
    // old database sits next to the new one. Removing a file that does not exist is not an error.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path + suffix);
    Database::open(path, Database::OpenMode::CreateDemo);
    std::cout << "Created the demo hospital in " << path << "\n";
    return 0;
}

// Each event's digest again, from the first: what was changed behind the server's back shows.
int verifyAudit(const std::string& path, const ServerLogin& login, bool odbc) {
    // run hides which of the three backends answers. The owning pointers live in this frame, so
    // the lambdas, which capture by reference, stay valid for as long as AuditTrail::verify calls
    // them.
    std::function<Result(const std::string&)> run;
    std::unique_ptr<PgDatabase> server;
    std::unique_ptr<Database> file;
    if (odbc) {
        run = [&](const std::string& sql) { return runOnOdbc(path, login, sql); };
    } else if (isServerAddress(path)) {
        server = PgDatabase::open(path, login.user, login.password, Database::OpenMode::Existing);
        run = [&](const std::string& sql) { return server->execute(sql); };
    } else {
        file = Database::open(path, Database::OpenMode::Existing);
        run = [&](const std::string& sql) { return file->execute(sql); };
    }
    const AuditTrail::Check check = AuditTrail::verify(run);
    std::cout << (check.intact ? "intact: " : "broken: ") << AuditTrail::describe(check) << "\n";
    // Exit 3 sets a broken chain apart from exit 1, which means the check itself failed with an
    // error.
    return check.intact ? 0 : 3;
}

} // namespace

int main(int argc, char** argv) {
    bool json = false;
    std::string database, statement;
    ServerLogin login;
    bool haveStatement = false, create = false, schema = false, userGiven = false, audit = false;
    // Options may appear anywhere. The first bare word is the database and the second is the
    // statement; a third bare word, or an unknown word starting with --, ends in usage().
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--json")
            json = true;
        else if (a == "--create-demo")
            create = true;
        else if (a == "--create-schema")
            schema = true;
        else if (a == "--verify-audit")
            audit = true;
        else if (a == "--server-user") {
            // --server-user must be followed by a value; when it is the last argument, the command
            // line is rejected.
            if (++i >= argc)
                return usage();
            login.user = argv[i];
            userGiven = true;
        } else if (a == "-h" || a == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (a == "-v" || a == "--version") {
            std::cout << "tavrix-sql " << TAVRIX_VERSION << "\n";
            return 0;
        } else if (a.rfind("--", 0) == 0)
            return usage();
        else if (database.empty())
            database = a;
        else if (!haveStatement) {
            statement = a;
            haveStatement = true;
        } else
            return usage();
    }
    if (database.empty())
        return usage();
    const bool odbc = tavrix::DatabaseAddress::isOdbcAddress(QString::fromStdString(database));
    // An ODBC address is tested first because creating a demo or a schema is handled only for
    // database files and PostgreSQL servers.
    if (odbc && (create || schema)) {
        std::cerr << "tavrix-sql: the hospital's own server over ODBC carries its own databases; "
                     "--create-demo and --create-schema are for a database file or a department server.\n";
        return 2;
    }
    // A user name with a plain file path is rejected, since a database file has no log-in.
    if (userGiven && !odbc && !isServerAddress(database)) {
        std::cerr << "tavrix-sql: --server-user is for a server; " << database << " is a database file.\n";
        return 2;
    }
    // The password is fetched only when a user was given; otherwise both fields stay empty and the
    // server library's own defaults apply.
    if (userGiven)
        login.password = tavrix::tools::serverPassword(login.user);
    try {
        // When several modes are given together, --create-demo wins over --create-schema, which
        // wins over --verify-audit, which wins over running a statement.
        if (create)
            return createDemo(database, login);
        if (schema)
            return createSchema(database, login);
        if (audit)
            return verifyAudit(database, login, odbc);
        // Without a statement argument, all of standard input is read as the statement, so a
        // script can be piped in.
        if (!haveStatement)
            statement.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        const Result r =
            odbc ? runOnOdbc(database, login, statement)
            : isServerAddress(database)
                ? PgDatabase::open(database, login.user, login.password, Database::OpenMode::Existing)
                      ->execute(statement)
                : Database::open(database, Database::OpenMode::Existing)->execute(statement);
        // A statement with no result set, such as an UPDATE, prints nothing; its count of affected
        // rows is not shown.
        if (r.hasResultSet) {
            if (json)
                printJson(r);
            else
                printCsv(r);
        }
        return 0;
    } catch (const ServerError& e) {
        std::cerr << "Msg " << e.number() << ": " << e.what() << "\n";
        return 1;
    } catch (const tavrix::DbError& e) {
        std::cerr << "Msg " << e.number() << ": " << e.message().toStdString() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "tavrix-sql: " << e.what() << "\n";
        return 1;
    }
}
