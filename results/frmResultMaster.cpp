/*
 * Lets the user find a patient who has results, by admission number or last name, and pick one. A
 * search row sits above the list the ListPickScreen base provides. Return in the search box, or
 * the search button, runs search, which queries for the session's department and fills the list;
 * Down moves into the list. take(row) copies the chosen patient's hospital number and name into
 * the public fields.
 */
#include "results/frmResultMaster.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "results/ResultStatements.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"
#include "ui/Twips.h"
#include "ui/UpperCaseValidator.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrix {

namespace {

// The selector, the hospital number, then last, first and middle name.
const Ui::ListGridSettings kPatients{
    .objectName = QStringLiteral("grdList"),
    .selectorColumn = true,
    .columns = {
        {QString(), 200}, {QString(), 1000}, {QString(), 2000}, {QString(), 2000}, {QString(), 2000}}};

} // namespace

frmResultMaster::frmResultMaster(QWidget* parent)
    : Ui::ListPickScreen(QStringLiteral("Result Master File    "), Qt::AlignRight | Qt::AlignVCenter,
                         parent) {
    setObjectName(QStringLiteral("frmResultMaster"));
    setWindowTitle(QStringLiteral("Result Inquiry"));

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search"), this));
    cboSearch_ = new QComboBox(this);
    cboSearch_->setObjectName(QStringLiteral("cboSearch"));
    cboSearch_->addItems({QStringLiteral("Adm #"), QStringLiteral("Last Name")});
    // Combo indexes follow SearchType, Adm # at 0 and Last Name at 1. search sends that index as
    // text, "0" or "1".
    cboSearch_->setCurrentIndex(LastName);
    cboSearch_->setMinimumWidth(Ui::twips(1500));
    searchRow->addWidget(cboSearch_);
    txtSearch_ = Ui::Form::box(QStringLiteral("txtSearch"), this, 0, true);
    searchRow->addWidget(txtSearch_, 1);
    auto* cmdSearch = Ui::Form::button(QString(), QStringLiteral("cmdSearch"), this);
    cmdSearch->setIcon(Ui::Form::searchIcon());
    cmdSearch->setToolTip(QStringLiteral("Search"));
    searchRow->addWidget(cmdSearch);
    rows()->addLayout(searchRow);
    addList(QStringLiteral("Patient List"), kPatients);
    setFixedSize(Ui::twips(200 + 1000 + 3 * 2000) + 60, 420);

    connect(cmdSearch, &QPushButton::clicked, this, &frmResultMaster::search);
    txtSearch_->installEventFilter(this);
}

void frmResultMaster::activated(bool) {
    if (txtSearch_->isVisible())
        txtSearch_->setFocus();
}

// Return and Enter are consumed here, so they run the search instead of reaching the dialog. Down
// moves to the first data row only when one exists but is consumed either way. Every other key
// goes to Ui::Screen's filter.
bool frmResultMaster::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            search();
            return true;
        }
        if (key == Qt::Key_Down) {
            if (list()->dataRows() > 0) {
                list()->setCurrentDataRow(0);
                list()->setFocus();
            }
            return true;
        }
    }
    return Ui::Screen::eventFilter(watched, event);
}

void frmResultMaster::search() {
    const QString type = QString::number(cboSearch_->currentIndex());
    try {
        // The busy cursor lasts until the try block ends, through the query and the filling of the
        // list.
        Ui::BusyCursor busy;
        const ResultSet rows =
            db().execute(ResultStatements::resultMaster(session().RevenueID, txtSearch_->text(), type));
        // A search that finds nobody leaves the last list to pick from.
        if (rows.isEmpty())
            return;
        list()->showRows(rows);
        list()->setCurrentDataRow(0);
        selectButton()->setEnabled(true);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The patients with results could not be listed."), e);
    }
}

// Builds LAST, FIRST MIDDLE and chops trailing spaces left by empty parts. An empty middle name
// drops the final space. Empty first and middle names give "LAST,  ", which becomes "LAST,".
void frmResultMaster::take(int row) {
    const ResultSet& patients = list()->rows();
    ResultCode = patients.text(row, QStringLiteral("HospNum"));
    RecordName = patients.text(row, QStringLiteral("LastName")) + QStringLiteral(", ") +
                 patients.text(row, QStringLiteral("FirstName")) + u' ' +
                 patients.text(row, QStringLiteral("MiddleName"));
    while (RecordName.endsWith(u' '))
        RecordName.chop(1);
}

} // namespace tavrix
