/*
 * Runs workstation statements against a PostgreSQL department server and makes it answer like the
 * embedded server. open connects, loads or upgrades the schema under an advisory lock, and records
 * facts about every column. execute reconnects after a lost session, then sends a query to
 * runQuery or a procedure call to runProcedure. Queries are translated, screened by refusedWord
 * and streamed through stream, with describe and appendRows typing and limiting rows. fail maps
 * PostgreSQL error codes onto the server's error numbers, and names that PostgreSQL folded to
 * lower case are spelled back from the statement or the schema scripts.
 */
#include "server/PgDatabase.h"

#include "server/AuditTrail.h"

#include "server/Limits.h"
#include "server/PgText.h"
#include "server/ProcedureCatalog.h"
#include "server/ServerError.h"
#include "server/SqlFunctions.h"
#include "server/Tokenizer.h"
#include "server/Translator.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

namespace tavrix::server {

// scripts and schemaSpellings read the first list; ownForms reads the second.
std::span<const EmbeddedFile> builtinSchemaFiles();
std::span<const EmbeddedFile> builtinPgProcedureFiles();

namespace {

// Every writer holds this lock until it commits, as SQLite's one writer at a
// time: procedures that read a number and write the next keep their
// all-or-nothing and never-twice guarantees across workstations. Readers
// are never held up.
constexpr const char* kBeginWriting = "BEGIN; SELECT pg_advisory_xact_lock(73060722)";

// Our functions come before PostgreSQL's own where both have one (round).
constexpr const char* kSessionSettings =
    "SET standard_conforming_strings = on; SET client_min_messages = warning; "
    "SET search_path = public, pg_catalog";

// Type numbers of PostgreSQL's built-in types (pg_type.oid).
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
              kNumeric = 1700, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184;

// A plain function so that it can serve as the function-pointer deleter of ResultPtr.
void clearResult(pg_result* r) {
    PQclear(r);
}

// Takes the files under "folder/" and reads the first three characters after the prefix as their
// version number, so "schema/012_x.sql" becomes 12. The list is sorted ascending, and migrate
// takes back().first as the latest version.
std::vector<std::pair<int, const EmbeddedFile*>> scripts(std::string_view folder) {
    std::vector<std::pair<int, const EmbeddedFile*>> out;
    const std::string prefix = std::string(folder) + "/";
    for (const auto& f : builtinSchemaFiles()) {
        if (f.path.substr(0, prefix.size()) != prefix)
            continue;
        out.emplace_back(std::stoi(std::string(f.path.substr(prefix.size(), 3))), &f);
    }
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return out;
}

// Doubles each single quote, so O'Brien becomes 'O''Brien'. Backslashes stay as they are; that is
// correct only because kSessionSettings turns standard_conforming_strings on.
std::string quoteLiteral(std::string_view v) {
    std::string out = "'";
    for (char c : v) {
        out.push_back(c);
        if (c == '\'')
            out.push_back('\'');
    }
    return out + "'";
}

// A null pointer is false. "t" and "true" are true and "f" is false; any other text counts by its
// leading number, so "1" or "2.5" is true and "0" or "abc" is false.
bool isTrue(const char* v) {
    return v && (std::strcmp(v, "t") == 0 || std::strcmp(v, "true") == 0 ||
                 (std::strcmp(v, "f") != 0 && std::strtod(v, nullptr) != 0));
}

// libpq's message ends with a line break and may carry a detail line.
std::string firstLine(const char* msg) {
    std::string s = msg ? msg : "";
    // Both prefixes are 8 characters long, including the two spaces.
    if (s.rfind("ERROR:  ", 0) == 0 || s.rfind("FATAL:  ", 0) == 0)
        s.erase(0, 8);
    const auto eol = s.find('\n');
    return eol == std::string::npos ? s : s.substr(0, eol);
}

// Names PostgreSQL folded to lower case, spelled back as SQLite names the
// columns: an alias as the statement writes it, a table's column as the
// schema declares it, anything else as the statement (or the schema) writes it.
using NameMap = std::unordered_map<std::string, std::string>;

// Every name the schema scripts write, and each table's columns as declared.
struct SchemaSpellings {
    // First spelling wins: try_emplace keeps the first form met in the scripts for each lower-case
    // name.
    NameMap names;
    std::unordered_map<std::string, NameMap> columns; // by lower-case storage name of the table
};

// Built once on the first call. The scripts get the same name translation they get when applied,
// so the keys match the storage names PostgreSQL reports.
const SchemaSpellings& schemaSpellings() {
    static const SchemaSpellings spellings = [] {
        SchemaSpellings s;
        for (const auto& f : builtinSchemaFiles()) {
            if (f.path.substr(0, 7) != "schema/")
                continue;
            std::vector<Token> tokens = tokenize(f.text);
            translateNames(tokens);
            std::vector<const Token*> sig;
            for (const auto& t : tokens)
                if (t.significant()) {
                    sig.push_back(&t);
                    if (t.is(TokenKind::Identifier) || t.is(TokenKind::QuotedName))
                        s.names.try_emplace(toLower(t.name()), t.name());
                }
            // The bound keeps sig[i + 1] to sig[i + 3] in range for the checks below.
            for (std::size_t i = 0; i + 3 < sig.size(); ++i) {
                // CREATE TABLE name ( column ..., column ..., PRIMARY KEY (...) )
                if (sig[i]->isWord("create") && sig[i + 1]->isWord("table")) {
                    // The table name is the last token before the opening parenthesis, so CREATE
                    // TABLE IF NOT EXISTS x ( still yields x.
                    std::size_t j = i + 2;
                    while (j < sig.size() && !sig[j]->isPunct("("))
                        ++j;
                    NameMap& cols = s.columns[toLower(sig[j - 1]->name())];
                    // Depth 1 is inside the column list. The first identifier of each item is its
                    // column name, except for constraint keywords. expectColumn stays on across
                    // the opening "(", so the first column counts, and goes off after any other
                    // token, so types and defaults are skipped.
                    int depth = 0;
                    bool expectColumn = true;
                    for (; j < sig.size(); ++j) {
                        if (sig[j]->isPunct("(")) {
                            ++depth;
                        } else if (sig[j]->isPunct(")")) {
                            if (--depth == 0)
                                break;
                        } else if (depth == 1 && sig[j]->isPunct(",")) {
                            expectColumn = true;
                            continue;
                        }
                        if (depth == 1 && expectColumn && sig[j]->is(TokenKind::Identifier) &&
                            !sig[j]->isWord("primary") && !sig[j]->isWord("unique") &&
                            !sig[j]->isWord("check") && !sig[j]->isWord("foreign") &&
                            !sig[j]->isWord("constraint"))
                            cols.try_emplace(toLower(sig[j]->name()), sig[j]->name());
                        if (!sig[j]->isPunct("("))
                            expectColumn = false;
                    }
                }
                // ALTER TABLE name ADD [COLUMN] column
                if (sig[i]->isWord("alter") && sig[i + 1]->isWord("table") && i + 4 < sig.size() &&
                    sig[i + 3]->isWord("add")) {
                    // Handles both ALTER TABLE t ADD COLUMN c and ALTER TABLE t ADD c.
                    const Token* col =
                        sig[i + 4]->isWord("column") && i + 5 < sig.size() ? sig[i + 5] : sig[i + 4];
                    s.columns[toLower(sig[i + 2]->name())].try_emplace(toLower(col->name()), col->name());
                }
            }
        }
        return s;
    }();
    return spellings;
}

// Checks ASCII letters only. PostgreSQL keeps a quoted name's case, so a name with a capital
// letter is taken as already spelled.
bool hasUpper(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// An empty result means the name is unknown; every caller treats empty as "no spelling".
std::string spelled(const std::string& name, const NameMap& from) {
    const auto it = from.find(name);
    return it == from.end() ? std::string() : it->second;
}

// A refused literal form as a message names it: its prefix and quotes.
std::string literalForm(const std::vector<Token>& tokens, std::size_t i) {
    // For U&'...' or U&"..." the quote sits two tokens on. The quote character is taken from the
    // quoted token itself, so E'..' is named as the literal form E'...'.
    const bool unicode = tokens[i + 1].isPunct("&");
    const Token& quoted = tokens[i + (unicode ? 2 : 1)];
    const std::string q(1, quoted.text.empty() ? '\'' : quoted.text.front());
    return "the literal form " + toUpperAscii(tokens[i].text) + (unicode ? "&" : "") + q + "..." + q;
}

// The words a workstation's own statement may not use on the department
// server; the database role is the second guard.
std::string refusedWord(const std::vector<Token>& tokens, bool writes) {
    // Compared case-insensitively with every name token, in reads as well as writes. "__" is shown
    // as "..", so the first entry is reported as PASSWORD..tbPasswordAttempt.
    static constexpr std::string_view objects[] = {"PASSWORD__tbPasswordAttempt", "_meta",
                                                   "information_schema", "PasswordHash", "PasswordSalt"};
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        // PostgreSQL reads E'..', B'..', X'..' and U&'..' / U&"..", which no
        // T-SQL statement has, otherwise than the checker: E'\'' hides what
        // follows in a string, U&"..." spells a refused name in escapes.
        const auto quoteFollows = [&](std::size_t at) {
            return at < tokens.size() &&
                   (tokens[at].is(TokenKind::String) || tokens[at].is(TokenKind::QuotedName));
        };
        // A prefix counts only when a string or quoted name follows it directly, with no
        // whitespace token between them, as PostgreSQL reads such literals.
        if (t.is(TokenKind::Identifier) &&
            ((quoteFollows(i + 1) && (equalsIgnoreCase(t.text, "e") || equalsIgnoreCase(t.text, "b") ||
                                      equalsIgnoreCase(t.text, "x"))) ||
             (equalsIgnoreCase(t.text, "u") && i + 1 < tokens.size() && tokens[i + 1].isPunct("&") &&
              quoteFollows(i + 2))))
            return literalForm(tokens, i);
        if (!t.is(TokenKind::Identifier) && !t.is(TokenKind::QuotedName))
            continue;
        // Only writes are refused for these tables; reading them stays allowed.
        const std::string name = t.name();
        // The password table is read only from a workstation.
        if (writes && equalsIgnoreCase(name, "PASSWORD__tbPasswordMain"))
            return "the object 'PASSWORD..tbPasswordMain'";
        if (writes && (equalsIgnoreCase(name, "RADIOLOGY__tbMRIAuditTrail") ||
                       equalsIgnoreCase(name, "RADIOLOGY__vwMRIAuditAppend")))
            return "writing the audit trail";
        for (auto o : objects)
            if (equalsIgnoreCase(name, o)) {
                std::string shown(o);
                if (const auto sep = shown.find("__"); sep != std::string::npos)
                    shown.replace(sep, 2, "..");
                return "the object '" + shown + "'";
            }
        // Refused in reads too: server-only functions, names starting with pg, the two settings
        // functions, and any name starting with tavrix_.
        if (isServerOnlyFunction(name) || startsWithPg(name) || equalsIgnoreCase(name, "set_config") ||
            equalsIgnoreCase(name, "current_setting") ||
            equalsIgnoreCase(std::string_view(name).substr(0, 7), "tavrix_"))
            return "the name '" + name + "'";
        // schema.object names reach outside the hospital's tables
        if (i + 2 < tokens.size() && tokens[i + 1].isPunct(".") && tokens[i + 2].is(TokenKind::Identifier) &&
            (equalsIgnoreCase(name, "public") || equalsIgnoreCase(name, "pg_catalog")))
            return "the object '" + name + "'";
    }
    // An empty text means nothing was refused.
    return {};
}

// This server's own forms of the procedures that touch the passwords (server/pgprocedures).
const ProcedureCatalog& ownForms() {
    // Parsed once, on first use, and shared by execute and prepareAllProcedures.
    static const ProcedureCatalog catalog(builtinPgProcedureFiles());
    return catalog;
}

// The password table read with "*" (a report reads its employee so): the role
// may not read the hash and salt columns, which read as NULL instead, as on
// the embedded server. Only a plain read of that table alone is rewritten.
void expandPasswordStar(std::vector<Token>& tokens) {
    // The text is left unchanged unless the password table is named and no JOIN or comma appears
    // anywhere. Any comma counts, including one in a select list or a function call.
    bool table = false, joined = false;
    for (const Token& t : tokens) {
        table = table || ((t.is(TokenKind::Identifier) || t.is(TokenKind::QuotedName)) &&
                          equalsIgnoreCase(t.name(), "PASSWORD__tbPasswordMain"));
        joined = joined || t.isWord("join") || t.isPunct(",");
    }
    if (!table || joined)
        return;
    // Every SELECT in the text, subqueries included, has its "*" replaced when the "*" is the
    // first significant token after SELECT and any DISTINCT.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].isWord("select"))
            continue;
        std::size_t j = i + 1;
        while (j < tokens.size() && (!tokens[j].significant() || tokens[j].isWord("distinct")))
            ++j;
        if (j < tokens.size() && tokens[j].isPunct("*"))
            tokens[j].text =
                "EmployeeID, UserID, LastName, FirstName, MiddleName, Initial, Position, DeptCode, "
                "Station, NULL AS PasswordSalt, NULL AS PasswordHash, CanVerify, Active";
    }
}

} // namespace

