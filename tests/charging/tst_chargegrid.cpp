// The shared charge grid on its own: the cell editor's key filters, the
// quantity rules, the moving-on rule and the total, for the three screens
// that use it (in-patient, out-patient, assessment settings).

#include "data/DbError.h"
#include "data/ResultSet.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestMain.h"
#include "ui/ChargeCellEditor.h"
#include "ui/ChargeGrid.h"

#include <QHeaderView>
#include <QtTest>

using namespace tavrix;
using Ui::ChargeGrid;
using Ui::ChargeGridSettings;

namespace {

// Any variant name other than "out" or "assessment", "in" included, gets the in-patient layout;
// every layout is built for department "MI".
ChargeGridSettings settingsFor(const QString& variant, bool includeDoctorFee = true) {
    if (variant == "out")
        return ChargeGridSettings::outPatient("MI", includeDoctorFee);
    if (variant == "assessment")
        return ChargeGridSettings::assessment("MI", includeDoctorFee);
    return ChargeGridSettings::inPatient("MI", includeDoctorFee);
}

// A grid with one exam line: code, price and the rate flag in the variant's own columns.
struct Fixture {
    // The fixture's grid starts with one empty row and is shown at a fixed size, so cell clicks
    // and the cell editor behave as on screen.
    explicit Fixture(const QString& variant, bool includeDoctorFee = true)
        : grid(settingsFor(variant, includeDoctorFee)) {
        grid.resize(900, 300);
        grid.show();
        // Enter in a code cell just moves on, with no database behind it; the lambdas capture
        // this, so a Fixture must stay where it was built and never be copied or moved.
        grid.setLookup([this](int, int, const QString&) { grid.moveOn(); });
        // A row's rate counts as fixed unless the test adds that row number to priceOpenRows,
        // which is what lets the price cell take the editor.
        grid.setRateFixedCheck([this](int row) { return !priceOpenRows.contains(row); });
    }
    // Rows are counted from 1, and rows are added until the requested one exists; cells go to the
    // variant's own columns, so one call serves all three layouts, and the code is zero-padded to
    // three digits: row 1 gets MRI001, row 12 MRI012.
    void line(int row, const QString& price, const QString& rateFlag = {}) {
        while (grid.rowCount() < row)
            grid.addRow();
        const auto& s = grid.settings();
        grid.setText(row, s.departmentColumn, "MI");
        grid.setText(row, s.codeColumn, QStringLiteral("MRI%1").arg(row, 3, 10, QChar('0')));
        grid.setText(row, s.priceColumn, price);
        grid.setText(row, s.rateFlagColumn, rateFlag);
    }
    // Gives the cursor as "row:column", for example "2:1", the form the path and position checks
    // compare against.
    QString at() const {
        return QStringLiteral("%1:%2").arg(grid.currentDataRow()).arg(grid.currentColumn());
    }
    // Select-all and Backspace empty the box first, so an empty text leaves the cell empty and
    // every typed key passes the editor's key filter on its own.
    void typeOver(const QString& text) {
        grid.editor()->selectAll();
        QTest::keyClick(grid.editor(), Qt::Key_Backspace);
        QTest::keyClicks(grid.editor(), text);
    }
    // Return is the key the grid's confirm and move-on rules react to.
    void enter() { QTest::keyClick(grid.editor(), Qt::Key_Return); }

    ChargeGrid grid;
    // Data rows whose price the rate check reports as open; empty by default.
    QSet<int> priceOpenRows;
};

} // namespace

