/*
 * Turns server values into text, numbers, flags and dates in fixed US forms, and parses text back.
 * Null or invalid input gives "", 0, false or an invalid date instead of throwing.
 */
#include "data/ValueText.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace tavrix::ValueText {

QString text(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // Midnight is shown as a date alone, so an event at exactly 00:00:00 loses its time in the
        // text.
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("MM/dd/yyyy"));
        return dt.toString(QStringLiteral("MM/dd/yyyy h:mm:ss AP"));
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    case QMetaType::Double: {
        const double d = value.toDouble();
        // Whole doubles below 1e15 print with no decimals: 12.0 gives "12", while 12.5 prints with
        // up to 15 significant digits as "12.5".
        if (std::floor(d) == d && std::fabs(d) < 1e15)
            return QString::number(static_cast<qlonglong>(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

double number(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return 0;
    // The trimmed text must read as a number as a whole; "12abc" gives 0.
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        return ok ? d : 0;
    }
    return value.toDouble();
}

bool flag(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return false;
    if (value.typeId() == QMetaType::QString) {
        const QString s = value.toString().trimmed().toUpper();
        // "-1" also counts as set; any other text, "YES" included, does not.
        return s == QLatin1String("1") || s == QLatin1String("TRUE") || s == QLatin1String("Y") ||
               s == QLatin1String("T") || s == QLatin1String("-1");
    }
    // Any value other than text counts as set when its numeric value is nonzero.
    return value.toDouble() != 0;
}

QDateTime dateTime(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString s = value.toString().trimmed();
    // Formats are tried in order and the first valid parse wins; "1/5/2024" matches "M/d/yyyy" as
    // January 5.
    static const char* formats[] = {
        "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP",
        "M/d/yyyy hh:mm",      "M/d/yyyy",   "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz"};
    for (const char* f : formats) {
        const QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    return {};
}

double leadingNumber(const QString& text) {
    const QString s = text.trimmed();
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    bool dot = false;
    // Only the first dot counts: "1.2.3" reads as 1.2 and "-.5" as -0.5.
    while (i < s.size() && (s[i].isDigit() || (s[i] == u'.' && !dot))) {
        if (s[i] == u'.')
            dot = true;
        ++i;
    }
    bool ok = false;
    const double d = s.left(i).toDouble(&ok);
    // The prefix is empty for text that starts with a letter, and a lone sign does not parse
    // either; both give 0.
    return ok ? d : 0;
}

bool isNumeric(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

QString amount(double value) {
    return QString::number(value, 'f', 2);
}

QString usDate(const QDateTime& value) {
    return value.isValid() ? value.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString usDate(const QDate& value) {
    return value.isValid() ? value.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString regionalDate(const QDate& value) {
    if (!value.isValid())
        return {};
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // A two-digit year would read 1958 and 2058 alike.
    static const QRegularExpression shortYear(QStringLiteral("(?<!y)y{1,2}(?!y)"));
    format.replace(shortYear, QStringLiteral("yyyy"));
    return locale.toString(value, format);
}

QDate parseUsDate(const QString& text) {
    const QString s = text.trimmed();
    // A four-digit year only: "1/2/26" must not become the year 26.
    const QStringList parts = s.split(u'/');
    // Needs exactly three slash-separated parts and a four-digit year; "M/d/yyyy" then accepts
    // "01/05/2024" as well, since M and d take one or two digits.
    if (parts.size() != 3 || parts[2].size() != 4)
        return {};
    return QDate::fromString(s, QStringLiteral("M/d/yyyy"));
}

} // namespace tavrix::ValueText
