/*
 * Turns a report template and its inputs into the mustache data its body is rendered from. build
 * puts the parameters under param, the screen's texts under text, and the title, print time and
 * user under report. For each data set, build fills the statement with parameter values, runs it
 * and lets DataSetBuilder turn the rows into lists, groups, counts and sums. Named values come
 * last and are looked up in the finished tree, so they can read any data set. Every text placed in
 * the tree is HTML, formatted or escaped by ReportFormat.
 */
#include "reporting/ReportData.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SqlText.h"
#include "data/ValueText.h"
#include "reporting/ReportError.h"
#include "reporting/ReportFormat.h"

#include <QDateTime>

#include <functional>

namespace tavrix {

namespace km = kainjow::mustache;

namespace {

// An empty value is false, so a section shows only what is there:
// {{#param.HOSPITAL}}...{{/param.HOSPITAL}}.
km::data value(const QString& html) {
    return html.isEmpty() ? km::data(false) : km::data(html.toStdString());
}

// list_value gives only a const list. The cast lets rowList and groups reserve and fill a list
// held in km::data in place.
km::list& items(km::data& list) {
    return const_cast<km::list&>(list.list_value());
}

struct Column {
    std::string name;
    QString format;
};

class DataSetBuilder {
public:
    // Each row is formatted once here, using its column's format looked up by the lower-cased
    // column name. rowList and groups then copy or move these ready rows.
    DataSetBuilder(const ReportTemplate& report, const ReportDataSetDef& def, const ResultSet& rows)
        : report_(report), def_(def), rows_(rows) {
        for (int c = 0; c < rows.columnCount(); ++c)
            columns_.push_back(
                {rows.columnName(c).toStdString(), def.formats.value(rows.columnName(c).toLower())});
        // Sum columns are resolved first, so a name that is no column throws ReportError before
        // any row is built.
        for (const QString& s : def.sums)
            sumColumns_.push_back(column(s));
        rowData_.reserve(static_cast<std::size_t>(rows.rowCount()));
        for (int r = 0; r < rows.rowCount(); ++r) {
            km::data row(km::data::type::object);
            const QVariantList& values = rows.rows()[static_cast<std::size_t>(r)];
            for (std::size_t c = 0; c < columns_.size(); ++c)
                row[columns_[c].name] =
                    value(ReportFormat::html(values.value(static_cast<qsizetype>(c)), columns_[c].format));
            rowData_.push_back(std::move(row));
        }
    }

    km::data build() {
        const int n = rows_.rowCount();
        // Each row goes into the data set's list and into one group of every
        // group definition; the last list to take a row takes it over instead
        // of copying it, as a long report's rows are many.
        std::size_t lists = 1;
        // Counts one list for the data set plus one for each group definition at every depth.
        // Example: one group with one subgroup gives lists = 3, so each row is copied twice and
        // moved on its third use.
        std::function<void(const std::vector<ReportGroupDef>&)> count = [&](const auto& defs) {
            for (const auto& g : defs) {
                ++lists;
                count(g.groups);
            }
        };
        count(def_.groups);
        usesLeft_.assign(rowData_.size(), lists);
        // The data set's own object starts as a copy of its first row, so {{set.Column}} shows the
        // first row's value. With no rows it is an empty object.
        km::data set = n > 0 ? km::data(rowData_.front()) : km::data(km::data::type::object);
        set["rows"] = rowList(0, n);
        set["count"] = km::data(std::to_string(n));
        // any is false for an empty set. count is text, for instance "0".
        set["any"] = km::data(n > 0);
        set["sum"] = sums(0, n);
        for (const auto& g : def_.groups)
            set[g.name.toStdString()] = groups(g, 0, n);
        return set;
    }

private:
    int column(const QString& name) const {
        const int c = rows_.indexOf(name);
        if (c < 0)
            throw ReportError(
                report_.path,
                QStringLiteral("the data set \"%1\" has no column \"%2\".").arg(def_.name, name));
        return c;
    }

