#include "server/Database.h"

#include "server/AuditTrail.h"
#include "server/Limits.h"
#include "server/ProcedureCatalog.h"
#include "server/ServerError.h"
#include "server/SqlFunctions.h"
#include "server/Tokenizer.h"
#include "server/Translator.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <span>

#include <unistd.h>

namespace tavrix::server {

std::span<const EmbeddedFile> builtinSchemaFiles();

namespace {

// Runs for every column of every result: no allocation.
bool containsIgnoreCase(std::string_view hay, std::string_view needle) {
    for (std::size_t i = 0; i + needle.size() <= hay.size(); ++i)
        if (equalsIgnoreCase(hay.substr(i, needle.size()), needle))
            return true;
    return false;
}

bool startsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

constexpr std::size_t kAdHocCacheSize = 64;
constexpr const char* kControlSql[] = {"BEGIN IMMEDIATE", "SAVEPOINT proc", "RELEASE proc", "COMMIT"};

// Files "schema/NNN_*.sql" or "demo/NNN_*.sql" in version order.
std::vector<std::pair<int, const EmbeddedFile*>> scripts(std::string_view folder) {
    std::vector<std::pair<int, const EmbeddedFile*>> out;
    for (const auto& f : builtinSchemaFiles()) {
        if (f.path.substr(0, folder.size() + 1) != std::string(folder) + "/")
            continue;
        const auto name = f.path.substr(folder.size() + 1);
        out.emplace_back(std::stoi(std::string(name.substr(0, 3))), &f);
    }
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return out;
}

// The password table is the server's own: a workstation reads the employees in
// it, never their password hashes, and changes nothing in it.
constexpr std::string_view kPasswordTable = "PASSWORD__tbPasswordMain";
constexpr std::string_view kPasswordSecrets[] = {"PasswordHash", "PasswordSalt"};
// Tables a workstation's statement may not touch at all.
constexpr std::string_view kServerOnlyTables[] = {"PASSWORD__tbPasswordAttempt"};
// The audit trail and its append view: read by anyone, written only by the
// audit triggers, whatever statement fired them.
constexpr std::string_view kAuditObjects[] = {"RADIOLOGY__tbMRIAuditTrail", "RADIOLOGY__vwMRIAuditAppend"};

// What the scanner's worklist service keeps is not taken back by a
// workstation: a Study Instance UID is made once and stays (images are matched
// by it), a performed step is never removed.
struct KeptRows {
    std::string_view table;
    bool update;
};
constexpr KeptRows kKeptRows[] = {{"RADIOLOGY__tbMRIStudyUID", false},
                                  {"RADIOLOGY__tbMRIPerformedStep", true}};

bool refusedChange(int action, std::string_view table) {
    if (action != SQLITE_UPDATE && action != SQLITE_DELETE)
        return false;
    for (const KeptRows& k : kKeptRows)
        if (equalsIgnoreCase(k.table, table))
            return action == SQLITE_DELETE || !k.update;
    return false;
}

bool isAuditObject(std::string_view table) {
    for (auto t : kAuditObjects)
        if (equalsIgnoreCase(t, table))
            return true;
    return false;
}

std::string text(sqlite3_value* v) {
    const auto* p = sqlite3_value_text(v);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_value_bytes(v)))
             : std::string();
}

std::string hostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return "localhost";
    return name;
}

bool isServerOnlyTable(std::string_view table) {
    for (auto t : kServerOnlyTables)
        if (equalsIgnoreCase(t, table))
            return true;
    return false;
}

class CheckingScope {
public:
    explicit CheckingScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~CheckingScope() { flag_ = false; }
    CheckingScope(const CheckingScope&) = delete;
    CheckingScope& operator=(const CheckingScope&) = delete;

private:
    bool& flag_;
};

std::string megabytes(std::int64_t bytes) {
    return std::to_string(bytes / (1024 * 1024)) + " MB";
}

class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* s) : s_(s) {}
    ~StatementReset() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }

private:
    sqlite3_stmt* s_;
};

} // namespace

