/*
 * Decides whether Qt's layout of a table's sample rows can be reproduced with bare QTextLayouts
 * and, when it can, reproduces it for paging, painting and page text. read compares a one-row grid
 * document with a sample document, a leading row followed by one row per sample. It checks column
 * positions, cell formats, line breaks and heights against Qt's within a 64th-of-a-unit tolerance,
 * and records one CellLook per cell and one RowLook per sample; any mismatch returns null.
 * layoutCell is the line breaker every path shares. rowHeight measures through textHeight, which
 * caches heights alone, while paintRow and rowText go through laidOut, which caches whole layouts
 * up to MaxKept and then drops them all.
 */
#include "reporting/TableLook.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrix {

namespace {

// Only the root frame's direct children are searched, so a table nested in another frame is not
// found.
QTextTable* tableOf(QTextDocument& doc) {
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            return t;
    return nullptr;
}

// Qt keeps layout lengths in 64ths of a unit; comparisons are made there.
bool same(qreal a, qreal b) {
    // Half a 64th: 10.0 and 10.005 count as the same, while 10.0 and 10.01 do not.
    return std::abs(a - b) < 1.0 / 128;
}
// A cell's height is rounded to whole units, halves up.
qreal rounded(qreal v) {
    // For example 17.5 becomes 18 and 17.49 becomes 17.
    return std::floor(v + 0.5);
}

// A cell's own padding overrides the table's cell padding.
qreal padding(const QTextFormat& cell, QTextFormat::Property property, qreal table) {
    return cell.hasProperty(property) ? cell.doubleProperty(property) : table;
}

// A border of any width on any side makes the table Qt's to lay out.
bool hasBorder(const QTextFormat& cell) {
    for (auto p : {QTextFormat::TableCellTopBorder, QTextFormat::TableCellBottomBorder,
                   QTextFormat::TableCellLeftBorder, QTextFormat::TableCellRightBorder})
        if (cell.hasProperty(p) && cell.doubleProperty(p) > 0)
            return true;
    return false;
}

// A block that is nothing but lines of text: no margins, indents, rules, list or background.
bool plainBlock(const QTextBlock& block) {
    const QTextBlockFormat f = block.blockFormat();
    // Right-to-left blocks are excluded along with every block property that would add space or
    // decoration around the lines.
    return !block.textList() && f.topMargin() == 0 && f.bottomMargin() == 0 && f.leftMargin() == 0 &&
           f.rightMargin() == 0 && f.indent() == 0 && f.textIndent() == 0 &&
           f.lineHeightType() == QTextBlockFormat::SingleHeight && !f.nonBreakableLines() &&
           !f.hasProperty(QTextFormat::BackgroundBrush) &&
           !f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) &&
           block.layout()->textOption().textDirection() != Qt::RightToLeft;
}

// Font properties and a plain colour: what a QTextLayout draws from its font and the pen alone.
bool fontAndColourOnly(const QTextCharFormat& f) {
    // Any property outside the font range, or a foreground that is not a solid colour, means the
    // run needs more than a font and a pen to draw.
    const auto properties = f.properties();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        const int key = it.key();
        if (key >= QTextFormat::FirstFontProperty && key <= QTextFormat::LastFontProperty)
            continue;
        if (key == QTextFormat::ForegroundBrush && f.foreground().style() == Qt::SolidPattern)
            continue;
        return false;
    }
    return true;
}

// An offset past the block's end yields an invalid fragment, which read treats as a mismatch.
QTextFragment fragmentAt(const QTextBlock& block, int offset) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const int start = f.position() - block.position();
        if (offset >= start && offset < start + f.length())
            return f;
    }
    return {};
}

} // namespace

