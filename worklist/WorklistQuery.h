#pragma once

#include "data/ResultSet.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QRegularExpression>
#include <QString>

namespace tavrix::Worklist {

// What a scanner asks for, from the matching keys of its worklist query. An
// empty text or an invalid date matches everything.
struct Keys {
    QDate from, to;          // scheduled date, both days whole
    QString modality;        // only "MR" is scheduled here
    QString stationAeTitle;  // the scanner the step is scheduled on
    QString patientName;     // DICOM pattern over "FAMILY^GIVEN^MIDDLE", '*' and '?'
    QString patientId;       // hospital number
    QString accessionNumber; // request number
};

// One scheduled examination as the worklist gives it.
struct Item {
    QString accessionNumber, patientId, familyName, givenName, middleName;
    QString birthDate; // yyyyMMdd
    QString sex;       // M, F or O
    QString admissionId, location;
    QString referringFamily, referringGiven;
    QString examCode, examName;
    QString startDate, startTime; // yyyyMMdd, HHmmss
    QString studyInstanceUid;
    bool newStudyUid = false; // made now: to be kept (keepStudyUid)
};

// Reads a DICOM date key ("20261213", "20261201-20261231", "-20261213",
// "20261201-"); false when it is not one.
bool readDateRange(const QString& text, QDate& from, QDate& to);

// A DICOM pattern ('*' any run, '?' one character; without them an exact
// value), made ready once for the many values of a query; matched without
// regard to letter case.
class Pattern {
public:
    explicit Pattern(const QString& pattern);
    bool matches(const QString& value) const;

private:
    bool any_;
    QRegularExpression re_;
};
bool matches(const QString& pattern, const QString& value);

// The statement that reads the department's examinations still waiting to be
// done (not cancelled, no result yet, charged at most 90 days before the
// first day asked for, or today) that the keys may match, with the patient's
// booking for the exam in the appointment book.
QString statement(const Keys& keys);

// The rows of statement() that the keys match, as worklist items on the given
// station, each with its Study Instance UID: the one kept for the request, or
// a new one under the UID root. A step starts
// at its booking when there is one, else when it was charged.
QList<Item> items(const ResultSet& rows, const Keys& keys, const QString& stationAeTitle,
                  const QString& uidRoot);

// A Study Instance UID that stays the same for a request: the root and the
// request number's digits, or under "2.25" a number made from the request.
QString studyUid(const QString& uidRoot, const QString& requestNum);

// Keeps a Study Instance UID made for a request, unless one was kept meanwhile.
QString keepStudyUid(const Item& item);

// What the scanner reports of an examination (a performed procedure step).
struct PerformedStep {
    QString uid;            // the step's SOP Instance UID
    QString requestNum;     // the accession number it names
    QString status;         // IN PROGRESS, COMPLETED or DISCONTINUED
    QString stationAeTitle; // the scanner
    QDateTime at;           // when it started, or ended
    QString reason;         // why it was stopped
};
// A step the scanner started, and what it became (only a step still in
// progress changes: a completed or stopped one is final).
QString stepStarted(const PerformedStep& step);
QString stepChanged(const PerformedStep& step);

} // namespace tavrix::Worklist
