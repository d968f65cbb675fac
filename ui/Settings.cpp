/*
 * Reads and writes the workstation's settings in INI files in the user's scope: colour keys from
 * their own file under the FormColor group, and the log-in database, server user and worklist
 * values under Login and Worklist in the program's file. Each call opens its own QSettings, so
 * nothing is cached and a value changed outside the program is seen at the next call.
 */
#include "ui/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace tavrix::Ui {

namespace {
const char* keyName(Settings::ColorKey key) {
    switch (key) {
    case Settings::BackColor:
        return "BackColor";
    case Settings::BandColor:
        return "BandColor";
    case Settings::OtherColor:
        return "OtherColor";
    }
    // Reached only for a value outside the enum; the key name is then empty.
    return "";
}
} // namespace

std::optional<QString> Settings::colorValue(ColorKey key) const {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("TavRixColor"),
                QStringLiteral("TavRixColor"));
    s.beginGroup(QStringLiteral("FormColor"));
    const QVariant v = s.value(QLatin1String(keyName(key)));
    // An absent key gives an invalid QVariant and so nothing; a key stored empty still gives an
    // empty string.
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

QString Settings::defaultDatabase() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Creates the folder so the demo database file can be made there on first use; the file itself
    // is not created here.
    QDir().mkpath(dir);
    return QDir(dir).filePath(QStringLiteral("tavrix-demo.db"));
}

QString Settings::lastDatabase() const {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrix"),
                QStringLiteral("TavrixMRI"));
    // The default is only returned, never written back to the settings.
    return s.value(QStringLiteral("Login/Database"), defaultDatabase()).toString();
}

void Settings::setLastDatabase(const QString& path) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrix"),
                QStringLiteral("TavrixMRI"));
    s.setValue(QStringLiteral("Login/Database"), path);
}

QString Settings::lastServerUser() const {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrix"),
                QStringLiteral("TavrixMRI"));
    // Empty when no user has been stored.
    return s.value(QStringLiteral("Login/ServerUser")).toString();
}

void Settings::setLastServerUser(const QString& user) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrix"),
                QStringLiteral("TavrixMRI"));
    s.setValue(QStringLiteral("Login/ServerUser"), user);
}

QString Settings::worklist(const QString& key, const QString& otherwise) const {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrix"),
                QStringLiteral("TavrixMRI"));
    // The key goes under the Worklist group: "Host" reads Worklist/Host, and an absent key returns
    // otherwise.
    return s.value(QStringLiteral("Worklist/") + key, otherwise).toString();
}

} // namespace tavrix::Ui
