#include "data/AuditEvents.h"

#include "data/Connection.h"
#include "data/ResultSet.h"
#include "server/AuditTrail.h"

#include <QDateTime>
#include <QVariant>

namespace tavrix::AuditEvents {

QStringList kinds() {
    QStringList out;
    for (const std::string& k : server::AuditTrail::kinds())
        out << QString::fromStdString(k);
    return out;
}

ChainCheck checkChain(Connection& db) {
    // The rows as the server sent them: dates back in the server's own text.
    const auto run = [&db](const std::string& sql) {
        const ResultSet rs = db.execute(QString::fromStdString(sql));
        server::Result r;
        r.hasResultSet = true;
        for (const QVariantList& row : rs.rows()) {
            std::vector<server::Value> values;
            values.reserve(static_cast<std::size_t>(row.size()));
            for (const QVariant& v : row) {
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
    };
    const server::AuditTrail::Check check = server::AuditTrail::verify(run);
    return {check.intact, QString::fromStdString(server::AuditTrail::describe(check))};
}

} // namespace tavrix::AuditEvents
