// The embedded server and the department server answer the workstation
// alike. Every call of the table (engine_parity_calls.txt) runs on both, each
// on its own copy of the same demo hospital, and the answers are compared as
// the workstation reads them: columns, rows, values, errors, the count of
// rows changed. The embedded server's answer is the reference.
//
// The table holds the calls as the screens send them, grouped in sequences.
// The calls of a sequence run in order on one pair of databases, fresh from
// the demo when a call may write; the sequences that only read share a pair.
// After a call that may write, the tables it may write are compared too, as
// their owner reads them. A row may say that the embedded server refuses the
// call ("fails N") and that the engines are known to answer it differently
// ("known: why"); such a difference must still be there, so that mending it
// is noticed too.

#include "data/Connection.h"
#include "data/DatabaseAddress.h"
#include "data/DbError.h"
#include "data/ResultSet.h"
#include "server/ProcedureCatalog.h"
#include "server/ServerError.h"
#include "server/Translator.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSession.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>

using namespace tavrix;
using tavrix::test::TestSession;

namespace {

// How two answers differ. The table's known notes name one kind, or any.
enum class Differs { Otherwise, Count, NumberKind };

struct Call {
    int line = 0;
    bool adHoc = false;
    QString statement;
    std::optional<int> fails;         // the embedded server refuses it with this error
    QString known;                    // why the engines answer it differently
    std::optional<Differs> knownKind; // the one kind of difference known, or any
    const server::Procedure* procedure = nullptr;
    QStringList tables; // storage names of the tables it may change
    bool ordered = false;
};

struct Sequence {
    QString name;
    int line = 0;
    std::vector<Call> calls;
    bool writes = false;
};

struct CallTable {
    std::vector<Sequence> sequences;
    QStringList problems; // rows that do not say what they mean
};

const QRegularExpression& orderBy() {
    static const QRegularExpression re(QStringLiteral("\\border\\s+by\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The tables a procedure's statements write, as the catalog stores them (storage names).
QStringList writtenTables(const server::Procedure& proc) {
    static const QRegularExpression re(
        QStringLiteral("\\b(?:insert\\s+(?:or\\s+\\w+\\s+)?into|update|delete\\s+from)\\s+(\\w+__\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const auto& st : proc.statements) {
        auto it = re.globalMatch(QString::fromStdString(st.sql));
        while (it.hasNext()) {
            const QString t = it.next().captured(1);
            // The audit trail records each engine's own clock, workstation and
            // digests; its events are compared in tst_audit_trail instead.
            if (t.startsWith(QLatin1String("RADIOLOGY__vwMRIAudit"), Qt::CaseInsensitive))
                continue;
            if (!out.contains(t, Qt::CaseInsensitive))
                out << t;
        }
    }
    return out;
}

// The table an ad-hoc INSERT, UPDATE or DELETE writes, as a storage name.
QStringList writtenTables(const QString& statement) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(?:insert\\s+into|update|delete(?:\\s+from)?)\\s+(\\w+)\\.(?:dbo)?\\.(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(statement);
    return m.hasMatch() ? QStringList{m.captured(1) + QStringLiteral("__") + m.captured(2)} : QStringList{};
}

// Splits a row at " | " outside quotes: the statement, then its notes.
QStringList fields(const QString& text) {
    QStringList out;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote || (quote == u'[' && c == u']'))
                quote = QChar();
        } else if (c == u'\'' || c == u'"' || c == u'[') {
            quote = c;
        } else if (c == u'|' && i > 0 && text[i - 1] == u' ' && i + 1 < text.size() && text[i + 1] == u' ') {
            out << text.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    out << text.mid(start).trimmed();
    return out;
}

// "{today}", "{today-7}", "{today+2}": the demo's days, which are counted from
// the day it was made, as the screens send a day (mm/dd/yyyy).
QString withDays(QString text) {
    static const QRegularExpression day(QStringLiteral("\\{today([+-]\\d+)?\\}"));
    QRegularExpressionMatch m;
    while ((m = day.match(text)).hasMatch())
        text.replace(
            m.capturedStart(), m.capturedLength(),
            QDate::currentDate().addDays(m.captured(1).toInt()).toString(QStringLiteral("MM/dd/yyyy")));
    return text;
}

CallTable readCallTable(const QString& path) {
    CallTable table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        table.problems << QStringLiteral("cannot read %1").arg(path);
        return table;
    }
    const auto& catalog = server::ProcedureCatalog::builtin();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (int n = 1; n <= lines.size(); ++n) {
        const QString line = lines[n - 1].trimmed();
        const auto problem = [&](const QString& what) {
            table.problems << QStringLiteral("line %1: %2: %3").arg(n).arg(what, line);
        };
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            table.sequences.push_back({line.mid(1, line.size() - 2).trimmed(), n, {}, false});
            continue;
        }
        if (table.sequences.empty()) {
            problem(QStringLiteral("a call before the first [sequence]"));
            continue;
        }
        Call call;
        call.line = n;
        const qsizetype space = line.indexOf(u' ');
        const QString kind = line.left(space);
        call.adHoc = kind == QLatin1String("adhoc");
        if (space < 0 || (kind != QLatin1String("call") && !call.adHoc)) {
            problem(QStringLiteral("neither \"call\" nor \"adhoc\""));
            continue;
        }
        const QStringList pieces = fields(line.mid(space + 1));
        call.statement = withDays(pieces.front());
        bool understood = true;
        for (const QString& note : pieces.mid(1)) {
            if (note.startsWith(QLatin1String("fails "))) {
                bool ok = false;
                call.fails = note.mid(6).trimmed().toInt(&ok);
                understood = understood && ok;
            } else if (note.startsWith(QLatin1String("known")) && note.contains(u':')) {
                // "known: why" for any difference, "known count: why" for the count of
                // rows changed alone, "known type: why" for an integer against a real.
                const QString scope = note.section(u':', 0, 0).mid(5).trimmed();
                call.known = note.section(u':', 1).trimmed();
                if (scope == QLatin1String("count"))
                    call.knownKind = Differs::Count;
                else if (scope == QLatin1String("type"))
                    call.knownKind = Differs::NumberKind;
                understood =
                    understood && !call.known.isEmpty() && (scope.isEmpty() || call.knownKind.has_value());
            } else {
                understood = false;
            }
        }
        if (!understood) {
            problem(QStringLiteral("a note that is not \"fails N\" or \"known[ count| type]: why\""));
            continue;
        }
        try {
            const QByteArray text = call.statement.toUtf8();
            const server::ParsedStatement parsed =
                server::parseStatement({text.constData(), size_t(text.size())});
            if (call.adHoc != (parsed.kind == server::ParsedStatement::Kind::Query)) {
                problem(call.adHoc ? QStringLiteral("\"adhoc\" for a procedure call")
                                   : QStringLiteral("\"call\" for an ad-hoc statement"));
                continue;
            }
            if (call.adHoc) {
                call.tables = writtenTables(call.statement);
                call.ordered = call.statement.contains(orderBy());
            } else {
                call.procedure = catalog.find(parsed.call.database, parsed.call.name);
                if (call.procedure) {
                    call.tables = writtenTables(*call.procedure);
                    for (const auto& st : call.procedure->statements)
                        call.ordered = call.ordered || QString::fromStdString(st.sql).contains(orderBy());
                } else if (call.fails != server::ErrorNumber::UnknownProcedure) {
                    problem(QStringLiteral("no such procedure"));
                    continue;
                }
            }
        } catch (const server::ServerError& e) {
            // A statement the parser refuses is a row only when it says so.
            if (!call.fails) {
                problem(QString::fromStdString(e.what()));
                continue;
            }
        }
        table.sequences.back().writes = table.sequences.back().writes || !call.tables.isEmpty();
        table.sequences.back().calls.push_back(call);
    }
    QSet<QString> names;
    for (const auto& s : table.sequences) {
        if (s.calls.empty())
            table.problems << QStringLiteral("line %1: [%2] has no call").arg(s.line).arg(s.name);
        if (names.contains(s.name))
            table.problems << QStringLiteral("line %1: a second [%2]").arg(s.line).arg(s.name);
        names.insert(s.name);
    }
    return table;
}

// ---------------------------------------------------------------------------
// Values, as the workstation reads them, and their comparison.

bool isNumber(const QVariant& v) {
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int ||
           v.typeId() == QMetaType::Double;
}

QString shown(const QVariant& v) {
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(v.toLongLong()) + QStringLiteral(" (integer)");
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 17) + QStringLiteral(" (real)");
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" (date)");
    default: {
        QString s = v.toString();
        s.replace(u'\n', QStringLiteral("\\n"));
        return u'\'' + (s.size() > 160 ? s.left(160) + QStringLiteral("...") : s) + u'\'';
    }
    }
}