// open fills in every other field once the connection is known to work.
PgDatabase::PgDatabase(pg_conn* conn) : conn_(conn) {}

PgDatabase::~PgDatabase() {
    // The cached local statements are finalized before local_ is closed, because SQLite does not
    // close a connection that still has open statements.
    for (auto& [k, c] : localConditions_)
        sqlite3_finalize(c.stmt);
    sqlite3_close(local_);
    PQfinish(conn_);
}

// Evaluates a procedure's condition in an in-memory SQLite when the condition reads no table.
// std::nullopt tells the caller to ask the server instead. The outcome is cached per key,
// including a failed prepare (stmt null), so a condition that failed once always goes to the
// server.
std::optional<bool> PgDatabase::localCondition(const void* key, const Procedure& proc,
                                               const std::string& condition,
                                               const std::vector<std::optional<std::string>>& args) {
    auto it = localConditions_.find(key);
    if (it == localConditions_.end()) {
        LocalCondition c;
        bool readsTables = false;
        // A condition counts as reading tables when the word SELECT or FROM appears anywhere in
        // it.
        for (const auto& t : tokenize(condition))
            readsTables = readsTables || t.isWord("select") || t.isWord("from");
        if (!readsTables) {
            // local_ is opened lazily, only once, and given the server's SQL functions so
            // conditions that call them still prepare.
            if (!local_ && sqlite3_open_v2(":memory:", &local_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
                registerSqlFunctions(local_);
            const std::string text = "SELECT (" + condition + ")";
            if (local_ && sqlite3_prepare_v2(local_, text.c_str(), -1, &c.stmt, nullptr) != SQLITE_OK) {
                sqlite3_finalize(c.stmt);
                c.stmt = nullptr;
            }
            // raw + 1 skips the parameter's prefix character. Each bound parameter is matched to
            // the procedure parameter with the same name, or -1 when none matches; unnamed
            // parameters bind NULL below.
            for (int i = 1; c.stmt && i <= sqlite3_bind_parameter_count(c.stmt); ++i) {
                const char* raw = sqlite3_bind_parameter_name(c.stmt, i);
                std::size_t p = 0;
                while (raw && p < proc.parameters.size() &&
                       !equalsIgnoreCase(proc.parameters[p].name, raw + 1))
                    ++p;
                c.argument.push_back(raw && p < proc.parameters.size() ? static_cast<int>(p) : -1);
            }
        }
        it = localConditions_.emplace(key, std::move(c)).first;
    }
    LocalCondition& c = it->second;
    if (!c.stmt)
        return std::nullopt;
    for (std::size_t i = 0; i < c.argument.size(); ++i) {
        const int p = c.argument[i];
        const auto pos = static_cast<std::size_t>(p);
        // The caller's argument is used when given, otherwise the parameter's default. For
        // example, a procedure with three parameters called with two arguments binds the third
        // parameter's default.
        const std::optional<std::string>* v =
            p < 0 ? nullptr : (pos < args.size() ? &args[pos] : &proc.parameters[pos].defaultValue);
        if (v && *v)
            sqlite3_bind_text(c.stmt, static_cast<int>(i) + 1, (*v)->data(), static_cast<int>((*v)->size()),
                              SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(c.stmt, static_cast<int>(i) + 1);
    }
    // The condition holds only when it yields a row with a non-NULL value that reads as a nonzero
    // integer, so 'abc' or NULL counts as false.
    const bool holds = sqlite3_step(c.stmt) == SQLITE_ROW && sqlite3_column_type(c.stmt, 0) != SQLITE_NULL &&
                       sqlite3_column_int(c.stmt, 0) != 0;
    // Reset and cleared so that the next call starts without leftover state or old bindings.
    sqlite3_reset(c.stmt);
    sqlite3_clear_bindings(c.stmt);
    return holds;
}

std::unique_ptr<PgDatabase> PgDatabase::open(const std::string& address, const std::string& user,
                                             const std::string& password, Database::OpenMode mode,
                                             const ProcedureCatalog* catalog) {
    // keys and values are parallel, NULL-terminated arrays. The final 1 lets libpq read the
    // address as a full connection string or URI as well as a plain database name.
    std::vector<const char*> keys = {"dbname", "application_name", "connect_timeout", "client_encoding"};
    // The host name goes with the program's name: the audit trail records where a change was made.
    char host[256] = {};
    // Passing one byte less than the array's size keeps the zero-filled array NUL-terminated even
    // if the host name is cut short.
    const std::string application =
        std::string("tavrix-mri@") + (::gethostname(host, sizeof host - 1) == 0 ? host : "");
    std::vector<const char*> values = {address.c_str(), application.c_str(), "10", "UTF8"};
    // An empty user or password is left out entirely, so libpq falls back to its own defaults.
    if (!user.empty()) {
        keys.push_back("user");
        values.push_back(user.c_str());
    }
    if (!password.empty()) {
        keys.push_back("password");
        values.push_back(password.c_str());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    pg_conn* conn = PQconnectdbParams(keys.data(), values.data(), 1);
    if (!conn)
        throw ServerError(ErrorNumber::CannotOpen, "Cannot connect to the database server: out of memory.");
    // The error names the host, and the port too only when it is not 5432.
    if (PQstatus(conn) != CONNECTION_OK) {
        const char* host = PQhost(conn);
        const char* port = PQport(conn);
        const std::string msg = firstLine(PQerrorMessage(conn));
        std::string shown = host && *host ? std::string(host) : address;
        if (host && *host && port && *port && std::strcmp(port, "5432") != 0)
            shown += ":" + std::string(port);
        PQfinish(conn);
        throw ServerError(ErrorNumber::CannotOpen,
                          "Cannot connect to the database server " + shown + ": " + msg);
    }
    std::unique_ptr<PgDatabase> out(new PgDatabase(conn));
    // host_ follows the same rule and is used in every later message about this server.
    out->host_ = PQhost(conn) ? PQhost(conn) : "";
    if (PQport(conn) && *PQport(conn) && std::strcmp(PQport(conn), "5432") != 0)
        out->host_ += ":" + std::string(PQport(conn));
    out->dbname_ = PQdb(conn) ? PQdb(conn) : "";
    // Only the pointer is kept, so a caller's catalog has to outlive this object.
    out->catalog_ = catalog ? catalog : &ProcedureCatalog::builtin();
    // Notices (an index that exists already) are the server's business, not the workstation's.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    // Set before migrate, so the schema scripts and the _meta reads run with the same search path
    // and string rules as every later statement.
    out->applySessionSettings();
    // In Existing mode a database without a schema version is refused; meta also returns empty
    // when _meta does not exist at all.
    if (mode != Database::OpenMode::Existing)
        out->migrate(mode == Database::OpenMode::CreateDemo);
    else if (out->meta("schema_version").empty())
        throw ServerError(ErrorNumber::CannotOpen, "The database " + out->dbname_ + " on the server " +
                                                       out->host_ + " holds no hospital: create it first.");
    // Runs after migrate so that the columns of newly made tables are included.
    out->loadColumns();
    return out;
}

PgDatabase::ResultPtr PgDatabase::check(pg_result* r, const std::string& context) {
    // Ownership is taken before fail can throw, so the result is cleared on both paths.
    ResultPtr owned(r, clearResult);
    const auto status = PQresultStatus(r);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return owned;
    fail(r, context);
}

PgDatabase::ResultPtr PgDatabase::run(const std::string& sql, const std::string& context) {
    return check(PQexec(conn_, sql.c_str()), context);
}

void PgDatabase::fail(pg_result* r, const std::string& context) {
    // r may be null, as when stream fails to send; the message then comes from the connection
    // itself.
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const std::string code = state ? state : "";
    std::string msg = r && PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)
                          ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)
                          : firstLine(PQerrorMessage(conn_));
    int number = ErrorNumber::General;
    // The session ended (the server stopped, or an administrator ended it):
    // libpq may still call the connection good until the next call, and
    // tells it by the error's class, or by no class at all.
    const bool sessionGone =
        code.rfind("08", 0) == 0 || code == "57P01" || code == "57P02" || code == "57P03" ||
        (code.empty() && (msg.find("server closed the connection") != std::string::npos ||
                          msg.find("no connection to the server") != std::string::npos));
    // execute resets the connection on its next call. The transaction ended with the session, so
    // the flag is cleared.
    if (PQstatus(conn_) == CONNECTION_BAD || sessionGone) {
        sessionLost_ = true; // the next statement connects again
        inTransaction_ = false;
        const std::string why = firstLine(PQerrorMessage(conn_));
        throw ServerError(ErrorNumber::ConnectionLost, "The connection to the database server " + host_ +
                                                           " was lost: " + (why.empty() ? msg : why));
    }
    // The message of a raised error is passed through unchanged; the check at the end leaves out
    // the context prefix for it.
    if (code == "TX500") {
        number = ErrorNumber::RaisedError;
    } else if (code == "57014") {
        number = ErrorNumber::Timeout;
        msg = "Query timeout expired.";
    } else if (code == "40001" || code == "40P01" || code == "55P03") {
        number = ErrorNumber::Busy;
        msg = "The database is busy with another workstation's work; try again.";
    } else if (code == "42501") {
        number = ErrorNumber::PermissionDenied;
        msg = "The statement was refused: " + msg + ".";
    } else if (code == "42P01") {
        number = ErrorNumber::InvalidObject;
        // Takes the first quoted name. When it holds "__", the database part is upper-cased and
        // the object is respelled from the schema scripts, so relation "radiology__x" becomes
        // 'RADIOLOGY..x', with x as the scripts write it.
        const auto open = msg.find('"');
        const auto close = msg.find('"', open + 1);
        std::string t = open == std::string::npos ? msg : msg.substr(open + 1, close - open - 1);
        if (const auto sep = t.find("__"); sep != std::string::npos)
            t = toUpperAscii(t.substr(0, sep)) + ".." + [&] {
                const std::string object = t.substr(sep + 2);
                const std::string known = spelled(object, schemaSpellings().names);
                return known.empty() ? object : known;
            }();
        msg = "Invalid object name '" + t + "'.";
    } else if (code == "42703") {
        // The column name stays as PostgreSQL reports it; execute later respells it from the
        // statement.
        number = 207;
        const auto open = msg.find('"');
        const auto close = msg.find('"', open + 1);
        if (open != std::string::npos && close != std::string::npos)
            msg = "Invalid column name '" + msg.substr(open + 1, close - open - 1) + "'.";
    } else if (code == "42601") {
        number = ErrorNumber::SyntaxError;
    } else if (code.rfind("23", 0) == 0) {
        number = ErrorNumber::ConstraintViolation;
        msg = "The row breaks a rule of the table: " + msg + ".";
    } else if (code == "54001" || code == "53200" || code == "54000") {
        number = ErrorNumber::LimitExceeded;
        msg = "The statement is too complex for the server: " + msg + ".";
    }
    if (!context.empty() && number != ErrorNumber::RaisedError)
        msg = context + ": " + msg;
    throw ServerError(number, msg);
}

// Any failure, such as a missing _meta table, or a missing key gives an empty text. The key goes
// as a parameter and is never spliced into the SQL.
std::string PgDatabase::meta(const std::string& key) {
    const char* values[] = {key.c_str()};
    ResultPtr r(PQexecParams(conn_, "SELECT value FROM _meta WHERE key = $1", 1, nullptr, values, nullptr,
                             nullptr, 0),
                clearResult);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) == 0)
        return {};
    return PQgetvalue(r.get(), 0, 0);
}