std::shared_ptr<const TableLook> TableLook::read(QTextDocument& grid, QTextDocument& sample,
                                                 const std::vector<const ReportTable::Row*>& samples,
                                                 const QPaintDevice* device) {
    QTextTable* gridTable = tableOf(grid);
    QTextTable* table = tableOf(sample);
    // The sample must hold exactly the leading row plus one row per sample, and the grid exactly
    // one row with as many columns.
    if (!gridTable || !table || samples.empty() || table->rows() != static_cast<int>(samples.size()) + 1 ||
        gridTable->rows() != 1 || gridTable->columns() != table->columns())
        return nullptr;
    const QTextTableFormat tf = table->format();
    // Table borders, collapsed borders and a table background are not drawn by the engine, so they
    // reject the table.
    if (tf.border() > 0 || tf.borderCollapse() || tf.background().style() != Qt::NoBrush)
        return nullptr;
    auto* gridLayout = grid.documentLayout();
    auto* layout = sample.documentLayout();
    const int columns = table->columns();
    const qreal tablePadding = tf.cellPadding();

    // The grid row: the column positions Qt gives the declared widths, which
    // sample rows must not have pushed aside.
    qreal gridTop = std::numeric_limits<qreal>::max();
    // Each leading-row cell must start and span where the grid's does; gridTop ends as the highest
    // cell top with its top padding included.
    for (int c = 0; c < columns; ++c) {
        const QTextTableCell a = gridTable->cellAt(0, c), b = table->cellAt(0, c);
        if (a.columnSpan() != 1 || b.columnSpan() != 1)
            return nullptr;
        const QRectF ra = gridLayout->blockBoundingRect(grid.findBlock(a.firstPosition()));
        const QRectF rb = layout->blockBoundingRect(sample.findBlock(b.firstPosition()));
        if (!same(ra.left(), rb.left()) || !same(ra.width(), rb.width()))
            return nullptr;
        gridTop =
            std::min(gridTop, ra.top() - padding(a.format(), QTextFormat::TableCellTopPadding, tablePadding));
    }

    auto look = std::make_shared<TableLook>();
    look->spacing_ = tf.cellSpacing();
    look->lead_ = gridTop;
    std::vector<qreal> tops, heights;
    // The top of a row: that of its tallest cell, which no vertical alignment moves.
    auto rowTop = [&](int r) {
        qreal top = std::numeric_limits<qreal>::max();
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.column() != c)
                continue;
            const QRectF rect = layout->blockBoundingRect(sample.findBlock(cell.firstPosition()));
            top = std::min(top, rect.top() -
                                    padding(cell.format(), QTextFormat::TableCellTopPadding, tablePadding));
        }
        return top;
    };
    tops.push_back(rowTop(0));

    QTextLayout check;
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const ReportTable::Row& row = *samples[k];
        const int r = static_cast<int>(k) + 1;
        RowLook rowLook;
        int column = 0;
        qreal height = 0;
        // The engine's cells are matched to Qt's by advancing the column by each colspan; a
        // different span, a row span or a misplaced cell rejects the table.
        for (const ReportTable::Cell& cell : row.cells) {
            const QTextTableCell qcell = table->cellAt(r, column);
            if (!qcell.isValid() || qcell.column() != column || qcell.columnSpan() != cell.colspan ||
                qcell.rowSpan() != 1)
                return nullptr;
            column += cell.colspan;
            const QTextCharFormat cf = qcell.format();
            // Only no background or a solid one can be filled as a rectangle in paintRow.
            if (hasBorder(cf) ||
                (cf.background().style() != Qt::NoBrush && cf.background().style() != Qt::SolidPattern))
                return nullptr;
            const QTextBlock block = sample.findBlock(qcell.firstPosition());
            // The cell must be a single plain block whose text is exactly the engine's collapsed
            // text, so offsets in runEnds line up with Qt's.
            if (sample.findBlock(qcell.lastPosition()) != block || !plainBlock(block) ||
                block.text() != cell.text)
                return nullptr;

            CellLook c;
            const QRectF rect = layout->blockBoundingRect(block);
            const QTextLayout* qt = block.layout();
            if (qt->lineCount() < 1)
                return nullptr;
            c.textLeft = rect.left();
            // The width of the first line is the width available for text in that column.
            c.textWidth = qt->lineAt(0).width();
            c.left = rect.left() - padding(cf, QTextFormat::TableCellLeftPadding, tablePadding);
            c.right =
                rect.left() + c.textWidth + padding(cf, QTextFormat::TableCellRightPadding, tablePadding);
            c.padTop = padding(cf, QTextFormat::TableCellTopPadding, tablePadding);
            c.padBottom = padding(cf, QTextFormat::TableCellBottomPadding, tablePadding);
            c.background = cf.background();
            c.verticalAlignment = cf.verticalAlignment();
            c.option = qt->textOption();

            // The format of each run, from where that run stands in the sample.
            int start = 0;
            for (const int end : cell.runEnds) {
                const QTextFragment f = fragmentAt(block, start);
                if (!f.isValid())
                    return nullptr;
                // Qt resolved the font against the document's; a layout of its
                // own resolves against nothing, so the font is made whole.
                QTextCharFormat format = f.charFormat();
                const QFont font = format.font();
                // The size adjustment is dropped and the resolved font set in full, so the size no
                // longer depends on the document's default.
                format.clearProperty(QTextFormat::FontSizeAdjustment);
                format.setFont(font);
                c.runFormats.push_back(format);
                start = end;
            }
            const QTextCharFormat base = c.runFormats.empty() ? block.charFormat() : c.runFormats.front();
            // oneFormat holds when every run equals the first and that format is only font and
            // solid colour, so the text can be drawn with a font and a pen alone.
            c.oneFormat =
                fontAndColourOnly(base) && std::all_of(c.runFormats.begin(), c.runFormats.end(),
                                                       [&](const QTextCharFormat& f) { return f == base; });
            c.font = QFont(base.font(), device);
            c.color = base.hasProperty(QTextFormat::ForegroundBrush) ? base.foreground().color()
                                                                     : QColor(Qt::black);
            // With several formats, the layout's base font comes from the block and each run
            // supplies its own format.
            if (!c.oneFormat)
                c.font = QFont(block.charFormat().font(), device);

            // The same lines, line breaks and height as Qt's, or Qt keeps the table.
            const qreal textHeight = layoutCell(check, c, cell);
            if (check.lineCount() != qt->lineCount() || !same(textHeight, rect.height()))
                return nullptr;
            for (int i = 0; i < qt->lineCount(); ++i) {
                const QTextLine a = qt->lineAt(i), b = check.lineAt(i);
                if (a.textStart() != b.textStart() || a.textLength() != b.textLength() ||
                    !same(a.y(), b.y()) || !same(a.naturalTextWidth(), b.naturalTextWidth()))
                    return nullptr;
            }
            // For example text 15.2 high with paddings of 2 and 2 gives 19.2, rounded to a row
            // height of 19.
            height = std::max(height, rounded(textHeight + c.padTop + c.padBottom));
            rowLook.cells.push_back(std::move(c));
        }
        // The cells must cover every column, or the row does not match the table.
        if (column != columns)
            return nullptr;
        look->looks_.push_back(std::move(rowLook));
        tops.push_back(rowTop(r));
        heights.push_back(height);
    }
    // Rows follow one another at their heights and the spacing, as in Qt's table.
    for (std::size_t k = 0; k + 1 < heights.size(); ++k)
        if (!same(tops[k + 2] - tops[k + 1], heights[k] + look->spacing_))
            return nullptr;
    // The grid row's height comes from the gap between the sample's leading row and its first
    // sample row.
    const qreal gridHeight = tops[1] - tops[0] - look->spacing_;
    // tail_ is the space below the last row down to the table frame's bottom; the sample must end
    // with the same space.
    look->tail_ = gridLayout->frameBoundingRect(gridTable).bottom() - (gridTop + gridHeight);
    const qreal sampleTail = layout->frameBoundingRect(table).bottom() - (tops.back() + heights.back());
    if (!same(sampleTail, look->tail_))
        return nullptr;
    return look;
}

