#pragma once

#include <QString>

#include <optional>

namespace tavrix::Ui {

// The workstation's own settings, in one typed place with their defaults.
class Settings {
public:
    enum ColorKey { BackColor, BandColor, OtherColor };

    // The stored text of a colour key, or nothing when the key is absent. The
    // program never writes these: they are set outside it.
    std::optional<QString> colorValue(ColorKey key) const;

    // The database the log-in dialog offers: the last one used (a file or a
    // department server's address), else the embedded demo hospital in the
    // user's data folder.
    QString lastDatabase() const;
    void setLastDatabase(const QString& path);
    static QString defaultDatabase();
    // The database role last used on a department server (its password is never kept).
    QString lastServerUser() const;
    void setLastServerUser(const QString& user);
    // Where the scanner's worklist service answers, when not where the
    // database is: [Worklist] Host, Port and AETitle; otherwise the value given.
    QString worklist(const QString& key, const QString& otherwise) const;
};

} // namespace tavrix::Ui