void PgDatabase::setMeta(const std::string& key, const std::string& value) {
    const char* values[] = {key.c_str(), value.c_str()};
    // An upsert, so the first write of a key and later changes take the same path.
    check(PQexecParams(conn_,
                       "INSERT INTO _meta(key, value) VALUES ($1, $2) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                       2, nullptr, values, nullptr, nullptr, 0),
          "writing the schema version");
}

int PgDatabase::schemaVersion() {
    const std::string v = meta("schema_version");
    // A missing version reads as 0, which is below every script's number.
    return v.empty() ? 0 : std::stoi(v);
}

bool PgDatabase::isDemo() {
    return meta("demo") == "1";
}

// Schema and demo scripts are translated from their T-SQL names; the PostgreSQL function scripts
// run as written. PQexec accepts several statements in one text.
void PgDatabase::applyScript(std::string_view text, const std::string& what, bool translate) {
    std::string sql(text);
    if (translate) {
        std::vector<Token> tokens = tokenize(text);
        translateNames(tokens);
        sql = joinTokens(toPostgresSchema(std::move(tokens)));
    }
    run(sql, what);
}

// Schema and demo scripts in order, each all or nothing, under one lock so two
// workstations opening a fresh database do not both load it.
void PgDatabase::migrate(bool createDemo) {
    // The whole load is one transaction. The advisory lock is a transaction lock, released at the
    // COMMIT or ROLLBACK below.
    run("BEGIN; SELECT pg_advisory_xact_lock(73060721)", "Loading the schema");
    try {
        run("CREATE TABLE IF NOT EXISTS _meta(key TEXT PRIMARY KEY, value TEXT)", "Loading the schema");
        // The demo flag is set only on a database that has no schema yet; an existing database
        // opened with CreateDemo keeps its kind.
        if (createDemo && meta("schema_version").empty())
            setMeta("demo", "1");
        const bool demo = isDemo();
        const std::string current = meta("schema_version");
        // The latest version is the highest schema script number; an empty folder gives 0.
        const int latest = scripts("schema").empty() ? 0 : scripts("schema").back().first;
        // Our functions go in again whenever this program's differ from those
        // stored, not only with a new schema version; only the owner (who may
        // create in the schema) can, and does so when loading the schema.
        // The audit triggers go with them, in the same digest: one look for both.
        const std::string audit = AuditTrail::departmentTriggers();
        // The digest covers every function script and the trigger text, and is stored as decimal
        // text under the key "functions".
        std::uint64_t digest = 14695981039346656037ull; // FNV-1a of the function scripts and the triggers
        const auto add = [&digest](std::string_view text) {
            for (const unsigned char c : text)
                digest = (digest ^ c) * 1099511628211ull;
        };
        for (const auto& [v, file] : scripts("postgresql"))
            add(file->text);
        add(audit);
        const std::string functions = std::to_string(digest);
        // Asked only when they differ: a workstation opening a current database pays one look.
        const bool outdated =
            meta("functions") != functions &&
            std::string(PQgetvalue(run("SELECT has_schema_privilege(current_schema(), 'CREATE')").get(), 0,
                                   0)) == "t";
        // Also refreshes on a fresh database and whenever a newer schema script exists.
        const bool refresh = current.empty() || std::stoi(current) < latest || outdated;
        if (refresh) {
            for (const auto& [v, file] : scripts("postgresql"))
                applyScript(file->text, std::string(file->path), false);
            setMeta("functions", functions);
            // Workstations log in as members of this role: the tables' rows, no DDL.
            // A superuser makes it once, so that the owner needs no right to make roles.
            if (PQntuples(run(std::string("SELECT 1 FROM pg_roles WHERE rolname = '") + WorkstationRole + "'")
                              .get()) == 0)
                throw ServerError(ErrorNumber::CannotOpen,
                                  std::string("Loading the schema: the role ") + WorkstationRole +
                                      " does not exist on the server. A superuser makes it once: "
                                      "CREATE ROLE " +
                                      WorkstationRole + " NOLOGIN (see docs/deploy.md).");
        }
        const std::pair<const char*, const char*> kinds[] = {{"schema", "schema_version"},
                                                             {"demo", "demo_version"}};
        bool changed = false;
        // Schema scripts first, then demo scripts for a demo database only. For example, with
        // schema_version at 3 and scripts 1 to 5, only 4 and 5 run and the stored version ends at
        // 5.
        for (const auto& [folder, key] : kinds) {
            if (std::string(folder) == "demo" && !demo)
                continue;
            const std::string had = meta(key);
            int version = had.empty() ? 0 : std::stoi(had);
            for (const auto& [v, file] : scripts(folder)) {
                if (v <= version)
                    continue;
                applyScript(file->text, std::string(file->path), true);
                run("SELECT tavrix_sync_counters()", std::string(file->path));
                version = v;
                // The version is stored after each script, though a later failure still rolls all
                // of them back with the transaction.
                setMeta(key, std::to_string(version));
                changed = true;
            }
        }
        // Grants are repeated only when some script ran, which also covers tables the new scripts
        // made.
        if (changed) {
            const std::string role = WorkstationRole;
            run("GRANT USAGE ON SCHEMA public TO " + role +
                    "; GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + role +
                    "; GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO " + role +
                    "; REVOKE ALL ON _meta FROM " + role + "; GRANT SELECT ON _meta TO " + role +
                    "; REVOKE CREATE ON SCHEMA public FROM PUBLIC"
                    // The trail is read by all and written only by the audit triggers.
                    "; REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON radiology__tbmriaudittrail FROM " +
                    role + "; REVOKE ALL ON radiology__tbmriauditsession FROM " + role +
                    // What the scanner's worklist keeps is not taken back: a UID stays, a step is not
                    // removed.
                    "; REVOKE UPDATE, DELETE, TRUNCATE ON radiology__tbmristudyuid FROM " + role +
                    "; REVOKE DELETE, TRUNCATE ON radiology__tbmriperformedstep FROM " + role,
                "Granting the workstation role");
            // The passwords by privilege, not by name: the role reads the employees
            // without their hashes and salts, changes none of them, and has nothing
            // of the attempt count; tavrix_check_password is the only way to them.
            run("REVOKE ALL ON FUNCTION tavrix_check_password(text, text, text, bigint, bigint) FROM PUBLIC"
                "; GRANT EXECUTE ON FUNCTION tavrix_check_password(text, text, text, bigint, bigint) TO " +
                    role + "; GRANT EXECUTE ON FUNCTION tavrix_audit_result_print(text, text) TO " + role +
                    "; GRANT EXECUTE ON FUNCTION tavrix_login_token() TO " + role +
                    "; GRANT EXECUTE ON FUNCTION tavrix_resume_login(text) TO " + role +
                    "; REVOKE ALL ON password__tbpasswordattempt FROM " + role +
                    "; REVOKE ALL ON password__tbpasswordmain FROM " + role +
                    "; DO $$ DECLARE cols text; BEGIN "
                    "SELECT string_agg(quote_ident(column_name), ', ') INTO cols FROM "
                    "information_schema.columns "
                    "WHERE table_schema = current_schema() AND table_name = 'password__tbpasswordmain' "
                    "AND column_name NOT IN ('passwordhash', 'passwordsalt'); "
                    "EXECUTE 'GRANT SELECT (' || cols || ') ON password__tbpasswordmain TO " +
                    role + "'; END $$",
                "Granting the workstation role");
        }
        // The triggers need the tables: made once the scripts have run.
        if (refresh)
            run(audit, "Making the audit triggers");
        run("COMMIT", "Loading the schema");
    } catch (...) {
        // Any failure rolls back the whole load. The ROLLBACK's own result is ignored and the
        // original error is rethrown.
        PQclear(PQexec(conn_, "ROLLBACK"));
        throw;
    }
}

void PgDatabase::loadColumns() {
    // Only tables and views of the current schema are read. The fifth column is true when the
    // column's type is named datetime.
    ResultPtr r = run("SELECT a.attrelid::bigint, a.attnum, c.relname, a.attname, t.typname = 'datetime' "
                      "FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
                      "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                      "WHERE a.attnum > 0 AND NOT a.attisdropped AND c.relkind IN ('r', 'v') "
                      "AND n.nspname = current_schema()");
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        const std::string table = PQgetvalue(r.get(), i, 2);
        const std::string column = PQgetvalue(r.get(), i, 3);
        Column c;
        // The declared spelling is looked up by lower-case table name; it stays empty for tables
        // the scripts do not make.
        if (const auto t = schemaSpellings().columns.find(table); t != schemaSpellings().columns.end())
            c.spelling = spelled(column, t->second);
        c.isDate = PQgetvalue(r.get(), i, 4)[0] == 't';
        // The key is the table oid shifted 16 bits left, plus the column number, which fits below
        // 65536 since PostgreSQL allows at most 1600 columns. For example, oid 16400 and column 3
        // give 16400 * 65536 + 3. describe builds the same key.
        columns_[(std::strtoull(PQgetvalue(r.get(), i, 0), nullptr, 10) << 16) |
                 std::strtoull(PQgetvalue(r.get(), i, 1), nullptr, 10)] = std::move(c);
    }
}

