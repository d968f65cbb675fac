/*
 * Lets the clerk find one patient of a given class and hands back that patient's ID and hospital
 * numbers through public fields. One dialog is built on first use and reused. Each showing copies
 * SearchString into the box, runs one search through PatientList and focuses the box. pick copies
 * the current row into IdNumber and HospNumber and accepts, while reject only sets isCancel. The
 * event filter links box and list by keys: Enter searches, Down enters the list, and returnArmed_
 * makes a second Up on the first row go back to the box.
 */
#include "cash/frmPatientList.h"

#include "cash/clsAssessInfo.h"
#include "data/DbError.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace tavrix {

namespace {

// A QPointer turns null once the dialog is deleted, so instance() knows to build a new one instead
// of returning a dangling reference.
QPointer<frmPatientList> g_dialog;

// The five columns the clerk picks by; a further column (the room) keeps the server's own heading.
const Ui::ListGridSettings kList{.objectName = QStringLiteral("flexMSHList"),
                                 .columns = {{QStringLiteral("Admission No."), 1500},
                                             {QStringLiteral("Hospital No."), 1300},
                                             {QStringLiteral("Last Name"), 2000},
                                             {QStringLiteral("First Name"), 2000},
                                             {QStringLiteral("Middle Name"), 1700}},
                                 .extraColumn = {QString(), 900},
                                 .headingAlignment = Qt::AlignLeft | Qt::AlignVCenter};

} // namespace

// Builds the dialog when none exists, also after an earlier one was deleted. The static flag
// registers the clean-up only once, however often the dialog is rebuilt. The routine deletes
// whatever dialog the pointer holds at that moment.
frmPatientList& frmPatientList::instance() {
    if (!g_dialog) {
        g_dialog = new frmPatientList;
        static bool cleanupRegistered = false;
        if (!cleanupRegistered) {
            cleanupRegistered = true;
            // Gone while the application can still take windows down.
            qAddPostRoutine([] { delete g_dialog.data(); });
        }
    }
    return *g_dialog;
}

