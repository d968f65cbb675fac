/*
 * Fills a read-only QTableWidget from a ResultSet. Each grid column is mapped to a result column,
 * either by its field name or by position, and the position shifts by one when a selector column
 * leads. showRows stores the result and rebuilds every item with signals blocked, formatting each
 * cell by its ListColumn format and colouring each row through the settings' callback. applyLayout
 * then sets headings, alignment, hidden columns and base widths, and fitColumns widens columns
 * into spare viewport width; resizeEvent runs fitColumns again. Enter and a double-click on a row
 * both end in picked(row).
 */
#include "ui/ListGrid.h"

#include <QStyle>

#include "data/ValueText.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <cmath>

namespace tavrix::Ui {

namespace {
// The formats whose text is lined up on the right, both in the cells and in the heading, unless
// the settings align every heading alike.
bool rightAligned(ListFormat format) {
    return format == ListFormat::Amount || format == ListFormat::Number ||
           format == ListFormat::WholeOrBlank || format == ListFormat::AmountOrBlank;
}

// Draws a selected cell's text in the cell's own colour, so a coloured row
// still tells its state while it is selected.
class RowColourDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Only the option's palette changes. A cell without a foreground brush is drawn selected
    // exactly as the style would draw it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant foreground = index.data(Qt::ForegroundRole);
        if (!foreground.canConvert<QBrush>())
            return;
        option->palette.setBrush(QPalette::HighlightedText, foreground.value<QBrush>());
        // A pale highlight, so red or blue text stays readable on it.
        const QColor highlight = option->palette.color(QPalette::Highlight);
        // Keeps the highlight's hue but fixes saturation at 60 and value at 245 out of 255, so a
        // strong blue highlight becomes a very light blue.
        option->palette.setColor(QPalette::Highlight, QColor::fromHsv(highlight.hue(), 60, 245));
    }
};
} // namespace

// The grid starts with headings only; with emptyRow it starts with one empty row, which has no
// items.
ListGrid::ListGrid(ListGridSettings settings, QWidget* parent)
    : QTableWidget(parent), settings_(std::move(settings)) {
    setObjectName(settings_.objectName);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    setWordWrap(false);
    // Row height is fixed at the font height plus 8 pixels, whatever the cells hold.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    if (settings_.rowNumbers)
        verticalHeader()->setFixedWidth(twips(200));
    else
        verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    // A narrow selector column is as narrow as its twips say, not the style's minimum.
    horizontalHeader()->setMinimumSectionSize(twips(150));
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
    if (settings_.headerHeightTwips > 0)
        horizontalHeader()->setFixedHeight(twips(settings_.headerHeightTwips));
    if (settings_.selectionKeepsRowColour)
        setItemDelegate(new RowColourDelegate(this));
    // Here the count is only the listed columns; showRows may widen it to hold the whole result.
    setColumnCount(static_cast<int>(settings_.columns.size()));
    setRowCount(settings_.emptyRow ? 1 : 0);
    applyLayout();

    // Only a double-click on an existing row picks it; the column clicked does not matter.
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row >= 0 && row < rowCount())
            emit picked(row);
    });
}

ListColumn ListGrid::column(int gridColumn) const {
    // Every grid column past the listed ones borrows extraColumn, so the unlisted result columns
    // all share one look.
    return gridColumn < settings_.columns.size() ? settings_.columns[gridColumn] : settings_.extraColumn;
}

// A named field is looked up by name and gives -1 when the result lacks it; otherwise the position
// is used, less one when the selector is column 0. For example, with a selector, grid column 3
// without a field reads result column 2.
int ListGrid::resultColumn(int gridColumn) const {
    const ListColumn c = column(gridColumn);
    if (!c.field.isEmpty())
        return rows_.indexOf(c.field);
    return settings_.selectorColumn ? gridColumn - 1 : gridColumn;
}