// Takes effect at once on the current session and again after each reconnect.
void PgDatabase::setCommandTimeout(std::chrono::milliseconds timeout) {
    commandTimeout_ = timeout;
    applySessionSettings();
}

// Everything a session of ours relies on, set again after every reconnect: a
// fresh session has the server's defaults (no time-out at all).
// The audit trail names the user of a connection from the log-in on. A new
// session after a lost connection is the same user's: the server hands the
// log-in a random token, which takes the user over to the new session.
void PgDatabase::rememberLogin() {
    ResultPtr r = run("SELECT tavrix_login_token()");
    // An empty token means there is nothing for resumeLogin to take over.
    loginToken_ = PQntuples(r.get()) > 0 ? PQgetvalue(r.get(), 0, 0) : "";
}

void PgDatabase::resumeLogin() {
    // A session that never logged in has no token and resumes nothing.
    if (loginToken_.empty())
        return;
    const char* values[] = {loginToken_.c_str()};
    check(PQexecParams(conn_, "SELECT tavrix_resume_login($1)", 1, nullptr, values, nullptr, nullptr, 0),
          "Taking the log-in over to the new session");
}

void PgDatabase::applySessionSettings() {
    // A number without a unit is read by PostgreSQL as milliseconds, the unit of commandTimeout_.
    run(std::string(kSessionSettings) +
        "; SET statement_timeout = " + std::to_string(commandTimeout_.count()));
}

