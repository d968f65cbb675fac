/*
 * Lists one patient's results for the session's department and lets the user pick one. opening()
 * shows PatientName and fills the list from HospNum, and take(row) copies the chosen row's request
 * number into ResultCode.
 */
#include "results/frmResultsFile.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "results/ResultStatements.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrix {

namespace {

// The selector, the request number (data only), the result date, the
// verification and the examination.
const Ui::ListGridSettings kResults{
    .objectName = QStringLiteral("grdList"),
    .selectorColumn = true,
    .columns = {{QString(), 300}, {QString(), 0}, {QString(), 1500}, {QString(), 1500}, {QString(), 4000}}};

} // namespace

frmResultsFile::frmResultsFile(QWidget* parent)
    : Ui::ListPickScreen(QStringLiteral("Patient's Results File    "), Qt::AlignRight | Qt::AlignVCenter,
                         parent) {
    setObjectName(QStringLiteral("frmResultsFile"));
    setWindowTitle(QStringLiteral("Results File"));

    lblName_ = new QLabel(this);
    lblName_->setObjectName(QStringLiteral("lblName"));
    QFont bold = lblName_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    lblName_->setFont(bold);
    rows()->addWidget(lblName_);
    addList(QStringLiteral("Exam List"), kResults);
    // The width is the column widths in twips, 300+1500+1500+4000 = 7300, plus 60.
    setFixedSize(Ui::twips(300 + 1500 + 1500 + 4000) + 60, 360);
}

void frmResultsFile::opening() {
    lblName_->setText(PatientName);
    try {
        list()->showRows(db().execute(ResultStatements::resultFile(HospNum, session().RevenueID)));
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The results of %1 could not be listed.").arg(PatientName), e);
    }
    // A failed query leaves the list as it was, and Select and the first-row focus then follow
    // whatever rows it holds.
    selectButton()->setEnabled(list()->dataRows() > 0);
    if (list()->dataRows() > 0) {
        list()->setCurrentDataRow(0);
        list()->setFocus();
    }
}

void frmResultsFile::take(int row) {
    ResultCode = list()->rows().text(row, QStringLiteral("RequestNum"));
}

} // namespace tavrix
