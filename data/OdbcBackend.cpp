/*
 * Runs statements on an ODBC data source. The constructor builds a connection string and connects.
 * Each execute uses a fresh statement handle and reads every result into memory, converting the
 * character data by each column's declared type. begin, commit and rollback turn autocommit off
 * and back on around a transaction. Failures become DbError built from the first diagnostic
 * record.
 */
#include "data/OdbcBackend.h"

#include "data/DbError.h"

#include <sql.h>
#include <sqlext.h>

#include <QDateTime>

#include <vector>

namespace tavrix {

namespace {

constexpr int kTimeoutNumber = -2; // the command time-out, as the embedded server numbers it

// The first diagnostic record: the server's own number and message.
DbError diagnostic(SQLSMALLINT type, SQLHANDLE handle, const QString& statement,
                   const QString& context = {}) {
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR text[SQL_MAX_MESSAGE_LENGTH + 1] = {};
    SQLSMALLINT length = 0;
    // When no diagnostic can be read, the context or a generic sentence stands as the message,
    // with number 0.
    QString message = context.isEmpty() ? QStringLiteral("The ODBC driver reported an error.") : context;
    int number = 0;
    if (SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length))) {
        const QString sqlState = QString::fromLatin1(reinterpret_cast<const char*>(state));
        message = QString::fromUtf8(reinterpret_cast<const char*>(text));
        number = static_cast<int>(native);
        // These states are reported as the embedded server's time-out, dropping the driver's text
        // and the context, so callers test one number for every backend.
        if (sqlState == QLatin1String("HYT00") || sqlState == QLatin1String("HY008") ||
            sqlState == QLatin1String("57014")) {
            number = kTimeoutNumber;
            message = QStringLiteral("Query timeout expired.");
        } else if (!context.isEmpty()) {
            message = context + QStringLiteral(": ") + message;
        }
    }
    return DbError(number, message, statement);
}

// Owns the statement handle of one execute call and frees it on every exit, including a throw
// partway through reading results.
class Statement {
public:
    explicit Statement(SQLHDBC dbc) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h)))
            throw diagnostic(SQL_HANDLE_DBC, dbc, {}, QStringLiteral("No statement could be prepared"));
    }
    ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, h); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    SQLHSTMT h = SQL_NULL_HSTMT;
};

enum class Kind { Integer, Real, Date, Text };

// Decides how each fetched text value is converted; any type not listed, character columns among
// them, stays text.
Kind kindOf(SQLSMALLINT type) {
    switch (type) {
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT:
    case SQL_BIT:
        return Kind::Integer;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return Kind::Real;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIMESTAMP:
        return Kind::Date;
    default:
        return Kind::Text;
    }
}

