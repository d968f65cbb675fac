/*
 * Base for pick-one dialogs. The derived screen adds its own rows, then addList builds the framed
 * ListGrid with Select and Close. Select, Enter and a double-click all go through select(), which
 * sets Valid, calls the derived take(row) and accepts; Close and any other rejection clear Valid.
 */
#include "ui/ListPickScreen.h"

#include "ui/Form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrix::Ui {

ListPickScreen::ListPickScreen(const QString& title, Qt::Alignment alignment, QWidget* parent)
    : Screen(parent), rows_(body(title, alignment)) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
}

void ListPickScreen::addList(const QString& frameTitle, ListGridSettings list) {
    auto* frame = Form::group(frameTitle, QStringLiteral("fraList"), this);
    grdList_ = new ListGrid(std::move(list), frame);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(grdList_);

    cmdSelect_ = Form::button(QStringLiteral("&Select"), QStringLiteral("cmdSelect"), this);
    cmdClose_ = Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);
    // Select starts off. The derived screen turns it on through selectButton(); while it is off,
    // select() ignores Enter and double-clicks too.
    cmdSelect_->setEnabled(false);
    rows_->addWidget(frame, 1);
    rows_->addLayout(commandRow({cmdSelect_, cmdClose_}));

    connect(cmdSelect_, &QPushButton::clicked, this, &ListPickScreen::select);
    connect(cmdClose_, &QPushButton::clicked, this, &ListPickScreen::reject);
    connect(grdList_, &ListGrid::picked, this, [this](int row) {
        // Making the picked row current first lets select() read it through currentDataRow().
        grdList_->setCurrentDataRow(row);
        select();
    });
}

void ListPickScreen::select() {
    const int row = grdList_->currentDataRow();
    if (!cmdSelect_->isEnabled() || row < 0)
        return;
    Valid = true;
    take(row);
    accept();
}

void ListPickScreen::reject() {
    Valid = false;
    Screen::reject();
}

} // namespace tavrix::Ui
