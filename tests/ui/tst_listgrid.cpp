// The list grid: what it shows of a result set (headings, widths, formats,
// the selector column, row colours) and how a row is picked.

#include "tests/support/TestMain.h"
#include "ui/ListGrid.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>

using namespace tavrix;
using namespace tavrix::Ui;

namespace {

// Two requests as the server sends them: a key, a name, an amount, a date with a time, a status.
ResultSet requests() {
    return ResultSet({"RequestNum", "LastName", "Amount", "TransDate", "Status"},
                     {{"26000010", "PEÑAFLOR", 9800.5, QDateTime(QDate(2026, 1, 5), QTime(9, 30)), "R"},
                      {"26000011", "O'BRIEN", QVariant(), QDateTime(QDate(2026, 1, 6), QTime(0, 0)), " P "}},
                     true);
}

QStringList headings(const ListGrid& g) {
    QStringList out;
    for (int c = 0; c < g.columnCount(); ++c)
        out << (g.horizontalHeaderItem(c) ? g.horizontalHeaderItem(c)->text() : QString());
    return out;
}

} // namespace

class TestListGrid : public QObject {
    Q_OBJECT

private slots:
    // The columns as the screens count them, with and without the selector.
    void columnsAndHeadings_data() {
        QTest::addColumn<bool>("selector");
        QTest::addColumn<bool>("onlyListed");
        QTest::addColumn<QStringList>("expectedHeadings");
        QTest::addColumn<int>("nameColumn");
        QTest::newRow("result's own names")
            << false << false << QStringList{"RequestNum", "Name", "Amount", "TransDate", "Status"} << 1;
        QTest::newRow("selector first")
            << true << false << QStringList{"", "RequestNum", "Name", "Amount", "TransDate", "Status"} << 2;
        QTest::newRow("only the listed columns")
            << true << true << QStringList{"", "RequestNum", "Name", "Amount"} << 2;
    }
    void columnsAndHeadings() {
        QFETCH(bool, selector);
        QFETCH(bool, onlyListed);
        QFETCH(QStringList, expectedHeadings);
        QFETCH(int, nameColumn);
        ListGridSettings s;
        s.selectorColumn = selector;
        s.onlyListedColumns = onlyListed;
        if (selector)
            s.columns << ListColumn(QString(), 200);
        s.columns << ListColumn(QString(), 0) << ListColumn(QStringLiteral("Name"), 1500)
                  << ListColumn(QString(), 1000);
        ListGrid g(s);
        g.showRows(requests());
        QCOMPARE(headings(g), expectedHeadings);
        QCOMPARE(g.rowCount(), 2);
        QCOMPARE(g.text(1, nameColumn), QStringLiteral("O'BRIEN"));
        QCOMPARE(g.text(0, nameColumn - 1), QStringLiteral("26000010")); // hidden, still there
        QVERIFY(g.isColumnHidden(nameColumn - 1));
        QCOMPARE(g.columnWidth(nameColumn), twips(1500));
        if (selector)
            QCOMPARE(g.text(0, 0), QString()); // the selector carries nothing
    }

