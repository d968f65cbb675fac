/*
 * Pages an HTML report body. The constructor reads the body into items (runs of content, tables
 * and page breaks) and measures the page header and footer; each step() then places one item or
 * one chunk of table rows, recording pages as slices (placements) of kept pieces, which are
 * QTextDocuments laid out at the body width or row sets painted by a TableLook. Tables are
 * measured once from sample rows, so every chunk gets the same column widths and the header is
 * repeated on each page. paintPage() and pageText() replay the slices under the header and footer,
 * whose page total stays "…" until step() has returned true.
 */
#include "reporting/ReportLayout.h"

#include "reporting/HtmlEntities.h"
#include "reporting/TableLook.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace tavrix {

namespace {

// Layout at a fixed 96 dots per inch whatever the screen, so the preview, the
// PDF and the printer break pages at the same places.
QPaintDevice* layoutDevice() {
    // 3780 dots per metre is 3780 × 0.0254 = 96.01 per inch; one image serves every document.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return &device;
}

// Appends s with &, < and > (and with quotes, ") escaped; most texts have none and are copied whole.
void appendEscaped(QString& out, QStringView s, bool quotes = false) {
    // Copies the stretches between special characters in one piece: "a<b" appends "a", then
    // "&lt;", then "b".
    qsizetype plain = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c != u'&' && c != u'<' && c != u'>' && (!quotes || c != u'"'))
            continue;
        out += s.mid(plain, i - plain);
        out += c == u'&'   ? QLatin1String("&amp;")
               : c == u'<' ? QLatin1String("&lt;")
               : c == u'>' ? QLatin1String("&gt;")
                           : QLatin1String("&quot;");
        plain = i + 1;
    }
    out += s.mid(plain);
}

QString escapeText(QStringView s) {
    QString out;
    out.reserve(s.size());
    appendEscaped(out, s);
    return out;
}

QString escapeAttribute(QStringView s) {
    QString out;
    out.reserve(s.size());
    appendEscaped(out, s, true);
    return out;
}

// Whether name is one of names, in any case; tags are checked for every element of a body.
template <std::size_t N> bool isOneOf(QStringView name, const QLatin1String (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](QLatin1String n) { return name.compare(n, Qt::CaseInsensitive) == 0; });
}

bool isVoid(QStringView name) {
    static constexpr QLatin1String names[] = {
        QLatin1String("br"),    QLatin1String("hr"),   QLatin1String("img"),
        QLatin1String("col"),   QLatin1String("meta"), QLatin1String("link"),
        QLatin1String("input"), QLatin1String("area"), QLatin1String("wbr")};
    return isOneOf(name, names);
}

// Writes each attribute as ` name="value"` with the value escaped again, leaving out names in skip
// whatever their case; table and cell widths are skipped this way because they are written
// separately.
QString attributesText(const QXmlStreamAttributes& attributes, const QStringList& skip = {}) {
    QString out;
    for (const auto& a : attributes) {
        const QStringView name = a.qualifiedName();
        if (std::any_of(skip.begin(), skip.end(),
                        [&](const QString& s) { return name.compare(s, Qt::CaseInsensitive) == 0; }))
            continue;
        out += u' ';
        out += name;
        out += QLatin1String("=\"");
        appendEscaped(out, a.value(), true);
        out += u'"';
    }
    return out;
}

