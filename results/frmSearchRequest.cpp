/*
 * Runs a modal picker that lists requests through a statement supplied by the caller and hands
 * back the key of the row the user chooses. opening() loads the search type and text from Criteria
 * and then calls search() straight away. search() puts the combo position and the escaped text
 * into Query, fills the grid, and enables Select only while rows are listed. pick() copies the
 * current row's RequestNum column into ResultCode and sets Valid; Close clears Valid instead. An
 * event filter on the text box turns Enter into a search and Down into a move to the grid.
 */
#include "results/frmSearchRequest.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SqlText.h"
#include "data/ValueText.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/ListGrid.h"
#include "ui/NoticeLine.h"
#include "ui/Prompts.h"
#include "ui/TitleBand.h"
#include "ui/Twips.h"
#include "ui/UpperCaseValidator.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrix {

namespace {

// Column 0 is the selector; 1 (the request key) and 7 (the exam code) carry data only.
const Ui::ListGridSettings kRequestList{.objectName = QStringLiteral("grdTable"),
                                        .selectorColumn = true,
                                        .columns = {{QString(), 200},
                                                    {QString(), 0},
                                                    {QStringLiteral("Slip #"), 1000},
                                                    {QStringLiteral("Adm #"), 1000},
                                                    {QStringLiteral("Last Name"), 1750},
                                                    {QStringLiteral("First Name"), 1750},
                                                    {QStringLiteral("Middle Name"), 1750},
                                                    {QStringLiteral("Code"), 0},
                                                    {QStringLiteral("Description"), 2000},
                                                    {QStringLiteral("Date"), 1500}},
                                        .onlyListedColumns = true,
                                        .stretchColumn = 8}; // a cut-off exam name would mislead
} // namespace