    km::data rowList(int from, int to) {
        km::data list(km::data::type::list);
        items(list).reserve(static_cast<std::size_t>(to - from));
        for (int r = from; r < to; ++r) {
            const auto at = static_cast<std::size_t>(r);
            // Each use counts down. The last one moves the row out, so rowData_ must not be read
            // for that row afterwards; a group copies its head row before its own rowList runs.
            km::data row = --usesLeft_[at] == 0 ? std::move(rowData_[at]) : rowData_[at];
            // _n numbers rows from 1 within each list. _odd is true for the 1st, 3rd, ... row of
            // that list.
            row["_n"] = km::data(std::to_string(r - from + 1));
            row["_odd"] = km::data((r - from) % 2 == 0);
            items(list).push_back(std::move(row));
        }
        return list;
    }

    km::data sums(int from, int to) const {
        km::data out(km::data::type::object);
        for (std::size_t s = 0; s < sumColumns_.size(); ++s) {
            const int c = sumColumns_[s];
            double total = 0;
            // Totals come from the raw values through ValueText::number, not from the formatted
            // text.
            for (int r = from; r < to; ++r)
                total += ValueText::number(rows_.value(r, c));
            QString format = def_.formats.value(rows_.columnName(c).toLower());
            // Only amount formats and integer carry over to the total. Any other column format,
            // such as a date, is cleared before ReportFormat::number.
            if (!format.startsWith(QLatin1String("amount")) && format != u"integer")
                format.clear();
            out[rows_.columnName(c).toStdString()] =
                km::data(ReportFormat::number(total, format).toStdString());
        }
        return out;
    }

    // Joins the displayed grouping values with " / ". Rows therefore group by how their values
    // display, not by their raw values.
    QString key(const std::vector<int>& by, int row) const {
        QStringList parts;
        for (int c : by)
            parts << ReportFormat::display(rows_.value(row, c),
                                           def_.formats.value(rows_.columnName(c).toLower()));
        return parts.join(QStringLiteral(" / "));
    }

    // Rows are grouped as they come: a new group starts where a grouping value changes.
    km::data groups(const ReportGroupDef& g, int from, int to) {
        std::vector<int> by;
        for (const QString& c : g.by)
            by.push_back(column(c));
        struct Span {
            int start, end;
            QString key;
        };
        std::vector<Span> spans;
        // Only consecutive rows share a group. Example: values 1,1,2,1 give three groups, not two.
        for (int start = from; start < to;) {
            QString k = key(by, start);
            int end = start + 1;
            while (end < to && key(by, end) == k)
                ++end;
            spans.push_back({start, end, std::move(k)});
            start = end;
        }
        // The list is sized first: its items cannot be moved when it grows,
        // so each growth would copy every group made so far with all its rows.
        km::data list(km::data::type::list);
        items(list).reserve(spans.size());
        int number = 0;
        for (const auto& [start, end, k] : spans) {
            // A group starts as a copy of its first row, so its columns read as that row's values
            // beside key, rows, count and sum.
            km::data group = rowData_[static_cast<std::size_t>(start)];
            group["key"] = value(ReportFormat::escape(k));
            group["rows"] = rowList(start, end);
            group["count"] = km::data(std::to_string(end - start));
            group["any"] = km::data(true);
            group["sum"] = sums(start, end);
            group["_n"] = km::data(std::to_string(++number));
            // Groups are numbered from 1 within their list. _odd marks the 1st, 3rd, ... group.
            group["_odd"] = km::data(number % 2 == 1);
            for (const auto& sub : g.groups)
                group[sub.name.toStdString()] = groups(sub, start, end);
            items(list).push_back(std::move(group));
        }
        return list;
    }

