#include "results/frmResultMaster.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "results/ResultStatements.h"
#include "results/SearchIcon.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"
#include "ui/TitleBand.h"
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

frmResultMaster::frmResultMaster(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmResultMaster"));
    setWindowTitle(QStringLiteral("Result Inquiry"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* band = makeTitleBand(QStringLiteral("Result Master File    "), Qt::AlignRight | Qt::AlignVCenter);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search"), this));
    cboSearch_ = new QComboBox(this);
    cboSearch_->setObjectName(QStringLiteral("cboSearch"));
    cboSearch_->addItems({QStringLiteral("Adm #"), QStringLiteral("Last Name")});
    cboSearch_->setCurrentIndex(LastName);
    cboSearch_->setMinimumWidth(Ui::twips(1500));
    searchRow->addWidget(cboSearch_);
    txtSearch_ = Ui::Form::box(QStringLiteral("txtSearch"), this, 0, true);
    searchRow->addWidget(txtSearch_, 1);
    auto* cmdSearch = Ui::Form::button(QString(), QStringLiteral("cmdSearch"), this);
    cmdSearch->setIcon(searchIcon());
    cmdSearch->setToolTip(QStringLiteral("Search"));
    searchRow->addWidget(cmdSearch);

    auto* frame = Ui::Form::group(QStringLiteral("Patient List"), QStringLiteral("fraList"), this);
    grdList_ = new Ui::ListGrid(kPatients, frame);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(grdList_);

    cmdSelect_ = Ui::Form::button(QStringLiteral("&Select"), QStringLiteral("cmdSelect"), this);
    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);
    cmdSelect_->setEnabled(false);
    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(cmdSelect_);
    footer->addWidget(cmdClose_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(band);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 4, 10, 0);
    body->addLayout(searchRow);
    body->addWidget(frame, 1);
    body->addLayout(footer);
    layout->addLayout(body, 1);
    setFixedSize(Ui::twips(200 + 1000 + 3 * 2000) + 60, 420);

    connect(cmdSearch, &QPushButton::clicked, this, &frmResultMaster::search);
    connect(cmdSelect_, &QPushButton::clicked, this, &frmResultMaster::select);
    connect(cmdClose_, &QPushButton::clicked, this, &frmResultMaster::reject);
    connect(grdList_, &Ui::ListGrid::picked, this, [this](int row) {
        grdList_->setCurrentDataRow(row);
        select();
    });
    txtSearch_->installEventFilter(this);
}

void frmResultMaster::activated(bool) {
    if (txtSearch_->isVisible())
        txtSearch_->setFocus();
}

bool frmResultMaster::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            search();
            return true;
        }
        if (key == Qt::Key_Down) {
            if (grdList_->dataRows() > 0) {
                grdList_->setCurrentDataRow(0);
                grdList_->setFocus();
            }
            return true;
        }
    }
    return Ui::Screen::eventFilter(watched, event);
}

void frmResultMaster::search() {
    const QString type = QString::number(cboSearch_->currentIndex());
    try {
        Ui::BusyCursor busy;
        const ResultSet rows =
            db().execute(ResultStatements::resultMaster(session().RevenueID, txtSearch_->text(), type));
        // A search that finds nobody leaves the last list to pick from.
        if (rows.isEmpty())
            return;
        grdList_->showRows(rows);
        grdList_->setCurrentDataRow(0);
        cmdSelect_->setEnabled(true);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The patients with results could not be listed."), e);
    }
}

void frmResultMaster::select() {
    const int row = grdList_->currentDataRow();
    if (!cmdSelect_->isEnabled() || row < 0)
        return;
    Valid = true;
    ResultCode = grdList_->text(row, 1);
    RecordName = (grdList_->text(row, 2) + QStringLiteral(", ") + grdList_->text(row, 3) + u' ' +
                  grdList_->text(row, 4));
    while (RecordName.endsWith(u' '))
        RecordName.chop(1);
    accept();
}

void frmResultMaster::reject() {
    Valid = false;
    Ui::Screen::reject();
}

} // namespace tavrix
