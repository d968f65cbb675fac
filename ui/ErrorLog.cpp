/*
 * Appends one-line error records to errors.log in the application's local data folder. It creates
 * the folder when needed and rotates the file to a single ".1" copy once the file passes MaxBytes.
 */
#include "ui/ErrorLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tavrix::Ui::ErrorLog {

namespace {

// Text is split on CRLF, CR or LF, each piece is trimmed, and blank pieces are dropped, so
// "a\r\n\r\n  b " becomes "a / b".
QString oneLine(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList parts = text.split(u'\n', Qt::SkipEmptyParts);
    for (QString& p : parts)
        p = p.trimmed();
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" / "));
}

} // namespace

QString path() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("errors.log"));
}

QString line(const QString& what, int number, const QString& message, const QDateTime& when) {
    return QStringLiteral("%1 | error %2 | %3 | %4")
        .arg(when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .arg(number)
        .arg(oneLine(what), oneLine(message));
}

void write(const QString& what, int number, const QString& message) {
    write(what, number, message, QDateTime::currentDateTime());
}

void write(const QString& what, int number, const QString& message, const QDateTime& when) {
    const QString file = path();
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The size is checked before appending, so the file may pass MaxBytes by one line; a missing
    // file reads as size 0. The old ".1" is removed first because QFile::rename does not overwrite
    // an existing file.
    if (QFileInfo(file).size() > MaxBytes) {
        QFile::remove(file + QStringLiteral(".1"));
        QFile::rename(file, file + QStringLiteral(".1"));
    }
    QFile out(file);
    // A log that cannot be written must never stand in the way of the message itself.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    out.write((line(what, number, message, when) + u'\n').toUtf8());
}

} // namespace tavrix::Ui::ErrorLog