qreal TableLook::layoutCell(QTextLayout& layout, const CellLook& look, const ReportTable::Cell& cell) {
    layout.setText(cell.text);
    layout.setFont(look.font);
    QTextOption option = look.option;
    layout.setTextOption(option);
    // A single-format cell needs no ranges: the font and the pen carry everything.
    if (look.oneFormat) {
        layout.clearFormats();
    } else {
        QList<QTextLayout::FormatRange> ranges;
        int start = 0;
        // read stores one format per run end, so runFormats and runEnds stay parallel.
        for (qsizetype i = 0; i < cell.runEnds.size(); ++i) {
            ranges.append({start, cell.runEnds[i] - start, look.runFormats[static_cast<std::size_t>(i)]});
            start = cell.runEnds[i];
        }
        layout.setFormats(ranges);
    }
    // As Qt's document layout does it: a line that cannot fit is broken
    // anywhere, and line heights are whole units with the leading.
    const bool wordOrAnywhere = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
    // Widths are compared in 64ths: 100.01 gives 6401 against 6400 for 100, which counts as an
    // overflow.
    const auto fixed = [](qreal v) { return std::llround(v * 64); };
    qreal y = 0, bottom = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        line.setLineWidth(look.textWidth);
        // When even the first fit overflows, such as a word wider than the column, the line is set
        // again at the larger of the two widths; for cells that allow it, anywhere-wrapping is
        // switched on just for that call and then restored.
        if (fixed(line.naturalTextWidth()) > fixed(look.textWidth)) {
            if (wordOrAnywhere) {
                option.setWrapMode(QTextOption::WrapAnywhere);
                layout.setTextOption(option);
            }
            line.setLineWidth(std::max(line.naturalTextWidth(), look.textWidth));
            if (wordOrAnywhere) {
                option.setWrapMode(QTextOption::WordWrap);
                layout.setTextOption(option);
            }
        }
        line.setPosition(QPointF(0, y));
        bottom = y + line.height();
        y += std::ceil(line.ascent() + line.descent() + line.leading());
    }
    layout.endLayout();
    // bottom covers a last line taller than its rounded advance.
    return std::max(y, bottom);
}