    const ReportTemplate& report_;
    const ReportDataSetDef& def_;
    const ResultSet& rows_;
    std::vector<Column> columns_;
    std::vector<int> sumColumns_;
    std::vector<km::data> rowData_;
    std::vector<std::size_t> usesLeft_; // lists still to take each row
};

// The text a dotted name leads to, as the body would show it; "" when none.
std::string lookup(const km::data& root, const QString& path) {
    // Each dotted part steps one level down. A missing part, or a final value that is not a string
    // (such as false or a list), yields "".
    const km::data* at = &root;
    for (const QString& part : path.split(u'.')) {
        at = at->get(part.toStdString());
        if (!at)
            return {};
    }
    return at->is_string() ? at->string_value() : std::string();
}

} // namespace

QString ReportData::statement(const Inputs& inputs, const ReportDataSetDef& dataSet) {
    const ReportTemplate& report = *inputs.report;
    const QString& s = dataSet.statement;
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Each apostrophe toggles quoted. Names in braces are replaced only inside single quotes;
        // a brace outside quotes is copied as written.
        if (s[i] == u'\'')
            quoted = !quoted;
        if (s[i] != u'{' || !quoted) {
            out += s[i];
            continue;
        }
        // The name runs to the next closing brace, and i then jumps to that brace. {$user} is the
        // user, and a name that is no parameter gives empty text. When several parameters share a
        // name, the last one wins.
        const qsizetype close = s.indexOf(u'}', i);
        const QString name = s.mid(i + 1, close - i - 1);
        QString text;
        if (name == u"$user") {
            text = inputs.user;
        } else {
            for (std::size_t p = 0; p < report.parameters.size(); ++p)
                if (report.parameters[p].name == name)
                    text = ReportFormat::statementText(inputs.parameters[p], report.parameters[p].type);
        }
        // Escaped for SQL because the text sits inside the statement's own quotes.
        out += SqlText::escaped(text);
        i = close;
    }
    return out;
}

km::data ReportData::build(const Inputs& inputs, Connection& connection) {
    const ReportTemplate& report = *inputs.report;
    km::data root(km::data::type::object);

    km::data params(km::data::type::object);
    for (std::size_t p = 0; p < report.parameters.size(); ++p)
        params[report.parameters[p].name.toStdString()] =
            value(ReportFormat::parameterHtml(inputs.parameters[p], report.parameters[p]));
    root["param"] = std::move(params);

    km::data texts(km::data::type::object);
    for (auto it = inputs.texts.begin(); it != inputs.texts.end(); ++it)
        texts[it.key().toStdString()] = value(ReportFormat::escape(it.value()));
    root["text"] = std::move(texts);

    km::data about(km::data::type::object);
    about["title"] = value(ReportFormat::escape(report.title));
    about["printed"] = value(QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm AP")));
    about["user"] = value(ReportFormat::escape(inputs.user));
    root["report"] = std::move(about);

    for (const ReportDataSetDef& def : report.dataSets) {
        const QString text = statement(inputs, def);
        ResultSet rows;
        try {
            // A failure becomes ReportError naming the data set, the server's message and the
            // filled statement.
            rows = connection.execute(text);
        } catch (const DbError& e) {
            throw ReportError(report.path, QStringLiteral("the data set \"%1\" failed: %2 (statement: %3)")
                                               .arg(def.name, e.message(), text));
        }
        // Each data set sits at the root under its name. A data set named param, text or report
        // replaces that entry.
        root[def.name.toStdString()] = DataSetBuilder(report, def, rows).build();
    }

    for (const ReportValueDef& v : report.values) {
        std::string found;
        // A value takes the first of its from paths that leads to non-empty text. With none it is
        // false, so sections on it stay hidden.
        for (const QString& from : v.from) {
            found = lookup(root, from);
            if (!found.empty())
                break;
        }
        root[v.name.toStdString()] = found.empty() ? km::data(false) : km::data(found);
    }
    return root;
}

} // namespace tavrix