// Writes the element the reader stands on (its start tag) through its end tag.
void copyElement(QXmlStreamReader& r, QString& out) {
    // depth counts the open elements from the reader's start tag on, and the copy ends when it
    // falls back to 0 at the matching end tag. The reader gives text unescaped, so text is escaped
    // again on the way out.
    int depth = 0;
    do {
        switch (r.tokenType()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            out += u'<' + r.qualifiedName().toString() + attributesText(r.attributes());
            // A void element is written self-closed and its end is skipped, so it leaves depth
            // where it was.
            if (isVoid(r.name())) {
                out += QLatin1String("/>");
                r.skipCurrentElement();
                --depth;
            } else {
                out += u'>';
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            out += QLatin1String("</") + r.qualifiedName().toString() + u'>';
            break;
        case QXmlStreamReader::Characters:
            out += escapeText(r.text());
            break;
        default:
            break;
        }
        if (depth == 0)
            return;
    } while (!r.atEnd() && r.readNext() != QXmlStreamReader::Invalid);
}

// Inline elements Qt turns into character formats: cells holding nothing else
// are plain, and the engine can lay them out itself.
bool isInline(QStringView name) {
    static constexpr QLatin1String names[] = {
        QLatin1String("b"),    QLatin1String("strong"), QLatin1String("i"),      QLatin1String("em"),
        QLatin1String("u"),    QLatin1String("s"),      QLatin1String("strike"), QLatin1String("span"),
        QLatin1String("font"), QLatin1String("small"),  QLatin1String("big"),    QLatin1String("sub"),
        QLatin1String("sup"),  QLatin1String("code"),   QLatin1String("tt")};
    return isOneOf(name, names);
}

// Marks a run of text in a cell's skeleton; no XML text or attribute can hold it.
constexpr QChar RunMark = u'\x01';

// Reads a table cell, the reader on its start tag, through its end tag: its
// inside as HTML for Qt and, as long as it is plain, the text Qt's HTML import
// makes of it. Qt drops white space at the start and after a line break and
// makes any other run of it one space (a no-break space is not white space).
void readCell(QXmlStreamReader& r, ReportTable::Cell& cell) {
    // Builds four things as it reads: inner (the cell's HTML for Qt), text (the text after Qt's
    // white-space rules), skeleton (the tags, with one RunMark for each run of text) with runEnds
    // (where each run ends in text), and plain. For example, "  a   b " gives the text "a b ": the
    // leading spaces drop, and the inner run becomes one space.
    bool dropSpace = true, inRun = false;
    auto endRun = [&] {
        if (inRun)
            cell.runEnds.append(static_cast<int>(cell.text.size()));
        inRun = false;
    };
    auto addText = [&](QStringView text) {
        const qsizetype start = cell.text.size();
        // The text grows once by the most it can take and is cut back to what was written.
        cell.text.resize(start + text.size());
        QChar* out = cell.text.data() + start;
        qsizetype n = 0;
        for (QChar c : text) {
            if (c.isSpace() && c != QChar::Nbsp) {
                if (dropSpace)
                    continue;
                c = u' ';
                dropSpace = true;
            } else {
                // A paragraph separator inside the text makes the cell not plain.
                cell.plain = cell.plain && c != QChar::ParagraphSeparator;
                dropSpace = false;
            }
            out[n++] = c;
        }
        cell.text.truncate(start + n);
        // A run stays open across text tokens, so adjacent text gets one RunMark; only a tag ends
        // the run.
        if (n > 0 && !inRun)
            cell.skeleton += RunMark;
        inRun = inRun || n > 0;
    };
    int depth = 0;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // At depth 0 this end tag belongs to the cell itself and is not copied.
            if (depth-- == 0)
                break;
            const QString tag = QLatin1String("</") + r.qualifiedName().toString() + u'>';
            cell.inner += tag;
            endRun();
            cell.skeleton += tag;
        } else if (token == QXmlStreamReader::StartElement) {
            const QString tag = u'<' + r.qualifiedName().toString() + attributesText(r.attributes());
            endRun();
            if (isVoid(r.name())) {
                cell.inner += tag + QLatin1String("/>");
                cell.skeleton += tag + QLatin1String("/>");
                if (r.name().compare(QLatin1String("br"), Qt::CaseInsensitive) == 0) {
                    // A line break is a run of its own: a line separator in the format around it.
                    cell.skeleton += RunMark;
                    cell.text += QChar::LineSeparator;
                    cell.runEnds.append(static_cast<int>(cell.text.size()));
                    dropSpace = true;
                } else {
                    // Any void element other than a line break, an image for instance, makes the
                    // cell not plain.
                    cell.plain = false;
                }
                r.skipCurrentElement();
            } else {
                ++depth;
                cell.inner += tag + u'>';
                cell.skeleton += tag + u'>';
                // A block or other non-inline element, such as a paragraph or a nested table,
                // makes the cell not plain.
                cell.plain = cell.plain && isInline(r.name());
            }
        } else if (token == QXmlStreamReader::Characters) {
            appendEscaped(cell.inner, r.text());
            // textLength counts the raw characters, before white space is merged; startTable uses
            // it to find each column's widest cell.
            cell.textLength += static_cast<int>(r.text().size());
            addText(r.text());
        }
    }
    endRun();
    // A cell with right-to-left text is laid out by Qt, not by a TableLook.
    cell.plain = cell.plain && !cell.text.isRightToLeft();
}

// The style is lowercased and stripped of spaces, so "Page-Break-Before : Always" matches.
bool styleSays(const QXmlStreamAttributes& attributes, const char* property) {
    const QString style = attributes.value(QLatin1String("style")).toString().toLower().remove(u' ');
    return style.contains(QLatin1String(property) + QLatin1String(":always"));
}

// A flag that is present counts as set unless its value is 0, false or no: an empty value sets it.
bool flag(const QXmlStreamAttributes& attributes, const char* name) {
    if (!attributes.hasAttribute(QLatin1String(name)))
        return false;
    const QString v = attributes.value(QLatin1String(name)).toString().trimmed().toLower();
    return v != u"0" && v != u"false" && v != u"no";
}

// top and bottom start at the extremes so min and max can fold in each cell.
struct RowBox {
    qreal top = std::numeric_limits<qreal>::max();
    qreal bottom = std::numeric_limits<qreal>::lowest();
    bool spansDown = false; // a cell of this row or above reaches the next row
};

QTextTable* firstTable(QTextDocument& doc) {
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            return t;
    return nullptr;
}

// Runs for every row of every page: cells are told apart by comparing grid
// neighbours and reached through their positions, because asking a cell for
// its row, column or span, or for a cursor, costs more than the layout of its text.
std::vector<RowBox> rowBoxes(QTextDocument& doc) {
    std::vector<RowBox> boxes;
    QTextTable* table = firstTable(doc);
    if (!table)
        return boxes;
    auto* layout = doc.documentLayout();
    const int rows = table->rows(), columns = table->columns();
    boxes.resize(static_cast<std::size_t>(rows));
    int spanEnd = -1;
    for (int r = 0; r < rows; ++r) {
        RowBox& box = boxes[static_cast<std::size_t>(r)];
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // A spanning cell answers for every place of the grid it covers: take it where it begins.
            if (!cell.isValid() || (c > 0 && table->cellAt(r, c - 1) == cell) ||
                (r > 0 && table->cellAt(r - 1, c) == cell))
                continue;
            const QTextBlock firstBlock = doc.findBlock(cell.firstPosition());
            const QTextBlock lastBlock = doc.findBlock(cell.lastPosition());
            const QRectF first = layout->blockBoundingRect(firstBlock);
            const QRectF last = lastBlock == firstBlock ? first : layout->blockBoundingRect(lastBlock);
            box.top = std::min(box.top, first.top());
            int span = 1;
            while (r + span < rows && table->cellAt(r + span, c) == cell)
                ++span;
            if (span == 1)
                box.bottom = std::max(box.bottom, last.bottom());
            else
                spanEnd = std::max(spanEnd, r + span - 1);
        }
        // A row with no single-row cell ends at its top; a row where no cell begins gets 0 for
        // both.
        if (box.top > box.bottom)
            box.bottom = box.top == std::numeric_limits<qreal>::max() ? 0 : box.top;
        if (box.top == std::numeric_limits<qreal>::max())
            box.top = box.bottom;
        box.spansDown = spanEnd > r;
    }
    return boxes;
}