class TestChargeGrid : public QObject {
    Q_OBJECT

private slots:
    // Per layout: the column count, the heading of column 3, and the heading of one column that
    // must be among the hidden ones.
    void layoutFollowsSettings_data() {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("nameHeading");
        QTest::addColumn<QString>("hiddenHeading");
        QTest::newRow("in-patient") << "in" << 21 << "Exam"
                                    << "Can Edit?";
        QTest::newRow("out-patient") << "out" << 21 << "Exam"
                                     << "Regular";
        QTest::newRow("assessment") << "assessment" << 12 << "Particular"
                                    << "FixedPrice";
    }
    void layoutFollowsSettings() {
        QFETCH(QString, variant);
        QFETCH(int, columns);
        QFETCH(QString, nameHeading);
        QFETCH(QString, hiddenHeading);
        Fixture f(variant);
        QCOMPARE(f.grid.objectName(), QStringLiteral("grdTable"));
        QCOMPARE(f.grid.columnCount(), columns);
        QCOMPARE(f.grid.rowCount(), 1);
        // Column 0 is never checked; columns 1 to 6 must be shown and every column from 7 up
        // hidden.
        QCOMPARE(f.grid.horizontalHeaderItem(3)->text(), nameHeading);
        for (int c = 1; c <= 6; ++c)
            QVERIFY2(!f.grid.isColumnHidden(c), qPrintable(QString::number(c)));
        int hidden = -1;
        for (int c = 7; c < columns; ++c) {
            QVERIFY(f.grid.isColumnHidden(c));
            if (f.grid.horizontalHeaderItem(c)->text() == hiddenHeading)
                hidden = c;
        }
        // Stays -1, and fails here, when no hidden column carries the expected heading.
        QVERIFY(hidden > 0);
        // Shown headings fit their columns.
        const QFontMetrics fm(f.grid.horizontalHeader()->font());
        for (int c = 1; c <= 6; ++c)
            QVERIFY(f.grid.columnWidth(c) >= fm.horizontalAdvance(f.grid.horizontalHeaderItem(c)->text()));
    }

    // Each row types into one cell and names what the cell keeps: "1a2B" in the quantity leaves
    // "12", while the assessment quantity accepts a minus but still refuses letters, so "-2a"
    // leaves "-2".
    void keysRefusedOrUpperCased_data() {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::newRow("quantity refuses letters") << "in" << 5 << "1a2B"
                                                  << "12";
        QTest::newRow("quantity refuses minus") << "in" << 5 << "-3"
                                                << "3";
        QTest::newRow("price refuses letters") << "in" << 4 << "12x.5"
                                               << "12.5";
        QTest::newRow("code upper-cased") << "in" << 2 << "mri001"
                                          << "MRI001";
        QTest::newRow("department upper-cased") << "out" << 1 << "md"
                                                << "MD";
        QTest::newRow("assessment quantity takes minus") << "assessment" << 5 << "-2a"
                                                         << "-2";
    }
    void keysRefusedOrUpperCased() {
        QFETCH(QString, variant);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        Fixture f(variant);
        f.line(1, "100.00", "Y");
        // The flag "Y" and an open price let column 4 take the editor, which the editorVisible
        // check below needs for the price rows.
        f.priceOpenRows << 1;
        f.grid.enterCell(1, column);
        QVERIFY(f.grid.editorVisible());
        f.typeOver(typed);
        QCOMPARE(f.grid.text(1, column), cell);
    }

