#pragma once

#include "data/DbError.h"
#include "data/LinePosting.h"
#include "results/ResultStatements.h"

#include <QStringList>

namespace tavrix {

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
    static void save(const Poster& poster, const ResultValues& values, const QStringList& icdCodes);
    // Marks the request's result verified by the user, today. Throws DbError.
    static void verify(const Poster& poster, const QString& requestNum);
    // The same for the text a screen showed: refused, with nothing changed,
    // when the stored text is no longer the one whose digest is given
    // (textDigest()) or somebody verified it meanwhile.
    static void verifyShown(const Poster& poster, const QString& requestNum, const QString& shownDigest);
    // The digest of a result text as the server read it out.
    static QString textDigest(const QString& storedText);
    // Whether the logged-in user has the right to verify results.
    static bool userMayVerify(const Poster& poster);

    // A reopened result's save, all or nothing: the changed result, the
    // admission's diagnoses, the film file number when it changed and, when
    // asked, the verification, so a verified result never keeps its old
    // verification over changed text. Throws Failure.
    struct Retrieval {
        RetrievedValues result;
        QString idNum;          // the admission the diagnoses belong to
        QStringList icdCodes;   // rows 0 to 18 are kept
        QString hospNum;        // the patient a new film file number is registered to
        QString changedFileNum; // only read when fileNumChanged
        bool fileNumChanged = false;
        bool verify = false;
    };
    static void saveRetrieved(const Poster& poster, const Retrieval& save);
};

} // namespace tavrix