// One value as text, in as many pieces as it takes; nothing for NULL.
std::optional<QByteArray> textValue(SQLHSTMT stmt, SQLUSMALLINT column, const QString& statement) {
    QByteArray out;
    char buffer[4096];
    for (;;) {
        SQLLEN indicator = 0;
        // With SQL_C_CHAR the driver ends each piece with a terminator. SQL_SUCCESS_WITH_INFO
        // means more data remains, and the loop fetches again.
        const SQLRETURN rc = SQLGetData(stmt, column, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            throw diagnostic(SQL_HANDLE_STMT, stmt, statement);
        if (indicator == SQL_NULL_DATA)
            return std::nullopt;
        // When the total is unknown or larger than the buffer, this piece filled it except for the
        // terminator: 4095 bytes. Otherwise indicator is this piece's exact length.
        const qsizetype got = (indicator == SQL_NO_TOTAL || indicator >= SQLLEN(sizeof buffer))
                                  ? qsizetype(sizeof buffer - 1)
                                  : qsizetype(indicator);
        out.append(buffer, got);
        if (rc == SQL_SUCCESS)
            break;
    }
    return out;
}

QVariant dateValue(const QByteArray& text) {
    // Nineteen characters cover "yyyy-MM-dd HH:mm:ss" and drop any fraction. A 10-character value
    // is parsed as a date alone, and text that parses neither way comes back as the original
    // string.
    const QString s = QString::fromLatin1(text).left(19);
    QDateTime dt = QDateTime::fromString(s, s.size() == 10 ? QStringLiteral("yyyy-MM-dd")
                                                           : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return dt.isValid() ? QVariant(dt) : QVariant(QString::fromLatin1(text));
}

// A value of a connection string: in braces (a closing brace doubled) only
// when it holds what would end it, since not every driver reads braces.
QString connectionValue(const QString& v) {
    // For example, "pa;ss" becomes "{pa;ss}" and "a}b" becomes "{a}}b}". A value with leading or
    // trailing blanks is braced too, so the blanks are kept.
    if (!v.contains(u';') && !v.contains(u'{') && !v.contains(u'}') && v.trimmed() == v)
        return v;
    return QStringLiteral("{") + QString(v).replace(QStringLiteral("}"), QStringLiteral("}}")) +
           QStringLiteral("}");
}

} // namespace

OdbcBackend::OdbcBackend(const QString& connection, const QString& user, const QString& password) {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        throw DbError(0, QStringLiteral("The ODBC driver manager cannot be started."));
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    env_ = env;
    dbc_ = dbc;
    QString text = connection.trimmed();
    // Text with no '=' is taken as a data source name, so "Hospital" becomes "DSN=Hospital;". A
    // full connection string only gains a closing ';' before the credentials are appended.
    if (!text.contains(u'='))
        text = QStringLiteral("DSN=") + text + u';';
    if (!text.endsWith(u';'))
        text += u';';
    if (!user.isEmpty())
        text += QStringLiteral("UID=") + connectionValue(user) + u';';
    if (!password.isEmpty())
        text += QStringLiteral("PWD=") + connectionValue(password) + u';';
    const QByteArray in = text.toUtf8();
    // The log-in waits at most 10 seconds. The command time-out is set separately on each
    // statement.
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLLEN(10)), 0);
    const SQLRETURN rc =
        SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(in.constData())),
                         SQLSMALLINT(in.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    // The error is built first because it reads this handle's diagnostics. Both handles are then
    // freed and nulled here, since the destructor does not run when a constructor throws.
    if (!SQL_SUCCEEDED(rc)) {
        const DbError e = diagnostic(SQL_HANDLE_DBC, dbc, {},
                                     QStringLiteral("Cannot connect to the data source %1").arg(connection));
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        env_ = dbc_ = nullptr;
        throw e;
    }
    auto info = [&](SQLUSMALLINT what) {
        char value[256] = {};
        SQLSMALLINT length = 0;
        SQLGetInfo(dbc, what, value, sizeof value, &length);
        return QString::fromUtf8(value);
    };
    serverName_ = info(SQL_SERVER_NAME);
    databaseName_ = info(SQL_DATABASE_NAME);
}