// The frame's bottom takes in the table's closing border and padding; without a table, the
// document's height.
qreal tableBottom(QTextDocument& doc) {
    if (QTextTable* t = firstTable(doc))
        return doc.documentLayout()->frameBoundingRect(t).bottom();
    return doc.documentLayout()->documentSize().height();
}

} // namespace

// The table being paged: its measured columns, its repeated header and where it stands.
struct ReportLayout::TableRun {
    // headerDoc is the piece index of the repeated header (-1 when there is none); headerEnd is
    // where its slice ends, half a gap below the last header row; nextRow is the first row not
    // placed yet; started is set once the header has been placed.
    Table* table = nullptr;
    QStringList widths; // per column, "12.5%"
    QString tableWidth; // the measured width, the same in every chunk
    qreal gap = 0;      // between the content of two rows
    int headerDoc = -1;
    qreal headerEnd = 0;
    std::size_t nextRow = 0;
    bool started = false;
    bool rowsOnPage = false;               // the current page holds rows of this table under its header
    std::shared_ptr<const TableLook> look; // set when the engine lays the rows out itself

    // Opens a chunk with the table's own attributes and the width measured by startTable().
    QString open() const {
        QString out = QStringLiteral("<table") + table->attributes;
        if (!tableWidth.isEmpty())
            out += QStringLiteral(" width=\"") + escapeAttribute(tableWidth) + u'"';
        return out + u'>';
    }
    // Rows as HTML; the first row whose cells each span one column carries the widths.
    QString rowsHtml(const std::vector<Row>& rows, std::size_t from, std::size_t to) const {
        QString out;
        bool widthsGiven = widths.isEmpty();
        for (std::size_t i = from; i < to; ++i) {
            const Row& row = rows[i];
            const bool carry =
                !widthsGiven && static_cast<qsizetype>(row.cells.size()) == widths.size() &&
                std::all_of(row.cells.begin(), row.cells.end(), [](const Cell& c) { return c.colspan == 1; });
            out += QStringLiteral("<tr") + row.attributes + u'>';
            for (std::size_t c = 0; c < row.cells.size(); ++c) {
                const Cell& cell = row.cells[c];
                out += u'<' + cell.tag + cell.attributes;
                if (carry)
                    out += QStringLiteral(" width=\"") + widths[static_cast<qsizetype>(c)] + u'"';
                out += u'>' + cell.inner + QStringLiteral("</") + cell.tag + u'>';
            }
            out += QStringLiteral("</tr>");
            widthsGiven = widthsGiven || carry;
        }
        return out;
    }
};

// The header is measured for page 1 and page 2 with "…" as total, since the first page may differ.
// The tallest footer is reserved on every page, so pageBody_ is the page height less both margins
// and the footer: 1122.5 - 37.8 - 37.8 - 40 = 1006.9. With fewer than 20 units of width, or of
// body height on the first or a later page, nothing can be laid out, and the constructor throws.
ReportLayout::ReportLayout(Geometry geometry, const QString& bodyHtml, PartHtml header, PartHtml footer)
    : geometry_(std::move(geometry)), header_(std::move(header)), footer_(std::move(footer)) {
    const QMarginsF& m = geometry_.margins;
    bodyWidth_ = geometry_.pageSize.width() - m.left() - m.right();
    const QString ellipsis = QStringLiteral("…");
    auto height = [&](const PartHtml& part, int page) -> qreal {
        if (!part)
            return 0;
        const QString html = part(page, ellipsis);
        return html.trimmed().isEmpty() ? 0 : makeDocument(html)->documentLayout()->documentSize().height();
    };
    headerFirst_ = height(header_, 1);
    headerRest_ = height(header_, 2);
    footerHeight_ = std::max(height(footer_, 1), height(footer_, 2));
    pageBody_ = geometry_.pageSize.height() - m.top() - m.bottom() - footerHeight_;
    if (bodyWidth_ < 20 || bodyHeight(0) < 20 || bodyHeight(1) < 20)
        throw std::runtime_error(
            "the page leaves no room for the body: check the page size, the margins and the "
            "height of the page header and footer.");
    parseBody(bodyHtml);
}

ReportLayout::~ReportLayout() = default;

