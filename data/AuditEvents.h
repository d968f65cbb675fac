#pragma once

#include <QString>
#include <QStringList>

namespace tavrix {

class Connection;

// The audit trail as the workstation reads it.
namespace AuditEvents {

// The kinds of event the server records, as the trail names them.
QStringList kinds();

// The chain of digests checked again from the first event, through the
// connection (DbError when it cannot be read): intact, or the first event
// that was changed, removed or put in; the sentence says which.
struct ChainCheck {
    bool intact = true;
    QString sentence;
};
ChainCheck checkChain(Connection& db);

} // namespace AuditEvents

} // namespace tavrix
