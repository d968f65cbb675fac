/*
 * Builds the Charge Slip Verification screen and fills its grid from one read-only statement per
 * search. The constructor lays out the slip number box, its dots button, the grid and Close. Enter
 * in the box reaches search through eventFilter, and the dots button calls search directly. search
 * sends the text as typed to CancellationStatements::verifySlip and shows the rows that come back;
 * when none come back it empties the grid and warns, and on a DbError it reports the error and
 * leaves the grid as it was.
 */
#include "cancellation/frmVerifySlip.h"

#include "cancellation/CancellationStatements.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrix {

namespace {

// The slip's rows as the server gives them, headings by the result, each
// column wide enough for its heading and its longest usual value (a request
// number, a state in words, a patient's full name, a date with its time).
const Ui::ListGridSettings kSlip{.objectName = QStringLiteral("grdSlip"),
                                 .selectorColumn = true,
                                 .columns = {{QString(), 300},
                                             {QString(), 1150},
                                             {QString(), 1000},
                                             {QString(), 3600},
                                             {QString(), 700, Ui::ListFormat::Number},
                                             {QString(), 1000, Ui::ListFormat::Number},
                                             {QString(), 2150},
                                             {QString(), 3300},
                                             {QString(), 1500},
                                             {QString(), 2450}},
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
    QVBoxLayout* content = body(QStringLiteral("Charge Slip Verification"));
    content->addLayout(slip);
    content->addWidget(grdSlip_, 1);
    content->addLayout(commandRow({cmdClose_}));
    resize(1280, 420); // the columns above, whole, on a 1280-pixel screen

    // The screen filters the box's events before the line edit sees them, so eventFilter can run
    // the search from the keyboard.
    txtRefNum_->installEventFilter(this);
    connect(cmdSearch_, &QPushButton::clicked, this, &frmVerifySlip::search);
    connect(cmdClose_, &QPushButton::clicked, this, &frmVerifySlip::reject);
}

void frmVerifySlip::search() {
    const QString slip = txtRefNum_->text(); // as typed: blanks go too
    ResultSet rows;
    try {
        // The busy cursor lasts only for the read: it goes when the try block ends, before any
        // message box, whether the statement succeeds or throws.
        Ui::BusyCursor busy;
        rows = db().execute(CancellationStatements::verifySlip(slip));
    } catch (const DbError& e) {
        // After a failed read the grid keeps whatever the previous search showed.
        Ui::reportError(QStringLiteral("Charge slip %1 could not be read.").arg(slip), e);
        return;
    }
    if (rows.isEmpty()) {
        // The grid is emptied first, so the warning never appears over the lines of an earlier
        // slip.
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
        // Both the main Return key and the keypad Enter run the search.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // An empty box does nothing, yet the key is still consumed, so Enter never passes on
            // to the line edit or the screen.
            if (!txtRefNum_->text().isEmpty())
                search();
            return true;
        }
    }
    // Every other key, event and watched object keeps the base class's handling.
    return Ui::Screen::eventFilter(watched, event);
}

} // namespace tavrix
