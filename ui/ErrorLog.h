#pragma once

#include <QDateTime>
#include <QString>

namespace tavrix::Ui::ErrorLog {

// Errors that end an action are also kept in a file in the user's data folder,
// so a clerk can send the hospital's IT what happened without copying message
// boxes. One line per error: when, the server's error number (0 when the error
// did not come from the server), what the user was doing, and the message.
QString path();

void write(const QString& what, int number, const QString& message);
// The same with the time given (tests).
void write(const QString& what, int number, const QString& message, const QDateTime& when);

// The line written for one error; line breaks inside the texts become " / "
// so that every error stays one line.
QString line(const QString& what, int number, const QString& message, const QDateTime& when);

// Past this size the file is moved to path() + ".1" (replacing the one
// before), so the log never fills a workstation's disk.
constexpr qint64 MaxBytes = 1024 * 1024;

} // namespace tavrix::Ui::ErrorLog
