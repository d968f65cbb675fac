#pragma once

#include "data/DbError.h"

#include <QStringList>

namespace tavrix {

struct ResultValues;

// Stores a result the way every result screen does: the result, the
// admission's ICD-10 diagnoses and the reading, in one transaction, so a
// failure leaves nothing of the save behind. Entry, retrieval and
// verification share it.
class ResultSaving {
public:
    // The server's error, and the step that failed ("storing the ICD-10 diagnoses").
    class Failure : public DbError {
    public:
        Failure(const QString& step, const DbError& error)
            : DbError(error.number(), error.message(), error.statement()), step(step) {}
        QString step;
    };

    // Throws Failure; the transaction is then rolled back.
    static void save(const ResultValues& values, const QStringList& icdCodes);
    // Marks the request's result verified by the user, today. Throws DbError.
    static void verify(const QString& requestNum);
};

} // namespace tavrix