namespace {

// Whether this process may write the file and make its -wal and -shm beside it.
bool writable(const std::string& path) {
    const std::filesystem::path p = std::filesystem::absolute(path);
    return ::access(p.c_str(), W_OK) == 0 && ::access(p.parent_path().c_str(), W_OK) == 0;
}

// A read-only file is opened by URI: with nobody writing it (no -wal, no -shm
// beside it) as immutable, so that SQLite makes no files of its own there; a
// read-only -wal left behind would keep the database read-only after the file
// is made writable again.
std::string readOnlyUri(const std::string& path) {
    const std::string abs = std::filesystem::absolute(path).string();
    std::string uri = "file:";
    for (const char c : abs) {
        if (c == '%' || c == '?' || c == '#') {
            static const char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    const bool beingWritten = std::filesystem::exists(abs + "-wal") || std::filesystem::exists(abs + "-shm");
    return uri + (beingWritten ? "?mode=ro" : "?immutable=1");
}

} // namespace

std::unique_ptr<Database> Database::open(const std::string& path, OpenMode mode,
                                         const ProcedureCatalog* catalog) {
    const bool exists = std::filesystem::exists(path);
    if (!exists && mode == OpenMode::Existing)
        throw ServerError(ErrorNumber::CannotOpen,
                          "Cannot open database \"" + path + "\": the file does not exist.");
    const bool readOnly = exists && !writable(path);
    sqlite3* db = nullptr;
    // A Database (with its statement caches) serves one thread at a time, so
    // SQLite need not lock around every call.
    const int flags = readOnly
                          ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX
                          : SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (exists ? 0 : SQLITE_OPEN_CREATE);
    const std::string name = readOnly ? readOnlyUri(path) : path;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        const std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw ServerError(ErrorNumber::CannotOpen, "Cannot open database \"" + path + "\": " + msg);
    }
    std::unique_ptr<Database> out(new Database(db, path));
    out->readOnly_ = readOnly;
    // A file that is there already is opened only when it is one of ours: an
    // empty file, or another program's, would silently get the hospital's
    // tables written into it. An empty one is taken as new only when a new
    // database was asked for.
    const bool asNew =
        exists && !readOnly && mode != OpenMode::Existing && std::filesystem::file_size(path) == 0;
    if (exists && !asNew && !out->isOurs())
        throw ServerError(
            ErrorNumber::CannotOpen,
            "Cannot open database \"" + path +
                "\": the file is not a Tavrix MRI database (an empty file, or another program's); "
                "it was left as it is.");
    out->catalog_ = catalog ? catalog : &ProcedureCatalog::builtin();
    out->configure();
    if (readOnly)
        out->openForReading();
    else
        out->migrate((!exists || asNew) && mode == OpenMode::CreateDemo);
    return out;
}

// A read-only database is read as it is: it must already be of this program's
// version. The log-in still counts refused attempts (and brings an old hash up
// to date), in copies of the attempt and password tables that live as long as
// the connection: SQLite finds a temporary table before the file's own of the
// same name. Whoever can read the file can read the hashes anyway, so nothing
// is lost that the lock-out protected.
void Database::openForReading() {
    for (const auto& [folder, key] :
         {std::pair{"schema", "schema_version"}, std::pair{"demo", "demo_version"}}) {
        if (std::string_view(folder) == "demo" && !isDemo())
            continue;
        const auto all = scripts(folder);
        const std::string current = meta(key);
        if (!all.empty() && (current.empty() || std::stoi(current) < all.back().first))
            throw ServerError(ErrorNumber::CannotOpen,
                              "Cannot open database \"" + path_ +
                                  "\": it is read-only for this user and was made by an older version of "
                                  "Tavrix MRI. Open it once where it can be written, so that it is brought "
                                  "up to date.");
    }
    for (const std::string_view table : {kServerOnlyTables[0], kPasswordTable}) {
        sqlite3_stmt* s = nullptr;
        std::string ddl;
        if (sqlite3_prepare_v2(
                db_, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE", -1, &s,
                nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s, 1, table.data(), static_cast<int>(table.size()), SQLITE_STATIC);
            if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
                ddl = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
        const std::string create = "CREATE TABLE ";
        if (ddl.rfind(create, 0) != 0)
            continue;
        ddl.insert(create.size() - 6, "TEMP ");
        execPlain(ddl.c_str());
        const std::string copy =
            "INSERT INTO temp." + std::string(table) + " SELECT * FROM main." + std::string(table);
        execPlain(copy.c_str());
    }
}

Database::Database(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {
    identity_.workstation = hostName();
}

// What the audit triggers record of the connection, and how the log-in sets it.
void Database::registerAuditFunctions() {
    const auto field = [this](const char* name, std::string Identity::*member) {
        struct Bound {
            Database* db;
            std::string Identity::*member;
        };
        sqlite3_create_function_v2(
            db_, name, 0, SQLITE_UTF8, new Bound{this, member},
            [](sqlite3_context* c, int, sqlite3_value**) {
                const auto* b = static_cast<const Bound*>(sqlite3_user_data(c));
                const std::string& v = b->db->identity_.*(b->member);
                sqlite3_result_text(c, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            },
            nullptr, nullptr, [](void* p) { delete static_cast<Bound*>(p); });
    };
    field("audit_user", &Identity::userId);
    field("audit_employee", &Identity::employeeId);
    field("audit_workstation", &Identity::workstation);
    sqlite3_create_function_v2(
        db_, "remember_login", 2, SQLITE_UTF8, this,
        [](sqlite3_context* c, int, sqlite3_value** argv) {
            auto* db = static_cast<Database*>(sqlite3_user_data(c));
            db->identity_.userId = text(argv[0]);
            db->identity_.employeeId = text(argv[1]);
            sqlite3_result_int(c, 1);
        },
        nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(
        db_, "audit_digest", 11, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        [](sqlite3_context* c, int, sqlite3_value** argv) {
            AuditTrail::Event e;
            e.id = sqlite3_value_int64(argv[1]);
            std::string* fields[] = {&e.date,   &e.userId, &e.employeeId, &e.workstation, &e.kind,
                                     &e.record, &e.idNum,  &e.before,     &e.after};
            for (int i = 0; i < 9; ++i)
                *fields[i] = text(argv[i + 2]);
            const std::string d = AuditTrail::digest(text(argv[0]), e);
            sqlite3_result_text(c, d.data(), static_cast<int>(d.size()), SQLITE_TRANSIENT);
        },
        nullptr, nullptr, nullptr);
}

// The audit triggers are made again whenever this program's differ from the
// file's, so that a changed rule needs no schema version of its own.
void Database::applyAuditTriggers() {
    const std::string ddl = AuditTrail::embeddedTriggers();
    const std::string version = AuditTrail::fingerprint(ddl);
    if (meta("audit_triggers") == version)
        return;
    std::vector<std::pair<std::string, std::string>> old;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_,
                       "SELECT type, name FROM sqlite_schema WHERE type IN ('trigger', 'view') "
                       "AND (name LIKE 'audit\\_%' ESCAPE '\\' OR name = 'RADIOLOGY__vwMRIAuditAppend')",
                       -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        old.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                         reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    sqlite3_finalize(s);
    for (const auto& [type, name] : old)
        execPlain(("DROP " + std::string(type == "view" ? "VIEW" : "TRIGGER") + " IF EXISTS \"" + name + "\"")
                      .c_str());
    execPlain(ddl.c_str());
    setMeta("audit_triggers", version);
}

bool Database::isOurs() const {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM _meta WHERE key = 'schema_version'", -1, &s, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(s);
        return false; // no _meta table, or no SQLite file at all
    }
    const bool versioned = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL;
    sqlite3_finalize(s);
    return versioned;
}

Database::~Database() {
    for (auto& [k, s] : statements_)
        sqlite3_finalize(s.stmt);
    for (auto& [k, s] : conditions_)
        sqlite3_finalize(s.stmt);
    for (auto& [k, s] : adHoc_)
        sqlite3_finalize(s);
    for (sqlite3_stmt* s : control_)
        sqlite3_finalize(s);
    sqlite3_close_v2(db_);
}

void Database::execPlain(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw ServerError(ErrorNumber::General, msg, sql);
    }
}

void Database::configure() {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, static_cast<int>(timeout_.count()));
    if (!readOnly_) {
        execPlain("PRAGMA journal_mode=WAL");
        // A posted charge must survive a power cut, not only a crash.
        execPlain("PRAGMA synchronous=FULL");
    }
    // A search per keystroke on a hospital-size file reads index pages all
    // over the patients and requests; SQLite's default 2 MB keeps too few.
    execPlain("PRAGMA cache_size=-65536");
    // Sorts and temporary results stay in memory, under the heap limit, rather
    // than filling the disk.
    execPlain("PRAGMA temp_store=MEMORY");
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, static_cast<int>(Limit::ValueBytes));
    sqlite3_limit(db_, SQLITE_LIMIT_SQL_LENGTH, static_cast<int>(Limit::TranslatedBytes));
    sqlite3_limit(db_, SQLITE_LIMIT_EXPR_DEPTH, static_cast<int>(Limit::ExpressionDepth));
    sqlite3_limit(db_, SQLITE_LIMIT_TRIGGER_DEPTH, static_cast<int>(Limit::TriggerDepth));
    sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
    // The limit covers every connection of the process; a tool may have set a higher one on purpose.
    const sqlite3_int64 heap = sqlite3_hard_heap_limit64(-1);
    if (heap == 0 || heap > Limit::HeapBytes)
        sqlite3_hard_heap_limit64(Limit::HeapBytes);
    // Page caches give memory back well before the hard limit fails a statement.
    const sqlite3_int64 soft = sqlite3_soft_heap_limit64(-1);
    if (soft == 0 || soft > sqlite3_hard_heap_limit64(-1) / 2)
        sqlite3_soft_heap_limit64(sqlite3_hard_heap_limit64(-1) / 2);
    registerSqlFunctions(db_, &clock_);
    registerAuditFunctions();
    sqlite3_progress_handler(db_, 1000, &Database::progress, this);
    // Installed once and for good: a statement SQLite prepares again after a
    // schema change is checked again too.
    sqlite3_set_authorizer(db_, &Database::authorize, this);
}

std::string Database::meta(const std::string& key) const {
    sqlite3_stmt* s = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM _meta WHERE key = ?", -1, &s, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    sqlite3_finalize(s);
    return out;
}

void Database::setMeta(const std::string& key, const std::string& value) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO _meta(key, value) VALUES (?, ?)", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, value.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        fail(rc, "writing the schema version");
}

