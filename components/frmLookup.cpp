/*
 * Runs the search list dialog for a LookupList: a search box, a grid of the list's columns, a
 * count line and an optional preview. Each edit of the search box runs the list's statement with
 * the trimmed text and replaces rows_. showRows then redraws the grid, selects its first row,
 * refreshes the preview and rewrites the count. setSeed shows rows a caller has already read,
 * without a query. pick records the current row in picked_ and accepts, and the event filter
 * routes Enter, movement keys and typed characters between the search box and the grid.
 */
#include "components/frmLookup.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SqlText.h"
#include "ui/ListGrid.h"
#include "ui/TitleBand.h"
#include "ui/Twips.h"
#include "ui/UpperCaseValidator.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrix {

namespace {

// Text, and any kind not listed, fall through to plain text.
Ui::ListFormat formatOf(LookupColumn::Kind kind) {
    switch (kind) {
    case LookupColumn::Kind::Amount:
        return Ui::ListFormat::Amount;
    case LookupColumn::Kind::Number:
        return Ui::ListFormat::Number;
    case LookupColumn::Kind::Date:
        return Ui::ListFormat::Date;
    case LookupColumn::Kind::Text:
        break;
    }
    return Ui::ListFormat::Text;
}

// The list's columns by field; a row with text in the alert field reads in red.
Ui::ListGridSettings gridSettings(const LookupList& list) {
    Ui::ListGridSettings g;
    g.objectName = QStringLiteral("grdList");
    g.onlyListedColumns = true;
    g.toolTips = true;
    for (const LookupColumn& c : list.columns)
        g.columns.append({c.heading, c.widthTwips, formatOf(c.kind), c.field});
    if (!list.alertField.isEmpty())
        g.rowColour = [field = list.alertField](const ResultSet& rows, int row) {
            return rows.hasColumn(field) && !rows.text(row, field).trimmed().isEmpty() ? QColor(160, 0, 0)
                                                                                       : QColor();
        };
    return g;
}

} // namespace

