/*
 * Turns report values into the text a report shows and into HTML-escaped text. display() chooses
 * the text by a format name, or by the value's type when no format is given; html() escapes it and
 * keeps line breaks for multiline; number() formats sums and counts. convert() checks and converts
 * parameter input for its field type, statementText() gives parameter values as statements receive
 * them, and parameterHtml() fills in a date format when a date parameter has none. Numbers and
 * date patterns use one fixed English (United States) locale, so grouping marks, decimal marks and
 * month names do not depend on the workstation.
 */
#include "reporting/ReportFormat.h"

#include "data/ValueText.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace tavrix::ReportFormat {

namespace {

// Built once on first use; with it, an amount of 1234.5 shows as "1,234.50".
const QLocale& numbers() {
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// Only these numeric types count as numbers; numeric text is checked separately through
// ValueText::isNumeric.
bool isNumberType(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A QDate becomes midnight of that day; every other value is read through ValueText::dateTime,
// which may give an invalid QDateTime.
QDateTime asDateTime(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return ValueText::dateTime(v);
}

QString plainNumber(double d) {
    if (std::floor(d) == d && std::fabs(d) < 1e15)
        return QString::number(static_cast<qlonglong>(d));
    return QString::number(d, 'f', 2);
}

} // namespace

// Quotes are escaped as well as &, < and >, so the result fits inside an attribute value too.
QString escape(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// amount-or-blank prints 0 as an empty text; integer rounds halves away from zero, so 2.5 gives
// "3" and -2.5 gives "-3"; any other format name gives plainNumber.
QString number(double value, const QString& format) {
    if (format == u"amount")
        return numbers().toString(value, 'f', 2);
    if (format == u"amount-or-blank")
        return value == 0 ? QString() : numbers().toString(value, 'f', 2);
    if (format == u"integer")
        return numbers().toString(static_cast<qlonglong>(std::llround(value)));
    return plainNumber(value);
}

// A null or invalid value shows as an empty text whatever the format.
QString display(const QVariant& value, const QString& format) {
    if (value.isNull() || !value.isValid())
        return {};
    if (format.isEmpty()) {
        // With no format, a date with a midnight time prints as a date only, so a plain date value
        // never shows "12:00 AM".
        if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
            const QDateTime dt = asDateTime(value);
            return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("MM/dd/yyyy"))
                                            : dt.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
        }
        return ValueText::text(value);
    }
    if (format == u"text" || format == u"multiline")
        return ValueText::text(value);
    if (format == u"upper")
        return ValueText::text(value).toUpper();
    if (format == u"amount" || format == u"amount-or-blank" || format == u"number" || format == u"integer") {
        if (!isNumberType(value) && !ValueText::isNumeric(value.toString()))
            return value.toString(); // text that is no number prints as it is
        return number(ValueText::number(value), format);
    }
    // The formats left are date formats; a value that reads as no date shows as plain text
    // instead.
    const QDateTime dt = asDateTime(value);
    if (!dt.isValid())
        return ValueText::text(value);
    if (format == u"date")
        return dt.toString(QStringLiteral("MM/dd/yyyy"));
    if (format == u"datetime")
        return dt.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    if (format == u"time")
        return dt.toString(QStringLiteral("hh:mm AP"));
    // Everything after "date:" is a Qt date pattern, for example "date:dd MMM yyyy".
    if (format.startsWith(QLatin1String("date:")))
        return numbers().toString(dt, format.mid(5));
    return ValueText::text(value);
}

QString html(const QVariant& value, const QString& format) {
    QString out = escape(display(value, format));
    // "\r\n" is replaced first so it becomes one break and not two.
    if (format == u"multiline") {
        out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        out.replace(u'\r', u'\n');
        out.replace(QLatin1String("\n"), QLatin1String("<br/>"));
    }
    return out;
}

QVariant convert(const QVariant& value, ReportParameterType type, bool* ok) {
    *ok = true;
    if (value.isNull() || !value.isValid())
        return {};
    switch (type) {
    case ReportParameterType::Text:
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            return ValueText::text(value);
        return value.toString();
    case ReportParameterType::Number: {
        if (isNumberType(value))
            return value;
        if (value.toString().trimmed().isEmpty())
            return {};
        bool good = false;
        const double d = value.toString().trimmed().toDouble(&good);
        *ok = good;
        return good ? QVariant(d) : QVariant();
    }
    case ReportParameterType::Date:
    case ReportParameterType::DateTime: {
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return {};
        const QDateTime dt = asDateTime(value);
        if (!dt.isValid()) {
            *ok = false;
            return {};
        }
        // A Date field keeps only the day; a DateTime field keeps the time as well.
        return type == ReportParameterType::Date ? QVariant(dt.date()) : QVariant(dt);
    }
    }
    // Reached only for a type value outside the listed cases; the value is then passed back
    // unchanged.
    return value;
}

// Text parameters, and anything not matched, pass as value.toString().
QString statementText(const QVariant& value, ReportParameterType type) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (type) {
    case ReportParameterType::Date:
        return asDateTime(value).toString(QStringLiteral("MM/dd/yyyy"));
    case ReportParameterType::DateTime:
        return asDateTime(value).toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    case ReportParameterType::Number:
        return plainNumber(ValueText::number(value));
    case ReportParameterType::Text:
        break;
    }
    return value.toString();
}

// A date or date-time parameter with no format of its own gets "date" or "datetime", so it shows
// without a time, or with the time in AP form.
QString parameterHtml(const QVariant& value, const ReportParameterDef& def) {
    QString format = def.format;
    if (format.isEmpty() && def.type == ReportParameterType::Date)
        format = QStringLiteral("date");
    if (format.isEmpty() && def.type == ReportParameterType::DateTime)
        format = QStringLiteral("datetime");
    return html(value, format);
}

} // namespace tavrix::ReportFormat