qreal TableLook::verticalOffset(const CellLook& look, qreal textHeight, qreal rowHeight) const {
    const qreal cellHeight = textHeight + look.padTop + look.padBottom;
    switch (look.verticalAlignment) {
    case QTextCharFormat::AlignMiddle:
        // For example a row 30 high and a cell 20 high put the text 5 below the top.
        return (rowHeight - cellHeight) / 2;
    case QTextCharFormat::AlignBottom:
        return rowHeight - cellHeight;
    default:
        return 0;
    }
}

namespace {

QString shapeKey(bool oneFormat, const ReportTable::Cell& cell) {
    // Single-format cells lay out the same for the same text; otherwise the run ends, after a
    // separator character, distinguish different splits of the same text.
    if (oneFormat)
        return cell.text;
    QString key = cell.text;
    for (const int end : cell.runEnds)
        key += u'\x1f' + QString::number(end);
    return key;
}

} // namespace

const QTextLayout& TableLook::laidOut(const CellLook& look, const ReportTable::Cell& cell,
                                      qreal* height) const {
    const QString key = shapeKey(look.oneFormat, cell);
    auto it = look.shaped.find(key);
    // Entries from textHeight hold a height but no layout, so they do not count as hits here.
    if (it != look.shaped.end() && it->layout) {
        *height = it->height;
        return *it->layout;
    }
    // Once MaxKept layouts are held, every look's layouts are dropped while their heights stay
    // cached for textHeight.
    if (kept_ >= MaxKept) {
        for (const RowLook& row : looks_)
            for (const CellLook& c : row.cells)
                for (auto& s : c.shaped)
                    s.layout.reset();
        kept_ = 0;
    }
    auto layout = std::make_shared<QTextLayout>();
    // Keep the shaped glyphs: a QTextLayout otherwise drops them after the
    // layout and shapes the text again to paint it.
    layout->setCacheEnabled(true);
    *height = layoutCell(*layout, look, cell);
    ++kept_;
    // A height-only entry is filled in rather than added a second time.
    if (it != look.shaped.end())
        *it = {*height, std::move(layout)};
    else
        it = look.shaped.insert(key, {*height, std::move(layout)});
    return *it->layout;
}

