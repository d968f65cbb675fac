/*
 * Gives the audit trail's event kinds as Qt strings and checks the audit chain of a connection's
 * database. checkChain hands server::AuditTrail::verify a function that runs one SQL text and
 * returns a server::Result. Which function it hands over depends on the connection's backend. The
 * check's intact flag and its description come back as a ChainCheck.
 */
#include "data/AuditEvents.h"

#include "data/Connection.h"
#include "data/EmbeddedBackend.h"
#include "data/PostgresBackend.h"
#include "data/ResultSet.h"
#include "data/ServerResult.h"
#include "server/AuditTrail.h"
#include "server/Database.h"
#include "server/PgDatabase.h"

#include <QDateTime>
#include <QVariant>

#include <functional>

namespace tavrix::AuditEvents {

QStringList kinds() {
    QStringList out;
    for (const std::string& k : server::AuditTrail::kinds())
        out << QString::fromStdString(k);
    return out;
}

namespace {

// The rows as the server sent them: dates back in the server's own text.
server::Result fromResultSet(const ResultSet& rs) {
    // The result is marked as having a result set even when rs has no rows.
    server::Result r;
    r.hasResultSet = true;
    for (const QVariantList& row : rs.rows()) {
        std::vector<server::Value> values;
        values.reserve(static_cast<std::size_t>(row.size()));
        for (const QVariant& v : row) {
            // Date-times become text in the given pattern and integers stay integers. Everything
            // else, doubles included, goes as its string form.
            if (v.isNull())
                values.push_back(server::Value::null());
            else if (v.metaType().id() == QMetaType::QDateTime)
                values.push_back(server::Value::ofText(
                    v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()));
            else if (v.metaType().id() == QMetaType::LongLong || v.metaType().id() == QMetaType::Int)
                values.push_back(server::Value::ofInteger(v.toLongLong()));
            else
                values.push_back(server::Value::ofText(v.toString().toStdString()));
        }
        r.rows.push_back(std::move(values));
    }
    return r;
}

} // namespace

ChainCheck checkChain(Connection& db) {
    // Embedded and Postgres backends run the SQL on their own engine through guardedServerCall;
    // any other backend goes through Connection::execute and fromResultSet.
    std::function<server::Result(const std::string&)> run;
    // An engine of this process reads the rows as it holds them: a million
    // events would take several times as long made into result sets first.
    if (auto* embedded = dynamic_cast<EmbeddedBackend*>(&db.backend()))
        run = [embedded](const std::string& sql) {
            return guardedServerCall([&] { return embedded->engine().execute(sql); });
        };
    else if (auto* department = dynamic_cast<PostgresBackend*>(&db.backend()))
        run = [department](const std::string& sql) {
            return guardedServerCall([&] { return department->engine().execute(sql); });
        };
    else
        run = [&db](const std::string& sql) {
            return fromResultSet(db.execute(QString::fromStdString(sql)));
        };
    const server::AuditTrail::Check check = server::AuditTrail::verify(run);
    return {check.intact, QString::fromStdString(server::AuditTrail::describe(check))};
}

} // namespace tavrix::AuditEvents