// Stacks the search row, the notice line, the framed grid and the Select/Close footer. The
// dialog's width is taken from the grid's own column settings, so it has to be built after the
// grid.
frmSearchRequest::frmSearchRequest(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmSearchRequest"));
    setWindowTitle(QStringLiteral("Search Requests"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    QVBoxLayout* rows = body(QString(), Qt::AlignRight | Qt::AlignVCenter);
    titleBand()->setObjectName(QStringLiteral("lblCaption"));

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search"), this));
    cmbSearch_ = new QComboBox(this);
    cmbSearch_->setObjectName(QStringLiteral("cmbSearch"));
    cmbSearch_->setMinimumWidth(Ui::twips(1500));
    searchRow->addWidget(cmbSearch_);
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    Ui::UpperCaseValidator::install(txtSearch_);
    searchRow->addWidget(txtSearch_, 1);
    cmdSearch_ = new QPushButton(this);
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch_->setIcon(Ui::Form::searchIcon());
    cmdSearch_->setToolTip(QStringLiteral("Search"));
    searchRow->addWidget(cmdSearch_);

    notice_ = new Ui::NoticeLine(this);

    auto* frame = new QGroupBox(QStringLiteral("Request List"), this);
    auto* frameLayout = new QVBoxLayout(frame);
    grdTable_ = new Ui::ListGrid(kRequestList, frame);
    frameLayout->addWidget(grdTable_);

    auto* caption = new QLabel(QStringLiteral("Double-click on the patient you want to process."), this);
    cmdSelect_ = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect_->setObjectName(QStringLiteral("cmdSelect"));
    cmdClose_ = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    QHBoxLayout* footer = commandRow({cmdSelect_, cmdClose_});
    footer->insertWidget(0, caption);
    // With auto-default off, no button becomes the dialog default and fires on Enter. Enter in the
    // text box is caught by the event filter and runs a search.
    for (QPushButton* b : {cmdSearch_, cmdSelect_, cmdClose_})
        b->setAutoDefault(false);

    rows->addLayout(searchRow);
    rows->addWidget(notice_);
    rows->addWidget(frame, 1);
    rows->addLayout(footer);

    // Stays disabled until a search lists at least one row; pick() relies on this flag.
    cmdSelect_->setEnabled(false);
    // The width is the sum of every column width converted from twips, plus 200 pixels. Hidden
    // data columns have width 0 and add nothing. The height is fixed at 430.
    int width = 0;
    for (const auto& c : grdTable_->settings().columns)
        width += Ui::twips(c.widthTwips);
    setFixedSize(width + 200, 430);

    connect(cmdSearch_, &QPushButton::clicked, this, &frmSearchRequest::search);
    connect(cmdSelect_, &QPushButton::clicked, this, &frmSearchRequest::pick);
    connect(cmdClose_, &QPushButton::clicked, this, &frmSearchRequest::closeWithoutPick);
    // A double-click goes through pick() as well, so it passes the same checks as the Select
    // button.
    connect(grdTable_, &Ui::ListGrid::picked, this, [this] { pick(); });
    txtSearch_->installEventFilter(this);
}

// Checks characters from index 2 up to the one before the last. For example, "XY123Z" has six
// characters, so mid(2, 3) gives "123", which is then tested with ValueText::isNumeric. Any text
// of three characters or fewer fails at once.
bool frmSearchRequest::looksLikeSlipNumber(const QString& criteria) {
    return criteria.size() > 3 && ValueText::isNumeric(criteria.mid(2, criteria.size() - 3));
}

void frmSearchRequest::opening() {
    cmbSearch_->clear();
    // The order of these items matters: search() sends currentIndex() + 1 as "@A", so Last Name
    // gives 1 and Slip # gives 2.
    cmbSearch_->addItems({QStringLiteral("Last Name"), QStringLiteral("Slip #")});
    cmbSearch_->setCurrentIndex(0);
    // The title is shown with five leading spaces of padding.
    titleBand()->setText(QStringLiteral("     ") + FormTitle);
    // The caller's text goes in as it is; what is typed afterwards is upper-cased.
    const QValidator* upperCase = txtSearch_->validator();
    txtSearch_->setValidator(nullptr);
    txtSearch_->setText(Criteria);
    txtSearch_->setValidator(upperCase);
    // Switches to slip search before the first search runs, so a slip number passed in is looked
    // up as one.
    if (looksLikeSlipNumber(Criteria))
        cmbSearch_->setCurrentIndex(1);
    // Runs even when Criteria is empty; what an empty search returns depends on Query.
    search();
}

// Called on every activation, not only the first, so returning to the screen always puts the
// cursor back in the search box.
void frmSearchRequest::activated(bool) {
    if (txtSearch_->isVisible())
        txtSearch_->setFocus();
}

void frmSearchRequest::search() {
    // Every "@A" and "@B" in Query is replaced. For example, with Slip # chosen and " 0012 "
    // typed, "@A" becomes "2" and "@B" becomes the escaped "0012". The text is trimmed before it
    // is escaped.
    QString statement = Query;
    statement.replace(QStringLiteral("@A"), QString::number(cmbSearch_->currentIndex() + 1));
    statement.replace(QStringLiteral("@B"), SqlText::escaped(txtSearch_->text().trimmed()));
    try {
        Ui::BusyCursor busy;
        const ResultSet rows = db().execute(statement);
        if (!rows.isEmpty()) {
            grdTable_->showRows(rows);
            // The first row is made current so that Select or Enter acts on a row without the user
            // having to click one first.
            grdTable_->setCurrentDataRow(0);
            notice_->dismiss();
        } else {
            // The rows of an earlier search under this notice would be taken for matches.
            grdTable_->clearRows();
            notice_->say(Ui::NoticeLine::nothingMatches(QStringLiteral("request"), txtSearch_->text()),
                         txtSearch_);
        }
        // Ties Select to what is listed now, which covers both the found and the empty cases.
        cmdSelect_->setEnabled(grdTable_->rowCount() > 0);
    } catch (const DbError& e) {
        // On a database error the grid keeps whatever rows it had before.
        Ui::reportError(QStringLiteral("The search for requests failed."), e);
    }
}

void frmSearchRequest::pick() {
    const int row = grdTable_->currentRow();
    // Refuses when nothing is current or when Select is disabled. This also guards the
    // double-click path.
    if (row < 0 || !cmdSelect_->isEnabled())
        return;
    Valid = true;
    // Reads the value by column name from the result set rather than by grid position, so Query
    // must return a column called RequestNum.
    ResultCode = grdTable_->rows().text(row, QStringLiteral("RequestNum"));
    accept();
}

void frmSearchRequest::closeWithoutPick() {
    Valid = false;
    reject();
}

bool frmSearchRequest::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch_ && event->type() == QEvent::FocusIn) {
        // The select-all is posted to run after the focus-in event finishes, so the line edit's
        // own focus handling does not undo it. The event still goes on to the base class.
        QTimer::singleShot(0, txtSearch_, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter is consumed so that it does not also reach the dialog.
        if (watched == txtSearch_ && enter) {
            search();
            return true;
        }
        // Down hands the keyboard to the grid so the user can move through the listed rows.
        if (watched == txtSearch_ && key == Qt::Key_Down) {
            grdTable_->setFocus();
            return true;
        }
    }
    return Ui::Screen::eventFilter(watched, event);
}

} // namespace tavrix