namespace {

// The first select list's items that are expressions without an alias, as
// written, by position ("" for a column, an aliased item or an item named
// otherwise); nothing at all when an item is "*".
std::vector<std::string> unaliasedExpressions(std::string_view text, const std::vector<Token>& tokens) {
    // Only the first SELECT's list is read; its items are split at commas outside parentheses.
    std::size_t i = 0;
    while (i < tokens.size() && !tokens[i].isWord("select"))
        ++i;
    std::vector<std::string> out;
    std::vector<const Token*> item;
    const auto flush = [&] {
        std::vector<const Token*> sig;
        for (const Token* t : item)
            if (t->significant())
                sig.push_back(t);
        item.clear();
        if (sig.empty())
            return false;
        // A "*" hides how many columns follow, so the caller gets an empty list and no position is
        // named this way.
        if (sig.back()->isPunct("*"))
            return true; // positions unknown from here
        bool expression = false, aliased = false;
        int depth = 0;
        // AS or "=" outside parentheses marks an alias. Any token other than a name or a dot makes
        // the item an expression. So a.b gives "", count(*) gives "count(*)", and count(*) AS n
        // gives "".
        for (std::size_t k = 0; k < sig.size(); ++k) {
            if (sig[k]->isPunct("("))
                ++depth;
            else if (sig[k]->isPunct(")"))
                --depth;
            else if (depth == 0 && (sig[k]->isWord("as") || sig[k]->isPunct("=")))
                aliased = true;
            if (!sig[k]->is(TokenKind::Identifier) && !sig[k]->is(TokenKind::QuotedName) &&
                !sig[k]->isPunct("."))
                expression = true;
        }
        // "expr alias": a name right after an expression names it.
        if (sig.size() > 1 &&
            (sig.back()->is(TokenKind::Identifier) || sig.back()->is(TokenKind::QuotedName)) &&
            !sig[sig.size() - 2]->isPunct("."))
            aliased = true;
        // The text is cut from the statement by offsets, so it keeps the statement's own spacing
        // and case.
        const std::size_t from = sig.front()->offset;
        const std::size_t to = sig.back()->offset + sig.back()->text.size();
        out.push_back(expression && !aliased && to <= text.size() ? std::string(text.substr(from, to - from))
                                                                  : std::string());
        return false;
    };
    int depth = 0;
    for (++i; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.isPunct("("))
            ++depth;
        else if (t.isPunct(")"))
            --depth;
        // The list ends at FROM or, in a SELECT without FROM, at the clause that follows it.
        const bool end = depth == 0 && (t.isWord("from") || t.isWord("where") || t.isWord("group") ||
                                        t.isWord("having") || t.isWord("order") || t.isWord("limit") ||
                                        t.isWord("union") || t.isWord("except") || t.isWord("intersect"));
        // DISTINCT is skipped; for TOP the following number is skipped too.
        if (end || (depth == 0 && (t.isPunct(",") || t.isWord("distinct") || t.isWord("top")))) {
            if (t.isWord("distinct"))
                continue;
            if (t.isWord("top")) {
                ++i; // TOP n
                continue;
            }
            if (flush())
                return {};
            if (end)
                break;
            continue;
        }
        item.push_back(&t);
    }
    // The list ran to the end of the tokens without a closing clause; the last item still counts.
    if (i >= tokens.size() && flush())
        return {};
    return out;
}

} // namespace

// The object or column an error names, spelled as the statement wrote it:
// PostgreSQL folds the names it does not know to lower case.
std::string PgDatabase::spelledAsWritten(const std::string& message, std::string_view statement) {
    // Takes the name between the first and last single quote. Only the part after the last ".." is
    // respelled from the statement, so 'patientid' becomes 'PatientID' when the statement wrote it
    // that way.
    const auto open = message.find('\'');
    const auto close = message.rfind('\'');
    if (open == std::string::npos || close <= open)
        return message;
    std::string name = message.substr(open + 1, close - open - 1);
    const auto sep = name.rfind("..");
    const std::size_t start = sep == std::string::npos ? 0 : sep + 2;
    const std::string written = spelled(toLower(name.substr(start)), spellingsOf(statement).names);
    if (written.empty())
        return message;
    name.replace(start, std::string::npos, written);
    return message.substr(0, open + 1) + name + message.substr(close);
}