int Database::schemaVersion() const {
    const std::string v = meta("schema_version");
    return v.empty() ? 0 : std::stoi(v);
}

bool Database::isDemo() const {
    return meta("demo") == "1";
}

void Database::applyScript(std::string_view text, const std::string& what) {
    std::vector<Token> tokens = tokenize(text);
    translateNames(tokens);
    const std::string sql = joinTokens(tokens);
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw ServerError(ErrorNumber::General, what + ": " + msg);
    }
}

// Brings the schema (and, for a demo hospital, its demo data) up to this
// program's version, one versioned script at a time, each all or nothing.
void Database::migrate(bool createDemo) {
    execPlain("BEGIN IMMEDIATE");
    try {
        execPlain("CREATE TABLE IF NOT EXISTS _meta(key TEXT PRIMARY KEY, value TEXT)");
        if (createDemo)
            setMeta("demo", "1");
        const bool demo = isDemo();
        const std::pair<const char*, const char*> kinds[] = {{"schema", "schema_version"},
                                                             {"demo", "demo_version"}};
        for (const auto& [folder, key] : kinds) {
            if (std::string(folder) == "demo" && !demo)
                continue;
            const std::string current = meta(key);
            int version = current.empty() ? 0 : std::stoi(current);
            for (const auto& [v, file] : scripts(folder)) {
                if (v <= version)
                    continue;
                applyScript(file->text, std::string(file->path));
                version = v;
                setMeta(key, std::to_string(version));
            }
        }
        applyAuditTriggers();
        execPlain("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::setCommandTimeout(std::chrono::milliseconds timeout) {
    timeout_ = timeout;
    sqlite3_busy_timeout(db_, static_cast<int>(timeout.count()));
}

int Database::progress(void* self) {
    auto* db = static_cast<Database*>(self);
    return std::chrono::steady_clock::now() > db->deadline_ ? 1 : 0;
}

void Database::checkDeadline() const {
    if (std::chrono::steady_clock::now() > deadline_)
        throw ServerError(ErrorNumber::Timeout, "Query timeout expired.");
}

int Database::authorize(void* self, int action, const char* a, const char* b, const char*,
                        const char* trigger) {
    auto* db = static_cast<Database*>(self);
    if (!db->checking_)
        return SQLITE_OK;
    if ((action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE) && a &&
        isAuditObject(a) && !(trigger && startsWithIgnoreCase(trigger, AuditTrail::TriggerPrefix))) {
        db->refused_ = "writing the audit trail";
        return SQLITE_DENY;
    }
    if (a && refusedChange(action, a)) {
        db->refused_ = "changing or removing rows of '" + std::string(a) + "'";
        if (const auto sep = db->refused_.find("__"); sep != std::string::npos)
            db->refused_.replace(sep, 2, "..");
        return SQLITE_DENY;
    }
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        if (b && isServerOnlyFunction(b)) {
            db->refused_ = "the function '" + std::string(b) + "'";
            return SQLITE_DENY;
        }
        return SQLITE_OK;
    case SQLITE_READ:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: {
        // Called for every column a statement reads: no allocation on the way through.
        const std::string_view table = a ? a : "";
        const bool hospital =
            table.find("__") != std::string_view::npos && !startsWithIgnoreCase(table, "sqlite_");
        if (hospital && !isServerOnlyTable(table)) {
            if (!equalsIgnoreCase(table, kPasswordTable))
                return SQLITE_OK;
            if (action == SQLITE_READ) {
                const std::string_view column = b ? b : "";
                for (auto secret : kPasswordSecrets)
                    if (equalsIgnoreCase(column, secret))
                        return SQLITE_IGNORE; // read as NULL
                return SQLITE_OK;
            }
        }
        db->refused_ = "the object '" + std::string(table) + "'";
        if (const auto sep = db->refused_.find("__"); sep != std::string::npos)
            db->refused_.replace(sep, 2, "..");
        return SQLITE_DENY;
    }
    default:
        db->refused_ = "this kind of statement";
        return SQLITE_DENY;
    }
}

void Database::fail(int rc, const std::string& context) {
    std::string msg = sqlite3_errmsg(db_);
    const int primary = rc & 0xff;
    int number = ErrorNumber::General;
    if (msg.rfind("RAISERROR:", 0) == 0) {
        number = ErrorNumber::RaisedError;
        msg = msg.substr(10);
    } else if (primary == SQLITE_CONSTRAINT) {
        number = ErrorNumber::ConstraintViolation;
        msg = "The row breaks a rule of the table: " + msg + ".";
    } else if (primary == SQLITE_TOOBIG) {
        number = ErrorNumber::LimitExceeded;
        msg = "The statement was stopped: a value or row would be longer than the server's limit of " +
              megabytes(Limit::ValueBytes) + ".";
    } else if (primary == SQLITE_NOMEM) {
        number = ErrorNumber::LimitExceeded;
        msg = "The statement was stopped: it needs more memory than the server's limit of " +
              megabytes(Limit::HeapBytes) + ".";
    } else if (msg.rfind("Expression tree is too large", 0) == 0 || msg.rfind("too many ", 0) == 0 ||
               msg == "parser stack overflow") {
        number = ErrorNumber::LimitExceeded;
        msg = "The statement is too complex for the server: " + msg + ".";
    } else if (primary == SQLITE_READONLY) {
        number = ErrorNumber::ReadOnly;
        msg = readOnly_
                  ? readOnlyMessage()
                  : "The database \"" + path_ + "\" cannot be written (" + msg +
                        "). Nothing was posted: the file, its folder and its -wal and -shm files must be "
                        "writable by this user.";
    } else if (primary == SQLITE_INTERRUPT) {
        number = ErrorNumber::Timeout;
        msg = "Query timeout expired.";
    } else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        number = ErrorNumber::Busy;
        msg = "The database is busy with another workstation's work; try again.";
    } else if (primary == SQLITE_AUTH || msg.rfind("not authorized", 0) == 0) {
        number = ErrorNumber::PermissionDenied;
        msg = "The statement was refused: " + (refused_.empty() ? std::string("not allowed") : refused_) +
              " cannot be used from a workstation.";
    } else if (msg.rfind("no such table: ", 0) == 0) {
        number = ErrorNumber::InvalidObject;
        std::string t = msg.substr(15);
        const auto sep = t.find("__");
        if (sep != std::string::npos)
            t.replace(sep, 2, "..");
        msg = "Invalid object name '" + t + "'.";
    } else if (msg.rfind("no such column: ", 0) == 0) {
        number = 207;
        msg = "Invalid column name '" + msg.substr(16) + "'.";
    } else if (msg.find("syntax error") != std::string::npos) {
        number = ErrorNumber::SyntaxError;
    }
    if (!context.empty() && number != ErrorNumber::RaisedError)
        msg = context + ": " + msg;
    throw ServerError(number, msg);
}

