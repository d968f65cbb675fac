/*
 * A QTableWidget for charge lines, typed through one ChargeCellEditor child of the viewport laid
 * over the current cell, with data rows counted from 1. Entering a cell runs enterCell, then go,
 * then arrive, which points editRow_/editColumn_ at the cell, sets the editor's filter and text,
 * and places it. From then on the editor's textChanged mirrors every change into the item. Enter
 * runs confirm (applyRules, then the screen's look-up or moveOn); Esc and most focus losses run
 * commitEdit and hideEditor. The flags moving_ and hiding_ mute the grid's own reactions while it
 * moves the current cell or hides the box, and applying_ keeps itemChanged from re-totalling while
 * rules run.
 */
#include "ui/ChargeGrid.h"

#include "data/DbError.h"
#include "data/ResultSet.h"
#include "data/ValueText.h"
#include "ui/ChargeCellEditor.h"
#include "ui/Prompts.h"
#include "ui/Twips.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace tavrix::Ui {

namespace {
// Set on a look-up cell typed into and not yet looked up; a look-up that
// writes the cell clears it.
constexpr int kUnconfirmed = Qt::UserRole + 1;
} // namespace

ChargeGrid::ChargeGrid(const ChargeGridSettings& settings, QWidget* parent)
    : QTableWidget(parent), settings_(settings), editor_(new ChargeCellEditor(viewport())) {
    setObjectName(settings_.objectName);
    // The table's own editors never open; all typing goes through editor_.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid instead of moving between cells; the event filter then commits and hides
    // the box.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);

    setColumnCount(static_cast<int>(settings_.columns.size()));
    QStringList headings;
    for (const auto& c : settings_.columns)
        headings << c.heading;
    setHorizontalHeaderLabels(headings);
    applyColumnLayout();
    clearRows();

    // textChanged fires on programmatic setText too, so the cell follows the box. textEdited fires
    // only on typing, so only typing marks a look-up cell unconfirmed.
    connect(editor_, &ChargeCellEditor::textChanged, this, &ChargeGrid::editorChanged);
    connect(editor_, &ChargeCellEditor::textEdited, this, &ChargeGrid::editorTyped);
    connect(editor_, &ChargeCellEditor::enterPressed, this, &ChargeGrid::confirm);
    // Esc keeps what was typed, with its column's rules applied; it does not revert the cell.
    connect(editor_, &ChargeCellEditor::escapePressed, this, [this] {
        commitEdit();
        hideEditor();
    });
    editor_->installEventFilter(this);
    connect(editor_, &ChargeCellEditor::upPressed, this, [this] { stepRow(-1); });
    connect(editor_, &ChargeCellEditor::downPressed, this, [this] { stepRow(1); });

    // Arrival by the keyboard or a click; a click on the cell already current enters it again.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // moving_ is set whenever the grid calls setCurrentCell itself, so its own moves do not
        // re-enter the cell. A negative index means no current cell.
        if (moving_ || row < 0 || column < 0)
            return;
        arrivedRow_ = row + 1;
        arrivedColumn_ = column;
        enterCell(row + 1, column);
    });
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // A click that changes the current cell first enters it through currentCellChanged and
        // records it here, so this handler only resets the record. A second click on the same
        // cell, with the box hidden, enters it again.
        const bool justArrived = arrivedRow_ == row + 1 && arrivedColumn_ == column;
        arrivedRow_ = 0;
        arrivedColumn_ = -1;
        if (!justArrived && !(editorVisible() && editRow_ == row + 1 && editColumn_ == column))
            enterCell(row + 1, column);
    });
    // The total follows every amount, typed, confirmed or written by a look-up.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* changed) {
        // Ward request columns do not follow the settings. While rules run, applyRules re-totals
        // once itself.
        if (showingResult_ || applying_ || changed->column() != settings_.amountColumn)
            return;
        const QString before = total_;
        // The total is recomputed silently and announced only when its text differs, so rewriting
        // an equal amount emits nothing.
        if (recomputeTotal(false) != before)
            emit totalChanged(total_);
    });
    // The box is a plain child, not a delegate, so scrolling and column resizing must move it by
    // hand.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &ChargeGrid::placeEditor);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ChargeGrid::placeEditor);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &ChargeGrid::placeEditor);
}