QString ListGrid::cellText(int row, int gridColumn, const ListColumn& column) const {
    const int source = resultColumn(gridColumn);
    // The selector column (result column -1) and columns the result does not have show empty text.
    if (source < 0 || source >= rows_.columnCount())
        return {};
    const QVariant v = rows_.value(row, source);
    switch (column.format) {
    case ListFormat::Amount:
        // Amount leaves only a null empty, so 0 shows as an amount; AmountOrBlank below also
        // leaves 0 empty.
        return v.isNull() ? QString() : ValueText::amount(ValueText::number(v));
    case ListFormat::Date:
        return ValueText::usDate(ValueText::dateTime(v));
    case ListFormat::DateTime: {
        const QDateTime when = ValueText::dateTime(v);
        return when.isValid() ? when.toString(QStringLiteral("MM/dd/yyyy hh:mmAP")) : QString();
    }
    case ListFormat::WholeOrBlank: {
        const double n = ValueText::number(v);
        // std::round rounds halves away from zero, so 2.5 shows as 3 and -2.5 as -3; a value of 0
        // shows nothing.
        return n == 0 ? QString() : QString::number(std::round(n), 'f', 0);
    }
    case ListFormat::AmountOrBlank: {
        const double n = ValueText::number(v);
        return n == 0 ? QString() : ValueText::amount(n);
    }
    // Number gives the same text as Text; it differs only by the right alignment set in showRows.
    case ListFormat::Number:
    case ListFormat::Text:
        break;
    }
    return ValueText::text(v);
}

void ListGrid::showRows(const ResultSet& rows) {
    rows_ = rows;
    // Unless onlyListedColumns holds, the grid grows to hold every result column. For example, 3
    // listed columns with a selector and a 5-column result give max(3, 5+1) = 6 grid columns, the
    // last three looking like extraColumn.
    const int offset = settings_.selectorColumn ? 1 : 0;
    const int columns = settings_.onlyListedColumns ? static_cast<int>(settings_.columns.size())
                                                    : std::max(static_cast<int>(settings_.columns.size()),
                                                               rows.columnCount() + offset);
    const QSignalBlocker block(this); // no current-row signals while half filled
    setUpdatesEnabled(false);
    // Drops the current cell before the items go, so no current cell remains from the previous
    // result.
    setCurrentIndex(QModelIndex());
    clearContents();
    setColumnCount(columns);
    // With emptyRow an empty result still leaves one row; it gets no items, so text() reads ""
    // from each of its cells.
    setRowCount(std::max(rows.rowCount(), settings_.emptyRow ? 1 : 0));
    for (int r = 0; r < rows.rowCount(); ++r) {
        // rowColour is asked once per row; an invalid colour leaves the items' default text
        // colour.
        const QColor colour = settings_.rowColour ? settings_.rowColour(rows, r) : QColor();
        // Starting at the offset leaves the selector column without items.
        for (int c = offset; c < columns; ++c) {
            const ListColumn col = column(c);
            auto* item = new QTableWidgetItem(cellText(r, c, col));
            if (settings_.toolTips)
                item->setToolTip(item->text());
            if (rightAligned(col.format))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (colour.isValid())
                item->setForeground(colour);
            setItem(r, c, item);
        }
    }
    // The layout runs after filling because unnamed headings come from the new result's column
    // names and fitColumns measures the new cells.
    applyLayout();
    setUpdatesEnabled(true);
}

// Skips hidden columns after the selector but stops at the last column even if that one is hidden,
// so the column passed on stays in range.
void ListGrid::setCurrentDataRow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    int c = settings_.selectorColumn ? 1 : 0;
    while (c < columnCount() - 1 && isColumnHidden(c))
        ++c;
    setCurrentCell(row, c);
}

// Column count, headings and widths stay as they were; applyLayout is not run again.
void ListGrid::clearRows() {
    rows_ = ResultSet();
    clearContents();
    setRowCount(settings_.emptyRow ? 1 : 0);
}