void ReportLayout::parseBody(const QString& bodyHtml) {
    // The wrapping body element makes the fragment a single XML document; the entity resolver lets
    // the reader accept HTML named entities.
    QXmlStreamReader r(QStringLiteral("<body>") + bodyHtml + QStringLiteral("</body>"));
    HtmlEntities entities;
    r.setEntityResolver(&entities);
    QString content;
    // Text and non-table elements between tables gather in content and become one Content item;
    // white space alone makes no item.
    auto flush = [&] {
        if (!content.trimmed().isEmpty())
            items_.push_back({Item::Kind::Content, content, nullptr});
        content.clear();
    };
    r.readNextStartElement(); // <body>
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::EndElement)
            break; // </body>
        if (token == QXmlStreamReader::Characters) {
            if (!r.isWhitespace())
                content += escapeText(r.text());
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = r.attributes();
        const bool breakBefore = styleSays(attributes, "page-break-before");
        const bool breakAfter = styleSays(attributes, "page-break-after");
        if (breakBefore) {
            flush();
            items_.push_back({Item::Kind::PageBreak, {}, nullptr});
        }
        if (r.name().compare(QLatin1String("table"), Qt::CaseInsensitive) == 0) {
            flush();
            auto table = std::make_shared<Table>();
            table->attributes = attributesText(attributes, {QStringLiteral("width")});
            table->width = attributes.value(QLatin1String("width")).toString();
            std::vector<Row> foot;
            // data-keep-with-previous marks the row before it in the same group as keeping with
            // next; both keep attributes are removed from the HTML that is drawn.
            auto readRow = [&](std::vector<Row>& into) {
                Row row;
                const QXmlStreamAttributes ra = r.attributes();
                row.attributes = attributesText(
                    ra, {QStringLiteral("data-keep-with-next"), QStringLiteral("data-keep-with-previous")});
                row.keepWithNext = flag(ra, "data-keep-with-next");
                if (flag(ra, "data-keep-with-previous") && !into.empty())
                    into.back().keepWithNext = true;
                while (r.readNextStartElement()) {
                    Cell cell;
                    cell.tag = r.name().toString().toLower();
                    const QXmlStreamAttributes ca = r.attributes();
                    cell.attributes = attributesText(ca, {QStringLiteral("width")});
                    cell.width = ca.value(QLatin1String("width")).toString();
                    // A missing or unreadable colspan or rowspan reads as 0 and is counted as 1.
                    cell.colspan = std::max(1, ca.value(QLatin1String("colspan")).toInt());
                    cell.rowspan = std::max(1, ca.value(QLatin1String("rowspan")).toInt());
                    readCell(r, cell);
                    row.cells.push_back(std::move(cell));
                }
                into.push_back(std::move(row));
            };
            while (r.readNextStartElement()) {
                const QString part = r.name().toString().toLower();
                if (part == u"tr") {
                    readRow(table->rows);
                } else if (part == u"thead" || part == u"tbody" || part == u"tfoot") {
                    // thead rows go to head and tbody rows to rows; tfoot rows are held back and
                    // added after all body rows, wherever they stand in the source.
                    auto& into = part == u"thead" ? table->head : part == u"tfoot" ? foot : table->rows;
                    while (r.readNextStartElement()) {
                        if (r.name().compare(QLatin1String("tr"), Qt::CaseInsensitive) == 0)
                            readRow(into);
                        else
                            r.skipCurrentElement();
                    }
                } else {
                    r.skipCurrentElement(); // caption, colgroup: not drawn
                }
            }
            // A table's closing rows stay with its last row.
            if (!foot.empty() && !table->rows.empty())
                table->rows.back().keepWithNext = true;
            for (auto& row : foot)
                table->rows.push_back(std::move(row));
            // A table with neither rows nor heading rows makes no item.
            if (!table->rows.empty() || !table->head.empty())
                items_.push_back({Item::Kind::Table, {}, table});
        } else {
            copyElement(r, content);
        }
        if (breakAfter) {
            flush();
            items_.push_back({Item::Kind::PageBreak, {}, nullptr});
        }
    }
    // Read errors are checked once the loop stops, so a malformed body fails before any item is
    // placed.
    if (r.hasError())
        throw std::runtime_error(
            QStringLiteral("the filled body is not well-formed HTML: %1 (line %2, column %3).")
                .arg(r.errorString())
                .arg(r.lineNumber())
                .arg(r.columnNumber())
                .toStdString());
    flush();
}

// Each document is laid out on the fixed 96-per-inch device with design metrics and no document
// margin, so a piece has the same heights in the preview, the PDF and the printer.
std::unique_ptr<QTextDocument> ReportLayout::makeDocument(const QString& html) const {
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->documentLayout()->setPaintDevice(layoutDevice());
    doc->setDocumentMargin(0);
    doc->setUseDesignMetrics(true);
    doc->setDefaultFont(geometry_.font);
    doc->setDefaultStyleSheet(geometry_.styleSheet);
    doc->setTextWidth(bodyWidth_ > 0 ? bodyWidth_ : geometry_.pageSize.width());
    doc->setHtml(html);
    // documentSize() forces the layout now, so the heights read by the callers are final.
    doc->documentLayout()->documentSize(); // lay out now, not on first paint
    return doc;
}

// The index returned is what placements refer to; pieces are only added, so indices stay valid.
int ReportLayout::keep(std::unique_ptr<QTextDocument> doc) {
    pieces_.push_back({std::move(doc), nullptr});
    return static_cast<int>(pieces_.size()) - 1;
}

int ReportLayout::keep(std::unique_ptr<OwnRows> rows) {
    pieces_.push_back({nullptr, std::move(rows)});
    return static_cast<int>(pieces_.size()) - 1;
}

