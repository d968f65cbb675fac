/*
 * Reads one row, queues changes and writes them back only if the row is unchanged: the UPDATE's
 * WHERE repeats every column as it was read, and anything but exactly one affected row throws
 * DbError 3197 with the statement.
 */
#include "data/UpdatableRow.h"

#include "data/DbError.h"
#include "data/SqlText.h"
#include "data/ValueText.h"

namespace tavrix {

namespace {

// The value as the server compares it: dates back in ISO form, numbers plain.
QString literal(const QVariant& v) {
    // Dates and doubles are written in forms the server can compare exactly; 17 significant digits
    // keep every bit of a double, so 0.1 becomes 0.10000000000000001.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 17);
    return v.toString();
}

} // namespace

UpdatableRow::UpdatableRow(Connection& connection, const QString& selectStatement, const QString& table)
    : connection_(connection), table_(table) {
    const ResultSet rs = connection.execute(selectStatement);
    const ResultRow row = rs.first();
    for (int c = 0; c < rs.columnCount(); ++c) {
        readValues_.append({rs.columnName(c), row.value(c)});
        // read_ has lowercased keys so text finds a column in any case; readValues_ keeps the
        // order and the original names for the WHERE clause.
        read_.insert(rs.columnName(c).toLower(), row.value(c));
    }
}

QString UpdatableRow::text(const QString& column) const {
    return ValueText::text(read_.value(column.toLower()));
}

void UpdatableRow::set(const QString& column, const QString& value) {
    // Only queued; setting one column twice puts it twice in the SET list, in call order.
    changes_.append({column, value});
}

void UpdatableRow::write() {
    if (changes_.isEmpty())
        return;
    QString sql = QStringLiteral("UPDATE %1 SET ").arg(table_);
    for (int i = 0; i < changes_.size(); ++i) {
        if (i)
            sql += QStringLiteral(", ");
        sql += changes_[i].first + QStringLiteral(" = '") + SqlText::escaped(changes_[i].second) + u'\'';
    }
    sql += QStringLiteral(" WHERE ");
    for (int i = 0; i < readValues_.size(); ++i) {
        if (i)
            sql += QStringLiteral(" AND ");
        const auto& [column, value] = readValues_[i];
        // A null read value is matched with IS NULL, since a comparison with = never matches null.
        if (value.isNull())
            sql += column + QStringLiteral(" IS NULL");
        else
            sql += column + QStringLiteral(" = '") + SqlText::escaped(literal(value)) + u'\'';
    }
    connection_.execute(sql);
    if (connection_.rowsAffected() != 1)
        throw DbError(3197,
                      QStringLiteral("The row of %1 was changed by another workstation after it was read; "
                                     "nothing was written. Try again.")
                          .arg(table_),
                      sql);
    // Cleared only after a successful write, so after a throw the changes are still queued.
    changes_.clear();
}

} // namespace tavrix