    // Enter in the quantity cell: the quantity kept or turned into 1, and amount = price x quantity.
    void quantityConfirmation_data() {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amountBefore");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        // In-patient quantities that are empty, 0 or not a plain number turn into 1, and the
        // amount is price x 1.
        QTest::newRow("in: empty becomes 1") << "in"
                                             << "8500.00"
                                             << ""
                                             << ""
                                             << "1"
                                             << "8500.00";
        QTest::newRow("in: 0 becomes 1") << "in"
                                         << "8500.00"
                                         << ""
                                         << "0"
                                         << "1"
                                         << "8500.00";
        QTest::newRow("in: no number becomes 1") << "in"
                                                 << "8500.00"
                                                 << ""
                                                 << "1+1"
                                                 << "1"
                                                 << "8500.00";
        QTest::newRow("in: 3") << "in"
                               << "8500.00"
                               << ""
                               << "3"
                               << "3"
                               << "25500.00";
        // Fractions are kept: 2.5 x 120.00 gives 300.00.
        QTest::newRow("in: 2.5") << "in"
                                 << "120.00"
                                 << ""
                                 << "2.5"
                                 << "2.5"
                                 << "300.00";
        // A line with no price keeps the amount already in its cell: quantity 1, amount still
        // 1500.00 rather than 0.00.
        QTest::newRow("in: fee line keeps its fee") << "in"
                                                    << ""
                                                    << "1500.00"
                                                    << ""
                                                    << "1"
                                                    << "1500.00";
        // The out-patient grid keeps a 0 quantity, so the amount is 0 x 8500.00 = 0.00.
        QTest::newRow("out: 0 stays 0") << "out"
                                        << "8500.00"
                                        << ""
                                        << "0"
                                        << "0"
                                        << "0.00";
        QTest::newRow("out: 3") << "out"
                                << "8500.00"
                                << ""
                                << "3"
                                << "3"
                                << "25500.00";
        QTest::newRow("assessment: 2") << "assessment"
                                       << "8500.00"
                                       << ""
                                       << "2"
                                       << "2"
                                       << "17000.00";
        // The assessment grid leaves an empty quantity empty and gives 0.00.
        QTest::newRow("assessment: empty") << "assessment"
                                           << "8500.00"
                                           << ""
                                           << ""
                                           << ""
                                           << "0.00";
    }
    void quantityConfirmation() {
        QFETCH(QString, variant);
        QFETCH(QString, price);
        QFETCH(QString, amountBefore);
        QFETCH(QString, typed);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        Fixture f(variant);
        f.line(1, price);
        // Only the fee row puts an amount in column 6 beforehand; the others start with it empty.
        f.grid.setText(1, 6, amountBefore);
        QSignalSpy totals(&f.grid, &ChargeGrid::totalChanged);
        f.grid.enterCell(1, 5);
        f.typeOver(typed);
        f.enter();
        QCOMPARE(f.grid.text(1, 5), quantity);
        QCOMPARE(f.grid.text(1, 6), amount);
        // The whole sequence emits totalChanged exactly once, and with a single line its value is
        // that line's amount.
        QCOMPARE(totals.count(), 1);
        QCOMPARE(totals.last().first().toString(), amount);
    }

    // What the quantity box shows on arrival: in-patient always 1, even over a stored 3;
    // out-patient keeps a stored quantity and fills an empty one with 1.
    void quantityArrival_data() {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("shown");
        QTest::newRow("in: always 1") << "in"
                                      << "3"
                                      << "1";
        QTest::newRow("in: empty") << "in"
                                   << ""
                                   << "1";
        QTest::newRow("out: keeps a quantity") << "out"
                                               << "3"
                                               << "3";
        QTest::newRow("out: empty") << "out"
                                    << ""
                                    << "1";
    }
    void quantityArrival() {
        QFETCH(QString, variant);
        QFETCH(QString, before);
        QFETCH(QString, shown);
        Fixture f(variant);
        f.line(1, "100.00");
        f.grid.setText(1, 5, before);
        f.grid.enterCell(1, 5);
        QCOMPARE(f.grid.editor()->text(), shown);
        // The arrival value is written into the cell itself, not only into the box.
        QCOMPARE(f.grid.text(1, 5), shown); // the box writes through to the cell
    }

    // With "A" in column 7, arriving in the quantity confirms it at once: quantity 1, amount
    // 120.00, and the cursor is already on a new row without any Enter.
    void classificationAConfirmsAtOnce() {
        Fixture f("in");
        f.line(1, "120.00");
        f.grid.setText(1, 7, "A");
        f.grid.enterCell(1, 5);
        QCOMPARE(f.grid.text(1, 5), QStringLiteral("1"));
        QCOMPARE(f.grid.text(1, 6), QStringLiteral("120.00"));
        QCOMPARE(f.at(), QStringLiteral("2:1")); // moved on to a new row
    }

