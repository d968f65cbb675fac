/*
 * Draws assessment numbers from a shared counter and writes an assessment's lines.
 * NextAssessmentNumber reads, bumps and commits the counter in its own short transaction, then
 * checks the candidate against numbers already on file and loops until one is free. record writes
 * each coded line under a given number inside a single transaction.
 */
#include "cash/AssessmentSaving.h"

#include "cash/AssessmentStatements.h"
#include "data/Connection.h"
#include "data/TransactionScope.h"
#include "data/UpdatableRow.h"
#include "data/ValueText.h"

#include <QDate>

namespace tavrix {

QString AssessmentSaving::NextAssessmentNumber(const Poster& poster) {
    Connection& db = poster.db;
    // Each pass uses up one counter value even when its number is rejected: with revenue ID RID
    // and counter 41 while RID41 is on file, the counter becomes 42 and RID42 is tried next.
    for (;;) {
        // Under the writers' lock, as the charge slip counter: never refused for a colleague's save.
        TransactionScope transaction(db, TransactionScope::JoinOpen::Yes);
        UpdatableRow counter(db, AssessmentStatements::counterSelect(), AssessmentStatements::counterTable());
        const qint64 value = counter.value(QStringLiteral("AssessmentNum")).toLongLong();
        const QString candidate = poster.revenueId + QString::number(value);
        counter.set(QStringLiteral("AssessmentNum"), QString::number(value + 1));
        counter.write();
        // This commits before the in-use check, so the counter has moved on even if this candidate
        // is then skipped.
        transaction.commit();
        // A number already on file (the counter was set back) is skipped; the counter has moved on.
        const ResultSet inUse = db.execute(AssessmentStatements::numberInUse(candidate));
        // A count of zero means no line carries the candidate yet.
        if (inUse.first().integer(QStringLiteral("RecCount")) == 0)
            return candidate;
    }
}

void AssessmentSaving::record(const Poster& poster, const QString& assessmentNumber, const Patient& patient,
                              const QList<Line>& lines) {
    Connection& db = poster.db;
    AssessmentEntryValues v;
    v.patientName = patient.name;
    // The day comes from this workstation's clock, in US month/day/year form.
    v.date = ValueText::usDate(QDate::currentDate());
    v.user = poster.user;
    v.assessmentNumber = assessmentNumber;
    v.idNum = patient.idNum.trimmed();
    v.hospNum = patient.hospNum.trimmed();
    v.doctorId = patient.doctorId.trimmed();
    v.doctorName = patient.doctorName;
    v.revenueId = poster.revenueId;
    TransactionScope transaction(db);
    for (const Line& line : lines) {
        // Only a code that is blank after trimming skips a line; department, quantity and amount
        // of the others go untrimmed.
        if (line.code.trimmed().isEmpty())
            continue;
        // v is reused for every line; only these four fields change between statements.
        v.department = line.department;
        v.code = line.code;
        v.quantity = line.quantity;
        v.amount = line.amount;
        db.execute(AssessmentStatements::entry(v));
    }
    transaction.commit();
}

} // namespace tavrix
