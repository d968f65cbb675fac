// Paging of report bodies: the table rows the engine lays out itself against
// the same rows laid out by Qt's rich text (the same text on the same pages),
// the tables it leaves to Qt, and the paging rules either way: rows kept
// whole, the table header on every page, group headings kept with their first
// row, subtotals with their last, the totals with the table.

#include "reporting/ReportLayout.h"
#include "tests/support/TestMain.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace tavrix;

namespace {

// Style sheet given to every layout. Its selectors match the row classes the bodies below use
// (dept, subtotal, total, cancelled) and the grid's header cells, so the engine and Qt are
// compared with the same backgrounds, colours and weights.
const char* kStyle = R"(
  .grid th { background-color: #dfe6ee; font-weight: bold; border-bottom: 1px solid #7d8fa3; }
  .dept td { background-color: #3d5a80; color: #ffffff; font-weight: bold; }
  .subtotal td { font-style: italic; font-weight: bold; }
  .total td { background-color: #dfe6ee; font-weight: bold; }
  .cancelled td { color: #9b1c1c; }
  .gap { padding-left: 10px; }
)";

// The plain text of each laid-out page in page order, and how many table rows the engine laid out
// itself; zero means every table went to Qt.
struct Laid {
    QStringList pages;
    int ownRows = 0;
};

// An A6 page with a one-line page header and "Page k of n" at the foot.
std::unique_ptr<ReportLayout> makeLayout(const QString& body, bool ownRows) {
    // Margins of 20 on every side leave 357 by 519 for the page header, the body and the footer.
    ReportLayout::Geometry g;
    g.pageSize = QSizeF(397, 559);
    g.margins = QMarginsF(20, 20, 20, 20);
    g.font = QFont(QStringLiteral("DejaVu Sans"));
    g.font.setPointSizeF(8);
    g.styleSheet = QString::fromUtf8(kStyle);
    // The one setting that differs between the two layouts each comparison builds from the same
    // body: true lets the engine lay out plain table rows, false leaves every table to Qt.
    g.ownTableRows = ownRows;
    // The first callback is the page header and ignores its arguments. The second is the footer
    // and gets the page number and the page count as text, so page 3 of 7 reads "Page 3 of 7"; the
    // paging test reads that back as each page's last line.
    auto layout = std::make_unique<ReportLayout>(
        g, body, [](int, const QString&) { return QStringLiteral("<p>Ward register</p>"); },
        [](int page, const QString& pages) {
            return QStringLiteral("<p>Page %1 of %2</p>").arg(page).arg(pages);
        });
    // Every caller asks for pages, texts or painting straight away, so the layout is finished
    // before it is handed out.
    layout->finish();
    return layout;
}

// The layout lives only while its page texts and row count are copied out, so tests compare plain
// values.
Laid layOut(const QString& body, bool ownRows) {
    const auto kept = makeLayout(body, ownRows);
    const ReportLayout& layout = *kept;
    Laid out;
    for (int i = 0; i < layout.pageCount(); ++i)
        out.pages << layout.pageText(i);
    out.ownRows = layout.ownRowCount();
    return out;
}

// Full-width table attributes with no border attribute. A table given border="1" is one of the
// cases the engine leaves to Qt.
const QString kGrid = QStringLiteral(R"(class="grid" width="100%" cellspacing="0" cellpadding="2")");

// Head and foot are optional: an empty string leaves out the thead or tfoot element, while the
// rows always go in a tbody.
QString tableOf(const QString& attributes, const QString& head, const QString& rows,
                const QString& foot = {}) {
    QString out = QStringLiteral("<table %1>").arg(attributes);
    if (!head.isEmpty())
        out += QStringLiteral("<thead>%1</thead>").arg(head);
    out += QStringLiteral("<tbody>%1</tbody>").arg(rows);
    if (!foot.isEmpty())
        out += QStringLiteral("<tfoot>%1</tfoot>").arg(foot);
    return out + QStringLiteral("</table>");
}

// Charge lines in departments: a heading row that stays with the first line, a
// subtotal that stays with the last, a total at the foot of the table.
QString groupedRegister(const QList<int>& sizes, const QString& lineCell) {
    // For each department g, a heading marked keep-with-next, then sizes[g] charge rows, then a
    // subtotal marked keep-with-previous. Rows are numbered by a running n across all departments,
    // so sizes {2, 1} gives rows 0 and 1 under Department 1, row 2 under Department 2, and a foot
    // reading "TOTAL: 3 line(s)".
    QString rows;
    int n = 0;
    for (int g = 0; g < sizes.size(); ++g) {
        rows += QStringLiteral(
                    R"(<tr class="dept" data-keep-with-next="1"><td colspan="3">Department %1</td></tr>)")
                    .arg(g + 1);
        // Row n gets day 1 + n % 28, zero-padded (n = 30 gives 03), slip C(900+n)S, lineCell with
        // its %1 filled by n, and the amount 1,(100 + 37n mod 900).50 (n = 1 gives 1,137.50).
        for (int i = 0; i < sizes[g]; ++i, ++n)
            rows += QStringLiteral(
                        R"(<tr><td>03/%1/2024 · C%2S</td><td>%3</td><td align="right">1,%4.50</td></tr>)")
                        .arg(1 + n % 28, 2, 10, QChar(u'0'))
                        .arg(900 + n)
                        .arg(lineCell.arg(n))
                        .arg(100 + (n * 37) % 900);
        // Subtotal and total amounts are fixed text, not sums. The tests read only the labels and
        // counts.
        rows +=
            QStringLiteral(
                R"(<tr class="subtotal" data-keep-with-previous="1"><td colspan="2">Subtotal %1: %2 line(s)</td><td align="right">9,999.00</td></tr>)")
                .arg(g + 1)
                .arg(sizes[g]);
    }
    // The header's last cell, "Amount", is the line the paging test looks for on every page.
    const QString head = QStringLiteral(
        R"(<tr><th width="30%" align="left">Date · Slip</th><th width="45%" align="left">Description</th><th width="25%" align="right">Amount</th></tr>)");
    const QString foot =
        QStringLiteral(
            R"(<tr class="total"><td colspan="2">TOTAL: %1 line(s)</td><td align="right">99,999.00</td></tr>)")
            .arg(n);
    // A heading before the table and a paragraph after it, so the table sits between other blocks.
    return QStringLiteral("<h3>Charge register</h3>") + tableOf(kGrid, head, rows, foot) +
           QStringLiteral("<p>Prepared by the department.</p>");
}

// Each copy of row has every %1 replaced by its index, from 0 to count - 1.
QString repeatedRows(int count, const QString& row) {
    QString out;
    for (int i = 0; i < count; ++i)
        out += row.arg(i);
    return out;
}

} // namespace

// Each slot builds layouts through makeLayout or layOut. It either compares the engine with Qt on
// the same body or checks the paging rules in both modes.
class TestReportLayout : public QObject {
    Q_OBJECT

private slots:
    // The same text, line by line, on the same pages as Qt's rich text gives.
    void ownRowsPrintAsQtWould_data() {
        // Every body must run past one page, since the comparison demands more than one page.
        QTest::addColumn<QString>("body");
        QTest::newRow("groups, subtotals and totals")
            << groupedRegister({12, 40, 3, 25}, QStringLiteral("LINE %1 · MRI BRAIN PLAIN"));
        // Leading, trailing and repeated spaces, tabs, newlines, no-break spaces, em spaces,
        // breaks at a cell's start or end, empty cells and space-only cells, so white-space
        // handling must match Qt's.
        QTest::newRow("white space, line breaks and no-break spaces")
            << QStringLiteral("<p>Spaces</p>") +
                   tableOf(
                       kGrid, {},
                       repeatedRows(
                           60, QStringLiteral("<tr><td>  a%1   b  </td><td>\n x <b> y </b>\tz </td>"
                                              "<td>a &nbsp; b&nbsp;&nbsp;%1</td><td>a<br/> b </td>"
                                              "<td>x <br/>y</td><td><b>x</b> <i>y</i></td><td></td>"
                                              "<td>   </td><td>a&#8195;&#8195;b</td><td><br/>%1</td></tr>")));
        QTest::newRow("inline formats") << tableOf(
            kGrid, {},
            repeatedRows(
                70, QStringLiteral(
                        "<tr><td><span style=\"color:#c00000\">red %1</span> and <u>under</u></td>"
                        "<td><small>small</small> <big>big</big></td><td>m<sup>2</sup> "
                        "x<sub>1</sub></td><td><span style=\"background-color:#ffff00\">marked</span>"
                        " <code>MRI00%1</code></td><td><font color=\"#008000\">green</font></td></tr>")));
        // Cells that wrap over several lines beside cells aligned to the middle and bottom of the
        // row, with column widths set in the header.
        QTest::newRow("wrapped cells beside aligned ones") << tableOf(
            kGrid,
            QStringLiteral("<tr><th width=\"20%\">Slip</th><th width=\"35%\">Medicine</th><th "
                           "width=\"25%\">Doctor</th><th width=\"20%\">Amount</th></tr>"),
            repeatedRows(45, QStringLiteral("<tr><td valign=\"middle\">C%1S</td><td>GADOTERATE "
                                            "MEGLUMINE 0.5MMOL/ML 15ML VIAL FOR INTRAVENOUS USE, LOT "
                                            "%1</td><td valign=\"bottom\">DR. ELENA MENDOZA</td><td "
                                            "align=\"right\">4,800.00</td></tr>")));
        // Row pairs in a narrower, centred table with spacing 3 and padding 4. The cancelled class
        // colours a row and the gap class pads a cell, including an empty one.
        QTest::newRow("spacing, padding and a narrower centred table")
            << QStringLiteral("<p>Audit</p>") +
                   tableOf(QStringLiteral(R"(width="80%" align="center" cellspacing="3" cellpadding="4")"),
                           QStringLiteral("<tr><th>Slip</th><th>By</th><th>Amount</th></tr>"),
                           repeatedRows(
                               50, QStringLiteral("<tr class=\"cancelled\"><td>C%1S</td><td class=\"gap\">"
                                                  "REYES · 03/05/2024</td><td align=\"right\">100.00</td>"
                                                  "</tr><tr><td>D%1S</td><td class=\"gap\"></td><td "
                                                  "align=\"right\">cash</td></tr>")));
        // Ninety lines in one cell make a row taller than the page, so the engine must cut a row
        // where Qt does.
        QString tall;
        for (int i = 0; i < 90; ++i)
            tall += QStringLiteral("part %1<br/>").arg(i);
        QTest::newRow("a row taller than a page")
            << tableOf(kGrid, QStringLiteral("<tr><th>Item</th><th>Note</th></tr>"),
                       repeatedRows(10, QStringLiteral("<tr><td>before %1</td><td>x</td></tr>")) +
                           QStringLiteral("<tr><td>tall</td><td>%1</td></tr>").arg(tall) +
                           repeatedRows(10, QStringLiteral("<tr><td>after %1</td><td>y</td></tr>")));
    }
    // Own rows above zero proves the engine took part. Zero for the other layout proves the
    // reference is Qt's alone. The lists are then compared page by page.
    void ownRowsPrintAsQtWould() {
        QFETCH(QString, body);
        const Laid own = layOut(body, true), qt = layOut(body, false);
        QVERIFY(own.ownRows > 0);
        QCOMPARE(qt.ownRows, 0);
        QVERIFY(own.pages.size() > 1);
        QCOMPARE(own.pages, qt.pages);
    }

    // The same pixels as Qt's rich text paints, at twice the layout's
    // resolution; also once the engine has had to let go of shaped texts
    // (thousands of distinct cells) and paints an early page again.
    void ownRowsPaintAsQtWould_data() {
        QTest::addColumn<QString>("body");
        QTest::newRow("groups, subtotals and totals")
            << groupedRegister({12, 40, 3, 25}, QStringLiteral("LINE %1 · MRI BRAIN PLAIN"));
        QTest::newRow("inline formats and wrapped cells")
            << tableOf(kGrid, {},
                       repeatedRows(40, QStringLiteral("<tr><td><span style=\"color:#c00000\">red %1</span> "
                                                       "and <u>under</u></td><td>GADOTERATE MEGLUMINE "
                                                       "0.5MMOL/ML 15ML VIAL FOR INTRAVENOUS USE, LOT %1</td>"
                                                       "<td valign=\"bottom\" align=\"right\">1,%1.00</td>"
                                                       "</tr>")));
        // 900 and 1300 charge lines give 2200 distinct cell texts, enough that an early page must
        // be painted again from scratch.
        QTest::newRow("more distinct texts than are kept shaped")
            << groupedRegister({900, 1300}, QStringLiteral("PATIENT %1, JUAN · ROOM %1"));
    }
    // Page counts are checked first, so painting page k of the Qt layout never goes past its last
    // page.
    void ownRowsPaintAsQtWould() {
        QFETCH(QString, body);
        const auto own = makeLayout(body, true), qt = makeLayout(body, false);
        QVERIFY(own->ownRowCount() > 0);
        QCOMPARE(own->pageCount(), qt->pageCount());
        auto paint = [](const ReportLayout& layout, int page) {
            // The image is twice the page size, and the painter is scaled by 2 so the layout still
            // draws in its own units. A white fill gives both layouts the same background.
            QImage image((layout.pageSize() * 2).toSize(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(2, 2);
            layout.paintPage(painter, page);
            return image;
        };
        // Every page in order, as a PDF is written, then the first again.
        QList<int> order;
        for (int k = 0; k < own->pageCount(); ++k)
            order << k;
        // Page 0 is painted again after the last page; the failure message numbers pages from 1.
        order << 0;
        for (const int k : order)
            QVERIFY2(paint(*own, k) == paint(*qt, k), qPrintable(QStringLiteral("page %1").arg(k + 1)));
    }

    // What the engine does not draw as Qt does stays with Qt, and still prints.
    void tablesBeyondPlainRowsStayWithQt_data() {
        // Each case adds one row holding "marked" to 30 plain rows. That row uses a feature that
        // makes the whole table go to Qt even though the engine is allowed to lay out rows.
        QTest::addColumn<QString>("table");
        const QString rows = repeatedRows(30, QStringLiteral("<tr><td>line %1</td><td>MRI BRAIN</td></tr>"));
        QTest::newRow("table border") << tableOf(QStringLiteral("border=\"1\" width=\"100%\""), {},
                                                 rows + QStringLiteral("<tr><td>marked</td><td>x</td></tr>"));
        QTest::newRow("cell border") << tableOf(
            kGrid, {},
            rows + QStringLiteral(
                       "<tr><td style=\"border-bottom: 1px solid #000000\">marked</td><td>x</td></tr>"));
        QTest::newRow("paragraph in a cell")
            << tableOf(kGrid, {}, rows + QStringLiteral("<tr><td><p>marked</p></td><td>x</td></tr>"));
        QTest::newRow("image in a cell") << tableOf(
            kGrid, {}, rows + QStringLiteral("<tr><td>marked <img src=\"none.png\"/></td><td>x</td></tr>"));
        QTest::newRow("table in a cell") << tableOf(
            kGrid, {},
            rows + QStringLiteral("<tr><td><table><tr><td>marked</td></tr></table></td><td>x</td></tr>"));
        QTest::newRow("cell spanning rows") << tableOf(
            kGrid, {},
            rows + QStringLiteral("<tr><td rowspan=\"2\">marked</td><td>x</td></tr><tr><td>y</td></tr>"));
        QTest::newRow("white space kept") << tableOf(
            kGrid, {},
            rows + QStringLiteral("<tr><td style=\"white-space: pre\">marked   a</td><td>x</td></tr>"));
        QTest::newRow("row short of a cell")
            << tableOf(kGrid, {}, rows + QStringLiteral("<tr><td>marked</td></tr>"));
        QTest::newRow("right-to-left text") << tableOf(
            kGrid, {}, rows + QStringLiteral("<tr><td>\u05e9\u05dc\u05d5\u05dd marked</td><td>x</td></tr>"));
    }
    void tablesBeyondPlainRowsStayWithQt() {
        QFETCH(QString, table);
        const Laid laid = layOut(table, true);
        QCOMPARE(laid.ownRows, 0);
        QVERIFY(laid.pages.join(u'\n').contains(QStringLiteral("marked")));
        QVERIFY(laid.pages.join(u'\n').contains(QStringLiteral("line 29")));
    }

    void pagingKeepsRowsGroupsAndTotalsTogether_data() {
        QTest::addColumn<bool>("ownRows");
        QTest::newRow("rows laid out by the engine") << true;
        QTest::newRow("rows laid out by Qt") << false;
    }
    // Six departments with 73 rows in all. Each row's middle cell holds three lines, so a row cut
    // between pages would show.
    void pagingKeepsRowsGroupsAndTotalsTogether() {
        QFETCH(bool, ownRows);
        const QList<int> sizes{5, 17, 9, 25, 6, 11};
        const Laid laid =
            layOut(groupedRegister(sizes, QStringLiteral("R%1 first<br/>R%1 second<br/>R%1 third")), ownRows);
        QCOMPARE(laid.ownRows > 0, ownRows);
        const QStringList& pages = laid.pages;
        // At least five pages, so page breaks fall beside headings, rows and subtotals.
        QVERIFY(pages.size() >= 5);
        static const QRegularExpression firstLine(QStringLiteral(R"(R(\d+) first)"));
        QSet<int> seen;
        for (int k = 0; k < pages.size(); ++k) {
            // The lines of a cell read with their separators as blanks.
            QStringList lines = pages[k].split(u'\n');
            for (QString& line : lines)
                line = line.simplified();
            QCOMPARE(lines.first(), QStringLiteral("Ward register"));
            QCOMPARE(lines.last(), QStringLiteral("Page %1 of %2").arg(k + 1).arg(pages.size()));
            // The table's header on every page, then never a subtotal first.
            const qsizetype header = lines.indexOf(QStringLiteral("Amount"));
            QVERIFY2(header > 0, qPrintable(pages[k]));
            QVERIFY2(!lines[header + 1].startsWith(QLatin1String("Subtotal")), qPrintable(pages[k]));
            // Never a department's heading last.
            const QString lastBody = lines[lines.size() - 2];
            QVERIFY2(!lastBody.startsWith(QLatin1String("Department")), qPrintable(pages[k]));
            // Every row whole on one page.
            for (auto it = firstLine.globalMatch(pages[k]); it.hasNext();) {
                const int n = it.next().captured(1).toInt();
                QVERIFY2(lines.contains(QStringLiteral("R%1 first R%1 second R%1 third").arg(n)),
                         qPrintable(pages[k]));
                QVERIFY(!seen.contains(n));
                seen.insert(n);
            }
        }
        int total = 0;
        for (int s : sizes)
            total += s;
        // All 73 row numbers were seen, so no row was dropped.
        QCOMPARE(seen.size(), total);
        // The totals close the last page, after the last row and its subtotal.
        QStringList last = pages.last().split(u'\n');
        for (QString& line : last)
            line = line.simplified();
        const qsizetype totals = last.indexOf(QStringLiteral("TOTAL: %1 line(s)").arg(total));
        QVERIFY2(totals > 0, qPrintable(pages.last()));
        // The subtotal's label sits two lines before the totals, because the subtotal's amount
        // cell is the line between them.
        QCOMPARE(last[totals - 2],
                 QStringLiteral("Subtotal %1: %2 line(s)").arg(sizes.size()).arg(sizes.last()));
        // The last row is numbered total - 1 because rows count from 0.
        QVERIFY(last.contains(QStringLiteral("R%1 first R%1 second R%1 third").arg(total - 1)));
    }

    // A row taller than a page is cut at the foot of each page: nothing is
    // lost, the header still heads every page and the rows after it follow.
    void aRowTallerThanAPageIsCutNotLost_data() {
        QTest::addColumn<bool>("ownRows");
        QTest::newRow("rows laid out by the engine") << true;
        QTest::newRow("rows laid out by Qt") << false;
    }
    // 120 lines in one cell, between a short row before and a short row after.
    void aRowTallerThanAPageIsCutNotLost() {
        QFETCH(bool, ownRows);
        QString tall;
        for (int i = 0; i < 120; ++i)
            tall += QStringLiteral("part %1<br/>").arg(i);
        const Laid laid = layOut(tableOf(kGrid, QStringLiteral("<tr><th>Item</th><th>Note</th></tr>"),
                                         QStringLiteral("<tr><td>before</td><td>x</td></tr>"
                                                        "<tr><td>tall</td><td>%1</td></tr>"
                                                        "<tr><td>after</td><td>y</td></tr>")
                                             .arg(tall)),
                                 ownRows);
        QCOMPARE(laid.ownRows > 0, ownRows);
        // At least three pages, since the tall row alone runs over more than one.
        QVERIFY(laid.pages.size() >= 3);
        for (const QString& page : laid.pages)
            QVERIFY2(page.split(u'\n').contains(QStringLiteral("Note")), qPrintable(page));
        const QString all = laid.pages.join(u' ');
        static const QRegularExpression part(QStringLiteral(R"(part (\d+))"));
        int expected = 0;
        // Each match must equal its position, so a part repeated at a cut or skipped across one
        // fails before the count is checked.
        for (auto it = part.globalMatch(all); it.hasNext(); ++expected)
            QCOMPARE(it.next().captured(1).toInt(), expected);
        QCOMPARE(expected, 120);
        // The row after the tall one still prints, on the last page.
        QVERIFY(laid.pages.last().contains(QStringLiteral("after")));
    }
};

TAVRIX_TEST_MAIN(TestReportLayout)
#include "tst_report_layout.moc"