    // Enter from the code cell onwards: the cells the cursor stops in, up to the next row's first.
    void movingOn_data() {
        // The path lists each cell the cursor lands in after each Enter, starting from the code
        // cell, until the cursor leaves row 1.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("includeDoctorFee");
        QTest::addColumn<QString>("rateFlag");
        QTest::addColumn<bool>("priceOpen");
        QTest::addColumn<QString>("path");
        // A fixed in-patient rate goes code, quantity, next row: the look-up moves on to column 5
        // and Enter there goes to 2:1.
        QTest::newRow("in: fixed rate") << "in" << true << "N" << false << "1:5 2:1";
        QTest::newRow("in: open rate stops in price and amount")
            << "in" << true << "Y" << true << "1:4 1:5 1:6 2:1";
        // Without the doctor fee, the new row starts in the code column, passing the department.
        QTest::newRow("in: no doctor fee passes the department")
            << "in" << false << "N" << false << "1:5 2:2";
        QTest::newRow("in: fee or supply line") << "in" << true << "" << false << "1:5 2:1";
        // The out-patient grid never stops in the price, even when the rate check opens it, but it
        // does stop in the amount.
        QTest::newRow("out: price never typed") << "out" << true << "Y" << true << "1:5 1:6 2:1";
        QTest::newRow("out: fixed rate skips amount") << "out" << true << "N" << false << "1:5 2:1";
        QTest::newRow("out: fee or supply line types amount")
            << "out" << true << "" << false << "1:5 1:6 2:1";
        // In the assessment grid the flag works the other way round: "Y" skips the amount and "N"
        // stops in it, with no open price in either row.
        QTest::newRow("assessment: fixed") << "assessment" << true << "Y" << false << "1:5 2:1";
        QTest::newRow("assessment: open rate") << "assessment" << true << "N" << false << "1:5 1:6 2:1";
    }
    void movingOn() {
        QFETCH(QString, variant);
        QFETCH(bool, includeDoctorFee);
        QFETCH(QString, rateFlag);
        QFETCH(bool, priceOpen);
        QFETCH(QString, path);
        Fixture f(variant, includeDoctorFee);
        f.line(1, "100.00", rateFlag);
        if (priceOpen)
            f.priceOpenRows << 1;
        // Starts in the code cell, column 2, so the first Enter runs the look-up.
        f.grid.enterCell(1, 2);
        QStringList visited;
        // At most six presses, so a path that never leaves row 1 ends the loop instead of hanging
        // the test.
        for (int i = 0; i < 6 && f.grid.currentDataRow() == 1; ++i) {
            f.enter();
            visited << f.at();
        }
        QCOMPARE(visited.join(' '), path);
        // Moving past the last row adds exactly one row, and it starts with the department code
        // from the settings.
        QCOMPARE(f.grid.rowCount(), 2); // the row after the last is added as the cursor moves past
        QCOMPARE(f.grid.text(2, 1), QStringLiteral("MI"));
    }

    // Assessment: once a line with an open rate was passed, every later line stops in its amount.
    void assessmentAmountStaysOpen() {
        // Row 1 has the open rate "N" and row 2 the fixed "Y"; before row 1 is passed, row 2's
        // amount cannot be entered normally.
        Fixture f("assessment");
        f.line(1, "100.00", "N");
        f.line(2, "200.00", "Y");
        QVERIFY(!f.grid.isEditable(2, 6));
        f.grid.enterCell(2, 6);
        QVERIFY(!f.grid.editorVisible());
        // The third argument opens the amount editor regardless of the rate rule.
        f.grid.enterCell(2, 6, true); // a fee line lands in its amount all the same
        QVERIFY(f.grid.editorVisible());
        f.grid.enterCell(1, 5);
        // Enter in row 1's quantity lands in its amount (1:6, as in the assessment path), and from
        // then on row 2's amount opens too.
        f.enter();
        QVERIFY(f.grid.isEditable(2, 6));
    }

    // Up and Down move one row in the same column in the assessment grid, and do nothing in the
    // in-patient grid; Down on the last row never moves.
    void arrowKeys_data() {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("afterUp");
        QTest::addColumn<QString>("afterDown");
        QTest::newRow("assessment moves rows") << "assessment"
                                               << "1:5"
                                               << "2:5";
        QTest::newRow("in-patient ignores them") << "in"
                                                 << "2:5"
                                                 << "2:5";
    }
    void arrowKeys() {
        QFETCH(QString, variant);
        QFETCH(QString, afterUp);
        QFETCH(QString, afterDown);
        Fixture f(variant);
        f.line(1, "1.00");
        f.line(2, "2.00");
        f.grid.enterCell(2, 5);
        QTest::keyClick(f.grid.editor(), Qt::Key_Up);
        QCOMPARE(f.at(), afterUp);
        QTest::keyClick(f.grid.editor(), Qt::Key_Down);
        QCOMPARE(f.at(), afterDown);
        QTest::keyClick(f.grid.editor(), Qt::Key_Down); // the last row: nothing
        QCOMPARE(f.at(), afterDown);
    }