void Database::collect(sqlite3_stmt* stmt, Result& result) {
    const int cols = sqlite3_column_count(stmt);
    result = Result{};
    result.hasResultSet = cols > 0;
    for (int i = 0; i < cols; ++i)
        result.columns.emplace_back(sqlite3_column_name(stmt, i));
    // Text may be a date where the column is declared a date or time, or has
    // no declared type at all (an expression).
    std::array<bool, 64> few{}; // results rarely have more columns: no allocation then
    std::unique_ptr<bool[]> many;
    bool* maybeDate = few.data();
    if (cols > static_cast<int>(few.size())) {
        many = std::make_unique<bool[]>(static_cast<std::size_t>(cols));
        maybeDate = many.get();
    }
    for (int i = 0; i < cols; ++i) {
        const char* decl = sqlite3_column_decltype(stmt, i);
        maybeDate[i] = !decl || containsIgnoreCase(decl, "date") || containsIgnoreCase(decl, "time");
    }
    // What the rows hold in memory, counted as they come: an endless query
    // stops at the limit instead of taking the workstation's memory.
    std::int64_t bytes = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        bytes += static_cast<std::int64_t>(sizeof(std::vector<Value>) + cols * sizeof(Value));
        std::vector<Value> row;
        row.reserve(static_cast<std::size_t>(cols));
        for (int i = 0; i < cols; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_NULL:
                row.push_back(Value::null());
                break;
            case SQLITE_INTEGER:
                row.push_back(Value::ofInteger(sqlite3_column_int64(stmt, i)));
                break;
            case SQLITE_FLOAT:
                row.push_back(Value::ofReal(sqlite3_column_double(stmt, i)));
                break;
            default: {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                std::string s(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
                bytes += static_cast<std::int64_t>(s.size());
                const bool isDate = maybeDate[i] && looksLikeIsoDate(s);
                row.push_back(isDate ? Value::ofDateTime(std::move(s)) : Value::ofText(std::move(s)));
            }
            }
        }
        result.rows.push_back(std::move(row));
        if (bytes > Limit::ResultBytes)
            throw ServerError(ErrorNumber::LimitExceeded, "The result is larger than the server's limit of " +
                                                              megabytes(Limit::ResultBytes) +
                                                              ": narrow the search.");
    }
    if (rc != SQLITE_DONE)
        fail(rc);
    if (!sqlite3_stmt_readonly(stmt))
        result.rowsAffected = sqlite3_changes64(db_);
}

