/*
 * Runs a caller-set statement with the search text put in place of "##", lists the rows in a
 * two-column grid and hands back the code of the chosen row. The caller sets SearchCaption, Query
 * and Criteria before the screen opens, and opening() sets the captions and runs the first search.
 * After that, each typed change to the search box reruns the statement. Text that the grid writes
 * back as the current row moves does not rerun it. Accepting stores the code in ResultCode and
 * sets Valid; cancelling clears Valid.
 */
#include "charging/frmSearch.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/SqlText.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"
#include "ui/Twips.h"
#include "ui/UpperCaseValidator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrix {

namespace {
// The display text, then the code the caller gets back; rows numbered down the left.
const Ui::ListGridSettings kList{.objectName = QStringLiteral("grdList"),
                                 .rowNumbers = true,
                                 .columns = {{QString(), 4150}, {QString(), 1500}}};
} // namespace

frmSearch::frmSearch(QWidget* parent)
    : Ui::Screen(parent), lblHospital_(new QLabel(this)), lblTitle_(new QLabel(this)),
      lblCaption_(new QLabel(this)), txtSearch_(new QLineEdit(this)), grdList_(new Ui::ListGrid(kList, this)),
      lblTotal_(new QLabel(QStringLiteral("0"), this)),
      cmdSelect_(new QPushButton(QStringLiteral("&Select"), this)),
      cmdCancel_(new QPushButton(QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("frmSearch"));
    lblHospital_->setObjectName(QStringLiteral("lblHospital"));
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    lblCaption_->setObjectName(QStringLiteral("lblCaption"));
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    lblTotal_->setObjectName(QStringLiteral("lblTotal"));
    cmdSelect_->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));

    QFont big = lblTitle_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    lblHospital_->setFont(big);
    lblTitle_->setFont(big);
    lblHospital_->setAlignment(Qt::AlignCenter);
    lblTitle_->setAlignment(Qt::AlignCenter);

    Ui::UpperCaseValidator::install(txtSearch_);
    txtSearch_->installEventFilter(this);
    // Neither button takes Enter as the default, because the event filter below handles Return and
    // Enter in the search box itself.
    for (QPushButton* b : {cmdSelect_, cmdCancel_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Stays disabled until a search returns at least one row.
    cmdSelect_->setEnabled(false);

    auto* search = new QHBoxLayout;
    search->addWidget(lblCaption_);
    search->addWidget(txtSearch_, 1);
    QHBoxLayout* footer = commandRow({cmdSelect_, cmdCancel_});
    footer->insertWidget(0, new QLabel(QStringLiteral("Total Records :"), this));
    footer->insertWidget(1, lblTotal_);
    QVBoxLayout* layout = body();
    layout->addWidget(lblHospital_);
    layout->addWidget(lblTitle_);
    layout->addLayout(search);
    layout->addWidget(grdList_, 1);
    layout->addLayout(footer);
    // The width follows the grid's column widths in twips, converted to pixels, plus 60 pixels;
    // the height is fixed at 420.
    resize(Ui::twips(200 + 4150 + 1500) + 60, 420);

    // Only a text change that follows a key press reruns the search. The setText calls from
    // opening() and from the grid leave typed_ false, so they do not query again. The flag is
    // cleared after the search runs.
    connect(txtSearch_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!typed_)
            return;
        Criteria = text;
        runSearch();
        typed_ = false;
    });
    // Copies the display text of the new current row into the box; typed_ is false at that moment,
    // so no new search starts.
    connect(grdList_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && grdList_->item(row, 0))
            txtSearch_->setText(grdList_->item(row, 0)->text());
    });
    // A pick on the grid accepts only when the last search found rows.
    connect(grdList_, &Ui::ListGrid::picked, this, [this] {
        if (cmdSelect_->isEnabled())
            accept();
    });
    connect(cmdSelect_, &QPushButton::clicked, this, &frmSearch::accept);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmSearch::reject);
}

void frmSearch::opening() {
    lblHospital_->setText(session().HospitalCompany);
    setWindowTitle(SearchCaption);
    lblTitle_->setText(SearchCaption);
    lblCaption_->setText(SearchCaption + QStringLiteral(" :"));
    txtSearch_->setText(Criteria);
    runSearch();
    // Makes the first row current, so pressing Select at once still has a row for accept() to
    // read.
    grdList_->setCurrentDataRow(0);
    layout()->activate(); // the captions just set take their room before the first paint
}

void frmSearch::runSearch() {
    QString statement = Query;
    // Every "##" in Query is replaced by the escaped Criteria; a Query with no "##" runs
    // unchanged.
    statement.replace(QStringLiteral("##"), SqlText::escaped(Criteria));
    ResultSet rs;
    try {
        rs = db().execute(statement);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The list could not be read."), e, SearchCaption);
    }
    grdList_->showRows(rs);
    cmdSelect_->setEnabled(rs.rowCount() > 0);
    lblTotal_->setText(QString::number(rs.rowCount()));
}

// Returns the row shown at the top of the viewport, or 0 when rowAt finds none there, and -1 only
// when the grid has no rows. Down and Enter start from this row, not from the current one.
int frmSearch::firstVisibleRow() const {
    if (grdList_->rowCount() == 0)
        return -1;
    const int row = grdList_->rowAt(0);
    return row < 0 ? 0 : row;
}

bool frmSearch::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtSearch_ && e->type() == QEvent::FocusIn) {
        // Deferred to the event loop so the select-all runs after the focus change has been
        // processed.
        QTimer::singleShot(0, txtSearch_, &QLineEdit::selectAll);
    } else if (watched == txtSearch_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Down) {
            const int row = firstVisibleRow();
            if (row >= 0) {
                grdList_->setCurrentCell(row, 0);
                grdList_->setFocus();
            }
            // Down is consumed even when the grid is empty, so the box's own handling never sees
            // it.
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int row = firstVisibleRow();
            // Enter accepts the top visible row. For example, if scrolling has put row 12 at the
            // top, row 12 becomes current and its code is returned.
            if (row >= 0 && cmdSelect_->isEnabled()) {
                grdList_->setCurrentCell(row, 0);
                accept();
            }
            return true;
        }
        // Any other key marks the coming text change as typed. A key that changes nothing leaves
        // the flag set until the next change.
        typed_ = true;
    }
    return Ui::Screen::eventFilter(watched, e);
}

void frmSearch::accept() {
    const int row = grdList_->currentRow();
    // With no current row, such as an empty grid, the dialog stays open and ResultCode is left
    // untouched.
    if (row < 0 || row >= grdList_->rowCount())
        return;
    // The code comes from the second column when there is one, otherwise from the first.
    ResultCode = grdList_->text(row, grdList_->columnCount() > 1 ? 1 : 0);
    Valid = true;
    Ui::Screen::accept();
}

void frmSearch::reject() {
    Valid = false;
    Ui::Screen::reject();
}

} // namespace tavrix