// Binary search for the first row whose bottom lies below y, with rows in top order: tops 0, 20
// and 40, each 20 high, give index 1 for y = 25.
std::size_t ReportLayout::OwnRows::firstBelow(qreal y) const {
    std::size_t lo = 0, hi = tops.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (tops[mid] + heights[mid] > y)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// rowsOnPage is cleared so the running table's next group does not count rows from the page
// before.
void ReportLayout::newPage() {
    pages_.emplace_back();
    y_ = 0;
    if (table_)
        table_->rowsOnPage = false;
}

// A slice that continues the previous one (same piece, next in the source and next on the page)
// extends it instead of adding a placement. Adding 1 to both sides keeps qFuzzyCompare usable near
// zero, where it fails for small values.
void ReportLayout::place(int piece, qreal top, qreal bottom) {
    if (pages_.empty())
        newPage();
    // An empty or inverted slice places nothing, but the page is still created when none exists
    // yet.
    if (bottom <= top)
        return;
    auto& parts = pages_.back().parts;
    if (!parts.empty() && parts.back().piece == piece && qFuzzyCompare(parts.back().srcBottom + 1, top + 1) &&
        qFuzzyCompare(parts.back().destY + parts.back().srcBottom - parts.back().srcTop + 1, y_ + 1))
        parts.back().srcBottom = bottom;
    else
        parts.push_back({piece, top, bottom, y_});
    y_ += bottom - top;
}

// One unit of work: a chunk of the running table, or else the next item. It returns true once
// everything is placed, and keeps returning true after that.
bool ReportLayout::step() {
    if (complete_)
        return true;
    if (pages_.empty())
        newPage();
    if (table_) {
        placeTableChunk();
        if (table_->nextRow >= table_->table->rows.size())
            table_.reset();
        return false;
    }
    if (nextItem_ >= items_.size()) {
        complete_ = true;
        return true;
    }
    const Item& item = items_[nextItem_++];
    switch (item.kind) {
    case Item::Kind::PageBreak:
        // A page break on a page that is still empty adds no blank page.
        if (y_ > 0)
            newPage();
        break;
    case Item::Kind::Content:
        placeContent(item.html);
        break;
    case Item::Kind::Table:
        startTable(*item.table);
        // startTable() may place every row in its first chunk; the run is then dropped here.
        if (table_ && table_->nextRow >= item.table->rows.size())
            table_.reset();
        break;
    }
    return false;
}

void ReportLayout::finish() {
    while (!step()) {
    }
}

// While layout runs, the last page may still receive content, so it is not counted.
int ReportLayout::pagesReady() const {
    if (complete_)
        return pageCount();
    return std::max(0, pageCount() - 1);
}

// Ordinary content breaks between lines; a nested table or an image stays whole.
void ReportLayout::placeContent(const QString& html) {
    const int index = keep(makeDocument(html));
    QTextDocument& doc = document(index);
    auto* layout = doc.documentLayout();
    std::vector<std::pair<qreal, qreal>> units;
    QTextFrame* root = doc.rootFrame();
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            const QRectF r = layout->frameBoundingRect(frame);
            units.emplace_back(r.top(), r.bottom());
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QRectF br = layout->blockBoundingRect(block);
        const QTextLayout* tl = block.layout();
        if (!tl || tl->lineCount() == 0) {
            units.emplace_back(br.top(), br.bottom());
            continue;
        }
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            units.emplace_back(br.top() + line.y(), br.top() + line.y() + line.height());
        }
    }
    const qreal height = layout->documentSize().height();
    // A document with no units is placed whole, on a new page when it does not fit and the page
    // already holds something.
    if (units.empty()) {
        if (height > remaining() && y_ > 0)
            newPage();
        place(index, 0, std::min(height, remaining()));
        return;
    }
    qreal pos = 0;
    std::size_t next = 0;
    while (next < units.size()) {
        std::size_t fit = next;
        // The 0.01 slack keeps rounding from pushing a unit that just fits onto the next page.
        while (fit < units.size() && units[fit].second - pos <= remaining() + 0.01)
            ++fit;
        if (fit == units.size()) {
            // The last slice reaches the document's end, so spacing below the last unit is kept,
            // but never past the room left.
            const qreal end = std::max(units.back().second, std::min(height, pos + remaining()));
            place(index, pos, end);
            return;
        }
        if (fit > next) {
            place(index, pos, units[fit - 1].second);
            newPage();
            pos = units[fit].first;
            next = fit;
            continue;
        }
        // The next unit does not fit but would on an empty page, so the page is closed first.
        if (y_ > 0) {
            newPage();
            pos = std::max(pos, units[next].first);
            continue;
        }
        // One piece taller than a page: cut it at the page's foot.
        const qreal end = pos + remaining();
        place(index, pos, end);
        newPage();
        pos = end;
        // Units already cut through are skipped; the next one continues from the cut.
        while (next < units.size() && units[next].second <= pos)
            ++next;
    }
}