// Values the server's clock made during the run (getdate() when a call ran,
// or a wait counted from it) differ between the engines by the moment each
// ran the call: such a value compares equal to another within a few seconds
// of it. Stored dates of the demo are the same rows on both engines and
// compare exactly.
constexpr qint64 kClockWindowSeconds = 120; // the longest wait a sequence makes is half a minute
constexpr qint64 kClockSkewSeconds = 3;

bool clockValue(const QDateTime& t) {
    return t.isValid() && std::llabs(t.secsTo(QDateTime::currentDateTime())) <= kClockWindowSeconds;
}

bool sameClockValue(const QDateTime& a, const QDateTime& b) {
    return clockValue(a) && clockValue(b) && std::llabs(a.secsTo(b)) <= kClockSkewSeconds;
}

// Text with the clock's values in it (a message naming when a line was
// revoked, a stamp stored as text) has them masked, and so has the wait a
// refused log-in names, counted on each engine's clock.
QString maskedClock(QString s) {
    if (!s.contains(u':'))
        return s; // every form masked has a colon
    static const QRegularExpression iso(QStringLiteral("\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}"));
    static const QRegularExpression style100(QStringLiteral(
        "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ \\d]\\d \\d{4} [ \\d]\\d:\\d{2}[AP]M"));
    static const QRegularExpression wait(QStringLiteral("try again in \\d+ (seconds?|minutes)\\."));
    for (const auto* re : {&iso, &style100}) {
        QString out;
        qsizetype from = 0;
        auto it = re->globalMatch(s);
        while (it.hasNext()) {
            const auto m = it.next();
            const QString text = m.captured(0);
            const QDateTime t =
                re == &iso ? QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                           : QDateTime::fromString(text.simplified(), QStringLiteral("MMM d yyyy h:mmAP"));
            out += s.mid(from, m.capturedStart() - from);
            out += clockValue(t) ? QStringLiteral("<clock>") : text;
            from = m.capturedEnd();
        }
        s = out + s.mid(from);
    }
    s.replace(wait, QStringLiteral("try again in <wait>."));
    return s;
}

