// The password table is the server's own: what a workstation's statement may
// see and change of it, how the log-in and edit-rights checks answer, how they
// make a guessing user ID wait (on the server's clock), and how a hash of the
// older form is brought up to date.

#include "server/Database.h"
#include "server/ServerError.h"

#include <sqlite3.h>

#include <QTemporaryDir>
#include <QtTest>

using namespace tavrix::server;

namespace {

// The scrambled texts the workstation would send; the server never sees more.
const std::string kRight = "A55B975D81";
const std::string kWrong = "A55B975D82";

// The older form of DEMO's hash: SHA-256 of salt, ':' and the scrambled text,
// stretched 20,000 times, in hexadecimal.
const std::string kLegacySalt = "00112233445566778899aabbccddeeff";
const std::string kLegacyHash = "8718c812330f53a0904133a230d733d9c6d23a1428e492c3dcd1d0adb67247c1";

// Looks up the column case-insensitively, since compare() returns nonzero on a mismatch, and reads
// only the first row, so callers must already know a row came back. A missing column gives a
// marker naming it, which QCOMPARE then prints.
std::string cell(const Result& r, const std::string& column) {
    for (std::size_t i = 0; i < r.columns.size(); ++i) {
        if (QString::fromStdString(r.columns[i]).compare(QString::fromStdString(column), Qt::CaseInsensitive))
            continue;
        const Value& v = r.rows.at(0).at(i);
        // NULL becomes "<null>" and an integer its decimal text; any other kind is read from its
        // text field, so one string comparison covers every case.
        return v.isNull() ? "<null>" : v.kind == Value::Kind::Integer ? std::to_string(v.integer) : v.text;
    }
    return "<no column " + column + ">";
}

// The server's own view of the table, past the workstation's rules.
std::string stored(Database& db, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    std::string out = "<none>";
    if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        out = sqlite3_column_text(s, 0) ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "<null>";
    // Finalizing a null statement is a no-op in SQLite, so this runs on every path, including a
    // failed prepare.
    sqlite3_finalize(s);
    return out;
}

// Runs setup and tampering SQL on the raw handle, where functions such as hash_password and
// new_salt are allowed even though writesRefused shows a workstation statement may not call them.
void serverExec(Database& db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db.handle(), sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : "?";
        sqlite3_free(err);
        QFAIL(msg.c_str());
    }
}

} // namespace

// Qt calls init before every test function and every data row, so each case starts from a new
// database file with the same three employees and a clock that only the test moves.
class TestPasswords : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::string path_;
    std::unique_ptr<Database> db_;
    // The time the database reads through setClock. Tests add seconds to it to stand for waiting,
    // so lock-out waits are checked without sleeping.
    std::chrono::system_clock::time_point now_;

    // What a call answers: "row" with the first column, "none", or the error number and message.
    std::string outcome(const std::string& call) {
        try {
            const Result r = db_->execute(call);
            return r.rows.empty() ? "none" : "row " + cell(r, r.columns.at(0));
        } catch (const ServerError& e) {
            return std::to_string(e.number()) + " " + e.what();
        }
    }