// Measures the table once, places its header and its first chunk, and leaves the remaining chunks
// to step().
void ReportLayout::startTable(Table& table) {
    table_ = std::make_unique<TableRun>();
    TableRun& run = *table_;
    run.table = &table;

    // Measure the columns once, on the header and on the widest cell of every
    // column, and give each chunk those widths: the columns then line up on
    // every page without laying out all rows at once.
    std::vector<std::size_t> sample;
    std::size_t columns = 0;
    for (const Row& row : table.rows) {
        std::size_t n = 0;
        for (const Cell& c : row.cells)
            n += static_cast<std::size_t>(c.colspan);
        columns = std::max(columns, n);
    }
    for (std::size_t c = 0; c < columns; ++c) {
        int best = -1;
        std::size_t bestRow = 0;
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            const Row& row = table.rows[i];
            // Only rows with one cell per column can sample a column: with 3 columns, if the
            // widest cells lie in rows 5, 2 and 5, the sample is rows 2 and 5, kept in table
            // order.
            if (row.cells.size() == columns && row.cells[c].textLength > best) {
                best = row.cells[c].textLength;
                bestRow = i;
            }
        }
        if (best >= 0 && std::find(sample.begin(), sample.end(), bestRow) == sample.end())
            sample.push_back(bestRow);
    }
    if (sample.empty() && !table.rows.empty())
        sample.push_back(0);
    std::sort(sample.begin(), sample.end());
    auto withOwnWidths = [](const Row& row) {
        QString out = QStringLiteral("<tr") + row.attributes + u'>';
        for (const Cell& cell : row.cells) {
            out += u'<' + cell.tag + cell.attributes;
            if (!cell.width.isEmpty())
                out += QStringLiteral(" width=\"") + escapeAttribute(cell.width) + u'"';
            out += u'>' + cell.inner + QStringLiteral("</") + cell.tag + u'>';
        }
        return out + QStringLiteral("</tr>");
    };
    QString html = QStringLiteral("<table") + table.attributes;
    if (!table.width.isEmpty())
        html += QStringLiteral(" width=\"") + escapeAttribute(table.width) + u'"';
    html += u'>';
    for (const Row& row : table.head)
        html += withOwnWidths(row);
    for (std::size_t i : sample)
        html += withOwnWidths(table.rows[i]);
    html += QStringLiteral("</table>");
    const auto probe = makeDocument(html);
    QTextTable* t = firstTable(*probe);
    run.tableWidth = table.width;
    if (t) {
        auto* layout = probe->documentLayout();
        const QRectF frame = layout->frameBoundingRect(t);
        // A width given in percent is kept; any other width becomes the measured one, with one
        // decimal.
        if (!table.width.endsWith(u'%'))
            run.tableWidth = QString::number(frame.width(), 'f', 1);
        // Each column's left edge is the left of the first block of the first single-span cell
        // found in that column.
        std::vector<qreal> left(static_cast<std::size_t>(t->columns()), -1);
        for (int r = 0; r < t->rows(); ++r)
            for (int c = 0; c < t->columns(); ++c) {
                const QTextTableCell cell = t->cellAt(r, c);
                if (cell.isValid() && cell.column() == c && cell.columnSpan() == 1 && left[c] < 0)
                    left[c] = layout->blockBoundingRect(cell.firstCursorPosition().block()).left();
            }
        const bool measured =
            t->columns() > 0 && std::all_of(left.begin(), left.end(), [](qreal x) { return x >= 0; });
        if (measured && static_cast<std::size_t>(t->columns()) == columns) {
            // The left inset is taken as the right inset too. Example: cells starting at 4, 104
            // and 254 in a frame from 0 to 404 give widths 100, 150 and 146, out of 396:
            // "25.253%", "37.879%" and "36.869%".
            const qreal inset = left[0] - frame.left();
            std::vector<qreal> widths;
            for (std::size_t c = 0; c < left.size(); ++c)
                widths.push_back((c + 1 < left.size() ? left[c + 1] : frame.right() - inset) - left[c]);
            const qreal total = std::accumulate(widths.begin(), widths.end(), 0.0);
            if (total > 0 && std::all_of(widths.begin(), widths.end(), [](qreal w) { return w > 0; }))
                for (qreal w : widths)
                    run.widths << QString::number(w * 100 / total, 'f', 3) + u'%';
        }
        // The first gap found between two sample rows serves as the row gap when a chunk shows
        // none of its own.
        const auto boxes = rowBoxes(*probe);
        for (std::size_t i = 1; i < boxes.size(); ++i)
            if (boxes[i].top > boxes[i - 1].bottom) {
                run.gap = boxes[i].top - boxes[i - 1].bottom;
                break;
            }
    }
    // A TableLook is used only when the geometry asks for it and readLook finds the rows simple
    // enough.
    if (geometry_.ownTableRows)
        run.look = readLook(run);
    // The header document is built once and its slice is placed again on each page the table
    // reaches.
    if (!table.head.empty()) {
        run.headerDoc = keep(makeDocument(run.open() + run.rowsHtml(table.head, 0, table.head.size()) +
                                          QStringLiteral("</table>")));
        const auto boxes = rowBoxes(document(run.headerDoc));
        run.headerEnd = boxes.empty() ? 0 : boxes.back().bottom + run.gap / 2;
    }
    if (table.rows.empty()) {
        // A table of headings only.
        if (run.headerEnd > remaining() && y_ > 0)
            newPage();
        placeHeaderOfTable();
        // Below the heading rows comes the rest of the header document, down to the table's bottom
        // border.
        place(run.headerDoc, run.headerEnd, tableBottom(document(run.headerDoc)));
        return;
    }
    placeTableChunk();
}

// Returns null, so the rows are laid out by Qt, when the table has no measured widths or no rows,
// when white-space styles appear, when any cell is not plain or spans rows, when a row's spans do
// not add up to the columns, or when more than MaxLooks kinds of row appear. Otherwise it gives
// each row the index of its look and lays out one sample of each look.
std::shared_ptr<const TableLook> ReportLayout::readLook(TableRun& run) const {
    Table& table = *run.table;
    const qsizetype columns = run.widths.size();
    // Qt's white-space rules other than the usual one are not followed here.
    const QString whiteSpace = QStringLiteral("white-space");
    if (columns == 0 || table.rows.empty() ||
        geometry_.styleSheet.contains(whiteSpace, Qt::CaseInsensitive) ||
        table.attributes.contains(whiteSpace, Qt::CaseInsensitive))
        return nullptr;
    // Rows look alike when their attributes and their cells' tags, attributes
    // and skeletons are the same; Qt lays out one sample of each.
    constexpr std::size_t MaxLooks = 100;
    auto alike = [](const Row& a, const Row& b) {
        if (a.attributes != b.attributes || a.cells.size() != b.cells.size())
            return false;
        for (std::size_t i = 0; i < a.cells.size(); ++i) {
            const Cell &x = a.cells[i], &y = b.cells[i];
            if (x.tag != y.tag || x.attributes != y.attributes || x.skeleton != y.skeleton)
                return false;
        }
        return true;
    };
    QMultiHash<std::size_t, int> looks;
    std::vector<const Row*> samples;
    for (Row& row : table.rows) {
        std::size_t hash = qHash(row.attributes);
        qsizetype span = 0;
        for (const Cell& cell : row.cells) {
            if (!cell.plain || cell.rowspan != 1)
                return nullptr;
            span += cell.colspan;
            hash = qHashMulti(hash, cell.tag, cell.attributes, cell.skeleton);
        }
        if (span != columns)
            return nullptr;
        row.look = -1;
        // Rows are grouped by hash and then compared in full, so two rows whose hashes collide
        // never share a look.
        for (auto it = looks.constFind(hash); it != looks.cend() && it.key() == hash; ++it)
            if (alike(row, *samples[static_cast<std::size_t>(*it)])) {
                row.look = *it;
                break;
            }
        if (row.look >= 0)
            continue;
        if (samples.size() >= MaxLooks || row.attributes.contains(whiteSpace, Qt::CaseInsensitive) ||
            std::any_of(row.cells.begin(), row.cells.end(), [&](const Cell& c) {
                return c.attributes.contains(whiteSpace, Qt::CaseInsensitive) ||
                       c.skeleton.contains(whiteSpace, Qt::CaseInsensitive);
            }))
            return nullptr;
        row.look = static_cast<int>(samples.size());
        looks.insert(hash, row.look);
        samples.push_back(&row);
    }
    // A first row of empty cells carries the widths, so sample rows take the chunk's columns
    // whatever their own cells hold.
    QString grid = QStringLiteral("<tr>");
    for (const QString& w : run.widths)
        grid += QStringLiteral("<td width=\"") + w + QStringLiteral("\"></td>");
    grid += QStringLiteral("</tr>");
    QString sample = run.open() + grid;
    for (const Row* row : samples) {
        sample += QStringLiteral("<tr") + row->attributes + u'>';
        for (const Cell& cell : row->cells)
            sample += u'<' + cell.tag + cell.attributes + u'>' + cell.inner + QStringLiteral("</") +
                      cell.tag + u'>';
        sample += QStringLiteral("</tr>");
    }
    const auto gridDoc = makeDocument(run.open() + grid + QStringLiteral("</table>"));
    const auto sampleDoc = makeDocument(sample + QStringLiteral("</table>"));
    return TableLook::read(*gridDoc, *sampleDoc, samples, layoutDevice());
}