// A text the tokenizer refuses yields empty spellings rather than an error, leaving the names as
// PostgreSQL gives them.
PgDatabase::Spellings PgDatabase::spellingsOf(std::string_view text) {
    Spellings out;
    try {
        const std::vector<Token> tokens = tokenize(text);
        const Token* before = nullptr;
        for (const auto& t : tokens) {
            if (!t.significant())
                continue;
            // Only a bare identifier right after AS counts as an alias; a quoted name keeps its
            // case anyway.
            if (before && before->isWord("as") && t.is(TokenKind::Identifier))
                out.aliases.try_emplace(toLower(t.name()), t.name());
            if (t.is(TokenKind::Identifier) || t.is(TokenKind::QuotedName))
                out.names.try_emplace(toLower(t.name()), t.name());
            before = &t;
        }
        out.expressions = unaliasedExpressions(text, tokens);
    } catch (const ServerError&) {
    }
    return out;
}

namespace {
// Stored as unsigned char in the kinds vector that describe returns.
enum class As : unsigned char { Integer, Real, Bool, Date, MaybeDate, Text };
}

// Each column name is chosen in this order: the unaliased expression text at that position; then,
// only for an all-lower-case name, a statement alias, the table's declared spelling, any name in
// the statement, and any name in the schema scripts. A name with an upper-case letter came quoted
// and is kept as it is.
std::vector<unsigned char> PgDatabase::describe(pg_result* r, const Spellings& statement,
                                                Result& result) const {
    const int cols = PQnfields(r);
    result.hasResultSet = true;
    result.columns.clear();
    std::vector<unsigned char> kinds(static_cast<std::size_t>(cols));
    for (int i = 0; i < cols; ++i) {
        const std::string name = PQfname(r, i) ? PQfname(r, i) : "";
        // Same key as loadColumns. An expression has table 0 and finds nothing.
        const auto column = columns_.find((static_cast<std::uint64_t>(PQftable(r, i)) << 16) |
                                          static_cast<std::uint64_t>(PQftablecol(r, i)));
        std::string shown;
        if (static_cast<std::size_t>(i) < statement.expressions.size())
            shown = statement.expressions[static_cast<std::size_t>(i)]; // named as written, as on SQLite
        if (shown.empty() && !hasUpper(name)) {
            shown = spelled(name, statement.aliases);
            if (shown.empty() && column != columns_.end() && toLower(column->second.spelling) == name)
                shown = column->second.spelling;
            if (shown.empty())
                shown = spelled(name, statement.names);
            if (shown.empty())
                shown = spelled(name, schemaSpellings().names);
        }
        result.columns.push_back(shown.empty() ? name : shown);
        const Oid type = PQftype(r, i);
        As k;
        if (type == kInt2 || type == kInt4 || type == kInt8 || type == kOid)
            k = As::Integer;
        else if (type == kFloat4 || type == kFloat8 || type == kNumeric)
            k = As::Real;
        else if (type == kBool)
            k = As::Bool;
        else if (type == kDate || type == kTimestamp || type == kTimestampTz)
            k = As::Date;
        else if (PQftable(r, i) == InvalidOid)
            k = As::MaybeDate; // an expression: text that reads as a date is one, as on SQLite
        else
            k = column != columns_.end() && column->second.isDate ? As::MaybeDate : As::Text;
        kinds[static_cast<std::size_t>(i)] = static_cast<unsigned char>(k);
    }
    return kinds;
}

// Each value is checked against ValueBytes. bytes adds each value's length plus one Value's size,
// and carries over between calls, so streamed rows add up. The result limit is checked after each
// whole row.
void PgDatabase::appendRows(pg_result* r, const std::vector<unsigned char>& kinds, Result& result,
                            std::int64_t& bytes) {
    const int cols = static_cast<int>(kinds.size());
    const int rows = PQntuples(r);
    for (int row = 0; row < rows; ++row) {
        std::vector<Value> out;
        out.reserve(static_cast<std::size_t>(cols));
        for (int i = 0; i < cols; ++i) {
            if (PQgetisnull(r, row, i)) {
                out.push_back(Value::null());
                continue;
            }
            const char* v = PQgetvalue(r, row, i);
            const auto len = static_cast<std::size_t>(PQgetlength(r, row, i));
            if (static_cast<std::int64_t>(len) > Limit::ValueBytes)
                throw ServerError(
                    ErrorNumber::LimitExceeded,
                    "The statement was stopped: a value or row would be longer than the server's "
                    "limit of " +
                        std::to_string(Limit::ValueBytes / (1024 * 1024)) + " MB.");
            bytes += static_cast<std::int64_t>(len + sizeof(Value));
            switch (static_cast<As>(kinds[static_cast<std::size_t>(i)])) {
            case As::Integer:
                out.push_back(Value::ofInteger(std::strtoll(v, nullptr, 10)));
                break;
            case As::Real:
                out.push_back(Value::ofReal(std::strtod(v, nullptr)));
                break;
            case As::Bool:
                // PostgreSQL sends a boolean as 't' or 'f', which becomes 1 or 0.
                out.push_back(Value::ofInteger(v[0] == 't' ? 1 : 0));
                break;
            case As::Date: {
                // Keeps the first 19 characters, the date and the time to the second, and drops
                // fractions and any time-zone suffix.
                std::string s(v, std::min<std::size_t>(len, 19));
                out.push_back(Value::ofDateTime(std::move(s)));
                break;
            }
            case As::MaybeDate: {
                std::string s(v, len);
                const bool date = looksLikeIsoDate(s);
                out.push_back(date ? Value::ofDateTime(std::move(s)) : Value::ofText(std::move(s)));
                break;
            }
            case As::Text:
                out.push_back(Value::ofText(std::string(v, len)));
                break;
            }
        }
        result.rows.push_back(std::move(out));
        if (bytes > Limit::ResultBytes)
            throw ServerError(ErrorNumber::LimitExceeded,
                              "The result is larger than the server's limit of " +
                                  std::to_string(Limit::ResultBytes / (1024 * 1024)) +
                                  " MB: narrow the search.");
    }
}

Result PgDatabase::collect(pg_result* r, const Spellings& statement) const {
    Result result;
    // A command without rows reports only its count of changed rows.
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const char* n = PQcmdTuples(r);
        result.rowsAffected = n && *n ? std::strtoll(n, nullptr, 10) : 0;
        return result;
    }
    const std::vector<unsigned char> kinds = describe(r, statement, result);
    result.rows.reserve(static_cast<std::size_t>(PQntuples(r)));
    std::int64_t bytes = 0;
    appendRows(r, kinds, result, bytes);
    const char* n = PQcmdTuples(r);
    // A row-returning INSERT, UPDATE or DELETE also reports its changed rows; a plain SELECT's
    // count stays out.
    if (n && *n && std::strncmp(PQcmdStatus(r), "SELECT", 6) != 0)
        result.rowsAffected = std::strtoll(n, nullptr, 10);
    return result;
}

Result PgDatabase::stream(const std::function<int()>& send, const Spellings& statement,
                          std::string* command) {
    // A send that fails raises the connection's own error message through fail.
    if (!send())
        fail(nullptr, {});
    // Rows then arrive one at a time, so the limits in appendRows can stop a large result early.
    PQsetSingleRowMode(conn_);
    Result result;
    std::vector<unsigned char> kinds;
    std::int64_t bytes = 0;
    std::optional<ServerError> failure;
    bool described = false;
    // Every result of the statement is read, also after a failure: the
    // connection is ready for the next statement only then.
    while (pg_result* raw = PQgetResult(conn_)) {
        ResultPtr r(raw, clearResult);
        // After a failure the remaining results are only freed.
        if (failure)
            continue;
        const auto status = PQresultStatus(raw);
        try {
            if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) {
                if (!described) {
                    kinds = describe(raw, statement, result);
                    described = true;
                }
                appendRows(raw, kinds, result, bytes);
                if (status == PGRES_TUPLES_OK) {
                    if (command)
                        *command = PQcmdStatus(raw);
                    const char* n = PQcmdTuples(raw);
                    if (n && *n && std::strncmp(PQcmdStatus(raw), "SELECT", 6) != 0)
                        result.rowsAffected = std::strtoll(n, nullptr, 10);
                }
            } else if (status == PGRES_COMMAND_OK) {
                if (command)
                    *command = PQcmdStatus(raw);
                const char* n = PQcmdTuples(raw);
                result.rowsAffected = n && *n ? std::strtoll(n, nullptr, 10) : 0;
            } else {
                fail(raw, {});
            }
        } catch (const ServerError& e) {
            failure = e;
            // A LimitExceeded raised by appendRows asks the server to cancel, rather than reading
            // the rest and dropping it.
            if (e.number() == ErrorNumber::LimitExceeded) {
                // Past a limit: the server stops sending instead of the rest arriving unread.
                if (PGcancel* cancel = PQgetCancel(conn_)) {
                    char error[256];
                    PQcancel(cancel, error, sizeof error);
                    PQfreeCancel(cancel);
                }
            }
        }
    }
    // The first failure is rethrown only once the connection has drained.
    if (failure)
        throw *failure;
    return result;
}