void ListGrid::applyLayout() {
    QStringList headings;
    for (int c = 0; c < columnCount(); ++c) {
        const ListColumn col = column(c);
        const int source = resultColumn(c);
        QString heading = col.heading;
        // The selector column keeps an empty heading. Other unnamed columns take the result
        // column's name, or the field name when the result has no such column, as before any rows
        // are shown.
        if (heading.isEmpty() && !(settings_.selectorColumn && c == 0))
            heading = source >= 0 && source < rows_.columnCount() ? rows_.columnName(source) : col.field;
        headings << heading;
    }
    setHorizontalHeaderLabels(headings);
    for (int c = 0; c < columnCount(); ++c) {
        const ListColumn col = column(c);
        if (QTableWidgetItem* h = horizontalHeaderItem(c))
            h->setTextAlignment(settings_.headingAlignment ? *settings_.headingAlignment
                                : rightAligned(col.format) ? Qt::AlignRight | Qt::AlignVCenter
                                                           : Qt::AlignLeft | Qt::AlignVCenter);
        // A width of 0 hides the column; -1 leaves the width the header already gives it.
        setColumnHidden(c, col.widthTwips == 0);
        horizontalHeader()->setSectionResizeMode(c, QHeaderView::Interactive);
        if (col.widthTwips > 0)
            setColumnWidth(c, twips(col.widthTwips));
    }
    const int stretch = settings_.stretchColumn >= 0 ? settings_.stretchColumn : -1;
    // Without a stretch column the last section stretches; with one, only that column stretches
    // and the last keeps its width.
    horizontalHeader()->setStretchLastSection(stretch < 0);
    if (stretch >= 0 && stretch < columnCount())
        horizontalHeader()->setSectionResizeMode(stretch, QHeaderView::Stretch);
    fitColumns();
}

// A column keeps its own width unless its heading or the cells in view need
// more and the window has room: then it takes what it needs, out of the width
// the list would otherwise leave empty (or give to its stretching column).
void ListGrid::fitColumns() {
    const int count = columnCount();
    if (count == 0)
        return;
    // Here -1 means the last column, matching the stretching last section; the stretching column
    // is never widened, because the header already gives it the rest.
    const int stretch = settings_.stretchColumn >= 0 ? settings_.stretchColumn : count - 1;
    QList<int> base(count, 0), need(count, 0);
    int used = 0, wanted = 0;
    for (int c = 0; c < count; ++c) {
        if (isColumnHidden(c))
            continue;
        const ListColumn col = column(c);
        // The base width is the column's twips width, or the header's default for a -1 width;
        // hidden columns add nothing.
        base[c] = col.widthTwips > 0 ? twips(col.widthTwips) : horizontalHeader()->defaultSectionSize();
        used += base[c];
        if (c == stretch)
            continue;
        const QTableWidgetItem* heading = horizontalHeaderItem(c);
        // The heading needs its text width plus the style's header margin on both sides and 4
        // pixels more.
        const int headingWidth =
            heading ? horizontalHeader()->fontMetrics().horizontalAdvance(heading->text()) +
                          2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader()) + 4
                    : 0;
        const int contents = std::max(headingWidth, sizeHintForColumn(c));
        need[c] = std::max(0, contents - base[c]);
        wanted += need[c];
    }
    // Room is the viewport width left after every shown column's base width, including the
    // stretching column's.
    const int room = std::max(0, viewport()->width() - used);
    for (int c = 0; c < count; ++c) {
        if (isColumnHidden(c) || c == stretch)
            continue;
        const int extra =
            wanted <= room ? need[c] : static_cast<int>(qint64(need[c]) * room / std::max(1, wanted));
        // Each width is set again from its base, so a column narrows back when the window shrinks,
        // and a width the user dragged is replaced on the next resize or showRows.
        setColumnWidth(c, base[c] + extra);
    }
}

void ListGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    // The room depends on the viewport width, so the fit is redone after every resize.
    fitColumns();
}

QString ListGrid::text(int row, int column) const {
    const QTableWidgetItem* i = item(row, column);
    return i ? i->text() : QString();
}

int ListGrid::currentDataRow() const {
    const int r = currentRow();
    return r >= 0 && r < rowCount() ? r : -1;
}

// Only cells with items change, so the item-less empty row stays as it is. The colour is not
// stored; the next showRows takes colours from rowColour again.
void ListGrid::setRowColour(int row, const QColor& colour) {
    for (int c = 0; c < columnCount(); ++c)
        if (QTableWidgetItem* i = item(row, c))
            i->setForeground(colour);
}

void ListGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter is accepted even without a current row, so it never goes on to the parent window.
        event->accept();
        if (const int row = currentDataRow(); row >= 0)
            emit picked(row);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void ListGrid::mousePressEvent(QMouseEvent* event) {
    // A click below the last row would take the highlight away while the row stays current,
    // so a command run next would act on a row the user no longer sees chosen.
    if (!indexAt(event->position().toPoint()).isValid()) {
        // The grid still takes the focus, but the base class never sees the press, so the
        // selection and the current row stay.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

} // namespace tavrix::Ui
