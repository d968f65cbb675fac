#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace tavrix {

class Connection;

// What a result screen stores, in the order the result procedure takes it.
// Every value is sent as the screen shows it (not trimmed).
struct ResultValues {
    QString hospNum, idNum, requestNum, examCode;
    QString transDate, resultDate; // "mm/dd/yyyy"
    QString doctorId, radiologistId;
    QString interpretation;
    QString room;
    QString transcriber; // the user who saves
    QString fileNum, controlNum;
    QString testTaken;
    QString coRadiologistId;
    QString remarks;
};

// What retrieval stores of a reopened result, in the procedure's order.
struct RetrievedValues {
    QString requestNum;
    QString radiologistId, doctorId; // sent trimmed
    QString interpretation, remarks; // apostrophes are sent as backquotes
    QString coRadiologistId;         // sent trimmed
    QString resultDate;              // "mm/dd/yyyy"
};

// The statements that store, record and verify a result, and the printed result.
// Shared by the result entry and retrieval screens.
namespace ResultStatements {

QString saveResult(const ResultValues& v); // RADIOLOGY..spMRI_SaveResult2

// The ICD-10 rows 0 to 18 in screen order (missing rows as empty text); a
// twentieth row is never sent. The admission number is trimmed.
QString saveDiagnoses(const QString& idNum, const QString& revenueId, const QStringList& codes);

QString saveReading(const QString& requestNum, const QString& idNum, const QString& hospNum,
                    const QString& room, const QString& examCode, const QString& revenueId,
                    const QString& employeeCode);

QString verify(const QString& requestNum, const QString& employeeCode, const QDate& today);

// The admission's stored diagnoses with their descriptions.
QString storedDiagnoses(const QString& idNum, const QString& revenueId);

QString loadRequest(const QString& requestNum);
QString checkIfFileNumber(const QString& text,
                          const QString& revenueId); // a row when it is a film file number
QString admissionHistory(const QString& idNum);      // admitting diagnosis and complaint

// A patient's earlier results of a department ("" for all), and one of them by its key.
QString previousResults(const QString& department, const QString& hospNum);
QString previousResult(const QString& department, const QString& hospNum, const QString& key);
// The results kept from the hospital's former system for a film file number.
QString formerSystemResults(const QString& fileNum);

// A verified result printed or previewed for printing, for the audit trail (nothing for an unverified one).
QString auditResultPrint(const QString& requestNum, bool previewed);
// The printed result of one request: previewed (modal, with the caption) or
// printed at once, a verified one recorded in the audit trail through db
// first. False when the report could not be shown or printed (the report
// layer has told the user why).
bool previewResult(Connection& db, const QString& requestNum, const QString& caption);
bool printResult(Connection& db, const QString& requestNum);

// The result pickers: patients with results (search type "0" admission number,
// "1" surname; the text is sent trimmed), and one patient's results.
QString resultMaster(const QString& revenueId, const QString& criteria, const QString& searchType);
QString resultFile(const QString& hospNum, const QString& revenueId);

// The unverified results of the patients whose surname begins with the text (sent as typed).
QString verificationList(const QString& lastName);
QString interpretationOnly(const QString& requestNum); // the stored text of one request
// The audit trail's events of one request, newest first.
QString history(const QString& requestNum);
// Refused unless the stored text is still the one whose md5 digest is given and nobody verified it.
QString checkShownResult(const QString& requestNum, const QString& digest);
QString mayVerify(const QString& employeeCode); // MayVerify 1 when the user has the right
// The edit-rights check: a row when the user (trimmed ID) may edit verified results.
QString checkIfCanVerify(const QString& deptCode, const QString& userId, const QString& scrambledPassword);

// Retrieval: the stored result, its texts, the verifier's name and the save.
QString inquiryResult(const QString& requestNum);
QString inquiryInterpret(const QString& requestNum); // the request number is trimmed
QString userName(const QString& employeeId);
QString saveRetrieved(const RetrievedValues& v);
// Files the result under another film file number; every value trimmed.
QString updateFileNumber(const QString& hospNum, const QString& fileNum, const QString& requestNum);

} // namespace ResultStatements
} // namespace tavrix
