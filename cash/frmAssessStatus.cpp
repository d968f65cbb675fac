/*
 * Lists the session department's assessment lines with their status, and lets the clerk revoke an
 * unpaid line or print its slip again. Opening shows the whole list, and each edit of the search
 * box, or the dots button, lists again by last name. showList puts the rows into the grid, makes
 * the first row current and lets followStatus enable Revoke and Reprint only for a row whose
 * status is a date. Revoke reads the receipt from the server again before asking, then revokes the
 * line and records the revoker in one transaction and lists everything again.
 */
#include "cash/frmAssessStatus.h"

#include "cash/AssessmentSlip.h"
#include "cash/AssessmentStatements.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/TransactionScope.h"
#include "data/ValueText.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/ListGrid.h"
#include "ui/NoticeLine.h"
#include "ui/Prompts.h"
#include "ui/Twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <optional>

namespace tavrix {

namespace {

// Serves both as the window title and as the heading given to body().
const QString kTitle = QStringLiteral("Assessment Status");

// The status procedures' columns in their order, headed with their own names:
// the line's key and the item code are data only; the line's department
// (RevenueID, past the listed columns) goes back to the revoke. The status is
// wide enough for "PAID" and the receipt number.
const Ui::ListGridSettings kStatus{.objectName = QStringLiteral("grdStatus"),
                                   .selectorColumn = true,
                                   .columns = {{QString(), 200},
                                               {QString(), 0},
                                               {QString(), 4000},
                                               {QString(), 0},
                                               {QString(), 3250},
                                               {QString(), 1250},
                                               {QString(), 1000, Ui::ListFormat::Amount},
                                               {QString(), 1800}},
                                   .stretchColumn = 4,
                                   .toolTips = true};

} // namespace

frmAssessStatus::frmAssessStatus(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmAssessStatus"));
    setWindowTitle(kTitle);

    txtSearch_ = Ui::Form::box(QStringLiteral("txtSearch"), this);
    cmdSearch_ = Ui::Form::dotsButton(QStringLiteral("cmdSearch"), this);
    grdStatus_ = new Ui::ListGrid(kStatus, this);
    auto* hint = new QLabel(QStringLiteral("Double-click on the entry you want to be revoked."), this);
    hint->setObjectName(QStringLiteral("lblHint"));
    cmdReprint_ = Ui::Form::button(QStringLiteral("&Reprint"), QStringLiteral("cmdReprint"), this);
    cmdRevoke_ = Ui::Form::button(QStringLiteral("&Revoke"), QStringLiteral("cmdRevoke"), this);
    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);

    auto* strip = new QHBoxLayout;
    auto* searchLabel = new QLabel(QStringLiteral("SEARCH BY LASTNAME"), this);
    QFont bold = searchLabel->font();
    bold.setBold(true);
    searchLabel->setFont(bold);
    strip->addWidget(searchLabel);
    strip->addWidget(txtSearch_, 1);
    strip->addWidget(cmdSearch_);
    notice_ = new Ui::NoticeLine(this);
    strip->addWidget(notice_, 1);
    QHBoxLayout* commands = commandRow({cmdReprint_, cmdRevoke_, cmdClose_});
    commands->insertWidget(0, hint);
    for (QPushButton* b : {cmdReprint_, cmdRevoke_, cmdClose_})
        b->setMinimumWidth(100);
    QVBoxLayout* rows = body(kTitle);
    rows->addLayout(strip);
    rows->addWidget(grdStatus_, 1);
    rows->addLayout(commands);
    // The width adds the shown columns' twips, 200 + 4000 + 3250 + 1250 + 1000 + 1800 = 11500; the
    // zero-width columns add nothing, and 150 more pixels leave room outside the grid.
    resize(Ui::twips(200 + 4000 + 3250 + 1250 + 1000 + 1800) + 150, 520);

    // Every edit of the box runs the search statement again, so the list follows the text as it is
    // typed; the dots button runs the same search on demand.
    connect(txtSearch_, &QLineEdit::textChanged, this, &frmAssessStatus::search);
    connect(cmdSearch_, &QPushButton::clicked, this, &frmAssessStatus::search);
    // Moving to another row decides again whether Revoke and Reprint apply to it.
    connect(grdStatus_, &QTableWidget::currentCellChanged, this, &frmAssessStatus::followStatus);
    // A double-click revokes only while Revoke is enabled, so it is ignored on a paid or revoked
    // line or on an empty list.
    connect(grdStatus_, &Ui::ListGrid::picked, this, [this] {
        if (cmdRevoke_->isEnabled())
            revoke();
    });
    connect(cmdRevoke_, &QPushButton::clicked, this, &frmAssessStatus::revoke);
    connect(cmdReprint_, &QPushButton::clicked, this, &frmAssessStatus::reprint);
    connect(cmdClose_, &QPushButton::clicked, this, &frmAssessStatus::reject);
}

void frmAssessStatus::opening() {
    loadStatus();
}

// Reads by column name from the rows the grid was given, so hidden columns, and ones past the
// listed columns such as RevenueID, can still be read.
QString frmAssessStatus::cell(int row, const QString& column) const {
    return grdStatus_->rows().text(row, column);
}

