#pragma once

#include "reporting/ReportTable.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QTextDocument;

namespace tavrix {

// How the rows of one table look, read once from Qt's own layout of a sample
// of each kind of row, so that the engine can lay out and paint thousands of
// such rows itself: Qt's rich-text table costs tens of microseconds a cell.
//
// Rows are laid out the way Qt lays out a table cell of plain text (the same
// column positions, paddings, alignment, fonts and colours, the same line
// breaks and line heights) and painted the way Qt paints one (the cell's
// background, then its text). Anything else Qt would draw (borders, images,
// paragraphs, lists) makes read() refuse, and the table stays with Qt.
class TableLook {
public:
    // `grid` is the table with one row of empty cells carrying the column
    // widths; `sample` is the same grid row followed by the given rows, one of
    // each look, in that order. Null when the engine cannot draw them as Qt does.
    static std::shared_ptr<const TableLook> read(QTextDocument& grid, QTextDocument& sample,
                                                 const std::vector<const ReportTable::Row*>& samples,
                                                 const QPaintDevice* device);

    qreal lead() const { return lead_; }       // from the top of the table to its first row
    qreal tail() const { return tail_; }       // from the foot of the last row to the table's
    qreal spacing() const { return spacing_; } // between two rows

    // The height of the row's cells.
    qreal rowHeight(const ReportTable::Row& row) const;
    // Paints the row with its top at `top`, in layout units.
    void paintRow(QPainter& painter, const ReportTable::Row& row, qreal top, qreal height) const;
    // The text of the row's lines whose middle lies in [from, to), one entry a cell.
    void rowText(const ReportTable::Row& row, qreal top, qreal height, qreal from, qreal to,
                 QStringList& lines) const;

private:
    struct CellLook {
        qreal left = 0, right = 0;         // the cell's rectangle, for its background
        qreal textLeft = 0, textWidth = 0; // where its lines go
        qreal padTop = 0, padBottom = 0;
        QBrush background;
        int verticalAlignment = 0; // QTextCharFormat::VerticalAlignment
        QTextOption option;
        QFont font;            // at the layout device: the text's when it has one format
        QColor color;          // the text's colour when it has one format
        bool oneFormat = true; // font and colour say it all: no format ranges needed
        std::vector<QTextCharFormat> runFormats;
        // Texts laid out in this cell: most repeat (dates, names, codes, amounts),
        // and shaping text is the dearest part of a row.
        struct Shaped {
            qreal height = 0;
            std::shared_ptr<QTextLayout> layout; // kept while there is room
        };
        mutable QHash<QString, Shaped> shaped;
    };
    struct RowLook {
        std::vector<CellLook> cells;
    };

    // Lays a cell's text out as Qt lays out a block in a table cell; the height of its lines.
    static qreal layoutCell(QTextLayout& layout, const CellLook& look, const ReportTable::Cell& cell);
    // The cell's text laid out, from the cache when it was laid out before.
    const QTextLayout& laidOut(const CellLook& look, const ReportTable::Cell& cell, qreal* height) const;
    qreal textHeight(const CellLook& look, const ReportTable::Cell& cell) const;
    qreal verticalOffset(const CellLook& look, qreal textHeight, qreal rowHeight) const;

    std::vector<RowLook> looks_;
    qreal lead_ = 0, tail_ = 0, spacing_ = 0;
    // Laid-out texts kept for painting, at most MaxKept (a few megabytes).
    static constexpr int MaxKept = 4096;
    mutable int kept_ = 0;
    mutable QTextLayout measure_; // lays out cells only to measure them
};

} // namespace tavrix
