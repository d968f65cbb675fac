#pragma once

#include "data/Connection.h"

namespace tavrix {

// All or nothing: what runs inside the scope is undone unless commit() is reached.
class TransactionScope {
public:
    explicit TransactionScope(Connection& connection) : connection_(connection) {
        connection_.beginTransaction();
    }
    // Inside a transaction that is open already the scope is that one's part:
    // it begins, commits and undoes nothing itself.
    enum class JoinOpen { Yes };
    TransactionScope(Connection& connection, JoinOpen)
        : connection_(connection), own_(!connection.inTransaction()) {
        if (own_)
            connection_.beginTransaction();
    }
    ~TransactionScope() {
        if (own_ && !committed_)
            connection_.rollbackTransaction();
    }
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    void commit() {
        if (own_)
            connection_.commitTransaction();
        committed_ = true;
    }

private:
    Connection& connection_;
    bool own_ = true;
    bool committed_ = false;
};

} // namespace tavrix