void ChargeGrid::applyColumnLayout() {
    QHeaderView* header = horizontalHeader();
    const QFontMetrics fm(header->font());
    for (int c = 0; c < columnCount(); ++c) {
        // Columns beyond the settings list, such as extra result set columns, get the default
        // width.
        const int twipsWidth = c < settings_.columns.size() ? settings_.columns[c].widthTwips : -1;
        if (twipsWidth == 0) {
            setColumnHidden(c, true);
            continue;
        }
        setColumnHidden(c, false);
        header->setSectionResizeMode(c, QHeaderView::Interactive);
        int px = twipsWidth < 0 ? header->defaultSectionSize() : twips(twipsWidth);
        // Every shown heading stays readable, whatever the nominal width.
        const QTableWidgetItem* h = horizontalHeaderItem(c);
        // Column 0 is skipped. Otherwise the width grows to the heading text plus 18 pixels.
        if (c > 0 && h)
            px = std::max(px, fm.horizontalAdvance(h->text()) + 18);
        setColumnWidth(c, px);
    }
    // The row selector never stretches, and neither does a stretch column that is hidden or out of
    // range.
    if (settings_.stretchColumn > 0 && settings_.stretchColumn < columnCount() &&
        !isColumnHidden(settings_.stretchColumn))
        header->setSectionResizeMode(settings_.stretchColumn, QHeaderView::Stretch);
}