frmLookup::frmLookup(Connection& connection, LookupList list, QWidget* parent)
    : Ui::Screen(parent), connection_(connection), list_(std::move(list)) {
    setObjectName(list_.objectName);
    setWindowTitle(list_.title);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    QVBoxLayout* body = this->body(list_.title);
    Ui::TitleBand* band = titleBand();
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(6, 0, 10, 0);
    bandLayout->addStretch();
    auto* lblHospital = new QLabel(list_.hospital, band);
    lblHospital->setObjectName(QStringLiteral("lblHospital"));
    lblHospital->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont hf = lblHospital->font();
    hf.setBold(true);
    lblHospital->setFont(hf);
    bandLayout->addWidget(lblHospital);
    body->setSpacing(6);

    if (!list_.subtitle.isEmpty()) {
        auto* lblSubtitle = new QLabel(list_.subtitle, this);
        lblSubtitle->setObjectName(QStringLiteral("lblSubtitle"));
        QFont sf = lblSubtitle->font();
        sf.setBold(true);
        lblSubtitle->setFont(sf);
        body->addWidget(lblSubtitle);
    }

    auto* searchRow = new QHBoxLayout;
    auto* lblSearch = new QLabel(QStringLiteral("&Search:"), this);
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    txtSearch_->setClearButtonEnabled(true);
    Ui::UpperCaseValidator::install(txtSearch_);
    lblSearch->setBuddy(txtSearch_);
    searchRow->addWidget(lblSearch);
    searchRow->addWidget(txtSearch_, 1);
    body->addLayout(searchRow);

    auto* lblHint = new QLabel(list_.hint, this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setWordWrap(true);
    QFont hintFont = lblHint->font();
    hintFont.setItalic(true);
    lblHint->setFont(hintFont);
    body->addWidget(lblHint);

    grdList_ = new Ui::ListGrid(gridSettings(list_), this);
    // The columns' widths, summed in pixels, size the dialog further down.
    int width = 0;
    for (const LookupColumn& col : list_.columns)
        width += Ui::twips(col.widthTwips);
    body->addWidget(grdList_, 1);

    lblCount_ = new QLabel(this);
    lblCount_->setObjectName(QStringLiteral("lblCount"));
    body->addWidget(lblCount_);

    if (!list_.previewField.isEmpty()) {
        txtPreview_ = new QPlainTextEdit(this);
        txtPreview_->setObjectName(QStringLiteral("txtPreview"));
        txtPreview_->setReadOnly(true);
        txtPreview_->setFocusPolicy(Qt::NoFocus);
        txtPreview_->setMinimumHeight(130);
        txtPreview_->setMaximumHeight(170);
        body->addWidget(txtPreview_);
    }

    cmdSelect_ = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect_->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    // Enter is handled by the search box and the list themselves, never by a default button.
    for (QPushButton* b : {cmdSelect_, cmdCancel_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumWidth(90);
    }
    body->addLayout(commandRow({cmdSelect_, cmdCancel_}));

    connect(txtSearch_, &QLineEdit::textEdited, this, &frmLookup::search);
    connect(cmdSelect_, &QPushButton::clicked, this, &frmLookup::pick);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmLookup::reject);
    connect(grdList_, &Ui::ListGrid::picked, this, [this](int row) {
        grdList_->setCurrentDataRow(row);
        pick();
    });
    connect(grdList_, &QTableWidget::currentCellChanged, this, [this] { showPreview(); });
    // Both the box and the grid are filtered, so eventFilter can share Enter and the movement keys
    // between them.
    txtSearch_->installEventFilter(this);
    grdList_->installEventFilter(this);

    // The width is the columns plus 44, kept between 520 and 1180: columns of 600 pixels give 644,
    // and columns of 1300 give 1180. A preview makes the dialog taller.
    resize(qBound(520, width + 44, 1180), list_.previewField.isEmpty() ? 470 : 600);
    txtSearch_->setFocus();
}

void frmLookup::setSeed(const QString& text, const ResultSet& rows) {
    txtSearch_->setText(text);
    // The caller's rows are used as they stand, so opening the dialog needs no second query for
    // the seed.
    rows_ = rows;
    showRows(text.trimmed());
}

void frmLookup::setVisible(bool visible) {
    Ui::Screen::setVisible(visible);
    // Showing a dialog selects all of its first box; the seed is to be typed on, not over.
    if (visible) {
        txtSearch_->deselect();
        // Moves the cursor to the end without selecting anything.
        txtSearch_->end(false);
    }
}

int frmLookup::currentRow() const {
    const int r = grdList_->currentRow();
    // A grid row outside rows_, or no row at all (-1), reads as -1, so pick and showPreview never
    // index past the rows.
    return r >= 0 && r < rows_.rowCount() ? r : -1;
}

void frmLookup::search(const QString& text) {
    const QString filter = text.trimmed();
    try {
        rows_ = connection_.execute(list_.statement(filter));
    } catch (const DbError& e) {
        // A failed query leaves an empty list with the error in the count line. The Select button
        // is left as it was, but pick finds no row and only beeps.
        rows_ = ResultSet();
        grdList_->clearRows();
        lblCount_->setText(QStringLiteral("The list cannot be read: %1").arg(e.message()));
        return;
    }
    showRows(filter);
}

void frmLookup::showRows(const QString& filter) {
    grdList_->showRows(rows_);
    // Row 0 is set even on an empty result; currentRow then reports -1.
    grdList_->setCurrentDataRow(0);
    showPreview();

    const int n = rows_.rowCount();
    cmdSelect_->setEnabled(n > 0);
    // A count that reaches LookupRowLimit is treated as a cut-off list, so the clerk is asked to
    // narrow the search. Otherwise one row takes the singular noun: 1 item, 2 items.
    if (n == 0)
        lblCount_->setText(list_.nothingFoundText(filter));
    else if (n >= LookupRowLimit)
        lblCount_->setText(QStringLiteral("The first %1 %2 are shown: type more to narrow the list.")
                               .arg(n)
                               .arg(list_.nouns));
    else
        lblCount_->setText(QStringLiteral("%1 %2").arg(n).arg(n == 1 ? list_.noun : list_.nouns));
}

void frmLookup::showPreview() {
    if (!txtPreview_)
        return;
    const int r = currentRow();
    // The preview field's text goes through SqlText::fromBackquotes before it is shown; with no
    // current row the preview is emptied.
    txtPreview_->setPlainText(r < 0 ? QString() : SqlText::fromBackquotes(rows_.text(r, list_.previewField)));
}

void frmLookup::pick() {
    const int r = currentRow();
    if (r < 0) {
        QApplication::beep();
        return;
    }
    // picked_ stays -1 unless a valid row is accepted here.
    picked_ = r;
    accept();
}

bool frmLookup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return Ui::Screen::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter picks from either the box or the grid and is consumed, so the search box never
        // receives it.
        pick();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (watched == txtSearch_) {
            // A fresh copy goes to the grid, so the grid moves its current row while the focus
            // stays in the search box.
            QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers());
            QApplication::sendEvent(grdList_, &copy);
            return true;
        }
        break;
    default:
        // Typing while the list has the focus goes on in the search box.
        if (watched == grdList_ && !key->text().isEmpty() && key->text().at(0).isPrint()) {
            txtSearch_->setFocus();
            QApplication::sendEvent(txtSearch_, key);
            return true;
        }
        break;
    }
    return Ui::Screen::eventFilter(watched, event);
}

} // namespace tavrix