OdbcBackend::~OdbcBackend() {
    if (dbc_) {
        // An open transaction is rolled back explicitly before disconnecting, so pending work is
        // discarded.
        if (inTransaction_)
            SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    }
    if (env_)
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

ResultSet OdbcBackend::execute(const QString& statement, qint64& rowsAffected) {
    Statement stmt(dbc_);
    // The stored timeoutSeconds_ is applied to each new statement handle.
    SQLSetStmtAttr(stmt.h, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(timeoutSeconds_)), 0);
    const QByteArray text = statement.toUtf8();
    SQLRETURN rc = SQLExecDirect(stmt.h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.constData())),
                                 SQLINTEGER(text.size()));
    // SQL_NO_DATA is accepted because a searched update or delete that touches no row returns it;
    // the loop below then reads nothing.
    if (rc != SQL_NO_DATA && !SQL_SUCCEEDED(rc))
        throw diagnostic(SQL_HANDLE_STMT, stmt.h, statement);
    // A procedure may answer with several results (counts of its own
    // statements among them): the last one with columns is its result set.
    ResultSet last;
    bool haveColumns = false;
    rowsAffected = 0;
    // For example, a procedure that inserts and then selects yields a count followed by rows.
    // rowsAffected keeps the insert's count, and last holds the selected rows.
    while (rc != SQL_NO_DATA) {
        SQLSMALLINT columns = 0;
        SQLNumResultCols(stmt.h, &columns);
        if (columns > 0) {
            QStringList names;
            std::vector<Kind> kinds;
            for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columns); ++c) {
                SQLCHAR name[256] = {};
                SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
                SQLULEN size = 0;
                SQLDescribeCol(stmt.h, c, name, sizeof name, &nameLength, &type, &size, &digits, &nullable);
                names << QString::fromUtf8(reinterpret_cast<const char*>(name));
                kinds.push_back(kindOf(type));
            }
            // Every row is fetched before SQLMoreResults, which discards any rows left unread.
            std::vector<QVariantList> rows;
            while ((rc = SQLFetch(stmt.h)) != SQL_NO_DATA) {
                if (!SQL_SUCCEEDED(rc))
                    throw diagnostic(SQL_HANDLE_STMT, stmt.h, statement);
                QVariantList row;
                for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columns); ++c) {
                    const std::optional<QByteArray> v = textValue(stmt.h, c, statement);
                    if (!v) {
                        row << QVariant();
                        continue;
                    }
                    switch (kinds[c - 1]) {
                    case Kind::Integer:
                        row << QVariant(v->toLongLong());
                        break;
                    case Kind::Real:
                        row << QVariant(v->toDouble());
                        break;
                    case Kind::Date:
                        row << dateValue(*v);
                        break;
                    case Kind::Text:
                        row << QVariant(QString::fromUtf8(*v));
                        break;
                    }
                }
                rows.push_back(std::move(row));
            }
            last = ResultSet(std::move(names), std::move(rows), true);
            haveColumns = true;
        } else {
            SQLLEN count = 0;
            // A driver may report -1 when the count is unknown; the previous count is then kept.
            if (SQL_SUCCEEDED(SQLRowCount(stmt.h, &count)) && count >= 0)
                rowsAffected = count;
        }
        rc = SQLMoreResults(stmt.h);
        if (rc != SQL_NO_DATA && !SQL_SUCCEEDED(rc))
            throw diagnostic(SQL_HANDLE_STMT, stmt.h, statement);
    }
    return haveColumns ? last : ResultSet({}, {}, false);
}

void OdbcBackend::begin() {
    // Transactions do not nest on this backend, so a second begin is refused.
    if (inTransaction_)
        throw DbError(0, QStringLiteral("A transaction is already open."));
    if (!SQL_SUCCEEDED(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                                         reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
        throw diagnostic(SQL_HANDLE_DBC, dbc_, {}, QStringLiteral("Starting a transaction"));
    inTransaction_ = true;
}

void OdbcBackend::endTransaction(bool commit) {
    // The flag is cleared first, so even a failed commit leaves the backend out of a transaction
    // with autocommit restored, and a later begin can proceed.
    inTransaction_ = false;
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc_, commit ? SQL_COMMIT : SQL_ROLLBACK);
    SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    // A failed rollback goes unreported; only a failed commit throws, and only after autocommit is
    // back on.
    if (commit && !SQL_SUCCEEDED(rc))
        throw diagnostic(SQL_HANDLE_DBC, dbc_, {}, QStringLiteral("Committing the transaction"));
}

void OdbcBackend::commit() {
    endTransaction(true);
}

void OdbcBackend::rollback() {
    // With no open transaction, rollback does nothing, so error paths can call it unconditionally.
    if (inTransaction_)
        endTransaction(false);
}

} // namespace tavrix