    // Escape hides the open editor without moving on.
    void escapeHidesTheEditor() {
        Fixture f("in");
        f.line(1, "1.00");
        f.grid.enterCell(1, 2);
        QVERIFY(f.grid.editorVisible());
        QTest::keyClick(f.grid.editor(), Qt::Key_Escape);
        QVERIFY(!f.grid.editorVisible());
    }

    // A typed amount counts in the total at once, in every grid: the total is
    // never left disagreeing with the lines.
    void totalAfterTypedAmount_data() {
        // Both grids must show 350.00 once the typed amount is confirmed.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("totalAfterAmount");
        QTest::newRow("in-patient") << "in"
                                    << "350.00";
        QTest::newRow("out-patient") << "out"
                                     << "350.00";
    }
    void totalAfterTypedAmount() {
        QFETCH(QString, variant);
        QFETCH(QString, totalAfterAmount);
        Fixture f(variant);
        // Flags are chosen so that Enter in the quantity stops in the amount in both layouts,
        // which the 1:6 check confirms.
        f.line(1, "100.00", variant == "in" ? "Y" : "");
        f.grid.enterCell(1, 5);
        f.enter(); // quantity 1: total 100.00
        QCOMPARE(f.at(), QStringLiteral("1:6"));
        // 350 replaces the 100.00 amount, so the total is 350.00; the second line, 10.00 x 1,
        // brings it to 360.00.
        f.typeOver("350");
        f.enter();
        QCOMPARE(f.grid.text(1, 6), QStringLiteral("350.00"));
        QCOMPARE(f.grid.totalText(), totalAfterAmount);
        f.line(2, "10.00");
        f.grid.enterCell(2, 5);
        f.enter();
        QCOMPARE(f.grid.totalText(), QStringLiteral("360.00"));
    }

    // A new line starts in the department's own code; a line that already holds an item keeps its department.
    void departmentOnArrival() {
        // An empty row offers "MI"; once a code sits in the row, coming back to the department
        // keeps the typed "MD" instead of resetting it.
        Fixture f("in");
        f.grid.enterCell(1, 1);
        QCOMPARE(f.grid.editor()->text(), QStringLiteral("MI"));
        f.typeOver("MD");
        f.grid.setText(1, 2, "2001");
        f.grid.enterCell(1, 5);
        f.grid.enterCell(1, 1);
        QCOMPARE(f.grid.text(1, 1), QStringLiteral("MD"));
    }

    // With every entry column locked, no editor opens and moveOn adds no row, so a search for the
    // next open cell cannot add rows without end.
    void lockedColumnsNeverOpen() {
        Fixture f("in");
        for (int c = 1; c <= 6; ++c)
            f.grid.setColumnLocked(c, true);
        f.grid.enterCell(1, 2);
        QVERIFY(!f.grid.editorVisible());
        f.grid.moveOn(); // nowhere to go: no endless new rows
        QCOMPARE(f.grid.rowCount(), 1);
    }