struct Difference {
    Differs kind = Differs::Otherwise;
    QString text;
};
using Differences = QList<Difference>;

// How two values differ, nothing when they are the same. A number is the
// integer or real the workstation reads; the same number of the other kind
// differs only in its kind.
std::optional<Differs> valueDifference(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull() ? std::nullopt : std::optional(Differs::Otherwise);
    if (isNumber(a) || isNumber(b)) {
        if (!isNumber(a) || !isNumber(b))
            return Differs::Otherwise;
        const bool ar = a.typeId() == QMetaType::Double, br = b.typeId() == QMetaType::Double;
        const double x = a.toDouble(), y = b.toDouble();
        const bool same =
            !ar && !br ? a.toLongLong() == b.toLongLong()
                       : x == y || std::fabs(x - y) <= 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)});
        if (!same)
            return Differs::Otherwise;
        return ar == br ? std::nullopt : std::optional(Differs::NumberKind);
    }
    const bool ad = a.typeId() == QMetaType::QDateTime, bd = b.typeId() == QMetaType::QDateTime;
    if (ad || bd)
        return ad && bd &&
                       (a.toDateTime() == b.toDateTime() || sameClockValue(a.toDateTime(), b.toDateTime()))
                   ? std::nullopt
                   : std::optional(Differs::Otherwise);
    const QString x = a.toString(), y = b.toString();
    return x == y || maskedClock(x) == maskedClock(y) ? std::nullopt : std::optional(Differs::Otherwise);
}

// A row's key for comparing rows as a multiset: clock values masked, so that
// a second's difference does not reorder, and numbers by their value.
QString rowKey(const QVariantList& row) {
    QStringList cells;
    for (const QVariant& v : row) {
        if (v.typeId() == QMetaType::QDateTime && clockValue(v.toDateTime()))
            cells << QStringLiteral("<clock>");
        else if (isNumber(v))
            cells << QString::number(v.toDouble(), 'g', 12);
        else
            cells << maskedClock(shown(v));
    }
    return cells.join(QChar(0x1f));
}

