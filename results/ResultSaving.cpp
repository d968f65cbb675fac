#include "results/ResultSaving.h"

#include "data/Connection.h"
#include "data/ResultSet.h"
#include "data/SessionContext.h"
#include "data/TransactionScope.h"
#include "results/ResultStatements.h"

#include <QCryptographicHash>
#include <QDate>

namespace tavrix {

void ResultSaving::save(const ResultValues& v, const QStringList& icdCodes) {
    const auto& session = SessionContext::instance();
    Connection& db = session.connection();
    QString step = QStringLiteral("starting the save");
    try {
        TransactionScope transaction(db);
        step = QStringLiteral("storing the result");
        db.execute(ResultStatements::saveResult(v));
        step = QStringLiteral("storing the ICD-10 diagnoses");
        db.execute(ResultStatements::saveDiagnoses(v.idNum, session.RevenueID, icdCodes));
        step = QStringLiteral("recording the reading");
        db.execute(ResultStatements::saveReading(v.requestNum, v.idNum, v.hospNum, v.room, v.examCode,
                                                 session.RevenueID, session.employeeCode()));
        step = QStringLiteral("completing the save");
        transaction.commit();
    } catch (const DbError& e) {
        throw Failure(step, e);
    }
}

void ResultSaving::verify(const QString& requestNum) {
    const auto& session = SessionContext::instance();
    session.connection().execute(
        ResultStatements::verify(requestNum, session.employeeCode(), QDate::currentDate()));
}

void ResultSaving::verifyShown(const QString& requestNum, const QString& shownDigest) {
    const auto& session = SessionContext::instance();
    Connection& db = session.connection();
    TransactionScope transaction(db);
    db.execute(ResultStatements::checkShownResult(requestNum, shownDigest));
    db.execute(ResultStatements::verify(requestNum, session.employeeCode(), QDate::currentDate()));
    transaction.commit();
}

QString ResultSaving::textDigest(const QString& storedText) {
    return QString::fromLatin1(
        QCryptographicHash::hash(storedText.toUtf8(), QCryptographicHash::Md5).toHex());
}

bool ResultSaving::userMayVerify() {
    const auto& session = SessionContext::instance();
    const ResultSet rs = session.connection().execute(ResultStatements::mayVerify(session.employeeCode()));
    return !rs.isEmpty() && rs.first().text(QStringLiteral("MayVerify")) == QLatin1String("1");
}

void ResultSaving::saveRetrieved(const Retrieval& save) {
    const auto& session = SessionContext::instance();
    Connection& db = session.connection();
    const QString& requestNum = save.result.requestNum;
    QString step = QStringLiteral("starting the save");
    try {
        TransactionScope transaction(db);
        step = QStringLiteral("storing the result");
        db.execute(ResultStatements::saveRetrieved(save.result));
        step = QStringLiteral("storing the ICD-10 diagnoses");
        db.execute(ResultStatements::saveDiagnoses(save.idNum, session.RevenueID, save.icdCodes));
        if (save.fileNumChanged) {
            step = QStringLiteral("changing the film file number");
            db.execute(ResultStatements::updateFileNumber(save.hospNum, save.changedFileNum, requestNum));
        }
        if (save.verify) {
            step = QStringLiteral("verifying the result");
            db.execute(ResultStatements::verify(requestNum, session.employeeCode(), QDate::currentDate()));
        }
        step = QStringLiteral("completing the save");
        transaction.commit();
    } catch (const DbError& e) {
        throw Failure(step, e);
    }
}

} // namespace tavrix
