/*
 * Writes results through ResultStatements. The statements of one save run inside a
 * TransactionScope that is committed only after every step has run. save and saveRetrieved record
 * which step is running in a string, so a DbError is rethrown as Failure naming that step.
 * verifyShown runs the shown-text check and the verification together in one transaction, and
 * textDigest produces the digest that check compares.
 */
#include "results/ResultSaving.h"

#include "data/Connection.h"
#include "data/ResultSet.h"
#include "data/TransactionScope.h"
#include "results/ResultStatements.h"

#include <QCryptographicHash>
#include <QDate>

namespace tavrix {

void ResultSaving::save(const Poster& poster, const ResultValues& v, const QStringList& icdCodes) {
    Connection& db = poster.db;
    // The step is updated before each statement, so the caught error names the last step begun.
    // "starting the save" covers a failure while opening the transaction.
    QString step = QStringLiteral("starting the save");
    try {
        TransactionScope transaction(db);
        step = QStringLiteral("storing the result");
        db.execute(ResultStatements::saveResult(v));
        step = QStringLiteral("storing the ICD-10 diagnoses");
        db.execute(ResultStatements::saveDiagnoses(v.idNum, poster.revenueId, icdCodes));
        step = QStringLiteral("recording the reading");
        db.execute(ResultStatements::saveReading(v.requestNum, v.idNum, v.hospNum, v.room, v.examCode,
                                                 poster.revenueId, poster.user));
        step = QStringLiteral("completing the save");
        // Commit is the last statement in the try block; any throw before it leaves the scope
        // uncommitted.
        transaction.commit();
    } catch (const DbError& e) {
        throw Failure(step, e);
    }
}

void ResultSaving::verify(const Poster& poster, const QString& requestNum) {
    poster.db.execute(ResultStatements::verify(requestNum, poster.user, QDate::currentDate()));
}

void ResultSaving::verifyShown(const Poster& poster, const QString& requestNum, const QString& shownDigest) {
    Connection& db = poster.db;
    TransactionScope transaction(db);
    // The check runs first in the same transaction. If it raises a DbError, the exception leaves
    // before verify and commit, so nothing is marked verified.
    db.execute(ResultStatements::checkShownResult(requestNum, shownDigest));
    db.execute(ResultStatements::verify(requestNum, poster.user, QDate::currentDate()));
    transaction.commit();
}

QString ResultSaving::textDigest(const QString& storedText) {
    // MD5 gives 16 bytes, so the digest is 32 hex characters. Both sides must hash the UTF-8 bytes
    // of exactly the same text for the digests to match.
    return QString::fromLatin1(
        QCryptographicHash::hash(storedText.toUtf8(), QCryptographicHash::Md5).toHex());
}

bool ResultSaving::userMayVerify(const Poster& poster) {
    const ResultSet rs = poster.db.execute(ResultStatements::mayVerify(poster.user));
    // An empty result and any MayVerify text other than "1" both count as no right to verify.
    return !rs.isEmpty() && rs.first().text(QStringLiteral("MayVerify")) == QLatin1String("1");
}

void ResultSaving::saveRetrieved(const Poster& poster, const Retrieval& save) {
    Connection& db = poster.db;
    const QString& requestNum = save.result.requestNum;
    QString step = QStringLiteral("starting the save");
    try {
        TransactionScope transaction(db);
        step = QStringLiteral("storing the result");
        db.execute(ResultStatements::saveRetrieved(save.result));
        step = QStringLiteral("storing the ICD-10 diagnoses");
        db.execute(ResultStatements::saveDiagnoses(save.idNum, poster.revenueId, save.icdCodes));
        // changedFileNum is read only inside this branch, matching the field's rule in Retrieval.
        if (save.fileNumChanged) {
            step = QStringLiteral("changing the film file number");
            db.execute(ResultStatements::updateFileNumber(save.hospNum, save.changedFileNum, requestNum));
        }
        // The verification is written after the changed result and inside the same transaction, so
        // it is stored only if every earlier step succeeded.
        if (save.verify) {
            step = QStringLiteral("verifying the result");
            db.execute(ResultStatements::verify(requestNum, poster.user, QDate::currentDate()));
        }
        step = QStringLiteral("completing the save");
        transaction.commit();
    } catch (const DbError& e) {
        throw Failure(step, e);
    }
}

} // namespace tavrix