QString shownRow(const QStringList& columns, const QVariantList& row) {
    QStringList cells;
    for (qsizetype c = 0; c < row.size(); ++c)
        cells << columns.value(c) + u'=' + shown(row[c]);
    return cells.join(QStringLiteral(", "));
}

// Cell by cell, the first few differences, each naming its row and column.
Differences cellDifferences(const QStringList& columns, const std::vector<QVariantList>& reference,
                            const std::vector<QVariantList>& other) {
    Differences out;
    for (std::size_t r = 0; r < reference.size() && out.size() < 8; ++r)
        for (qsizetype c = 0; c < reference[r].size() && c < other[r].size(); ++c)
            if (const auto d = valueDifference(reference[r][c], other[r][c]))
                out << Difference{*d, QStringLiteral("row %1, %2: embedded %3, department server %4")
                                          .arg(r + 1)
                                          .arg(columns.value(c), shown(reference[r][c]), shown(other[r][c]))};
    return out;
}

void sortByKey(std::vector<QVariantList>& rows) {
    std::vector<std::pair<QString, std::size_t>> keys;
    for (std::size_t i = 0; i < rows.size(); ++i)
        keys.emplace_back(rowKey(rows[i]), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QVariantList> sorted;
    for (const auto& k : keys)
        sorted.push_back(std::move(rows[k.second]));
    rows = std::move(sorted);
}

// The differences between two sets of rows. Ordered rows are compared in
// their order, others as multisets.
Differences rowDifferences(const QStringList& columns, std::vector<QVariantList> reference,
                           std::vector<QVariantList> other, bool ordered) {
    if (!ordered) {
        sortByKey(reference);
        sortByKey(other);
    }
    if (reference.size() != other.size()) {
        Differences out{{Differs::Otherwise,
                         QStringLiteral("%1 rows, against %2").arg(reference.size()).arg(other.size())}};
        // The rows one engine has and the other has not say more than a count.
        const auto only = [&](const std::vector<QVariantList>& mine, const std::vector<QVariantList>& theirs,
                              const QString& who) {
            std::multiset<QString> keys;
            for (const auto& r : theirs)
                keys.insert(rowKey(r));
            int shownRows = 0;
            for (const auto& r : mine)
                if (auto it = keys.find(rowKey(r)); it != keys.end())
                    keys.erase(it);
                else if (shownRows++ < 4)
                    out << Difference{Differs::Otherwise,
                                      QStringLiteral("  only ") + who + shownRow(columns, r)};
        };
        only(reference, other, QStringLiteral("embedded: "));
        only(other, reference, QStringLiteral("department server: "));
        return out;
    }
    Differences out = cellDifferences(columns, reference, other);
    const bool otherwise =
        std::any_of(out.begin(), out.end(), [](const Difference& d) { return d.kind == Differs::Otherwise; });
    if (otherwise && ordered) {
        // Rows that differ only in their order say so.
        sortByKey(reference);
        sortByKey(other);
        const Differences sorted = cellDifferences(columns, reference, other);
        if (std::none_of(sorted.begin(), sorted.end(),
                         [](const Difference& d) { return d.kind == Differs::Otherwise; }))
            out.prepend({Differs::Otherwise, QStringLiteral("the same rows in another order")});
    }
    return out;
}

// ---------------------------------------------------------------------------
// What a call answered.

struct Answer {
    std::optional<DbError> error;
    ResultSet result;
    qint64 rowsAffected = 0;
};

Answer ask(Connection& db, const QString& statement) {
    Answer a;
    try {
        a.result = db.execute(statement);
        a.rowsAffected = db.rowsAffected();
    } catch (const DbError& e) {
        a.error = e;
    }
    return a;
}

QString shownAnswer(const Answer& a) {
    if (a.error)
        return QStringLiteral("error %1: %2").arg(a.error->number()).arg(a.error->message());
    if (!a.result.hasColumns())
        return QStringLiteral("no result set, %1 rows changed").arg(a.rowsAffected);
    return QStringLiteral("%1 rows of %2").arg(a.result.rowCount()).arg(a.result.columnNames().join(u','));
}

// The engines' own wording of a broken table rule or an engine failure
// differs by design; the number says what the workstation does about it.
bool messageCompared(int number) {
    return number != server::ErrorNumber::ConstraintViolation && number != server::ErrorNumber::General;
}

Differences answerDifferences(const Call& call, const Answer& e, const Answer& p) {
    const Difference answers{
        Differs::Otherwise,
        QStringLiteral("embedded: %1; department server: %2").arg(shownAnswer(e), shownAnswer(p))};
    if (e.error || p.error) {
        if (!e.error || !p.error || e.error->number() != p.error->number() ||
            (messageCompared(e.error->number()) &&
             maskedClock(e.error->message()) != maskedClock(p.error->message())))
            return {answers};
        return {};
    }
    if (e.result.hasColumns() != p.result.hasColumns() || e.result.columnNames() != p.result.columnNames())
        return {answers};
    Differences out;
    if (e.rowsAffected != p.rowsAffected)
        out << Difference{Differs::Count, QStringLiteral("rows changed: embedded %1, department server %2")
                                              .arg(e.rowsAffected)
                                              .arg(p.rowsAffected)};
    out << rowDifferences(e.result.columnNames(), e.result.rows(), p.result.rows(), call.ordered);
    return out;
}

// ---------------------------------------------------------------------------
// Tables as their owner reads them: every column, with the storage's own
// types, past the refusals that hold a workstation to the hospital's rows.

struct TableRows {
    QStringList columns; // lower case
    std::vector<QVariantList> rows;
    QString error;
};

// Each engine keeps the password hash in its own form.
bool comparedColumn(const QString& lowerName) {
    return lowerName != QLatin1String("passwordhash") && lowerName != QLatin1String("passwordsalt");
}

class EmbeddedOwner {
public:
    explicit EmbeddedOwner(const QString& path) {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db_, 10000);
    }
    ~EmbeddedOwner() { sqlite3_close(db_); }
    EmbeddedOwner(const EmbeddedOwner&) = delete;
    EmbeddedOwner& operator=(const EmbeddedOwner&) = delete;

    sqlite3* handle() const { return db_; }

    TableRows read(const QString& table) const {
        TableRows out;
        sqlite3_stmt* s = nullptr;
        const QByteArray sql = ("SELECT * FROM " + table).toUtf8();
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr) != SQLITE_OK) {
            out.error = QString::fromUtf8(sqlite3_errmsg(db_));
            return out;
        }
        std::vector<int> kept;
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            const QString name = QString::fromUtf8(sqlite3_column_name(s, c)).toLower();
            if (comparedColumn(name)) {
                kept.push_back(c);
                out.columns << name;
            }
        }
        while (sqlite3_step(s) == SQLITE_ROW) {
            QVariantList row;
            for (const int c : kept) {
                switch (sqlite3_column_type(s, c)) {
                case SQLITE_NULL:
                    row << QVariant();
                    break;
                case SQLITE_INTEGER:
                    row << QVariant(qlonglong(sqlite3_column_int64(s, c)));
                    break;
                case SQLITE_FLOAT:
                    row << QVariant(sqlite3_column_double(s, c));
                    break;
                default:
                    row << QVariant(
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                          sqlite3_column_bytes(s, c)));
                }
            }
            out.rows.push_back(row);
        }
        sqlite3_finalize(s);
        return out;
    }

    QStringList tables() const {
        QStringList out;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(
            db_,
            "SELECT name FROM sqlite_schema WHERE type = 'table' AND name LIKE '%\\_\\_%' ESCAPE "
            "'\\' ORDER BY name",
            -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// The name of the database a session's address names.
QString databaseOf(const QString& address) {
    const qsizetype host = address.indexOf(QLatin1String("://")) + 3;
    const qsizetype slash = address.indexOf(u'/', host);
    const qsizetype query = address.indexOf(u'?', slash);
    return address.mid(slash + 1, query < 0 ? -1 : query - slash - 1);
}

class ServerOwner {
public:
    explicit ServerOwner(const QString& database) {
        // The test server's address with the session's database: its owner's log-in.
        const QByteArray admin = qEnvironmentVariable("TAVRIX_TEST_SERVER").toUtf8();
        const QByteArray name = database.toUtf8();
        const char* keys[] = {"dbname", "dbname", nullptr};
        const char* values[] = {admin.constData(), name.constData(), nullptr};
        conn_ = PQconnectdbParams(keys, values, 1);
        PQsetNoticeProcessor(
            conn_, [](void*, const char*) {}, nullptr);
    }
    ~ServerOwner() { PQfinish(conn_); }
    ServerOwner(const ServerOwner&) = delete;
    ServerOwner& operator=(const ServerOwner&) = delete;

    TableRows read(const QString& table) const {
        TableRows out;
        PGresult* r = PQexec(conn_, ("SELECT * FROM " + table.toLower()).toUtf8().constData());
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            out.error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
            PQclear(r);
            return out;
        }
        std::vector<int> kept;
        for (int c = 0; c < PQnfields(r); ++c) {
            const QString name = QString::fromUtf8(PQfname(r, c));
            if (comparedColumn(name)) {
                kept.push_back(c);
                out.columns << name;
            }
        }
        for (int i = 0; i < PQntuples(r); ++i) {
            QVariantList row;
            for (const int c : kept) {
                if (PQgetisnull(r, i, c)) {
                    row << QVariant();
                    continue;
                }
                const char* v = PQgetvalue(r, i, c);
                switch (PQftype(r, c)) {
                case 20: // int8
                case 21: // int2
                case 23: // int4
                    row << QVariant(qlonglong(std::strtoll(v, nullptr, 10)));
                    break;
                case 16: // bool
                    row << QVariant(qlonglong(v[0] == 't' ? 1 : 0));
                    break;
                case 700:  // float4
                case 701:  // float8
                case 1700: // numeric
                    row << QVariant(std::strtod(v, nullptr));
                    break;
                default:
                    row << QVariant(QString::fromUtf8(v, PQgetlength(r, i, c)));
                }
            }
            out.rows.push_back(row);
        }
        PQclear(r);
        return out;
    }

private:
    PGconn* conn_ = nullptr;
};

Differences tableDifferences(const QString& table, const TableRows& e, const TableRows& p) {
    if (!e.error.isEmpty() || !p.error.isEmpty())
        return {
            {Differs::Otherwise, QStringLiteral("%1 cannot be read: %2 %3").arg(table, e.error, p.error)}};
    if (e.columns != p.columns)
        return {{Differs::Otherwise, QStringLiteral("%1 has the columns %2 and %3")
                                         .arg(table, e.columns.join(u','), p.columns.join(u','))}};
    Differences out = rowDifferences(e.columns, e.rows, p.rows, false);
    for (Difference& d : out)
        d.text = table + QStringLiteral(": ") + d.text;
    return out;
}

// Copies the demo rows of the department server's database into the
// embedded file: both engines then start from the same rows, stamped by one
// clock. The password tables stay the embedded server's own (its hashes are
// of another form).
QString copyDemoRows(const QString& serverDatabase, const QString& embeddedPath) {
    const QByteArray admin = qEnvironmentVariable("TAVRIX_TEST_SERVER").toUtf8();
    const QByteArray name = serverDatabase.toUtf8();
    const char* keys[] = {"dbname", "dbname", nullptr};
    const char* values[] = {admin.constData(), name.constData(), nullptr};
    PGconn* pg = PQconnectdbParams(keys, values, 1);
    EmbeddedOwner file(embeddedPath);
    QString error;
    sqlite3_exec(file.handle(), "BEGIN", nullptr, nullptr, nullptr);
    // A copy is no change to audit: the triggers go while the rows come over,
    // and the next opening makes them again.
    {
        QStringList triggers;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(file.handle(), "SELECT name FROM sqlite_schema WHERE type = 'trigger'", -1, &s,
                           nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            triggers << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        for (const QString& t : triggers)
            sqlite3_exec(file.handle(), ("DROP TRIGGER \"" + t + "\"").toUtf8().constData(), nullptr, nullptr,
                         nullptr);
        sqlite3_exec(file.handle(), "DELETE FROM _meta WHERE key = 'audit_triggers'", nullptr, nullptr,
                     nullptr);
    }
    for (const QString& table : file.tables()) {
        if (table.startsWith(QLatin1String("PASSWORD__"), Qt::CaseInsensitive))
            continue;
        PGresult* r = PQexec(pg, ("SELECT * FROM " + table.toLower()).toUtf8().constData());
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            error += table + u':' + QString::fromUtf8(PQresultErrorMessage(r));
            PQclear(r);
            continue;
        }
        QStringList columns, marks;
        for (int c = 0; c < PQnfields(r); ++c) {
            columns << QString::fromUtf8(PQfname(r, c));
            marks << QStringLiteral("?");
        }
        sqlite3_exec(file.handle(), ("DELETE FROM " + table).toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, columns.join(u','), marks.join(u','))
                                   .toUtf8();
        if (sqlite3_prepare_v2(file.handle(), sql.constData(), -1, &ins, nullptr) != SQLITE_OK)
            error += table + u':' + QString::fromUtf8(sqlite3_errmsg(file.handle()));
        for (int i = 0; ins && i < PQntuples(r); ++i) {
            for (int c = 0; c < PQnfields(r); ++c) {
                const char* v = PQgetvalue(r, i, c);
                if (PQgetisnull(r, i, c))
                    sqlite3_bind_null(ins, c + 1);
                else if (PQftype(r, c) == 20 || PQftype(r, c) == 21 || PQftype(r, c) == 23)
                    sqlite3_bind_int64(ins, c + 1, std::strtoll(v, nullptr, 10));
                else if (PQftype(r, c) == 700 || PQftype(r, c) == 701 || PQftype(r, c) == 1700)
                    sqlite3_bind_double(ins, c + 1, std::strtod(v, nullptr));
                else
                    sqlite3_bind_text(ins, c + 1, v, PQgetlength(r, i, c), SQLITE_TRANSIENT);
            }
            if (sqlite3_step(ins) != SQLITE_DONE)
                error += table + u':' + QString::fromUtf8(sqlite3_errmsg(file.handle()));
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        PQclear(r);
    }
    sqlite3_exec(file.handle(), "COMMIT", nullptr, nullptr, nullptr);
    PQfinish(pg);
    return error;
}

// One pair of databases: a copy of the embedded demo file and, on the
// department server, a fresh database there.
struct EnginePair {
    QString embeddedPath;
    Connection embedded;
    std::unique_ptr<TestSession> server;
    std::unique_ptr<EmbeddedOwner> embeddedOwner;
    std::unique_ptr<ServerOwner> serverOwner;

    EnginePair(const QString& demoFile, const QString& path, std::unique_ptr<TestSession> session)
        : embeddedPath(path), server(std::move(session)) {
        QFile::remove(path);
        QFile::copy(demoFile, path);
        embedded.open(DatabaseAddress::open(path));
        embeddedOwner = std::make_unique<EmbeddedOwner>(path);
        if (server)
            serverOwner = std::make_unique<ServerOwner>(databaseOf(server->path()));
    }
    ~EnginePair() {
        embeddedOwner.reset();
        embedded.close();
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(embeddedPath + suffix);
    }
    EnginePair(const EnginePair&) = delete;
    EnginePair& operator=(const EnginePair&) = delete;
};

} // namespace

class TestEngineParity : public QObject {
    Q_OBJECT

    CallTable table_;
    QTemporaryDir dir_;
    QString demoFile_;
    std::unique_ptr<EnginePair> shared_; // for the sequences that change nothing
    int made_ = 0;

    EnginePair& pairFor(const Sequence& s, std::unique_ptr<EnginePair>& own) {
        if (!s.writes)
            return *shared_;
        own = std::make_unique<EnginePair>(
            demoFile_, dir_.filePath(QStringLiteral("sequence%1.db").arg(++made_)),
            TestSession::onDepartmentServer() ? std::make_unique<TestSession>(TestSession::Data::Demo)
                                              : nullptr);
        return *own;
    }

    // QtTest cuts a failure's message short: each call's account goes to the log whole.
    static void report(const QStringList& wrong) {
        QStringList lines;
        for (const QString& w : wrong) {
            qWarning().noquote() << w;
            lines << w.section(u':', 0, 0);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("answered otherwise than the table says: ") +
                                             lines.join(QStringLiteral(", "))));
    }

    void addSequences() {
        QTest::addColumn<int>("sequence");
        for (std::size_t i = 0; i < table_.sequences.size(); ++i)
            QTest::newRow(qPrintable(table_.sequences[i].name)) << int(i);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        table_ = readCallTable(QStringLiteral(TAVRIX_PARITY_CALLS));
        demoFile_ = dir_.filePath(QStringLiteral("demo.db"));
        DatabaseAddress::open(demoFile_, {}, {}, DatabaseAddress::Create::Demo);
        std::unique_ptr<TestSession> session;
        if (TestSession::onDepartmentServer()) {
            session = std::make_unique<TestSession>(TestSession::Data::Demo);
            const QString error = copyDemoRows(databaseOf(session->path()), demoFile_);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        shared_ = std::make_unique<EnginePair>(demoFile_, dir_.filePath(QStringLiteral("shared.db")),
                                               std::move(session));
    }

    void cleanupTestCase() { shared_.reset(); }

    void callTableIsWellFormed() {
        QVERIFY2(table_.problems.isEmpty(), qPrintable(table_.problems.join(u'\n')));
    }

    // A procedure without a row is one nobody compared: a new procedure gets its rows.
    void everyProcedureHasCalls() {
        std::set<const server::Procedure*> called;
        for (const auto& s : table_.sequences)
            for (const auto& c : s.calls)
                called.insert(c.procedure);
        QStringList missing;
        for (const server::Procedure* p : server::ProcedureCatalog::builtin().all())
            if (!called.count(p))
                missing << QString::fromStdString(p->qualifiedName());
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("no call in the table for: ") + missing.join(u' ')));
    }

    // Every call, on the embedded server alone: it answers, or refuses as the
    // row says it does.
    void embeddedServerAnswers_data() { addSequences(); }
    void embeddedServerAnswers() {
        QFETCH(int, sequence);
        if (TestSession::onDepartmentServer())
            QSKIP("on the department server the comparison (enginesAnswerAlike) checks these answers too");
        const Sequence& s = table_.sequences[std::size_t(sequence)];
        std::unique_ptr<EnginePair> own;
        EnginePair& pair =
            s.writes ? *(own = std::make_unique<EnginePair>(
                             demoFile_, dir_.filePath(QStringLiteral("alone%1.db").arg(++made_)), nullptr))
                     : *shared_;
        QStringList wrong;
        for (const Call& call : s.calls) {
            const Answer a = ask(pair.embedded, call.statement);
            const std::optional<int> got = a.error ? std::optional<int>(a.error->number()) : std::nullopt;
            if (got != call.fails)
                wrong
                    << QStringLiteral("line %1: %2\n  %3").arg(call.line).arg(call.statement, shownAnswer(a));
        }
        report(wrong);
    }

    // Every call on both engines, and the tables it may change after it.
    void enginesAnswerAlike_data() { addSequences(); }
    void enginesAnswerAlike() {
        QFETCH(int, sequence);
        if (!TestSession::onDepartmentServer())
            QSKIP("compares with the department server (TAVRIX_TEST_SERVER); without one the embedded "
                  "server's answers are checked alone (embeddedServerAnswers)");
        const Sequence& s = table_.sequences[std::size_t(sequence)];
        std::unique_ptr<EnginePair> own;
        EnginePair& pair = pairFor(s, own);
        QStringList wrong;
        for (const Call& call : s.calls) {
            const Answer e = ask(pair.embedded, call.statement);
            const Answer p = ask(pair.server->db(), call.statement);
            Differences found = answerDifferences(call, e, p);
            for (const QString& table : call.tables)
                found << tableDifferences(table, pair.embeddedOwner->read(table),
                                          pair.serverOwner->read(table));
            // A known difference must still be there, so that mending it is noticed;
            // one of a named kind excuses that kind alone.
            QStringList known, unknown;
            for (const Difference& d : std::as_const(found))
                (!call.known.isEmpty() && (!call.knownKind || *call.knownKind == d.kind) ? known : unknown)
                    << d.text;
            const std::optional<int> got = e.error ? std::optional<int>(e.error->number()) : std::nullopt;
            if (got != call.fails)
                unknown << QStringLiteral("the embedded server answered %1").arg(shownAnswer(e));
            const QString where = QStringLiteral("line %1: %2").arg(call.line).arg(call.statement);
            if (!call.known.isEmpty() && known.isEmpty())
                unknown << QStringLiteral("the engines agree now: the row's \"known\" note goes");
            else if (!known.isEmpty())
                qInfo().noquote() << where + QStringLiteral("\n  known (%1):\n    ").arg(call.known) +
                                         known.join(QStringLiteral("\n    "));
            if (!unknown.isEmpty())
                wrong << where + QStringLiteral("\n  ") + unknown.join(QStringLiteral("\n  "));
        }
        report(wrong);
    }
};

TAVRIX_TEST_MAIN(TestEngineParity)
#include "tst_engine_parity.moc"
