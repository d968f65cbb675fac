/*
 * Resolves typed criteria to one request through a stored procedure that depends on the kind of
 * look-up and on CancelMode. Validate and ValidateFileNum both go through lookUp. lookUp first
 * runs the procedure with the exact key. When no row comes back, it opens frmSearchRequest with a
 * query template, then runs the exact look-up again with the code the user picked. A request
 * look-up copies its first row. A file-number look-up merges every row into the outputs, and its
 * first row gives the single-valued fields.
 */
#include "results/clsRequestSearch.h"

#include "data/Connection.h"
#include "data/ResultSet.h"
#include "data/SqlText.h"
#include "data/ValueText.h"
#include "results/frmSearchRequest.h"
#include "ui/Prompts.h"

namespace tavrix {

QString clsRequestSearch::formTitle() const {
    return CancelMode ? QStringLiteral("Requests for Cancellation")
                      : QStringLiteral("Requests for Result Entry");
}

QString clsRequestSearch::procedure(Kind kind) const {
    if (kind == Kind::Request)
        return CancelMode ? QStringLiteral("RADIOLOGY..spMRI_SearchRequestCancel")
                          : QStringLiteral("RADIOLOGY..spMRI_SearchRequest");
    return CancelMode ? QStringLiteral("RADIOLOGY..spRadio_SearchRequestCancel")
                      : QStringLiteral("RADIOLOGY..spRadio_SearchRequestFileNum");
}

bool clsRequestSearch::Validate(const QString& criteria, QWidget* dialogParent) {
    return lookUp(Kind::Request, criteria, dialogParent);
}

bool clsRequestSearch::ValidateFileNum(const QString& criteria, QWidget* dialogParent) {
    return lookUp(Kind::FileNumber, criteria, dialogParent);
}

bool clsRequestSearch::lookUp(Kind kind, const QString& criteria, QWidget* dialogParent) {
    const QString proc = procedure(kind);
    // Every exact call passes '0' and the department. Only the key differs between the typed
    // criteria and the dialog's pick.
    auto exact = [&](const QString& key) {
        return db_.execute(proc + SqlText::build(u" '0','{}','{}'", {RevenueID, key}));
    };

    ResultSet rows = exact(criteria);
    if (rows.isEmpty()) {
        frmSearchRequest dialog(dialogParent);
        dialog.FormTitle = formTitle();
        dialog.Criteria = criteria;
        // The markers stay for the dialog to fill; the department is escaped now.
        dialog.Query = proc + SqlText::build(u" '@A','{}','@B'", {RevenueID});
        Ui::runModal(dialog);
        if (!dialog.Valid)
            return false;
        // The picked code goes through the same exact call, so the outputs always come from that
        // procedure's row and never from the dialog's list.
        rows = exact(dialog.ResultCode);
        if (rows.isEmpty()) {
            // Cancelled or taken up at another workstation since the list was shown.
            Ui::message(QStringLiteral("Request %1 is no longer available. Please search again.")
                            .arg(dialog.ResultCode),
                        Ui::appTitle(), Ui::Icon::Information);
            return false;
        }
    }

    // A request look-up uses the first row only and leaves SectionID as it was.
    if (kind == Kind::Request) {
        copyRow(rows.first(), false);
        return true;
    }
    // These are cleared first because the loop tests RequestNum to tell the first row from the
    // rest. Without this, a second look-up on the same object would append to the old values. Rows
    // with RequestNum 101 and 102 give "101|102". If a row's RequestNum is empty, the next row is
    // copied whole instead of appended.
    RequestNum.clear();
    ExamID.clear();
    Exam.clear();
    for (int i = 0; i < rows.rowCount(); ++i) {
        const ResultRow row = rows.row(i);
        if (RequestNum.isEmpty()) {
            copyRow(row, true);
        } else {
            RequestNum += u'|' + row.text(QStringLiteral("RequestNum"));
            ExamID += QStringLiteral(" | ") + row.text(QStringLiteral("ExamID"));
            Exam += QStringLiteral(" / ") + row.text(QStringLiteral("Exam"));
        }
    }
    return true;
}

void clsRequestSearch::copyRow(const ResultRow& row, bool withSection) {
    RequestNum = row.text(QStringLiteral("RequestNum"));
    RefNum = row.text(QStringLiteral("RefNum"));
    HospNum = row.text(QStringLiteral("HospNum"));
    IDNum = row.text(QStringLiteral("IDNum"));
    ExamID = row.text(QStringLiteral("ExamID"));
    Exam = row.text(QStringLiteral("Exam"));
    if (withSection)
        SectionID = row.text(QStringLiteral("SectionID"));
    DoctorID = row.text(QStringLiteral("DoctorID"));
    Status = row.text(QStringLiteral("Status"));
    // When TransDate is null or invalid, both strings come out empty rather than holding text from
    // an invalid value.
    const QDateTime when = row.dateTime(QStringLiteral("TransDate"));
    TransDate = when.isValid() ? when.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    TransTime = when.isValid() ? when.toString(QStringLiteral("hh:mm AP")) : QString();
}

} // namespace tavrix