void frmAssessStatus::loadStatus() {
    showList(AssessmentStatements::status(session().RevenueID));
}

void frmAssessStatus::search() {
    showList(AssessmentStatements::statusSearch(session().RevenueID, txtSearch_->text()));
}

void frmAssessStatus::showList(const QString& statement) {
    // A failure is kept and reported only after the BusyCursor block ends, so the wait cursor is
    // gone while the error dialog is open.
    std::optional<DbError> failure;
    {
        Ui::BusyCursor busy;
        try {
            grdStatus_->showRows(db().execute(statement));
        } catch (const DbError& e) {
            failure = e;
        }
    }
    if (failure) {
        Ui::reportError(QStringLiteral("The assessments could not be listed."), *failure);
        return; // the list stays as it was
    }
    // An empty list alone does not tell a name that matches nothing from a search still running.
    if (grdStatus_->dataRows() == 0 && !txtSearch_->text().trimmed().isEmpty())
        notice_->say(Ui::NoticeLine::nothingMatches(QStringLiteral("assessment"), txtSearch_->text()));
    else
        notice_->dismiss();
    // followStatus is called directly, so the buttons match the first row even when making it
    // current changed no cell.
    if (grdStatus_->dataRows() > 0) {
        grdStatus_->setCurrentDataRow(0);
        followStatus();
    } else {
        // Nothing listed: nothing to revoke or reprint.
        cmdRevoke_->setEnabled(false);
        cmdReprint_->setEnabled(false);
    }
}

void frmAssessStatus::followStatus() {
    // A status in US date form, as parseUsDate reads it, enables both buttons; PAID with a receipt
    // number, or REVOKED, does not parse and disables both, as does having no current row (-1).
    const int row = grdStatus_->currentDataRow();
    // A date: unpaid and not revoked. "PAID ..." or "REVOKED": nothing more to do with it.
    const bool open =
        row >= 0 && ValueText::parseUsDate(cell(row, QStringLiteral("Status")).trimmed()).isValid();
    cmdRevoke_->setEnabled(open);
    cmdReprint_->setEnabled(open);
}

void frmAssessStatus::revoke() {
    const int row = grdStatus_->currentDataRow();
    if (row < 0)
        return;
    const QString number = cell(row, QStringLiteral("Assess #")).trimmed();
    try {
        // The grid may be stale, so whether the cashier has collected the assessment is read again
        // from the server before anything is asked; a non-blank ORNumber means collected.
        const ResultSet receipt = db().execute(AssessmentStatements::receiptNumber(number));
        // Collected by the cashier (or not on file): nothing to revoke.
        if (receipt.isEmpty() || !receipt.first().text(QStringLiteral("ORNumber")).trimmed().isEmpty())
            return;
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("Whether assessment %1 was paid could not be read.").arg(number), e);
        return;
    }
    // No is the default answer, so Enter on the question keeps the line.
    if (!Ui::ask(QStringLiteral("Are you sure to revoke the assessment entry?"), Ui::appTitle(),
                 Ui::Answer::No))
        return;
    try {
        // Revoking the line and recording who did it succeed together: if either statement throws,
        // commit is never reached and the line stays as it was.
        TransactionScope transaction(db());
        const QString line = cell(row, QStringLiteral("TransNum"));
        db().execute(AssessmentStatements::revoke(line, cell(row, QStringLiteral("Assess #")),
                                                  cell(row, QStringLiteral("RevenueID"))));
        db().execute(AssessmentStatements::recordRevoker(line, session().employeeCode()));
        transaction.commit();
    } catch (const DbError& e) {
        // Paid meanwhile, or gone: the server says which, and the line stays as it was.
        Ui::reportError(QStringLiteral("Assessment %1 was not revoked.").arg(number), e);
        return;
    }
    Ui::message(QStringLiteral("Assessment has been revoked."), Ui::appTitle(), Ui::Icon::Information);
    // The whole list again: the box no longer names what it shows.
    {
        // Blocking the box's signals keeps clear() from running a search of its own before
        // loadStatus lists everything.
        const QSignalBlocker quiet(txtSearch_);
        txtSearch_->clear();
    }
    loadStatus();
}

void frmAssessStatus::reprint() {
    const int row = grdStatus_->currentDataRow();
    if (row < 0)
        return;
    const QString number = cell(row, QStringLiteral("Assess #"));
    const QString patient = cell(row, QStringLiteral("Patient Name"));
    std::optional<DbError> failure;
    {
        Ui::BusyCursor busy;
        try {
            AssessmentSlip::dumpSavedLines(poster(), number);
        } catch (const DbError& e) {
            failure = e;
        }
    }
    if (failure) {
        Ui::reportError(QStringLiteral("The slip of assessment %1 could not be prepared.").arg(number),
                        *failure);
        return;
    }
    // Runs only after the saved lines were written out, with the issuer taken from the session and
    // the number and patient taken from the row.
    AssessmentSlip::previewReprint(AssessmentSlip::issuerOf(session()), number, patient);
}

} // namespace tavrix
