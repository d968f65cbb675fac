/*
 * Runs a tool window that lists results waiting for verification, searched by last name, and opens
 * the verification screen for a double-clicked row. search() runs
 * ResultStatements::verificationList with the typed name and makes the first row current.
 * openRow() checks the user's right to verify, then builds a new frmVerification, loads it from
 * the row, and runs it modally. Enter in the name box searches and Down moves to the grid. Closing
 * while a name is typed asks for confirmation first.
 */
#include "results/frmVerificationList.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "results/ResultSaving.h"
#include "results/ResultStatements.h"
#include "results/frmVerification.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"
#include "ui/Twips.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tavrix {

namespace {

using Ui::ListFormat;

// The rows by the positions the verification screen reads: the patient, the
// request and its exam, the dates and the radiologist are shown; the rest
// carries data only.
const Ui::ListGridSettings kUnverified{.objectName = QStringLiteral("grdVerify"),
                                       .selectorColumn = true,
                                       .columns = {{QString(), 200},
                                                   {QStringLiteral("Hospital No."), 1100},
                                                   {QStringLiteral("Request No."), 1100},
                                                   {QStringLiteral("Last Name"), 1500},
                                                   {QStringLiteral("First Name"), 1500},
                                                   {QStringLiteral("Middle Name"), 1300},
                                                   {QString(), 0},
                                                   {QStringLiteral("Examination"), 3200},
                                                   {QStringLiteral("Adm. No."), 1000},
                                                   {QStringLiteral("Trans. Date"), 1200, ListFormat::Date},
                                                   {QString(), 0},
                                                   {QStringLiteral("Room"), 700},
                                                   {QString(), 0},
                                                   {QString(), 0},
                                                   {QString(), 0},
                                                   {QString(), 0},
                                                   {QString(), 0},
                                                   {QString(), 0},
                                                   {QString(), 0},
                                                   {QStringLiteral("Result Date"), 1200, ListFormat::Date},
                                                   {QStringLiteral("Radiologist"), 2600}},
                                       .onlyListedColumns = true,
                                       .stretchColumn = 7};

} // namespace

frmVerificationList::frmVerificationList(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmVerificationList"));
    setWindowTitle(QStringLiteral("Search Mode"));
    // A tool window with a fixed size, a title and a close button only.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabSearch"));
    auto* page = new QWidget(tabs);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Enter Lastname"), page));
    txtLastname_ = Ui::Form::box(QStringLiteral("txtLastname"), page, 0, true);
    // The name box is capped at 3500 twips; the stretch after the search button keeps the box and
    // the button to the left.
    txtLastname_->setMaximumWidth(Ui::twips(3500));
    searchRow->addWidget(txtLastname_);
    cmdSearch_ = Ui::Form::button(QString(), QStringLiteral("cmdSearch"), page);
    cmdSearch_->setIcon(Ui::Form::searchIcon());
    cmdSearch_->setToolTip(QStringLiteral("Search"));
    searchRow->addWidget(cmdSearch_);
    searchRow->addStretch(1);
    grdVerify_ = new Ui::ListGrid(kUnverified, page);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(searchRow);
    pageLayout->addWidget(grdVerify_, 1);
    tabs->addTab(page, QStringLiteral("Search"));

    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);
    QHBoxLayout* footer = commandRow({cmdClose_});
    footer->insertWidget(
        0, new QLabel(QStringLiteral("Double-click on the patient you want to process."), this));

    QVBoxLayout* layout = body();
    layout->addWidget(tabs, 1);
    layout->addLayout(footer);
    // The fixed size has to fit the grid's visible columns, whose widths add up to about 16,000
    // twips.
    setFixedSize(1240, 520);

    connect(cmdSearch_, &QPushButton::clicked, this, &frmVerificationList::search);
    connect(cmdClose_, &QPushButton::clicked, this, &frmVerificationList::reject);
    // picked delivers the data row index, which openRow() checks against the listed rows.
    connect(grdVerify_, &Ui::ListGrid::picked, this, &frmVerificationList::openRow);
    txtLastname_->installEventFilter(this);
}

// Focuses the name box only on the first activation. Later returns to the list leave the focus
// where it was.
void frmVerificationList::activated(bool first) {
    if (first && txtLastname_->isVisible())
        txtLastname_->setFocus();
}

bool frmVerificationList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtLastname_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            search();
            return true;
        case Qt::Key_Down:
            // Down is consumed even when the grid is hidden. When no row is current and rows
            // exist, row 0 is made current first, so the arrow keys in the grid start from the
            // top.
            if (grdVerify_->isVisible()) {
                if (grdVerify_->currentDataRow() < 0 && grdVerify_->dataRows() > 0)
                    grdVerify_->setCurrentDataRow(0);
                grdVerify_->setFocus();
            }
            return true;
        default:
            break;
        }
    }
    return Ui::Screen::eventFilter(watched, event);
}

void frmVerificationList::search() {
    try {
        Ui::BusyCursor busy;
        // showRows replaces the earlier listing. If the query fails, the earlier rows stay and an
        // error is reported.
        grdVerify_->showRows(db().execute(ResultStatements::verificationList(txtLastname_->text())));
        if (grdVerify_->dataRows() > 0)
            grdVerify_->setCurrentDataRow(0);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The results waiting for verification could not be listed."), e);
    }
}

void frmVerificationList::openRow(int row) {
    // Ignores indexes outside the listed rows, such as a negative one.
    if (row < 0 || row >= grdVerify_->dataRows())
        return;
    try {
        // The right is checked on every open. If the check itself fails, nothing opens.
        if (!ResultSaving::userMayVerify(poster())) {
            Ui::message(
                QStringLiteral("You have no right to verify results: ask a radiologist to verify them."),
                Ui::appTitle(), Ui::Icon::Information);
            return;
        }
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("Your right to verify results could not be checked."), e);
        return;
    }
    // A fresh screen for every row: nothing of the row before can show.
    frmVerification screen(this);
    // A false return means load() has already told the user, so the screen is never shown.
    if (!screen.load(grdVerify_->rows().row(row)))
        return;
    // No new search runs here, so the list shows the same rows after the screen closes.
    Ui::runModal(screen);
}

void frmVerificationList::reject() {
    // Asks for confirmation only when the name box holds non-blank text, with No as the default
    // answer. A No keeps the window open.
    if (!txtLastname_->text().trimmed().isEmpty() &&
        !Ui::ask(QStringLiteral("Abandon current entry?"), Ui::appTitle(), Ui::Answer::No))
        return;
    Ui::Screen::reject();
}

} // namespace tavrix
