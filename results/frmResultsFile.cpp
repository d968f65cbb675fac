#include "results/frmResultsFile.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "results/ResultStatements.h"
#include "ui/Form.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"
#include "ui/TitleBand.h"
#include "ui/Twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrix {

namespace {

// The selector, the request number (data only), the result date, the
// verification and the examination.
const Ui::ListGridSettings kResults{
    .objectName = QStringLiteral("grdList"),
    .selectorColumn = true,
    .columns = {{QString(), 300}, {QString(), 0}, {QString(), 1500}, {QString(), 1500}, {QString(), 4000}}};

} // namespace

frmResultsFile::frmResultsFile(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmResultsFile"));
    setWindowTitle(QStringLiteral("Results File"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* band =
        makeTitleBand(QStringLiteral("Patient's Results File    "), Qt::AlignRight | Qt::AlignVCenter);

    lblName_ = new QLabel(this);
    lblName_->setObjectName(QStringLiteral("lblName"));
    QFont bold = lblName_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    lblName_->setFont(bold);

    auto* frame = Ui::Form::group(QStringLiteral("Exam List"), QStringLiteral("fraList"), this);
    grdList_ = new Ui::ListGrid(kResults, frame);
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
    body->addWidget(lblName_);
    body->addWidget(frame, 1);
    body->addLayout(footer);
    layout->addLayout(body, 1);
    setFixedSize(Ui::twips(300 + 1500 + 1500 + 4000) + 60, 360);

    connect(cmdSelect_, &QPushButton::clicked, this, &frmResultsFile::select);
    connect(cmdClose_, &QPushButton::clicked, this, &frmResultsFile::reject);
    connect(grdList_, &Ui::ListGrid::picked, this, [this](int row) {
        grdList_->setCurrentDataRow(row);
        select();
    });
}

void frmResultsFile::showEvent(QShowEvent* e) {
    Ui::Screen::showEvent(e);
    if (!loaded_) {
        loaded_ = true;
        load();
    }
}

void frmResultsFile::load() {
    lblName_->setText(PatientName);
    try {
        grdList_->showRows(db().execute(ResultStatements::resultFile(HospNum, session().RevenueID)));
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The results of %1 could not be listed.").arg(PatientName), e);
    }
    cmdSelect_->setEnabled(grdList_->dataRows() > 0);
    if (grdList_->dataRows() > 0) {
        grdList_->setCurrentDataRow(0);
        grdList_->setFocus();
    }
}

void frmResultsFile::select() {
    const int row = grdList_->currentDataRow();
    if (!cmdSelect_->isEnabled() || row < 0)
        return;
    ResultCode = grdList_->text(row, 1);
    Valid = true;
    accept();
}

void frmResultsFile::reject() {
    Valid = false;
    Ui::Screen::reject();
}

} // namespace tavrix