QTableWidgetItem* ChargeGrid::cell(int row, int column) const {
    // Out-of-range addresses give null, so text() returns empty and setText() does nothing.
    if (row < 1 || row > rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return item(row - 1, column);
}

QString ChargeGrid::text(int row, int column) const {
    const QTableWidgetItem* i = cell(row, column);
    return i ? i->text() : QString();
}

void ChargeGrid::setText(int row, int column, const QString& text) {
    QTableWidgetItem* i = cell(row, column);
    if (!i)
        return;
    // Any write through setText, including a look-up's, clears the mark that only typing sets.
    if (i->data(kUnconfirmed).toBool())
        i->setData(kUnconfirmed, false);
    i->setText(text);
    // The comparison skips a redundant setText, which would reset the box's cursor and selection.
    if (editorVisible() && row == editRow_ && column == editColumn_ && editor_->text() != text)
        editor_->setText(text);
}

void ChargeGrid::addRow() {
    const int r = QTableWidget::rowCount();
    insertRow(r);
    for (int c = 0; c < columnCount(); ++c) {
        auto* i = new QTableWidgetItem;
        // Column 0 cannot be selected and is shaded like a button, acting as the row selector.
        i->setFlags(c == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (c == 0)
            i->setBackground(palette().button());
        if (settings_.rightAlignedColumns.contains(c))
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(r, c, i);
    }
}

void ChargeGrid::clearRows() {
    hideEditor();
    showingResult_ = false;
    // After clearing, one empty row always remains to be entered.
    setRowCount(0);
    addRow();
}

void ChargeGrid::keepRows(int count) {
    // The grid only shrinks. If the open cell's row is dropped, the box is hidden without
    // committing.
    if (count < rowCount()) {
        if (editRow_ > count)
            hideEditor();
        setRowCount(count);
    }
}

int ChargeGrid::findCode(const QString& code, int exceptRow) const {
    const QString wanted = code.trimmed();
    // A blank code returns 0, so empty rows never match one another.
    if (wanted.isEmpty())
        return 0;
    for (int r = 1; r <= rowCount(); ++r)
        if (r != exceptRow &&
            text(r, settings_.codeColumn).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return r;
    return 0;
}

ChargeLine ChargeGrid::line(int row) const {
    const auto& s = settings_;
    ChargeLine l;
    l.row = row;
    l.department = text(row, s.departmentColumn);
    l.code = text(row, s.codeColumn);
    l.name = text(row, s.nameColumn);
    l.quantity = text(row, s.quantityColumn);
    if (showingResult_) {
        l.amount = text(row, s.wardAmountColumn);
        l.requestRef = text(row, s.wardReferenceColumn);
        return l;
    }
    l.price = text(row, s.priceColumn);
    l.amount = text(row, s.amountColumn);
    l.classification = text(row, s.classificationColumn);
    l.rateFlag = text(row, s.rateFlagColumn);
    l.location = text(row, s.locationColumn);
    l.inventoryCode = text(row, s.inventoryCodeColumn);
    return l;
}

QList<ChargeLine> ChargeGrid::lines() {
    // The open cell's rules run first so that the quantity default and the amount are in the items
    // before they are read.
    commitEdit();
    QList<ChargeLine> all;
    for (int r = 1; r <= rowCount(); ++r)
        all << line(r);
    return all;
}

int ChargeGrid::unconfirmedRow() const {
    for (int r = 1; r <= rowCount(); ++r) {
        if (text(r, settings_.codeColumn).trimmed().isEmpty())
            continue; // a line without a code is never posted
        for (int c : settings_.lookupColumns)
            if (const QTableWidgetItem* i = cell(r, c); i && i->data(kUnconfirmed).toBool())
                return r;
    }
    return 0;
}

void ChargeGrid::showResult(const ResultSet& result) {
    hideEditor();
    showingResult_ = true;
    setRowCount(0);
    // One extra column keeps column 0 as the row selector, so result column c lands in grid column
    // c + 1.
    setColumnCount(result.columnCount() + 1);
    QStringList headings{QString()};
    headings << result.columnNames();
    setHorizontalHeaderLabels(headings);
    for (int r = 0; r < result.rowCount(); ++r) {
        addRow();
        for (int c = 0; c < result.columnCount(); ++c)
            item(r, c + 1)->setText(ValueText::text(result.value(r, c)));
    }
    if (rowCount() == 0)
        addRow();
    // Widths still come from the settings by position, so result columns at positions the settings
    // hide stay hidden.
    applyColumnLayout();
}

void ChargeGrid::setColumnLocked(int column, bool locked) {
    if (locked)
        locked_.insert(column);
    else
        locked_.remove(column);
    if (locked && editorVisible() && editColumn_ == column)
        hideEditor();
}

bool ChargeGrid::rateOpen(int row) const {
    return settings_.rateFlagColumn > 0 && text(row, settings_.rateFlagColumn) == settings_.rateFlagOpen;
}

bool ChargeGrid::isEditable(int row, int column) const {
    // Column 0 and locked columns never open, whatever the settings say.
    if (column <= 0 || locked_.contains(column))
        return false;
    const auto& s = settings_;
    // The department always takes the cursor: its arrival rule passes it on when it may not be changed.
    if (column == s.departmentColumn || column == s.codeColumn || column == s.quantityColumn)
        return true;
    if (column == s.priceColumn) {
        // The price opens only under WhenRateNotFixed, only with a check installed, and only when
        // the check says the rate is not fixed.
        if (s.priceEditing != PriceEditing::WhenRateNotFixed || !rateFixed_)
            return false;
        try {
            return !rateFixed_(row);
        } catch (const DbError& e) {
            // Unknown whether the price may be typed: it may not, and the clerk is told why.
            reportError(
                QStringLiteral("Whether the price of line %1 may be typed could not be read.").arg(row), e);
            return false;
        }
    }
    if (column == s.amountColumn) {
        switch (s.amountEditing) {
        case AmountEditing::WhenRateOpen:
            return rateOpen(row);
        case AmountEditing::UnlessRateFixed:
            // Only an exact rateFlagFixed closes the amount; an empty flag leaves it open.
            return s.rateFlagColumn <= 0 || text(row, s.rateFlagColumn) != s.rateFlagFixed;
        case AmountEditing::AfterOpenRateSeen:
            return amountOpenForGood_;
        }
    }
    return false;
}

bool ChargeGrid::editorVisible() const {
    // isVisibleTo(this) stays true while the grid itself is hidden, unlike isVisible.
    return editor_->isVisibleTo(this);
}

void ChargeGrid::enterCell(int row, int column, bool force) {
    if (row < 1 || row > rowCount() || column < 0 || column > lastColumn())
        return;
    // A non-editable cell just becomes current, with moving_ muting the re-entry, and the box is
    // hidden.
    if (!(force && column > 0) && !isEditable(row, column)) {
        moving_ = true;
        setCurrentCell(row - 1, column);
        moving_ = false;
        hideEditor();
        return;
    }
    go(row, column);
}

void ChargeGrid::go(int row, int column) {
    moving_ = true;
    setCurrentCell(row - 1, column);
    moving_ = false;
    arrive(row, column);
}

void ChargeGrid::arrive(int row, int column) {
    const auto& s = settings_;
    // Any arrival fills an empty department with the default, whichever column is entered.
    if (s.departmentColumn > 0 && text(row, s.departmentColumn).trimmed().isEmpty())
        setText(row, s.departmentColumn, s.defaultDepartment);

    // These are set before the box's text changes, so the textChanged mirror writes into the new
    // cell, not the old one.
    editRow_ = row;
    editColumn_ = column;
    editor_->setFilter(s.upperCaseColumns.contains(column), s.allowedCharacters.value(column));
    editor_->setAlignment(s.rightAlignedColumns.contains(column) ? Qt::AlignRight | Qt::AlignVCenter
                                                                 : Qt::AlignLeft | Qt::AlignVCenter);
    editor_->setText(text(row, column));
    placeEditor();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);

    // What the box does as it takes the focus.
    if (column == s.departmentColumn) {
        // A row already holding an item keeps its department; a new row starts as the department's own.
        if (text(row, s.codeColumn).trimmed().isEmpty())
            editor_->setText(s.defaultDepartment);
        // moveOn starts from the current cell, which go has just made the department.
        if (!s.departmentEditable) {
            moveOn();
            return;
        }
    } else if (column == s.quantityColumn) {
        if (s.quantityArrival == QuantityArrival::AlwaysOne || editor_->text().isEmpty())
            editor_->setText(QStringLiteral("1"));
        // A class "A" line confirms at once. The quantity is not a look-up column, so it moves on
        // with the quantity as shown.
        if (s.classificationColumn > 0 && text(row, s.classificationColumn) == QLatin1String("A")) {
            confirm();
            return;
        }
    }
    // Selecting everything lets the first key replace the cell's text.
    editor_->selectAll();
}

void ChargeGrid::editorChanged(const QString& text) {
    // Nothing is written while the box is hidden, such as during arrive's first setText.
    if (QTableWidgetItem* i = cell(editRow_, editColumn_); i && editor_->isVisibleTo(this))
        i->setText(text);
}

void ChargeGrid::editorTyped() {
    if (!settings_.lookupColumns.contains(editColumn_))
        return;
    if (QTableWidgetItem* i = cell(editRow_, editColumn_))
        i->setData(kUnconfirmed, true);
}

void ChargeGrid::placeEditor() {
    // editRow_ is 0 before any cell is entered, and rows may have been dropped since.
    if (editRow_ < 1 || editRow_ > rowCount() || editColumn_ < 0 || editColumn_ >= columnCount())
        return;
    editor_->setGeometry(visualRect(model()->index(editRow_ - 1, editColumn_)));
}

void ChargeGrid::commitEdit() {
    if (editorVisible())
        applyRules();
}

void ChargeGrid::applyRules() {
    // The rules recompute the total once themselves.
    const QScopedValueRollback<bool> applying(applying_, true);
    const auto& s = settings_;
    const int row = editRow_;
    const int column = editColumn_;
    // For example, a price of "150.00" and a quantity of "2" write the amount text for 300.
    auto priced = [&](const QString& quantity) {
        // A line without a unit price (a reader's fee) keeps the amount it was given.
        if (s.priceColumn > 0 && s.amountColumn > 0 && !text(row, s.priceColumn).trimmed().isEmpty())
            setText(row, s.amountColumn,
                    ValueText::amount(ValueText::leadingNumber(text(row, s.priceColumn)) *
                                      ValueText::leadingNumber(quantity)));
    };
    if (column == s.quantityColumn) {
        QString quantity = editor_->text();
        // A quantity that is not numeric, or that is 0, becomes "1" in the box and, through the
        // mirror, in the cell.
        if (s.zeroQuantityBecomesOne &&
            (!ValueText::isNumeric(quantity) || ValueText::leadingNumber(quantity) == 0)) {
            quantity = QStringLiteral("1");
            editor_->setText(quantity);
        }
        priced(quantity);
        // itemChanged is muted by applying_, so the total is announced once, here.
        recomputeTotal();
    } else if (column == s.amountColumn) {
        editor_->setText(ValueText::amount(ValueText::leadingNumber(editor_->text())));
        recomputeTotal();
    } else if (column == s.priceColumn && !editor_->text().trimmed().isEmpty()) {
        // A typed price: shown as every price is, and a line already counted follows it.
        editor_->setText(ValueText::amount(ValueText::leadingNumber(editor_->text())));
        if (!text(row, s.quantityColumn).trimmed().isEmpty())
            priced(text(row, s.quantityColumn));
    }
}

void ChargeGrid::confirm() {
    // The address is kept before the rules and the look-up run, since a look-up may move the box.
    const int row = editRow_;
    const int column = editColumn_;
    applyRules();
    if (settings_.lookupColumns.contains(column)) {
        if (lookup_) {
            try {
                // The look-up gets the text after the column's rules and, on success, moves on by
                // itself.
                lookup_(row, column, editor_->text());
            } catch (const DbError& e) {
                // The line stays as typed, the cell open: Enter tries again.
                reportError(QStringLiteral("Line %1 could not be looked up; it stays as it was.").arg(row),
                            e);
            }
        }
    } else {
        moveOn();
    }
}

void ChargeGrid::moveOn() {
    // moveOn starts from the current cell rather than editRow_; the two match after go.
    const int row = currentDataRow();
    const int column = currentColumn();
    if (row < 1)
        return;
    if (settings_.amountEditing == AmountEditing::AfterOpenRateSeen && rateOpen(row))
        amountOpenForGood_ = true;
    // The cursor goes to the next open column in this row, or else to the first open column of the
    // next row. Because the department, code and quantity always count as open, a row past the end
    // is added. Example: on the last row, 3, with nothing open after the amount, row 4 is added
    // and entered at column 1.
    for (int c = column + 1; c <= lastColumn(); ++c)
        if (isEditable(row, c)) {
            go(row, c);
            return;
        }
    for (int c = 1; c <= lastColumn(); ++c)
        if (isEditable(row + 1, c)) {
            if (row == rowCount())
                addRow();
            go(row + 1, c);
            return;
        }
    // With nothing open ahead, the box just closes.
    hideEditor();
}

void ChargeGrid::stepRow(int delta) {
    // Without this setting, Up and Down are swallowed by the editor and do nothing.
    if (!settings_.arrowKeysMoveRows)
        return;
    const int target = editRow_ + delta;
    if (target < 1 || target > rowCount())
        return;
    const int column = editColumn_;
    hideEditor();
    enterCell(target, column);
}

void ChargeGrid::hideEditor() {
    if (!editor_->isVisibleTo(this))
        return;
    // Focus returns to the grid only if the box had it. moving_ stops focusInEvent from reopening
    // the box, and hiding_ stops the focus-out filter from committing.
    const bool hadFocus = editor_->hasFocus();
    hiding_ = true;
    editor_->hide();
    hiding_ = false;
    if (hadFocus) {
        moving_ = true;
        setFocus(Qt::OtherFocusReason);
        moving_ = false;
    }
}

QString ChargeGrid::recomputeTotal(bool announce) {
    double sum = 0;
    // With no amount column the total is zero.
    if (settings_.amountColumn > 0)
        for (int r = 1; r <= rowCount(); ++r)
            sum += ValueText::leadingNumber(text(r, settings_.amountColumn));
    total_ = ValueText::amount(sum);
    if (announce)
        emit totalChanged(total_);
    return total_;
}

void ChargeGrid::focusInEvent(QFocusEvent* e) {
    QTableWidget::focusInEvent(e);
    // Focus that the grid takes back itself, or that arrives while the box is open, changes
    // nothing.
    if (moving_ || editorVisible())
        return;
    // A click enters the clicked cell itself; coming back from a dialog changes nothing.
    switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        // With no current cell, the cursor starts at row 1, column 1.
        enterCell(std::max(currentDataRow(), 1), std::max(currentColumn(), 1));
        break;
    default:
        break;
    }
}

bool ChargeGrid::eventFilter(QObject* watched, QEvent* event) {
    // Focus lost to the grid's own moves or hiding is ignored.
    if (watched == editor_ && event->type() == QEvent::FocusOut && !moving_ && !hiding_) {
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        // The box stays open while a popup, a menu or another window holds the focus.
        case Qt::ActiveWindowFocusReason: // a look-up's list or message over the screen
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
            break;
        default: // Tab, a click elsewhere, a command button
            commitEdit();
            hideEditor();
            break;
        }
    }
    // The event is passed on, never consumed.
    return QTableWidget::eventFilter(watched, event);
}

void ChargeGrid::resizeEvent(QResizeEvent* e) {
    QTableWidget::resizeEvent(e);
    // The box follows its cell when the grid is resized.
    placeEditor();
}

} // namespace tavrix::Ui
