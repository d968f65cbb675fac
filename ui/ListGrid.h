#pragma once

#include "data/ResultSet.h"

#include <QColor>
#include <QList>
#include <QTableWidget>

#include <functional>
#include <optional>

namespace tavrix::Ui {

// How a list grid shows the values of one column.
enum class ListFormat {
    Text,          // as the server sent it (dates "MM/dd/yyyy", whole numbers without decimals)
    Number,        // the same, lined up on the right
    Amount,        // "0.00", lined up on the right; null stays empty
    Date,          // "MM/dd/yyyy" without the time
    DateTime,      // "MM/dd/yyyy hh:mmAM"; empty without a date
    WholeOrBlank,  // rounded to a whole number, on the right; 0 and null stay empty
    AmountOrBlank, // "0.00", on the right; 0 and null stay empty
};

// One grid column. Columns are counted as the screens count them: when the
// grid has a selector column it is column 0 and the result's first column is
// column 1.
struct ListColumn {
    ListColumn() = default;
    ListColumn(QString heading, int widthTwips = -1, ListFormat format = ListFormat::Text, QString field = {})
        : heading(std::move(heading)), widthTwips(widthTwips), format(format), field(std::move(field)) {}

    QString heading;     // empty: the result column's own name
    int widthTwips = -1; // -1: the grid's default width; 0: hidden (carries data only)
    ListFormat format = ListFormat::Text;
    QString field; // the result column shown here by name; empty: the one at this position
};

struct ListGridSettings {
    QString objectName{};
    bool selectorColumn = false; // column 0: a narrow empty column before the data
    bool rowNumbers = false;     // the rows numbered down the left edge
    // The columns in order (with the selector first when there is one). Result
    // columns beyond the list are shown too, looking like extraColumn, unless
    // onlyListedColumns holds; then the grid keeps exactly the listed columns.
    QList<ListColumn> columns{};
    ListColumn extraColumn{};
    bool onlyListedColumns = false;
    // An empty result still shows one empty row, as a screen that reads its
    // grid row by row expects (the row then reads as empty texts).
    bool emptyRow = false;
    int stretchColumn = -1; // the column that takes the width left over; -1: the last
    bool toolTips = false;  // each cell's text as its tool tip too (long names in narrow columns)
    // A colour for the text of every cell of a row, from the row's values; an
    // invalid colour keeps the default.
    std::function<QColor(const ResultSet& rows, int row)> rowColour{};
    // Every heading aligned alike (centred captions); unset: by the column's format.
    std::optional<Qt::Alignment> headingAlignment{};
    int headerHeightTwips = -1; // the heading row's height; -1: the style's own
    // The selected row's text keeps its row colour instead of the highlight's text colour.
    bool selectionKeepsRowColour = false;
};

// The read-only grid of a result set, one row per result row: headings from
// the result's column names or the given ones, widths in twips, a format per
// column, an optional selector column and a colour per row. Enter or a
// double-click on a row picks it.
class ListGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit ListGrid(ListGridSettings settings, QWidget* parent = nullptr);

    const ListGridSettings& settings() const { return settings_; }

    // The rows of the result, in server order, with no current row yet.
    void showRows(const ResultSet& rows);
    // Makes the row current at its first shown data column, as a click would.
    void setCurrentDataRow(int row);
    void clearRows(); // no rows at all (the headings stay)
    const ResultSet& rows() const { return rows_; }

    int dataRows() const { return rowCount(); }
    // The text a cell shows; "" outside the grid.
    QString text(int row, int column) const;
    // The current row, or -1 when there is none.
    int currentDataRow() const;
    void setRowColour(int row, const QColor& colour);

signals:
    void picked(int row); // Enter or a double-click on a row

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ListColumn column(int gridColumn) const;
    int resultColumn(int gridColumn) const;
    QString cellText(int row, int gridColumn, const ListColumn& column) const;
    void applyLayout();
    void fitColumns();

    ListGridSettings settings_;
    ResultSet rows_;
};

} // namespace tavrix::Ui
