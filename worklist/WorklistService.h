#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tavrix {
class Connection;
}

namespace tavrix::Worklist {

struct ServiceSettings {
    QString aeTitle = QStringLiteral("TAVRIX_MRI");
    quint16 port = 11112;
    QStringList allowed;                            // calling AE titles answered; empty: any
    QString stationAeTitle = QStringLiteral("MR1"); // where the steps are scheduled
    QString uidRoot = QStringLiteral("2.25");
};

// Answers C-ECHO and Modality Worklist C-FIND on the port, one association
// at a time, until stop() returns true after an association. Each association
// is logged through log (who, what, how many answers, how long). Returns what
// ended it: empty when stopped, else why it could not listen.
QString serve(Connection& db, const ServiceSettings& settings, const std::function<void(const QString&)>& log,
              const std::function<bool()>& stop = {});

// A C-ECHO to a worklist service: true when it answered; why not otherwise.
// Gives up after timeoutSeconds on a host that does not answer at all.
bool echo(const QString& host, quint16 port, const QString& calledAeTitle, int timeoutSeconds,
          QString* why = nullptr);

} // namespace tavrix::Worklist