qreal TableLook::textHeight(const CellLook& look, const ReportTable::Cell& cell) const {
    const QString key = shapeKey(look.oneFormat, cell);
    const auto it = look.shaped.constFind(key);
    if (it != look.shaped.cend())
        return it->height;
    // Paging needs only the height: one layout serves every cell, and the
    // glyphs are shaped again when the row's page is painted, as most pages
    // are painted long after the cache would have let them go.
    const qreal height = layoutCell(measure_, look, cell);
    // No layout is stored, so paging many rows does not count against MaxKept.
    look.shaped.insert(key, {height, nullptr});
    return height;
}

qreal TableLook::rowHeight(const ReportTable::Row& row) const {
    // The row's cells are matched by position to the cells of the look that read recorded for it.
    const RowLook& look = looks_[static_cast<std::size_t>(row.look)];
    qreal height = 0;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const CellLook& c = look.cells[i];
        height = std::max(height, rounded(textHeight(c, row.cells[i]) + c.padTop + c.padBottom));
    }
    return height;
}

void TableLook::paintRow(QPainter& painter, const ReportTable::Row& row, qreal top, qreal height) const {
    const RowLook& look = looks_[static_cast<std::size_t>(row.look)];
    // The painter's pen is restored after the row, since each cell sets its own colour.
    const QPen pen = painter.pen();
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const CellLook& c = look.cells[i];
        // The background fills the cell's full width and the row's full height, not just the
        // height of its text.
        if (c.background.style() != Qt::NoBrush)
            painter.fillRect(QRectF(c.left, top, c.right - c.left, height), c.background);
        const ReportTable::Cell& cell = row.cells[i];
        // An empty cell still gets its background but has no text to draw.
        if (cell.text.isEmpty())
            continue;
        qreal textHeight = 0;
        const QTextLayout& layout = laidOut(c, cell, &textHeight);
        // Multi-format runs draw in black unless their formats carry a colour of their own.
        painter.setPen(c.oneFormat ? c.color : QColor(Qt::black));
        layout.draw(&painter, QPointF(c.textLeft, top + c.padTop + verticalOffset(c, textHeight, height)));
    }
    painter.setPen(pen);
}

void TableLook::rowText(const ReportTable::Row& row, qreal top, qreal height, qreal from, qreal to,
                        QStringList& lines) const {
    const RowLook& look = looks_[static_cast<std::size_t>(row.look)];
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const CellLook& c = look.cells[i];
        const ReportTable::Cell& cell = row.cells[i];
        if (cell.text.isEmpty())
            continue;
        qreal textHeight = 0;
        const QTextLayout& layout = laidOut(c, cell, &textHeight);
        const qreal y = top + c.padTop + verticalOffset(c, textHeight, height);
        QStringList parts;
        for (int l = 0; l < layout.lineCount(); ++l) {
            const QTextLine line = layout.lineAt(l);
            const qreal middle = y + line.y() + line.height() / 2;
            // A line belongs to the slice that holds its vertical middle, and slices are
            // half-open, so a line split by a page break is reported once.
            if (middle >= from && middle < to)
                parts << cell.text.mid(line.textStart(), line.textLength());
        }
        // The taken lines of one cell become one entry, joined by spaces.
        const QString text = parts.join(u' ').trimmed();
        if (!text.isEmpty())
            lines << text;
    }
}

} // namespace tavrix