frmPatientList::frmPatientList(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmPatientList"));
    setWindowTitle(QStringLiteral("Patient List ( IN-PATIENT )"));

    auto* fraSearch = Ui::Form::group(QStringLiteral("&1. Type first few letters of first name."),
                                      QStringLiteral("fraSearch"), this);
    txtSearch_ = Ui::Form::box(QStringLiteral("txtSearch"), fraSearch, 20, true);
    cmdSearch_ = Ui::Form::findButton(QStringLiteral("cmdSearch"), QStringLiteral("Find Name"), fraSearch);
    auto* searchRow = new QHBoxLayout(fraSearch);
    searchRow->addWidget(txtSearch_, 1);
    searchRow->addWidget(cmdSearch_);
    // The frame's mnemonic leads to the box it holds.
    fraSearch->setFocusProxy(txtSearch_);

    auto* fraList = Ui::Form::group(QStringLiteral("&2. Select patient then click OK button."),
                                    QStringLiteral("fraList"), this);
    flexMSHList_ = new Ui::ListGrid(kList, fraList);
    auto* listBox = new QVBoxLayout(fraList);
    listBox->addWidget(flexMSHList_);
    fraList->setFocusProxy(flexMSHList_);

    chkAuto_ = new QCheckBox(QStringLiteral("&Auto search"), this);
    chkAuto_->setObjectName(QStringLiteral("chkAuto"));
    cmdAddWalkIn_ = Ui::Form::button(QStringLiteral("Add Walkin"), QStringLiteral("cmdAddWalkIn"), this);
    cmdOK_ = Ui::Form::button(QStringLiteral("&OK"), QStringLiteral("cmdOK"), this);
    cmdOK_->setToolTip(QStringLiteral("Ok"));
    cmdCancel_ = Ui::Form::button(QStringLiteral("E&xit"), QStringLiteral("cmdCancel"), this);
    cmdCancel_->setToolTip(QStringLiteral("Close Window"));
    for (QPushButton* b : {cmdAddWalkIn_, cmdOK_, cmdCancel_})
        b->setMinimumWidth(90);

    QHBoxLayout* commands = commandRow({cmdOK_, cmdCancel_});
    commands->insertWidget(0, chkAuto_);
    commands->insertWidget(1, cmdAddWalkIn_);
    QVBoxLayout* layout = body();
    layout->addWidget(fraSearch);
    layout->addWidget(fraList, 1);
    layout->addLayout(commands);
    // The sum is the six widths of kList, the room column included, so a change to a column width
    // there must be made here too.
    resize(Ui::twips(1500 + 1300 + 2000 + 2000 + 1700 + 900) + 60, 480);

    txtSearch_->installEventFilter(this);
    flexMSHList_->installEventFilter(this);

    // opening_ stops the text that showEvent sets from starting a search of its own, so opening
    // queries only once.
    connect(txtSearch_, &QLineEdit::textChanged, this, [this] {
        if (!opening_ && chkAuto_->isChecked())
            search();
    });
    // With auto search on, every edit already searches, so Find is disabled until the box is
    // unticked.
    connect(chkAuto_, &QCheckBox::toggled, this, [this](bool ticked) { cmdSearch_->setEnabled(!ticked); });
    connect(cmdSearch_, &QPushButton::clicked, this, &frmPatientList::search);
    connect(flexMSHList_, &Ui::ListGrid::picked, this, &frmPatientList::pick);
    connect(cmdOK_, &QPushButton::clicked, this, &frmPatientList::pick);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmPatientList::reject);
    // Only the new current row is used. Moving to any row but the first disarms the return.
    // Staying on the first row keeps whatever the press or focus handlers set.
    connect(flexMSHList_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row != 0)
            returnArmed_ = false;
        Emphasize(flexMSHList_, true);
    });
    // A click on the first row makes the first Up go back to the search box.
    connect(flexMSHList_, &QTableWidget::cellPressed, this, [this](int row) { returnArmed_ = row == 0; });
}

// When another window is active, the dialog is centred on it. opening_ is raised before the box is
// ticked and the text is set, so neither change searches. The one explicit search follows once
// opening_ is false again. Ticking also disables Find through the toggled connection if the box
// was off.
void frmPatientList::showEvent(QShowEvent* e) {
    Ui::Screen::showEvent(e);
    if (QWidget* over = QApplication::activeWindow(); over && over != this)
        move(over->frameGeometry().center() - rect().center());
    opening_ = true;
    chkAuto_->setChecked(true);
    txtSearch_->setText(SearchString);
    opening_ = false;
    // One search on opening, also when the box already held the text.
    search();
    cmdAddWalkIn_->setEnabled(ListOption == clsAssessInfo::WalkIn);
    returnArmed_ = false;
    txtSearch_->setFocus(Qt::OtherFocusReason);
}

void frmPatientList::search() {
    PatientList(txtSearch_->text(), ListOption);
}

// An empty optional clears the list. A DbError clears it too and is kept in failure. The busy
// cursor and the suspended painting both belong to the inner block, so they are restored before
// the error box appears after it. New rows always start disarmed and with the highlight shown.
void frmPatientList::PatientList(const QString& searchText, int patientClass) {
    std::optional<DbError> failure;
    {
        Ui::BusyCursor busy;
        flexMSHList_->setUpdatesEnabled(false);
        try {
            const std::optional<ResultSet> rows =
                clsAssessInfo::instance().PatientList(patientClass, clsAssessInfo::List, searchText);
            if (rows)
                flexMSHList_->showRows(*rows);
            else
                flexMSHList_->clearRows();
        } catch (const DbError& e) {
            flexMSHList_->clearRows();
            failure = e;
        }
        flexMSHList_->setUpdatesEnabled(true);
        returnArmed_ = false;
        Emphasize(flexMSHList_, true);
    }
    if (failure)
        Ui::reportError(QStringLiteral("The patient list could not be read."), *failure);
}