// An ad-hoc statement prepared under the authorizer, or the one prepared
// before from the same text. A long text is prepared for this call only.
std::pair<sqlite3_stmt*, Database::StatementPtr> Database::adHoc(const std::string& sql,
                                                                 const std::string& verb) {
    if (auto it = adHoc_.find(sql); it != adHoc_.end())
        return {it->second, StatementPtr(nullptr, sqlite3_finalize)};
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    refused_.clear();
    const bool keep = static_cast<std::int64_t>(sql.size()) <= Limit::CachedStatementBytes;
    int rc;
    {
        CheckingScope checking(checking_);
        rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                                keep ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, &tail);
    }
    StatementPtr guard(stmt, sqlite3_finalize);
    if (rc != SQLITE_OK)
        fail(rc);
    if (!stmt)
        throw ServerError(ErrorNumber::SyntaxError, "The statement is empty.");
    // The rest of the text after the first statement, all of it (not up to a NUL).
    const std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
    if (rest.find_first_not_of(" \t\r\n") != std::string_view::npos)
        throw ServerError(ErrorNumber::SyntaxError, "Only one statement is accepted per call.");
    if (sqlite3_bind_parameter_count(stmt) > 0) {
        const char* name = sqlite3_bind_parameter_name(stmt, 1);
        throw ServerError(
            ErrorNumber::SyntaxError,
            "Incorrect syntax near '" + excerpt(name ? name : "?") +
                "'. A statement carries its values in its text; placeholders are not accepted.");
    }
    if (verb == "select" && !sqlite3_stmt_readonly(stmt))
        throw ServerError(ErrorNumber::PermissionDenied,
                          "The statement was refused: a SELECT may not change data.");
    checkDeadline();
    if (!keep)
        return {stmt, std::move(guard)};
    if (adHocOrder_.size() >= kAdHocCacheSize) {
        const auto oldest = adHoc_.find(adHocOrder_.front());
        sqlite3_finalize(oldest->second);
        adHoc_.erase(oldest);
        adHocOrder_.erase(adHocOrder_.begin());
    }
    adHoc_.emplace(sql, stmt);
    adHocOrder_.push_back(sql);
    guard.release();
    return {stmt, StatementPtr(nullptr, sqlite3_finalize)};
}