    void formats_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("right");
        QTest::newRow("text of a date with a time")
            << int(ListFormat::Text) << "TransDate" << QStringList{"01/05/2026 9:30:00 AM", "01/06/2026"}
            << false;
        QTest::newRow("date without the time")
            << int(ListFormat::Date) << "TransDate" << QStringList{"01/05/2026", "01/06/2026"} << false;
        QTest::newRow("amount; null stays empty")
            << int(ListFormat::Amount) << "Amount" << QStringList{"9800.50", ""} << true;
        QTest::newRow("number") << int(ListFormat::Number) << "Amount" << QStringList{"9800.5", ""} << true;
    }
    void formats() {
        QFETCH(int, format);
        QFETCH(QString, field);
        QFETCH(QStringList, shown);
        QFETCH(bool, right);
        ListGridSettings s;
        s.onlyListedColumns = true;
        s.columns = {ListColumn(QStringLiteral("Value"), 1500, ListFormat(format), field)};
        ListGrid g(s);
        g.showRows(requests());
        QCOMPARE((QStringList{g.text(0, 0), g.text(1, 0)}), shown);
        QCOMPARE(bool(g.item(0, 0)->textAlignment() & Qt::AlignRight), right);
    }

    // A row's colour comes from its own values, for every cell of the row.
    void rowColours() {
        ListGridSettings s;
        s.rowColour = [](const ResultSet& rows, int row) {
            return rows.text(row, QStringLiteral("Status")).trimmed() == QLatin1String("R") ? QColor(Qt::red)
                                                                                            : QColor();
        };
        ListGrid g(s);
        g.showRows(requests());
        for (int c = 0; c < g.columnCount(); ++c) {
            QCOMPARE(g.item(0, c)->foreground().color(), QColor(Qt::red));
            QCOMPARE(g.item(1, c)->foreground().style(), Qt::NoBrush); // the default colour
        }
        g.setRowColour(1, Qt::blue);
        QCOMPARE(g.item(1, 3)->foreground().color(), QColor(Qt::blue));
    }

    // Enter and a double-click pick the row; nothing is picked in an empty grid.
    void picking() {
        ListGridSettings s;
        s.selectorColumn = true;
        s.columns = {ListColumn(QString(), 200)};
        ListGrid g(s);
        g.resize(600, 300);
        g.show();
        QSignalSpy picked(&g, &ListGrid::picked);
        QTest::keyClick(&g, Qt::Key_Return);
        QCOMPARE(picked.count(), 0);
        g.showRows(requests());
        QCOMPARE(g.currentDataRow(), -1); // no current row until the screen sets one
        g.setCurrentDataRow(1);
        QCOMPARE(g.currentColumn(), 1); // the first data column, not the selector
        QTest::keyClick(&g, Qt::Key_Enter);
        const QRect cell = g.visualRect(g.model()->index(0, 2));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(picked.count(), 2);
        QCOMPARE(picked.at(0).at(0).toInt(), 1);
        QCOMPARE(picked.at(1).at(0).toInt(), 0);
        g.clearRows();
        QCOMPARE(g.rowCount(), 0);
        QCOMPARE(headings(g).value(1), QStringLiteral("RequestNum")); // the headings stay until the next rows
    }

    // A click or double-click below the last row keeps the chosen row chosen and shown so:
    // the next command (revoke, cancel) acts on the row the user still sees highlighted.
    void clickBelowTheRows() {
        ListGridSettings s;
        s.selectorColumn = true;
        s.columns = {ListColumn(QString(), 200)};
        ListGrid g(s);
        g.resize(600, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.showRows(requests());
        g.setCurrentDataRow(1);
        QSignalSpy picked(&g, &ListGrid::picked);
        const QRect last = g.visualRect(g.model()->index(1, 2));
        const QPoint below(last.center().x(), last.bottom() + 40);
        QVERIFY(!g.indexAt(below).isValid());
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, below);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(picked.count(), 0);
        QCOMPARE(g.currentDataRow(), 1);
        QVERIFY(g.selectionModel()->isRowSelected(1, QModelIndex()));
        // A click on a row still chooses it.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(0, 2)).center());
        QCOMPARE(g.currentDataRow(), 0);
        QVERIFY(g.selectionModel()->isRowSelected(0, QModelIndex()));
    }

    // Narrow columns show their whole heading and cells while the window has
    // room; without room they keep their own widths and nothing is pushed off.
    void columnsFitTheirContents_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("fits");
        QTest::newRow("room to spare") << 900 << true;
        QTest::newRow("no room") << 120 << false;
    }
    void columnsFitTheirContents() {
        QFETCH(int, windowWidth);
        QFETCH(bool, fits);
        ListGridSettings s;
        s.columns = {ListColumn(QStringLiteral("Hospital #"), 300),
                     ListColumn(QStringLiteral("Last Name"), 300), ListColumn(QString(), 0),
                     ListColumn(QStringLiteral("Date"), 500, ListFormat::DateTime),
                     ListColumn(QStringLiteral("Status"))};
        s.onlyListedColumns = true;
        ListGrid g(s);
        g.resize(windowWidth, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.showRows(requests());
        const QFontMetrics cells(g.font());
        const QFontMetrics heads(g.horizontalHeader()->font());
        for (int c : {0, 1, 3}) {
            const int needed = std::max(
                heads.horizontalAdvance(g.horizontalHeaderItem(c)->text()),
                std::max(cells.horizontalAdvance(g.text(0, c)), cells.horizontalAdvance(g.text(1, c))));
            if (fits)
                QVERIFY2(g.columnWidth(c) > needed, qPrintable(g.horizontalHeaderItem(c)->text()));
            else
                QCOMPARE(g.columnWidth(c), twips(s.columns[c].widthTwips));
        }
        QVERIFY(g.isColumnHidden(2));
        // A wider window later gives the room too.
        if (!fits) {
            g.resize(900, 300);
            QTRY_VERIFY(g.columnWidth(0) > twips(300));
        }
    }
};

TAVRIX_TEST_MAIN(TestListGrid)
#include "tst_listgrid.moc"