Result PgDatabase::runQuery(const std::string& sql, const std::string& verb, std::string_view original) {
    std::vector<Token> tokens = toPostgres(tokenize(sql));
    // Checked before the star is expanded: the expanded list names PasswordSalt and PasswordHash,
    // which the check would refuse.
    const std::string refused = refusedWord(tokens, verb != "select");
    expandPasswordStar(tokens);
    if (!refused.empty())
        throw ServerError(ErrorNumber::PermissionDenied,
                          "The statement was refused: " + refused + " cannot be used from a workstation.");
    // Both a parameter token and a bare "$" are refused, so no text can reach PostgreSQL's
    // positional parameters.
    for (const auto& t : tokens)
        if (t.is(TokenKind::Parameter) || (t.isPunct("$")))
            throw ServerError(
                ErrorNumber::SyntaxError,
                "Incorrect syntax near '" + excerpt(t.text) +
                    "'. A statement carries its values in its text; placeholders are not accepted.");
    const std::string text = joinTokens(tokens);
    const bool writes = verb != "select";
    // A write outside the caller's transaction gets its own transaction under the writer lock; a
    // read outside it runs bare.
    const bool own = writes && !inTransaction_;
    // Inside the caller's transaction a failed statement undoes itself only, as
    // on SQLite; PostgreSQL would otherwise refuse the rest of the transaction.
    const bool savepoint = inTransaction_;
    if (own)
        run(kBeginWriting);
    else if (savepoint)
        run("SAVEPOINT stmt");
    try {
        // The extended protocol takes exactly one statement.
        std::string command;
        // Names come from the workstation's own text, while the expression texts come from the
        // parsed text, by their position in the list.
        Spellings spellings = spellingsOf(original);
        // Expressions are named by the text the embedded server prepares (isnull read as ifnull).
        spellings.expressions = unaliasedExpressions(sql, tokenize(sql));
        Result result = stream(
            [&] { return PQsendQueryParams(conn_, text.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0); },
            spellings, &command);
        // Inside the caller's transaction, the savepoint taken above undoes such a statement when
        // this throws.
        if (verb == "select" && command.rfind("SELECT", 0) != 0)
            throw ServerError(ErrorNumber::PermissionDenied,
                              "The statement was refused: a SELECT may not change data.");
        // Password hashes and salts read as NULL, as on the embedded server.
        for (std::size_t c = 0; c < result.columns.size(); ++c)
            if (equalsIgnoreCase(result.columns[c], "PasswordHash") ||
                equalsIgnoreCase(result.columns[c], "PasswordSalt"))
                for (auto& row : result.rows)
                    row[c] = Value::null();
        if (own)
            run("COMMIT");
        else if (savepoint)
            run("RELEASE stmt");
        return result;
    } catch (...) {
        // On a lost connection the server has already ended the transaction, so no rollback is
        // sent.
        if ((own || savepoint) && PQstatus(conn_) == CONNECTION_OK)
            PQclear(PQexec(conn_, own ? "ROLLBACK" : "ROLLBACK TO stmt; RELEASE stmt"));
        throw;
    }
}

// Cached by the statement object's address. Conditions have their own map because the same key
// also prepares the statement's body.
PgDatabase::Prepared& PgDatabase::prepared(const void* key, const Procedure& proc, const std::string& sql,
                                           bool condition) {
    auto& cache = condition ? conditions_ : statements_;
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    Prepared p;
    // A condition is wrapped as SELECT (...) so that it returns its value as one column.
    std::vector<Token> tokens = toPostgres(tokenize(condition ? "SELECT (" + sql + ")" : sql));
    const std::size_t first = [&] {
        for (std::size_t i = 0; i < tokens.size(); ++i)
            if (tokens[i].significant())
                return i;
        return tokens.size();
    }();
    // A statement counts as a write when its first significant word is INSERT, UPDATE or DELETE.
    p.writes = first < tokens.size() && (tokens[first].isWord("insert") || tokens[first].isWord("update") ||
                                         tokens[first].isWord("delete"));
    p.inlineText = joinTokens(tokens);
    p.spellings = spellingsOf(sql);
    // Each parameter gets the next $n at its first use and keeps it for later uses. For example,
    // @b, @a, @b become $1, $2, $1, with argument holding the positions of b and then a.
    std::vector<int> dollarOf(proc.parameters.size(), 0);
    for (auto& t : tokens) {
        if (!t.is(TokenKind::Parameter))
            continue;
        const std::string name = t.text.substr(1);
        std::size_t at = 0;
        while (at < proc.parameters.size() && !equalsIgnoreCase(proc.parameters[at].name, name))
            ++at;
        if (at == proc.parameters.size())
            throw ServerError(ErrorNumber::General,
                              "Procedure " + proc.qualifiedName() + " uses an undeclared parameter @" + name);
        if (dollarOf[at] == 0) {
            p.argument.push_back(static_cast<int>(at));
            dollarOf[at] = static_cast<int>(p.argument.size());
        }
        t.text = "$" + std::to_string(dollarOf[at]);
    }
    p.text = joinTokens(tokens);
    // Names come from a counter on this object, tx1, tx2 and so on, so no two prepared statements
    // on one session share a name.
    p.name = "tx" + std::to_string(++nextStatement_);
    ResultPtr r(PQprepare(conn_, p.name.c_str(), p.text.c_str(), 0, nullptr), clearResult);
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
        const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
        const std::string code = state ? state : "";
        // A parameter used as two types, or whose type nothing names: each
        // value then goes as a literal, which PostgreSQL types where it stands.
        if (code == "42P08" || code == "42P18" || code == "42725" || code == "42804" || code == "42883")
            p.name.clear();
        else
            fail(r.get(), "Procedure " + proc.qualifiedName());
    }
    // The fallback is cached as well, so a statement is prepared at most once per session.
    return cache.emplace(key, std::move(p)).first->second;
}

PgDatabase::Bound PgDatabase::bind(const Prepared& p, const Procedure& proc,
                                   const std::vector<std::optional<std::string>>& args) {
    // An argument the caller left out takes the parameter's default.
    auto valueOf = [&](std::size_t at) -> const std::optional<std::string>& {
        return at < args.size() ? args[at] : proc.parameters[at].defaultValue;
    };
    Bound b;
    if (p.name.empty()) {
        std::vector<Token> tokens = tokenize(p.inlineText);
        for (auto& t : tokens) {
            if (!t.is(TokenKind::Parameter))
                continue;
            std::size_t at = 0;
            // prepared has already refused undeclared parameters, so every parameter token finds
            // its position here.
            while (at < proc.parameters.size() &&
                   !equalsIgnoreCase(proc.parameters[at].name, t.text.substr(1)))
                ++at;
            const auto& v = valueOf(at);
            t.text = v ? quoteLiteral(*v) : "NULL";
        }
        b.inlined = joinTokens(tokens);
        return b;
    }
    // values point into args and the defaults, which must outlive the Bound until the query has
    // been sent.
    b.values.reserve(p.argument.size());
    for (int at : p.argument) {
        const auto& v = valueOf(static_cast<std::size_t>(at));
        b.values.push_back(v ? v->c_str() : nullptr);
    }
    return b;
}