// Puts the table's header at the current position and marks the page as holding no rows of the
// table yet.
void ReportLayout::placeHeaderOfTable() {
    if (table_->headerDoc >= 0)
        place(table_->headerDoc, 0, table_->headerEnd);
    table_->started = true;
    table_->rowsOnPage = false;
}

// Takes ChunkRows rows, or more while the last row taken keeps with the next, up to 4 × ChunkRows.
// Each row's slice begins halfway into the gap above it, so a border between two rows is drawn
// once. Rows tied by keep-with-next or by a cell spanning down are placed as one group; a group
// that does not fit starts a new page under a repeated header.
void ReportLayout::placeTableChunk() {
    TableRun& run = *table_;
    const auto& rows = run.table->rows;
    const std::size_t from = run.nextRow;
    std::size_t to = std::min(rows.size(), from + static_cast<std::size_t>(ChunkRows));
    while (to < rows.size() && rows[to - 1].keepWithNext &&
           to - from < 4 * static_cast<std::size_t>(ChunkRows))
        ++to;
    const bool first = from == 0, last = to == rows.size();
    // Where the slice of each row begins: halfway between two rows, so a
    // border between them is drawn once; and whether a row has a cell
    // reaching into the next.
    std::vector<qreal> edge;
    std::vector<bool> spansDown;
    int index = -1;
    if (run.look) {
        auto own = std::make_unique<OwnRows>();
        own->look = run.look;
        own->table = run.table;
        own->from = from;
        const qreal spacing = run.look->spacing();
        qreal y = run.look->lead();
        for (std::size_t i = from; i < to; ++i) {
            const qreal height = run.look->rowHeight(rows[i]);
            own->tops.push_back(y);
            own->heights.push_back(height);
            y += height + spacing;
        }
        const std::size_t n = to - from;
        edge.resize(n + 1);
        // Without a header, the first chunk starts at 0 so the table's top border shows; the last
        // chunk ends at the look's tail.
        edge[0] = (first && run.headerDoc < 0) ? 0 : own->tops[0] - spacing / 2;
        for (std::size_t i = 1; i < n; ++i)
            edge[i] = own->tops[i] - spacing / 2;
        edge[n] = own->tops[n - 1] + own->heights[n - 1] + (last ? run.look->tail() : spacing / 2);
        spansDown.assign(n, false);
        ownRowCount_ += static_cast<int>(n);
        index = keep(std::move(own));
    } else {
        index = keep(makeDocument(run.open() + run.rowsHtml(rows, from, to) + QStringLiteral("</table>")));
        QTextDocument& doc = document(index);
        const auto boxes = rowBoxes(doc);
        const std::size_t n = std::min(boxes.size(), to - from);
        // When Qt found no rows, the chunk's rows are passed over and nothing is placed.
        if (n == 0) {
            run.nextRow = to;
            return;
        }
        qreal gap = run.gap;
        for (std::size_t i = 1; i < n; ++i)
            if (boxes[i].top > boxes[i - 1].bottom) {
                gap = boxes[i].top - boxes[i - 1].bottom;
                break;
            }
        edge.resize(n + 1);
        edge[0] = (first && run.headerDoc < 0) ? 0 : std::max<qreal>(0, boxes[0].top - gap / 2);
        for (std::size_t i = 1; i < n; ++i)
            edge[i] = (boxes[i - 1].bottom + boxes[i].top) / 2;
        edge[n] = last ? tableBottom(doc) : boxes[n - 1].bottom + gap / 2;
        for (std::size_t i = 0; i < n; ++i)
            spansDown.push_back(boxes[i].spansDown);
    }

    const std::size_t n = spansDown.size();
    std::size_t i = 0;
    while (i < n) {
        // The rows that must stay together.
        std::size_t j = i;
        while (j + 1 < n && (rows[from + j].keepWithNext || spansDown[j]))
            ++j;
        const qreal height = edge[j + 1] - edge[i];
        // The first group decides where the table starts: on a new page when the header and that
        // group do not fit and the page already holds something.
        if (!run.started) {
            if (run.headerEnd + height > remaining() && y_ > 0)
                newPage();
            placeHeaderOfTable();
        } else if (height > remaining() && run.rowsOnPage) {
            newPage();
            placeHeaderOfTable();
        }
        if (height <= remaining() + 0.01) {
            place(index, edge[i], edge[j + 1]);
        } else {
            // Rows taller than a page: cut at the page's foot.
            qreal pos = edge[i];
            while (edge[j + 1] - pos > remaining() + 0.01) {
                // At least 1 unit is placed on each pass, so the loop advances even with no room
                // left.
                const qreal end = pos + std::max<qreal>(remaining(), 1);
                place(index, pos, end);
                newPage();
                placeHeaderOfTable();
                pos = end;
            }
            place(index, pos, edge[j + 1]);
        }
        run.rowsOnPage = true;
        i = j + 1;
    }
    run.nextRow = to;
}

