#include "cancellation/frmVerifySlip.h"

#include "cancellation/CancellationStatements.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"
#include "ui/TitleBand.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrix {

namespace {

// The slip's rows as the server gives them, headings by the result; the
// first columns take these widths, the rest the grid's own.
const Ui::ListGridSettings kSlip{.objectName = QStringLiteral("grdSlip"),
                                 .selectorColumn = true,
                                 .columns = {{QString(), 300},
                                             {QString(), 1000},
                                             {QString(), 1000},
                                             {QString(), 3000},
                                             {QString(), 1000, Ui::ListFormat::Number},
                                             {QString(), 1000, Ui::ListFormat::Number},
                                             {QString(), 1000}},
                                 .extraColumn = {QString(), 1500},
                                 .toolTips = true};

} // namespace

frmVerifySlip::frmVerifySlip(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmVerifySlip"));
    setWindowTitle(QStringLiteral("Charge Slip Verification"));

    txtRefNum_ = Ui::Form::box(QStringLiteral("txtRefNum"), this, 0, true);
    cmdSearch_ = Ui::Form::dotsButton(QStringLiteral("cmdSearch"), this);
    grdSlip_ = new Ui::ListGrid(kSlip, this);
    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);

    auto* slip = new QHBoxLayout;
    slip->addWidget(new QLabel(QStringLiteral("Charge Slip #"), this));
    slip->addWidget(txtRefNum_);
    slip->addWidget(cmdSearch_);
    slip->addStretch(1);
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(makeTitleBand(QStringLiteral("Charge Slip Verification")));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 4, 10, 0);
    body->addLayout(slip);
    body->addWidget(grdSlip_, 1);
    body->addLayout(commands);
    layout->addLayout(body, 1);
    resize(1000, 420);

    txtRefNum_->installEventFilter(this);
    connect(cmdSearch_, &QPushButton::clicked, this, &frmVerifySlip::search);
    connect(cmdClose_, &QPushButton::clicked, this, &frmVerifySlip::reject);
}

void frmVerifySlip::search() {
    const QString slip = txtRefNum_->text(); // as typed: blanks go too
    ResultSet rows;
    try {
        Ui::BusyCursor busy;
        rows = db().execute(CancellationStatements::verifySlip(slip));
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("Charge slip %1 could not be read.").arg(slip), e);
        return;
    }
    if (rows.isEmpty()) {
        grdSlip_->clearRows();
        Ui::message(QStringLiteral("Charge Slip # ") + slip + QStringLiteral(" does not exists."),
                    Ui::appTitle(), Ui::Icon::Warning);
        return;
    }
    grdSlip_->showRows(rows);
}

bool frmVerifySlip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtRefNum_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!txtRefNum_->text().isEmpty())
                search();
            return true;
        }
    }
    return Ui::Screen::eventFilter(watched, event);
}

} // namespace tavrix