Result Database::runQuery(const std::string& sql, const std::string& verb) {
    const auto [stmt, owned] = adHoc(sql, verb);
    StatementReset reset(stmt);
    CheckingScope checking(checking_); // SQLite may prepare it again while it runs
    Result result;
    collect(stmt, result);
    return result;
}

Database::CachedStatement& Database::cached(const void* key, const std::string& sql, bool condition) {
    auto& cache = condition ? conditions_ : statements_;
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    sqlite3_stmt* stmt = nullptr;
    const std::string text = condition ? "SELECT (" + sql + ")" : sql;
    const int rc = sqlite3_prepare_v3(db_, text.c_str(), static_cast<int>(text.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    CachedStatement entry;
    entry.stmt = stmt;
    entry.readonly = sqlite3_stmt_readonly(stmt) != 0;
    return cache.emplace(key, std::move(entry)).first->second;
}

void Database::bindArguments(CachedStatement& cs, const Procedure& proc,
                             const std::vector<std::optional<std::string>>& args) {
    sqlite3_stmt* stmt = cs.stmt;
    if (!cs.mapped) {
        // Which procedure parameter each bound name stands for, worked out once.
        const int count = sqlite3_bind_parameter_count(stmt);
        std::vector<int> argument(static_cast<std::size_t>(count), -1);
        for (int i = 1; i <= count; ++i) {
            const char* raw = sqlite3_bind_parameter_name(stmt, i);
            if (!raw)
                continue;
            const std::string_view name(raw + 1);
            std::size_t p = 0;
            for (; p < proc.parameters.size(); ++p)
                if (equalsIgnoreCase(proc.parameters[p].name, name))
                    break;
            if (p == proc.parameters.size())
                throw ServerError(ErrorNumber::General, "Procedure " + proc.qualifiedName() +
                                                            " uses an undeclared parameter @" +
                                                            std::string(name));
            argument[static_cast<std::size_t>(i - 1)] = static_cast<int>(p);
        }
        cs.argument = std::move(argument);
        cs.mapped = true;
    }
    for (std::size_t i = 0; i < cs.argument.size(); ++i) {
        const int p = cs.argument[i];
        if (p < 0)
            continue;
        const auto pos = static_cast<std::size_t>(p);
        const std::optional<std::string>& v =
            pos < args.size() ? args[pos] : proc.parameters[pos].defaultValue;
        const int at = static_cast<int>(i) + 1;
        if (v)
            sqlite3_bind_text(stmt, at, v->data(), static_cast<int>(v->size()), SQLITE_STATIC);
        else
            sqlite3_bind_null(stmt, at);
    }
}

// Transaction control around a procedure, prepared once: parsing these small
// statements on every call cost more than many procedure bodies.
void Database::control(Control which) {
    sqlite3_stmt*& stmt = control_[static_cast<int>(which)];
    if (!stmt) {
        const int rc = sqlite3_prepare_v3(db_, kControlSql[static_cast<int>(which)], -1,
                                          SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK)
            fail(rc);
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        fail(rc);
}

Result Database::runProcedure(const Procedure& proc, const std::vector<std::optional<std::string>>& args) {
    checkArguments(proc, args);
    // Prepare every statement once; a procedure that writes runs under a write lock.
    auto known = procedureWrites_.find(&proc);
    if (known == procedureWrites_.end()) {
        bool writes = false;
        for (const auto& st : proc.statements)
            writes = writes || !cached(&st, st.sql, false).readonly;
        known = procedureWrites_.emplace(&proc, writes).first;
    }
    const bool outer = !inTransaction();
    const bool scoped = proc.statements.size() > 1;
    // A read-only file takes no write lock; its only writes go to temporary tables.
    const bool locked = outer && known->second && !readOnly_;
    if (scoped)
        control(locked ? Control::BeginImmediate : Control::Savepoint);
    Result result;
    try {
        std::int64_t changes = 0;
        for (const auto& st : proc.statements) {
            if (!st.condition.empty()) {
                CachedStatement& c = cached(&st, st.condition, true);
                StatementReset reset(c.stmt);
                bindArguments(c, proc, args);
                const int rc = sqlite3_step(c.stmt);
                if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                    fail(rc);
                if (rc != SQLITE_ROW || sqlite3_column_int(c.stmt, 0) == 0)
                    continue;
            }
            CachedStatement& s = cached(&st, st.sql, false);
            StatementReset reset(s.stmt);
            bindArguments(s, proc, args);
            collect(s.stmt, result);
            changes += result.rowsAffected;
        }
        if (!result.hasResultSet)
            result.rows.clear();
        result.rowsAffected = changes;
        if (scoped)
            control(locked ? Control::Commit : Control::Release);
    } catch (...) {
        if (scoped) {
            if (locked)
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            else
                sqlite3_exec(db_, "ROLLBACK TO proc; RELEASE proc", nullptr, nullptr, nullptr);
        }
        throw;
    }
    return result;
}

Result Database::execute(std::string_view statement) {
    deadline_ = std::chrono::steady_clock::now() + timeout_;
    try {
        const ParsedStatement parsed = parseStatement(statement);
        checkDeadline();
        if (parsed.kind == ParsedStatement::Kind::Query)
            return runQuery(parsed.sql, parsed.verb);
        // The catalog folds letter case for every look-up; a caller spells a
        // procedure the same way each time, so remember its spelling.
        std::string& spelled = callKey_; // kept between calls: no allocation once grown
        spelled.assign(parsed.call.database).append("..").append(parsed.call.name);
        const Procedure* proc = nullptr;
        if (const auto it = procedureByCall_.find(spelled); it != procedureByCall_.end()) {
            proc = it->second;
        } else if ((proc = catalog_->find(parsed.call.database, parsed.call.name))) {
            if (procedureByCall_.size() >= 1024)
                procedureByCall_.clear();
            procedureByCall_.emplace(spelled, proc);
        }
        if (!proc)
            throw ServerError(ErrorNumber::UnknownProcedure, "Could not find stored procedure '" +
                                                                 excerpt(parsed.call.database) + ".." +
                                                                 excerpt(parsed.call.name) + "'.");
        return runProcedure(*proc, parsed.call.arguments);
    } catch (ServerError& e) {
        if (e.statement().empty())
            e.setStatement(std::string(statement));
        throw;
    }
}

bool Database::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

std::string Database::readOnlyMessage() const {
    return "The database \"" + path_ +
           "\" is open for reading only: this user may not write the file or its folder. Nothing was posted.";
}

void Database::begin() {
    if (inTransaction())
        throw ServerError(ErrorNumber::General, "A transaction is already open.");
    // Every transaction of the workstation's is there to post: refused before anything runs.
    if (readOnly_)
        throw ServerError(ErrorNumber::ReadOnly, readOnlyMessage());
    deadline_ = std::chrono::steady_clock::now() + timeout_;
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, "Starting a transaction");
}

void Database::commit() {
    deadline_ = std::chrono::steady_clock::now() + timeout_;
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, "Committing the transaction");
}

void Database::rollback() {
    if (inTransaction())
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace tavrix::server
