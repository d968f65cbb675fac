#pragma once

#include "reporting/ReportTable.h"

#include <QFont>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

namespace tavrix {

class TableLook;

// Lays a filled report body out onto pages, one piece at a time, so a preview
// can show the first page while the rest is still being paged.
//
// The body is split at its top level: runs of ordinary content become one text
// document each, and every top-level table is laid out in chunks of rows, each
// chunk its own small document with the same column widths. Pages are then
// filled with slices of those documents, breaking between lines or between
// rows; a table's <thead> rows are repeated at the top of every page it runs
// onto. Small documents keep the time linear in the number of rows, where one
// document holding a table of thousands of rows grows much faster. Chunks of
// plain rows (text and inline formatting in every cell) are not given to Qt at
// all: the engine lays them out and paints them itself in the look Qt gives a
// sample of each kind of row (TableLook), several times faster.
//
// Units are pixels at 96 per inch; the caller scales the painter to its device.
class ReportLayout {
public:
    struct Geometry {
        QSizeF pageSize;   // the whole sheet
        QMarginsF margins; // left, top, right, bottom
        QFont font;
        QString styleSheet;
        // Plain table rows laid out by the engine instead of Qt's rich text;
        // off only to compare the two.
        bool ownTableRows = true;
    };
    // The HTML of the page header or footer for page k of n (n is "…" until all pages are known).
    using PartHtml = std::function<QString(int page, const QString& pages)>;

    // Throws std::runtime_error when the body is not well-formed.
    ReportLayout(Geometry geometry, const QString& bodyHtml, PartHtml header, PartHtml footer);
    ~ReportLayout();
    ReportLayout(const ReportLayout&) = delete;
    ReportLayout& operator=(const ReportLayout&) = delete;

    // Lays out the next piece (a run of content or a chunk of table rows); true once every page is known.
    bool step();
    void finish();
    bool isComplete() const { return complete_; }

    // Pages whose content is final (all of them once complete).
    int pagesReady() const;
    // Pages known so far; the count once complete.
    int pageCount() const { return static_cast<int>(pages_.size()); }

    QSizeF pageSize() const { return geometry_.pageSize; }
    // Paints page index (from 0) with its header and footer, in layout units from the sheet's corner.
    void paintPage(QPainter& painter, int index) const;
    // The text of a page: header, body lines in order, footer.
    QString pageText(int index) const;
    // Table rows laid out so far by the engine itself rather than by Qt.
    int ownRowCount() const { return ownRowCount_; }

    // Rows per table chunk: small enough that a chunk lays out in a few milliseconds.
    static constexpr int ChunkRows = 80;

private:
    struct TableRun; // the table being paged
    using Table = ReportTable;
    using Row = ReportTable::Row;
    using Cell = ReportTable::Cell;
    // Rows of a table the engine lays out itself, as one piece of a page.
    struct OwnRows {
        std::shared_ptr<const TableLook> look;
        const Table* table = nullptr;
        std::size_t from = 0;
        std::vector<qreal> tops, heights;
        // The first row reaching below y.
        std::size_t firstBelow(qreal y) const;
    };
    // What pages are cut from: a Qt document, or rows of a table laid out by the engine.
    struct Piece {
        std::unique_ptr<QTextDocument> doc;
        std::unique_ptr<OwnRows> rows;
    };
    struct Placement {
        int piece;
        qreal srcTop, srcBottom, destY;
    };
    struct Page {
        std::vector<Placement> parts;
    };
    struct Item {
        enum class Kind { Content, Table, PageBreak } kind;
        QString html;
        std::shared_ptr<Table> table;
    };

    void parseBody(const QString& bodyHtml);
    std::unique_ptr<QTextDocument> makeDocument(const QString& html) const;
    int keep(std::unique_ptr<QTextDocument> doc);
    int keep(std::unique_ptr<OwnRows> rows);
    QTextDocument& document(int piece) const { return *pieces_[static_cast<std::size_t>(piece)].doc; }
    // The looks of the table's rows when the engine can lay them all out itself, else null.
    std::shared_ptr<const TableLook> readLook(TableRun& run) const;
    void placeContent(const QString& html);
    void startTable(Table& table);
    void placeTableChunk();
    void placeHeaderOfTable();
    void newPage();
    void place(int piece, qreal top, qreal bottom);
    // The first page may have a header of its own height ({{#first}} in the template).
    qreal headerHeight(std::size_t page) const { return page == 0 ? headerFirst_ : headerRest_; }
    qreal bodyHeight(std::size_t page) const { return pageBody_ - headerHeight(page); }
    qreal remaining() const { return bodyHeight(pages_.empty() ? 0 : pages_.size() - 1) - y_; }
    QString partHtml(const PartHtml& part, int index) const;
    // The page header or footer laid out; the last one is kept, as most pages repeat it.
    QTextDocument& partDocument(const QString& html, bool header) const;

    Geometry geometry_;
    PartHtml header_, footer_;
    qreal bodyWidth_ = 0, pageBody_ = 0, headerFirst_ = 0, headerRest_ = 0, footerHeight_ = 0;
    std::vector<Item> items_;
    std::size_t nextItem_ = 0;
    std::unique_ptr<TableRun> table_;
    std::vector<Piece> pieces_;
    std::vector<Page> pages_;
    qreal y_ = 0;
    int ownRowCount_ = 0;
    bool complete_ = false;
    struct KeptPart {
        QString html;
        std::unique_ptr<QTextDocument> doc;
    };
    mutable KeptPart keptHeader_, keptFooter_;
};

} // namespace tavrix