private slots:
    // Three employees as the server's scripts would write them: E1 may verify
    // in MI, E2 may not, E3 has left.
    void init() {
        // A random file name inside the shared temporary directory gives each init an empty
        // database of its own; CreateEmpty builds the schema in it.
        path_ = dir_.filePath(QString::number(QRandomGenerator::global()->generate()) + ".db").toStdString();
        db_ = Database::open(path_, Database::OpenMode::CreateEmpty);
        now_ = std::chrono::system_clock::now();
        // The lambda captures this and reads now_ on each call, so a later change to now_ moves
        // the server's clock at once.
        db_->setClock([this] { return now_; });
        // Writes the stored table name, with a double underscore where workstation statements
        // write "..". Every user gets kRight hashed with a fresh new_salt(). E2 has CanVerify 0
        // and E3 has Active 0, which the log-in and edit-rights cases depend on.
        serverExec(*db_,
                   "INSERT INTO PASSWORD__tbPasswordMain (EmployeeID, UserID, LastName, FirstName, "
                   "MiddleName, DeptCode, PasswordSalt, PasswordHash, CanVerify, Active) "
                   "SELECT e, u, l, f, m, 'MI', s, hash_password('" +
                       kRight +
                       "', s), v, a FROM ("
                       "SELECT 'E1' e, 'DEMO' u, 'CRUZ' l, 'ANA' f, 'MAGALLANES' m, new_salt() s, 1 v, 1 a "
                       "UNION ALL SELECT 'E2', 'CLERK', 'LIM', 'JOY', '', new_salt(), 0, 1 "
                       "UNION ALL SELECT 'E3', 'GONE', 'TAN', 'LEO', '', new_salt(), 1, 0)");
    }

    // Employees' names stay readable (the duplicate slip prints the issuer);
    // their hashes and salts read as NULL however the statement asks.
    void secretsReadAsNull_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        const QString issuer = "Select * from PASSWORD..tbPasswordMain where EmployeeID = 'E1'";
        QTest::newRow("issuer name") << issuer << "LastName"
                                     << "CRUZ";
        QTest::newRow("issuer hash") << issuer << "PasswordHash"
                                     << "<null>";
        QTest::newRow("issuer salt") << issuer << "PasswordSalt"
                                     << "<null>";
        // logInChecksTheHash shows every stored hash starts with "$argon2id$", so a count of 0
        // proves the column reads as NULL inside WHERE too, not only in the output.
        QTest::newRow("hash in a condition")
            << "SELECT count(*) AS n FROM PASSWORD..tbPasswordMain WHERE PasswordHash LIKE '$argon2id$%'"
            << "n"
            << "0";
        // The same table in another spelling, inside a subquery, with a lower-case user ID; the
        // hash must still read as NULL.
        QTest::newRow("hash in a subquery")
            << "SELECT (SELECT PasswordHash FROM Password.dbo.tbPasswordMain WHERE UserID = 'demo') AS h"
            << "h"
            << "<null>";
        // length() of a NULL salt is NULL, so any non-null length would mean the function saw the
        // real value.
        QTest::newRow("salt through a function")
            << "SELECT length(PasswordSalt) AS n FROM PASSWORD..tbPasswordMain"
            << "n"
            << "<null>";
    }
    void secretsReadAsNull() {
        QFETCH(QString, statement);
        QFETCH(QString, column);
        QFETCH(QString, value);
        // Every statement here returns at least one row (an issuer row, a count or a scalar
        // subquery), so cell can safely read row 0.
        const Result r = db_->execute(statement.toStdString());
        QCOMPARE(QString::fromStdString(cell(r, column.toStdString())), value);
    }

    // Nothing a workstation sends changes the table, reads the refusal counts
    // or computes a hash; the stored rows stay as they were.
    void writesRefused_data() {
        QTest::addColumn<QString>("statement");
        QTest::newRow("take over a hash")
            << "UPDATE PASSWORD..tbPasswordMain SET PasswordHash = hash_password('x', PasswordSalt)";
        QTest::newRow("write a hash made elsewhere")
            << "UPDATE PASSWORD..tbPasswordMain SET PasswordHash = 'abc' WHERE UserID = 'DEMO'";
        QTest::newRow("change a salt") << "UPDATE PASSWORD..tbPasswordMain SET PasswordSalt = 'x'";
        QTest::newRow("grant edit rights")
            << "UPDATE PASSWORD..tbPasswordMain SET CanVerify = 1 WHERE UserID = 'CLERK'";
        QTest::newRow("take another's employee code")
            << "UPDATE PASSWORD..tbPasswordMain SET EmployeeID = 'E9' WHERE UserID = 'DEMO'";
        QTest::newRow("add a log-in") << "INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, UserID, "
                                         "LastName, PasswordSalt, PasswordHash) "
                                         "VALUES ('E9', 'NEW', 'X', 'saltsalt', 'x')";
        QTest::newRow("replace a log-in")
            << "INSERT OR REPLACE INTO PASSWORD..tbPasswordMain (EmployeeID, UserID, LastName, PasswordSalt, "
               "PasswordHash) VALUES ('E1', 'DEMO', 'X', 'saltsalt', 'x')";
        QTest::newRow("remove a log-in") << "DELETE PASSWORD..tbPasswordMain WHERE UserID = 'GONE'";
        // The password functions are refused even without touching a table, so a workstation
        // cannot compute or test hashes itself.
        QTest::newRow("hash function") << "SELECT hash_password('x', 'saltsaltsalt') AS h";
        QTest::newRow("hash check function") << "SELECT password_matches('x', 's', 'h') AS m";
        QTest::newRow("salt function") << "SELECT new_salt() AS s";
        QTest::newRow("read refusals") << "SELECT * FROM PASSWORD..tbPasswordAttempt";
        QTest::newRow("clear refusals") << "DELETE PASSWORD..tbPasswordAttempt WHERE 1 = 1";
    }
    void writesRefused() {
        QFETCH(QString, statement);
        // A snapshot of every row, taken on the raw handle so the real hashes and salts are part
        // of it. Comparing it after the statement shows nothing changed, even where an error came
        // late.
        const std::string before =
            stored(*db_, "SELECT group_concat(EmployeeID || UserID || PasswordSalt || "
                         "PasswordHash || CanVerify, ',') FROM PASSWORD__tbPasswordMain");
        // Only the "229 " prefix is checked, so any refusal message passes, but an answer without
        // error does not.
        QCOMPARE(outcome(statement.toStdString()).substr(0, 4), std::string("229 "));
        QCOMPARE(stored(*db_, "SELECT group_concat(EmployeeID || UserID || PasswordSalt || PasswordHash || "
                              "CanVerify, ',') FROM PASSWORD__tbPasswordMain"),
                 before);
    }

    // A statement SQLite prepares again after another workstation changed the
    // schema is held to the same rules as when it was first prepared.
    void secretsStayHiddenAfterSchemaChange() {
        // Run once first so the statement is prepared under the rules before the schema changes.
        const std::string issuer = "Select * from PASSWORD..tbPasswordMain where EmployeeID = 'E1'";
        QCOMPARE(cell(db_->execute(issuer), "PasswordHash"), std::string("<null>"));
        {
            // A second connection to the same file adds an index and is closed at the end of the
            // block. That changes the schema, so SQLite must prepare the statement again on db_.
            auto other = Database::open(path_);
            serverExec(*other, "CREATE INDEX PASSWORD__ixTest ON PASSWORD__tbPasswordMain(Station)");
        }
        QCOMPARE(cell(db_->execute(issuer), "PasswordHash"), std::string("<null>"));
    }

    // The log-in answers as the dialog expects; the stored hash is argon2id
    // with its parameters, each user with a salt of their own.
    void logInChecksTheHash() {
        // "row E1" is the first column of the answer. The lower-case 'demo' on the next call shows
        // the user ID matches regardless of case.
        QCOMPARE(outcome("PASSWORD..spPass_CheckLogin 'DEMO','" + kRight + "'"), std::string("row E1"));
        QCOMPARE(cell(db_->execute("PASSWORD..spPass_CheckLogin 'demo','" + kRight + "'"), "EmployeeName"),
                 std::string("ANA M. CRUZ"));
        QCOMPARE(outcome("PASSWORD..spPass_CheckLogin 'DEMO','" + kWrong + "'"), std::string("none"));
        // GONE has the right password but Active 0, so no row comes back.
        QCOMPARE(outcome("PASSWORD..spPass_CheckLogin 'GONE','" + kRight + "'"), std::string("none"));
        const std::string e1 =
            stored(*db_, "SELECT PasswordHash FROM PASSWORD__tbPasswordMain WHERE EmployeeID = 'E1'");
        const std::string e2 =
            stored(*db_, "SELECT PasswordHash FROM PASSWORD__tbPasswordMain WHERE EmployeeID = 'E2'");
        // rfind with position 0 is a prefix test: the algorithm and its parameters open the stored
        // hash.
        QVERIFY2(e1.rfind("$argon2id$v=19$m=19456,t=2,p=1$", 0) == 0, e1.c_str());
        QVERIFY(e1 != e2); // the same password, two salts
    }

    // A hash of the older form still checks; the first log-in that passes
    // replaces it with the current form, and a refused one leaves it alone.
    void olderHashUpgradedAtLogIn() {
        // Puts the older hash and salt in place directly. olderHashUpgradedAtLogIn expects it to
        // check against kRight.
        serverExec(*db_, "UPDATE PASSWORD__tbPasswordMain SET PasswordSalt = '" + kLegacySalt +
                             "', PasswordHash = '" + kLegacyHash + "' WHERE EmployeeID = 'E1'");
        // A wrong password comes first: it must be refused and leave the older hash unchanged. The
        // two wrong attempts in this test stay under five, so no wait comes into play.
        QCOMPARE(outcome("PASSWORD..spPass_CheckLogin 'DEMO','" + kWrong + "'"), std::string("none"));
        QCOMPARE(stored(*db_, "SELECT PasswordHash FROM PASSWORD__tbPasswordMain WHERE EmployeeID = 'E1'"),
                 kLegacyHash);
        QCOMPARE(outcome("PASSWORD..spPass_CheckLogin 'DEMO','" + kRight + "'"), std::string("row E1"));
        // The upgrade replaces the salt as well as the hash, so both are read back.
        const std::string salt =
            stored(*db_, "SELECT PasswordSalt FROM PASSWORD__tbPasswordMain WHERE EmployeeID = 'E1'");
        const std::string hash =
            stored(*db_, "SELECT PasswordHash FROM PASSWORD__tbPasswordMain WHERE EmployeeID = 'E1'");
        QVERIFY2(hash.rfind("$argon2id$v=19$m=19456,t=2,p=1$", 0) == 0, hash.c_str());
        QVERIFY(salt != kLegacySalt);
        // The new hash must check like the old one: the right password still passes and the wrong
        // one is still refused.
        QCOMPARE(outcome("PASSWORD..spPass_CheckLogin 'DEMO','" + kRight + "'"), std::string("row E1"));
        QCOMPARE(outcome("PASSWORD..spPass_CheckLogin 'DEMO','" + kWrong + "'"), std::string("none"));
    }

    // The edit-rights check: an active user who may verify, with the right
    // password, of the department asked for (empty: any).
    void editRightsCheck_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("expected");
        const QString right = QString::fromStdString(kRight);
        // An empty department means any; DEMO is in MI, so 'XR' below finds no row.
        QTest::newRow("any department") << "RADIOLOGY..spMRI_CheckIfCanVerify '','DEMO','" + right + "'"
                                        << "ANA M. CRUZ";
        QTest::newRow("the user's department")
            << "RADIOLOGY..spMRI_CheckIfCanVerify 'MI','DEMO','" + right + "'"
            << "ANA M. CRUZ";
        QTest::newRow("another department") << "RADIOLOGY..spMRI_CheckIfCanVerify 'XR','DEMO','" + right + "'"
                                            << "";
        QTest::newRow("wrong password")
            << "RADIOLOGY..spMRI_CheckIfCanVerify '','DEMO','" + QString::fromStdString(kWrong) + "'"
            << "";
        QTest::newRow("may not verify") << "RADIOLOGY..spMRI_CheckIfCanVerify '','CLERK','" + right + "'"
                                        << "";
        QTest::newRow("has left") << "RADIOLOGY..spMRI_CheckIfCanVerify '','GONE','" + right + "'"
                                  << "";
        QTest::newRow("unknown user") << "RADIOLOGY..spMRI_CheckIfCanVerify '','NOBODY','" + right + "'"
                                      << "";
    }
    void editRightsCheck() {
        QFETCH(QString, call);
        QFETCH(QString, expected);
        const Result r = db_->execute(call.toStdString());
        // No row compares as an empty name. Only E1 is expected ever to pass, so a returned row
        // must also carry EmployeeID E1.
        QCOMPARE(QString::fromStdString(r.rows.empty() ? std::string() : cell(r, "VerifyName")), expected);
        if (!r.rows.empty())
            QCOMPARE(cell(r, "EmployeeID"), std::string("E1"));
    }

    // Refused checks of a user ID in a row, on the server's clock. Each step is
    // "L+" / "L-" (log-in with the right / a wrong password), "V+" / "V-" (the
    // edit-rights check), "N-" (an unknown user ID), with the answer expected
    // after "=", or "+n" to move the clock n seconds on.
    void refusalsWait_data() {
        QTest::addColumn<QStringList>("steps");
        // An unknown user answers like a wrong password, with no row, so nothing tells a guesser
        // whether the ID exists.
        const QString none = "none", in = "row E1", nobody = "none";
        auto wait = [](const QString& left) {
            // Error 50000 with the time left. Each case checks both the amount and its unit, such
            // as "1 second" or "2 minutes".
            return "50000 Too many refused attempts for this user ID: try again in " + left + ".";
        };
        QTest::newRow("four refusals cost nothing")
            << QStringList{"L-=" + none, "L-=" + none, "L-=" + none, "L-=" + none, "L+=" + in};
        QTest::newRow("the fifth makes the user ID wait")
            << QStringList{"L-=" + none, "L-=" + none,
                           "L-=" + none, "L-=" + none,
                           "L-=" + none, "L+=" + wait("30 seconds"),
                           "+29",        "L+=" + wait("1 second"),
                           "+1",         "L+=" + in};
        // Traced: five refusals give 30 s; each refusal after a wait doubles it, to 60, 120, 240
        // and 480 s. The next double, 960, is held at 900 s ("15 minutes"), and the one after that
        // is held at 900 s again.
        QTest::newRow("each refusal after a wait doubles it, up to 15 minutes")
            << QStringList{"L-=" + none,
                           "L-=" + none,
                           "L-=" + none,
                           "L-=" + none,
                           "L-=" + none,
                           "+30",
                           "L-=" + none,
                           "L+=" + wait("60 seconds"),
                           "+60",
                           "L-=" + none,
                           "L+=" + wait("2 minutes"),
                           "+120",
                           "L-=" + none,
                           "L+=" + wait("4 minutes"),
                           "+240",
                           "L-=" + none,
                           "L+=" + wait("8 minutes"),
                           "+480",
                           "L-=" + none,
                           "L+=" + wait("15 minutes"),
                           "+900",
                           "L-=" + none,
                           "L+=" + wait("15 minutes"),
                           "+899",
                           "L+=" + wait("1 second"),
                           "+1",
                           "L+=" + in,
                           "L-=" + none,
                           "L+=" + in};
        // At +10 s of a 30 s wait, 20 s remain. A wrong attempt now gets the wait message, not
        // "none", and the time left stays 20 s, so it was not counted.
        QTest::newRow("attempts during a wait do not lengthen it") << QStringList{"L-=" + none,
                                                                                  "L-=" + none,
                                                                                  "L-=" + none,
                                                                                  "L-=" + none,
                                                                                  "L-=" + none,
                                                                                  "+10",
                                                                                  "L-=" + wait("20 seconds"),
                                                                                  "L+=" + wait("20 seconds"),
                                                                                  "+20",
                                                                                  "L+=" + in};
        QTest::newRow("a pass clears the count")
            << QStringList{"L-=" + none, "L-=" + none, "L-=" + none, "L-=" + none, "L+=" + in,
                           "L-=" + none, "L-=" + none, "L-=" + none, "L-=" + none, "L+=" + in};
        // Two log-ins and three edit-rights checks make five refusals between them, so both kinds
        // of call then wait the same 30 s.
        QTest::newRow("log-in and edit-rights check count together")
            << QStringList{"L-=" + none,
                           "V-=" + none,
                           "L-=" + none,
                           "V-=" + none,
                           "V-=" + none,
                           "L+=" + wait("30 seconds"),
                           "V+=" + wait("30 seconds"),
                           "+30",
                           "V+=row E1",
                           "L+=" + in};
        QTest::newRow("unknown user IDs wait the same")
            << QStringList{"N-=" + nobody, "N-=" + nobody, "N-=" + nobody,
                           "N-=" + nobody, "N-=" + nobody, "N-=" + wait("30 seconds")};
        // 86401 s is one day and one second. The four older refusals no longer count, so the fifth
        // costs nothing and the right password passes.
        QTest::newRow("refusals a day old are forgotten") << QStringList{
            "L-=" + none, "L-=" + none, "L-=" + none, "L-=" + none, "+86401", "L-=" + none, "L+=" + in};
    }
    void refusalsWait() {
        QFETCH(QStringList, steps);
        // L- uses lower-case 'demo' while L+ uses 'DEMO'. The cases above need both to add to one
        // count, so refusals are kept per user ID regardless of case.
        const std::map<QString, std::string> calls = {
            {"L+", "PASSWORD..spPass_CheckLogin 'DEMO','" + kRight + "'"},
            {"L-", "PASSWORD..spPass_CheckLogin 'demo','" + kWrong + "'"},
            {"V+", "RADIOLOGY..spMRI_CheckIfCanVerify '','DEMO','" + kRight + "'"},
            {"V-", "RADIOLOGY..spMRI_CheckIfCanVerify '','DEMO','" + kWrong + "'"},
            {"N-", "PASSWORD..spPass_CheckLogin 'NOBODY','" + kRight + "'"},
        };
        for (int i = 0; i < steps.size(); ++i) {
            const QString& step = steps[i];
            if (step.startsWith('+')) {
                // A "+n" step only moves now_; nothing is called.
                now_ += std::chrono::seconds(step.mid(1).toInt());
                continue;
            }
            // A step reads as two letters, "=", then the answer, so the expected text starts at
            // index 3. calls.at throws on an action missing from the map.
            const QString action = step.left(2);
            const QString expected = step.mid(3);
            // Both sides carry the step index and action, so a failed comparison names the step
            // that broke.
            QCOMPARE(
                QString("%1 %2: %3").arg(i).arg(action, QString::fromStdString(outcome(calls.at(action)))),
                QString("%1 %2: %3").arg(i).arg(action, expected));
        }
    }
};

// A main without a GUI application, which these database-only tests do not need.
QTEST_GUILESS_MAIN(TestPasswords)
#include "tst_passwords.moc"