    // A line reads by the variant's own column positions; a ward's request by its own.
    void lineByColumns_data() {
        // Every layout writes through its own settings columns and must read back the same eight
        // values from line(1).
        QTest::addColumn<QString>("variant");
        for (const char* v : {"in", "out", "assessment"})
            QTest::newRow(v) << v;
    }
    void lineByColumns() {
        QFETCH(QString, variant);
        Fixture f(variant);
        f.line(1, "1500.00", "Y");
        const auto& s = f.grid.settings();
        f.grid.setText(1, s.nameColumn, "MRI BRAIN PLAIN");
        f.grid.setText(1, s.quantityColumn, "2");
        f.grid.setText(1, s.amountColumn, "3000.00");
        f.grid.setText(1, s.locationColumn, "MRISUP");
        const Ui::ChargeLine l = f.grid.line(1);
        QCOMPARE(l.row, 1);
        QCOMPARE((QStringList{l.department, l.code, l.name, l.price, l.quantity, l.amount, l.rateFlag,
                              l.location}),
                 (QStringList{"MI", "MRI001", "MRI BRAIN PLAIN", "1500.00", "2", "3000.00", "Y", "MRISUP"}));
        // Inventory code and request reference stay empty for a hand-typed line in every layout.
        QCOMPARE(l.inventoryCode, QString()); // the assessment grid has none; the others' is empty
        QCOMPARE(l.requestRef, QString());
    }
    // A result carrying a RequestRef column marks the grid as showing a ward's request until
    // clearRows.
    void lineOfAWardRequest() {
        Fixture f("in");
        f.grid.showResult(
            ResultSet({"RevenueID", "ItemID", "Description", "Amount", "Quantity", "RequestRef"},
                      {{"MI", "MRI021", "MRI CARDIAC", 16000.0, "1", "WR-2601-0041"}}, true));
        QVERIFY(f.grid.showsWardRequest());
        const Ui::ChargeLine l = f.grid.line(1);
        // The amount comes back as "16000", the number as given, not reformatted to two decimals.
        QCOMPARE((QStringList{l.department, l.code, l.name, l.quantity, l.amount, l.requestRef}),
                 (QStringList{"MI", "MRI021", "MRI CARDIAC", "1", "16000", "WR-2601-0041"}));
        QCOMPARE(l.location, QString()); // a ward's request moves no stock
        f.grid.clearRows();
        QVERIFY(!f.grid.showsWardRequest());
    }

    // A key the cell refuses has no effect, over selected text too: the price
    // or quantity stays exactly as it was after Enter.
    void refusedKeyOverSelection_data() {
        // Refused keys typed over fully selected text must change neither the text nor the
        // selection.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::newRow("letter over a price") << 4 << "x";
        QTest::newRow("letters over a quantity") << 5 << "ab";
        QTest::newRow("minus over a quantity") << 5 << "-";
    }
    void refusedKeyOverSelection() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        Fixture f("in");
        f.line(1, "250.00", "Y");
        f.priceOpenRows << 1;
        // The in-patient quantity arrives as 1 over this 3, so before is read from the box rather
        // than assumed.
        f.grid.setText(1, 5, "3");
        f.grid.enterCell(1, column);
        QVERIFY(f.grid.editorVisible());
        const QString before = f.grid.editor()->text();
        QVERIFY(!before.isEmpty());
        f.grid.editor()->selectAll();
        QTest::keyClicks(f.grid.editor(), typed);
        QCOMPARE(f.grid.editor()->text(), before);
        QCOMPARE(f.grid.editor()->selectedText(), before);
        f.enter();
        // Enter then keeps exactly the value that was there before.
        QCOMPARE(f.grid.text(1, column), before);
    }

    // A look-up that fails on the server while the cell is confirmed is
    // reported; the line stays as typed with its cell open, and nothing
    // escapes the key handler.
    void failedLookupKeepsTheLine() {
        // The failing look-up throws a database error, which the grid must catch and show as a
        // critical message naming the line and the server's text.
        test::ScriptedPrompts prompts;
        Fixture f("in");
        f.grid.setLookup([](int, int, const QString&) {
            throw DbError(10054, QStringLiteral("The connection to the server was lost."));
        });
        f.grid.enterCell(1, 2);
        QTest::keyClicks(f.grid.editor(), "mri001");
        prompts.expect(
            {"Line 1 could not be looked up; it stays as it was.\n\nThe connection to the server was lost.",
             "Tavrix MRI",
             Ui::Icon::Critical,
             Ui::Buttons::Ok,
             {}},
            Ui::Answer::Ok);
        f.enter();
        VERIFY_PROMPTS(prompts);
        QVERIFY(f.grid.editorVisible());
        // The typed code stays upper-cased in the still-open editor, so the clerk can retry with
        // Enter.
        QCOMPARE(f.grid.editor()->text(), QStringLiteral("MRI001"));
    }
};

TAVRIX_TEST_MAIN(TestChargeGrid)
#include "tst_chargegrid.moc"