// Page numbers are 1-based; the total stays "…" until the layout is complete.
QString ReportLayout::partHtml(const PartHtml& part, int index) const {
    if (!part)
        return {};
    return part(index + 1, complete_ ? QString::number(pageCount()) : QStringLiteral("…"));
}

void ReportLayout::paintPage(QPainter& painter, int index) const {
    if (index < 0 || index >= pageCount())
        return;
    const QMarginsF& m = geometry_.margins;
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    // Shifts the document so the slice's source top lands at the given point and clips to the
    // slice, with 2 units to spare at each side for borders that reach past the body.
    auto draw = [&](QTextDocument& doc, QPointF at, qreal top, qreal bottom) {
        painter.save();
        painter.translate(at.x(), at.y() - top);
        const QRectF clip(-2, top, std::max(bodyWidth_, doc.size().width()) + 4, bottom - top);
        // The slice's clip is intersected with any clip the caller set, never widening it.
        painter.setClipRect(clip, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        context.clip = clip;
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
    };
    // Body slices begin below the top margin and the header of this page.
    const qreal bodyTop = m.top() + headerHeight(static_cast<std::size_t>(index));
    for (const Placement& p : pages_[static_cast<std::size_t>(index)].parts) {
        const Piece& piece = pieces_[static_cast<std::size_t>(p.piece)];
        if (piece.doc) {
            draw(*piece.doc, QPointF(m.left(), bodyTop + p.destY), p.srcTop, p.srcBottom);
            continue;
        }
        const OwnRows& rows = *piece.rows;
        painter.save();
        painter.translate(m.left(), bodyTop + p.destY - p.srcTop);
        const QRectF clip(-2, p.srcTop, std::max(bodyWidth_, geometry_.pageSize.width()) + 4,
                          p.srcBottom - p.srcTop);
        painter.setClipRect(clip, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        // Only the rows that reach into the slice are painted.
        for (std::size_t i = rows.firstBelow(p.srcTop); i < rows.tops.size() && rows.tops[i] < p.srcBottom;
             ++i)
            rows.look->paintRow(painter, rows.table->rows[rows.from + i], rows.tops[i], rows.heights[i]);
        painter.restore();
    }
    const QString head = partHtml(header_, index);
    if (!head.trimmed().isEmpty()) {
        QTextDocument& doc = partDocument(head, true);
        draw(doc, QPointF(m.left(), m.top()), 0, doc.size().height());
    }
    const QString foot = partHtml(footer_, index);
    if (!foot.trimmed().isEmpty()) {
        QTextDocument& doc = partDocument(foot, false);
        const qreal h = doc.size().height();
        // The footer stands just above the bottom margin, at its own height, whatever space the
        // body left.
        draw(doc, QPointF(m.left(), geometry_.pageSize.height() - m.bottom() - h), 0, h);
    }
}

// Keeps the last header and the last footer document and builds a new one only when the filled
// HTML changes, as it does when the page number changes.
QTextDocument& ReportLayout::partDocument(const QString& html, bool header) const {
    KeptPart& kept = header ? keptHeader_ : keptFooter_;
    if (!kept.doc || kept.html != html) {
        kept.doc = makeDocument(html);
        kept.html = html;
    }
    return *kept.doc;
}

// Gives the header text, then the body lines of each slice, then the footer text, one entry per
// line. A body line counts on the page where its middle falls, so a line cut at a page's foot is
// given only once.
QString ReportLayout::pageText(int index) const {
    if (index < 0 || index >= pageCount())
        return {};
    QStringList lines;
    const QString head = partHtml(header_, index);
    if (!head.trimmed().isEmpty())
        lines << partDocument(head, true).toPlainText().trimmed();
    for (const Placement& p : pages_[static_cast<std::size_t>(index)].parts) {
        const Piece& piece = pieces_[static_cast<std::size_t>(p.piece)];
        if (piece.rows) {
            const OwnRows& rows = *piece.rows;
            for (std::size_t i = rows.firstBelow(p.srcTop);
                 i < rows.tops.size() && rows.tops[i] < p.srcBottom; ++i)
                rows.look->rowText(rows.table->rows[rows.from + i], rows.tops[i], rows.heights[i], p.srcTop,
                                   p.srcBottom, lines);
            continue;
        }
        QTextDocument& doc = *piece.doc;
        auto* layout = doc.documentLayout();
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            const QRectF br = layout->blockBoundingRect(b);
            if (br.bottom() < p.srcTop || br.top() >= p.srcBottom)
                continue;
            const QTextLayout* tl = b.layout();
            QStringList parts;
            for (int i = 0; tl && i < tl->lineCount(); ++i) {
                const QTextLine line = tl->lineAt(i);
                const qreal middle = br.top() + line.y() + line.height() / 2;
                if (middle >= p.srcTop && middle < p.srcBottom)
                    parts << b.text().mid(line.textStart(), line.textLength());
            }
            // The lines of one block, broken by wrapping, are joined again with spaces.
            const QString text = parts.join(u' ').trimmed();
            if (!text.isEmpty())
                lines << text;
        }
    }
    const QString foot = partHtml(footer_, index);
    if (!foot.trimmed().isEmpty())
        lines << partDocument(foot, false).toPlainText().trimmed();
    return lines.join(u'\n');
}

} // namespace tavrix
