/*
 * A modal dialog lists the recorded events of one request in a grid. For the selected event, it
 * shows the text before and after, with changed words marked by WordDiff. show reads the events
 * first and returns early on a blank number, a read error or an empty history. Only then does it
 * build the dialog, whose grid selection drives showChange.
 */
#include "results/frmHistory.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "results/ResultStatements.h"
#include "results/WordDiff.h"
#include "ui/Form.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"

#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tavrix {

namespace {

// The Event column (index 1) takes the spare width. onlyListedColumns is set so that only these
// five columns appear.
const Ui::ListGridSettings kEvents{
    .objectName = QStringLiteral("grdHistory"),
    .columns = {{QStringLiteral("Date and Time"), 1900, Ui::ListFormat::Text, QStringLiteral("EventDate")},
                {QStringLiteral("Event"), 3000, Ui::ListFormat::Text, QStringLiteral("EventKind")},
                {QStringLiteral("User"), 1100, Ui::ListFormat::Text, QStringLiteral("UserID")},
                {QStringLiteral("Employee"), 1100, Ui::ListFormat::Text, QStringLiteral("EmployeeID")},
                {QStringLiteral("Workstation"), 2200, Ui::ListFormat::Text, QStringLiteral("Workstation")}},
    .onlyListedColumns = true,
    .stretchColumn = 1};

} // namespace

frmHistory::frmHistory(const QString& requestNum, const ResultSet& events, QWidget* parent)
    : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(QStringLiteral("History of Request ") + requestNum);
    QVBoxLayout* rows = body(QStringLiteral("History of Request ") + requestNum,
                             Qt::AlignLeft | Qt::AlignVCenter, Margins::Compact);
    // The grid sits above the change text in a splitter, and the text gets twice the grid's
    // stretch.
    auto* split = new QSplitter(Qt::Vertical, this);
    events_ = new Ui::ListGrid(kEvents, split);
    change_ = new QTextBrowser(split);
    change_->setObjectName(QStringLiteral("txtChange"));
    events_->showRows(events);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    rows->addWidget(split, 1);
    auto* close = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);
    rows->addLayout(commandRow({close}));
    connect(close, &QPushButton::clicked, this, &frmHistory::accept);
    // The lambda takes the first argument of currentCellChanged, which is the new current row.
    connect(events_, &QTableWidget::currentCellChanged, this, [this](int row) { showChange(row); });
    resize(900, 620);
}

void frmHistory::opening() {
    // The first event is selected and shown as the dialog opens; an empty grid leaves the text
    // blank.
    if (events_->dataRows() > 0) {
        events_->setCurrentDataRow(0);
        showChange(0);
    }
    events_->setFocus();
}

void frmHistory::showChange(int row) {
    const ResultSet& rows = events_->rows();
    // A row outside the result set, such as -1 when nothing is current, empties the change text.
    if (row < 0 || row >= rows.rowCount()) {
        change_->clear();
        return;
    }
    const ResultRow r = rows.row(row);
    // The server keeps an apostrophe of a result as a backquote; it is read as typed.
    const auto shown = [&](const char* column) { return r.text(QLatin1String(column)).replace(u'`', u'\''); };
    const QString before = shown("Before"), after = shown("After");
    // The event kind and date are HTML-escaped before they are put into the markup.
    QString html = QStringLiteral("<p><b>") + r.text(QStringLiteral("EventKind")).toHtmlEscaped() +
                   QStringLiteral("</b> &mdash; ") + r.text(QStringLiteral("EventDate")).toHtmlEscaped() +
                   QStringLiteral("</p>");
    // With both texts, the words are compared. With only one, it is shown plain, and with neither,
    // an empty paragraph is shown.
    if (!before.isEmpty() && !after.isEmpty())
        html += QStringLiteral("<p style=\"font-family:monospace\">") + WordDiff::html(before, after) +
                QStringLiteral("</p>");
    else
        html += QStringLiteral("<p style=\"font-family:monospace\">") +
                WordDiff::plain(before.isEmpty() ? after : before) + QStringLiteral("</p>");
    change_->setHtml(html);
}

void frmHistory::show(const QString& requestNum, QWidget* parent) {
    // A blank request number shows nothing and sends no query.
    if (requestNum.trimmed().isEmpty())
        return;
    ResultSet events;
    try {
        events = db().execute(ResultStatements::history(requestNum));
    } catch (const DbError& e) {
        Ui::reportError(
            QStringLiteral("The history of request %1 could not be read.").arg(requestNum.trimmed()), e);
        return;
    }
    if (events.isEmpty()) {
        Ui::message(QStringLiteral("No change of request %1 has been recorded.").arg(requestNum.trimmed()),
                    Ui::appTitle(), Ui::Icon::Information);
        return;
    }
    // The dialog and its title use the trimmed request number.
    frmHistory history(requestNum.trimmed(), events, parent);
    Ui::runModal(history);
}

} // namespace tavrix