// Does nothing for a null grid or an empty one. Setting both the Active and Inactive groups keeps
// the selection colours the same when the dialog loses activation. Text stays WindowText in both
// states.
void frmPatientList::Emphasize(QTableWidget* grid, bool on) {
    if (!grid || grid->rowCount() == 0)
        return;
    QPalette p = grid->palette();
    const QColor back = on ? QApplication::palette().color(QPalette::ToolTipBase)
                           : QApplication::palette().color(QPalette::Window);
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, back);
        p.setColor(group, QPalette::HighlightedText, text);
    }
    grid->setPalette(p);
}

// A current row of -1, or a row whose IDNum is blank, leaves the dialog open and IdNumber and
// HospNumber untouched. An IDNum of "CASH" with trailing spaces still matches after trimming. Any
// other ID is stored as read, untrimmed.
void frmPatientList::pick() {
    isCancel = false;
    const int row = flexMSHList_->currentDataRow();
    const ResultSet& patients = flexMSHList_->rows();
    const QString id = row >= 0 ? patients.text(row, QStringLiteral("IDNum")) : QString();
    if (id.trimmed().isEmpty())
        return; // nothing to take: the clerk leaves with "E&xit"
    HospNumber = patients.text(row, QStringLiteral("HospNum"));
    // A walk-in has no ID of a stay: its hospital number stands for it.
    IdNumber = id.trimmed() == QLatin1String("CASH") ? HospNumber : id;
    accept();
}

void frmPatientList::reject() {
    isCancel = true;
    Ui::Screen::reject();
}

// Acts only on Up or Page Up while the first data row is current; everything else goes on to the
// list. Example: Down from the box lands on row 0 and the focus handler arms, so one Up returns.
// After going down to row 3 and back with arrows, the first Up on row 0 only arms and the second
// returns. Returning true swallows the key.
bool frmPatientList::listKey(QKeyEvent* e) {
    const int key = e->key();
    if (key != Qt::Key_Up && key != Qt::Key_PageUp)
        return false;
    if (flexMSHList_->currentDataRow() != 0)
        return false;
    if (returnArmed_) {
        returnArmed_ = false;
        txtSearch_->setFocus(Qt::OtherFocusReason);
    } else {
        returnArmed_ = true;
    }
    return true;
}

bool frmPatientList::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        // Escape in either watched widget closes the dialog as a cancel.
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (watched == txtSearch_) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                search();
                return true;
            }
            // When no row is current, the first row is made current before focus moves in. With
            // the list disabled, the key is still swallowed and focus stays in the box.
            if (key->key() == Qt::Key_Down) {
                if (flexMSHList_->isEnabled()) {
                    if (flexMSHList_->currentDataRow() < 0)
                        flexMSHList_->setCurrentDataRow(0);
                    flexMSHList_->setFocus(Qt::OtherFocusReason);
                }
                return true;
            }
        } else if (watched == flexMSHList_ && listKey(key)) {
            return true;
        }
    } else if (e->type() == QEvent::FocusIn) {
        // selectAll is posted to the next pass of the event loop so it runs after the focus change
        // is done. Typing then replaces the old text.
        if (watched == txtSearch_)
            QTimer::singleShot(0, txtSearch_, [box = txtSearch_] { box->selectAll(); });
        else if (watched == flexMSHList_) {
            // Arriving on the first row: the first Up goes back at once.
            returnArmed_ = flexMSHList_->currentDataRow() <= 0;
            Emphasize(flexMSHList_, true);
        }
    } else if (e->type() == QEvent::FocusOut && watched == flexMSHList_) {
        Emphasize(flexMSHList_, false);
    }
    return Ui::Screen::eventFilter(watched, e);
}

} // namespace tavrix