// Used for conditions: the whole result is kept in memory, and errors are raised through check.
PgDatabase::ResultPtr PgDatabase::runPrepared(Prepared& p, const Procedure& proc,
                                              const std::vector<std::optional<std::string>>& args) {
    const Bound b = bind(p, proc, args);
    if (p.name.empty())
        return check(PQexecParams(conn_, b.inlined.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0));
    return check(PQexecPrepared(conn_, p.name.c_str(), static_cast<int>(b.values.size()), b.values.data(),
                                nullptr, nullptr, 0));
}

// Used for statement bodies, so their rows stream under the result limits.
Result PgDatabase::streamPrepared(Prepared& p, const Procedure& proc,
                                  const std::vector<std::optional<std::string>>& args) {
    const Bound b = bind(p, proc, args);
    return stream(
        [&] {
            return p.name.empty()
                       ? PQsendQueryParams(conn_, b.inlined.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0)
                       : PQsendQueryPrepared(conn_, p.name.c_str(), static_cast<int>(b.values.size()),
                                             b.values.data(), nullptr, nullptr, 0);
        },
        p.spellings);
}

// Prepares every statement and condition of every procedure and collects each failure as text
// rather than stopping. Inlined statements are checked by preparing them in the unnamed statement
// with '' for each parameter.
std::vector<std::string> PgDatabase::prepareAllProcedures() {
    std::vector<std::string> errors;
    for (const Procedure* listed : catalog_->all()) {
        // Where this server has its own form, that is the one that runs.
        const Procedure* own = catalog_ == &ProcedureCatalog::builtin()
                                   ? ownForms().find(listed->database, listed->name)
                                   : nullptr;
        const Procedure* proc = own ? own : listed;
        for (const auto& st : proc->statements) {
            // One procedure statement's failure is recorded and the loop goes on to the next.
            try {
                for (Prepared* p :
                     {&prepared(&st, *proc, st.sql, false),
                      st.condition.empty() ? nullptr : &prepared(&st, *proc, st.condition, true)}) {
                    if (!p || !p->name.empty())
                        continue;
                    // Sent with its values inlined: check it with empty text for each.
                    std::vector<Token> tokens = tokenize(p->inlineText);
                    for (auto& t : tokens)
                        if (t.is(TokenKind::Parameter))
                            t.text = "''";
                    const std::string text = joinTokens(tokens);
                    check(PQprepare(conn_, "", text.c_str(), 0, nullptr),
                          "Procedure " + proc->qualifiedName());
                }
            } catch (const ServerError& e) {
                errors.push_back(e.what());
            }
        }
    }
    return errors;
}

Result PgDatabase::runProcedure(const Procedure& proc, const std::vector<std::optional<std::string>>& args) {
    checkArguments(proc, args);
    auto known = procedureWrites_.find(&proc);
    // Whether a procedure writes is learnt once, by preparing every statement and condition, which
    // also fills the caches for the run below.
    if (known == procedureWrites_.end()) {
        bool writes = false;
        for (const auto& st : proc.statements) {
            writes = prepared(&st, proc, st.sql, false).writes || writes;
            if (!st.condition.empty())
                prepared(&st, proc, st.condition, true);
        }
        known = procedureWrites_.emplace(&proc, writes).first;
    }
    const bool outer = !inTransaction_;
    // A procedure that only reads needs no transaction of its own (two more
    // round trips): its checks and its result may see different committed
    // states, and it changes nothing either way. Inside the caller's
    // transaction it always runs in a savepoint, so that its failure undoes
    // only itself, as on SQLite.
    const bool scoped = known->second || !outer;
    if (scoped)
        run(outer ? kBeginWriting : "SAVEPOINT proc");
    std::vector<std::string> texts;
    Result result;
    try {
        std::int64_t changes = 0;
        // Statements run in order, and a false condition skips only its own statement. The result
        // is the last statement run, while rowsAffected adds up the changes of them all.
        for (const auto& st : proc.statements) {
            if (!st.condition.empty()) {
                if (const auto holds = localCondition(&st, proc, st.condition, args)) {
                    if (!*holds)
                        continue;
                } else {
                    ResultPtr c = runPrepared(prepared(&st, proc, st.condition, true), proc, args);
                    if (PQntuples(c.get()) == 0 || PQgetisnull(c.get(), 0, 0) ||
                        !isTrue(PQgetvalue(c.get(), 0, 0)))
                        continue;
                }
            }
            result = streamPrepared(prepared(&st, proc, st.sql, false), proc, args);
            changes += result.rowsAffected;
        }
        // When the last statement returned no rows, no rows are reported.
        if (!result.hasResultSet)
            result.rows.clear();
        result.rowsAffected = changes;
        if (scoped)
            run(outer ? "COMMIT" : "RELEASE proc");
    } catch (...) {
        if (scoped && PQstatus(conn_) == CONNECTION_OK)
            PQclear(PQexec(conn_, outer ? "ROLLBACK" : "ROLLBACK TO proc; RELEASE proc"));
        throw;
    }
    return result;
}

Result PgDatabase::execute(std::string_view statement) {
    try {
        // A session marked lost by fail, or a connection that is bad, is reset before any
        // statement runs.
        if (PQstatus(conn_) != CONNECTION_OK || sessionLost_) {
            // The server came back: a fresh session, and statements prepared anew.
            sessionLost_ = false;
            inTransaction_ = false;
            PQreset(conn_);
            if (PQstatus(conn_) != CONNECTION_OK)
                throw ServerError(ErrorNumber::ConnectionLost,
                                  "The database server " + host_ +
                                      " does not answer: " + firstLine(PQerrorMessage(conn_)));
            // Prepared statements belonged to the old session, so all three caches start again.
            // The local conditions stay, since they run in SQLite.
            statements_.clear();
            conditions_.clear();
            procedureWrites_.clear();
            applySessionSettings();
            resumeLogin();
        }
        const ParsedStatement parsed = parseStatement(statement);
        if (parsed.kind == ParsedStatement::Kind::Query)
            return runQuery(parsed.sql, parsed.verb, statement);
        const Procedure* proc = nullptr;
        // This server's own forms replace the built-in catalog's procedures only; a caller's
        // catalog is used as given.
        if (catalog_ == &ProcedureCatalog::builtin())
            proc = ownForms().find(parsed.call.database, parsed.call.name);
        if (!proc)
            proc = catalog_->find(parsed.call.database, parsed.call.name);
        if (!proc)
            throw ServerError(ErrorNumber::UnknownProcedure, "Could not find stored procedure '" +
                                                                 excerpt(parsed.call.database) + ".." +
                                                                 excerpt(parsed.call.name) + "'.");
        Result result = runProcedure(*proc, parsed.call.arguments);
        // The log-in is remembered only when this server's own log-in procedure returned rows.
        if (proc == ownForms().find("PASSWORD", "spPass_CheckLogin") && !result.rows.empty())
            rememberLogin();
        return result;
    } catch (ServerError& e) {
        // Invalid object and column errors are respelled as the statement wrote the name; every
        // error carries the statement text unless it has one already.
        if (e.number() == ErrorNumber::InvalidObject || e.number() == 207)
            throw ServerError(e.number(), spelledAsWritten(e.what(), statement),
                              e.statement().empty() ? std::string(statement) : e.statement());
        if (e.statement().empty())
            e.setStatement(std::string(statement));
        throw;
    }
}

bool PgDatabase::inTransaction() const {
    return inTransaction_;
}

void PgDatabase::begin() {
    if (inTransaction_)
        throw ServerError(ErrorNumber::General, "A transaction is already open.");
    // The writer lock is taken at once, so the caller's transaction holds it until commit or
    // rollback.
    run(kBeginWriting, "Starting a transaction");
    inTransaction_ = true;
}

void PgDatabase::commit() {
    // Cleared first, so even a failing COMMIT leaves the object outside a transaction.
    inTransaction_ = false;
    run("COMMIT", "Committing the transaction");
}

void PgDatabase::rollback() {
    // Tolerates having no open transaction and a lost connection; the ROLLBACK result is ignored.
    if (inTransaction_ && PQstatus(conn_) == CONNECTION_OK)
        PQclear(PQexec(conn_, "ROLLBACK"));
    inTransaction_ = false;
}

} // namespace tavrix::server
