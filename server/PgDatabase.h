#pragma once

#include "server/Database.h"
#include "server/Value.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;
struct sqlite3;
struct sqlite3_stmt;

namespace tavrix::server {

struct Procedure;
class ProcedureCatalog;

// The department server: the same statement translator, procedure files and
// refusals as the embedded server, run against a PostgreSQL database that
// several workstations share. The workstation logs in as a role that may read
// and write the hospital's tables and nothing else.
class PgDatabase {
public:
    // address: "postgresql://host[:port]/dbname" (any libpq URI). The create
    // modes need a role that may create tables; they load the schema (and the
    // demo hospital) when the database has none yet.
    static std::unique_ptr<PgDatabase> open(const std::string& address, const std::string& user,
                                            const std::string& password,
                                            Database::OpenMode mode = Database::OpenMode::Existing,
                                            const ProcedureCatalog* catalog = nullptr);
    ~PgDatabase();
    PgDatabase(const PgDatabase&) = delete;
    PgDatabase& operator=(const PgDatabase&) = delete;

    Result execute(std::string_view statement);

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    void setCommandTimeout(std::chrono::milliseconds timeout);

    int schemaVersion();
    bool isDemo();
    const std::string& host() const { return host_; }
    const std::string& databaseName() const { return dbname_; }

    pg_conn* handle() const { return conn_; } // for tools and benchmarks only

    // Prepares every statement of every procedure: the errors, one per
    // statement PostgreSQL does not accept, each naming its procedure.
    std::vector<std::string> prepareAllProcedures();

    // The role workstations log in through: reads and writes of the hospital's tables only.
    static constexpr const char* WorkstationRole = "tavrix_workstation";

private:
    void applySessionSettings();
    void rememberLogin();
    void resumeLogin();
    // How a statement spells its names, for the columns PostgreSQL folded to lower case.
    struct Spellings {
        std::unordered_map<std::string, std::string> aliases, names;
        // The select list's expressions without an alias, as written, by position
        // ("" for the other items); empty when a "*" makes positions unknown.
        std::vector<std::string> expressions;
    };
    struct Prepared {
        std::string name;          // server-side statement name; empty when sent with its values inlined
        std::string text;          // PostgreSQL text, parameters as $n
        std::vector<int> argument; // per $n: the procedure parameter's position
        std::string inlineText;    // the text with @name kept, for inlining values
        bool writes = false;
        Spellings spellings;
    };
    using ResultPtr = std::unique_ptr<pg_result, void (*)(pg_result*)>;

    explicit PgDatabase(pg_conn* conn);
    void migrate(bool demo);
    void applyScript(std::string_view text, const std::string& what, bool translate);
    std::string meta(const std::string& key);
    void setMeta(const std::string& key, const std::string& value);
    void loadColumns();

    ResultPtr run(const std::string& sql, const std::string& context = {});
    ResultPtr check(pg_result* r, const std::string& context = {});
    [[noreturn]] void fail(pg_result* r, const std::string& context);
    static Spellings spellingsOf(std::string_view statement);
    static std::string spelledAsWritten(const std::string& message, std::string_view statement);
    Result collect(pg_result* r, const Spellings& statement) const;
    // What collect() and stream() share: the result's columns, then each batch of its rows.
    std::vector<unsigned char> describe(pg_result* r, const Spellings& statement, Result& result) const;
    static void appendRows(pg_result* r, const std::vector<unsigned char>& kinds, Result& result,
                           std::int64_t& bytes);
    // Sends one statement (send is PQsendQuery*'s call) and reads its rows one at a
    // time: the size limits hold while reading, and a result past them is cancelled
    // on the server instead of arriving whole. command receives the command tag.
    Result stream(const std::function<int()>& send, const Spellings& statement,
                  std::string* command = nullptr);
    // A procedure statement's values: inlined into its text, or as parameters of its prepared form.
    struct Bound {
        std::string inlined;
        std::vector<const char*> values;
    };
    static Bound bind(const Prepared& p, const Procedure& proc,
                      const std::vector<std::optional<std::string>>& args);
    Result streamPrepared(Prepared& p, const Procedure& proc,
                          const std::vector<std::optional<std::string>>& args);
    Result runQuery(const std::string& sql, const std::string& verb, std::string_view original);
    Result runProcedure(const Procedure& proc, const std::vector<std::optional<std::string>>& args);
    Prepared& prepared(const void* key, const Procedure& proc, const std::string& sql, bool condition);
    ResultPtr runPrepared(Prepared& p, const Procedure& proc,
                          const std::vector<std::optional<std::string>>& args);
    // A condition on the arguments alone, answered here; nothing when it reads the database.
    std::optional<bool> localCondition(const void* key, const Procedure& proc, const std::string& condition,
                                       const std::vector<std::optional<std::string>>& args);

    pg_conn* conn_ = nullptr;
    const ProcedureCatalog* catalog_ = nullptr;
    std::string host_;
    std::string loginToken_; // the audit trail's hold on the logged-in user across reconnects
    std::string dbname_;
    bool inTransaction_ = false;                       // a transaction of the caller's
    bool sessionLost_ = false;                         // the server ended the session: connect again first
    std::chrono::milliseconds commandTimeout_{120000}; // set again after a reconnect
    int nextStatement_ = 0;
    std::unordered_map<const void*, Prepared> statements_;
    std::unordered_map<const void*, Prepared> conditions_;
    std::unordered_map<const Procedure*, bool> procedureWrites_;
    // Conditions that read only the arguments ("-- when: @Mode = '0'") are
    // answered by the embedded engine in memory, with the same functions: no
    // round trip to the server for them.
    sqlite3* local_ = nullptr;
    struct LocalCondition {
        sqlite3_stmt* stmt = nullptr; // null: the condition reads the database
        std::vector<int> argument;    // per bound parameter: the procedure parameter's position
    };
    std::unordered_map<const void*, LocalCondition> localConditions_;
    // The hospital's columns by table and column number: the spelling the
    // schema declares, and whether it holds dates (PostgreSQL reports the
    // domain's base type, text, for them).
    struct Column {
        std::string spelling;
        bool isDate = false;
    };
    std::unordered_map<std::uint64_t, Column> columns_;
};

} // namespace tavrix::server
