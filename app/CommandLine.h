#pragma once

#include <QString>
#include <QStringList>

namespace tavrix::CommandLine {

// What the program's own options ask for. Everything else on the command line
// is left to Qt (-platform, -style ...), which reads it when the application starts.
struct Outcome {
    bool exit = false; // true: print and end without starting the program
    int code = 0;
    QString out; // for standard output
    QString err; // for standard error
};

// args without the program's name. version is the program's version text.
Outcome handle(const QStringList& args, const QString& version);

QString helpText(const QString& version);

} // namespace tavrix::CommandLine
