/*
 * Lists out-patient registrations matching a last name or an admission number and returns the
 * chosen one's IDNum to its opener through Valid and ResultCode. On opening, the previous result
 * is cleared, the type is set to last name, PatientRecord goes into the box and a search runs.
 * search builds a RegisteredOPDQuery from the type, the box and the current-only tick, runs it
 * through db() and fills the grid. The enabled state of Select records whether rows exist, and
 * both select and the grid's picked signal check it.
 */
#include "cash/frmRegisteredOPD.h"

#include "cash/OutpatientSearchStatements.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"
#include "ui/Twips.h"

#include <QCheckBox>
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

const QString kOpdTitle = QStringLiteral("Registered Outpatients");

// A narrow margin, then the five columns the clerk chooses by; the rest of the row is data only.
const Ui::ListGridSettings kOpdList{.objectName = QStringLiteral("grdTable"),
                                    .selectorColumn = true,
                                    .columns = {{QString(), 200},
                                                {QStringLiteral("Adm #"), 1300},
                                                {QStringLiteral("Last Name"), 2000},
                                                {QStringLiteral("First Name"), 2000},
                                                {QStringLiteral("Middle Name"), 1700},
                                                {QStringLiteral("Adm. Date"), 1300, Ui::ListFormat::Date}},
                                    .onlyListedColumns = true,
                                    .stretchColumn = 3};

} // namespace

frmRegisteredOPD::frmRegisteredOPD(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmRegisteredOPD"));
    setWindowTitle(kOpdTitle);

    cmbSearchType_ = new QComboBox(this);
    cmbSearchType_->setObjectName(QStringLiteral("cmbSearchType"));
    cmbSearchType_->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    txtSearch_ = Ui::Form::box(QStringLiteral("txtSearch"), this, 0, true);
    txtSearch_->installEventFilter(this);

    auto* fraList = Ui::Form::group(QStringLiteral("Patient List"), QStringLiteral("fraPatientList"), this);
    grdTable_ = new Ui::ListGrid(kOpdList, fraList);
    chkCurrent_ = new QCheckBox(QStringLiteral("Current Registration Only"), fraList);
    chkCurrent_->setObjectName(QStringLiteral("chkCurrent"));
    chkCurrent_->setChecked(true);
    auto* list = new QVBoxLayout(fraList);
    list->addWidget(grdTable_, 1);
    list->addWidget(chkCurrent_);

    cmdSelect_ = Ui::Form::button(QStringLiteral("&Select"), QStringLiteral("cmdSelect"), this);
    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);
    cmdSelect_->setEnabled(false);

    auto* strip = new QHBoxLayout;
    strip->addWidget(new QLabel(QStringLiteral("Search"), this));
    strip->addWidget(cmbSearchType_);
    strip->addWidget(txtSearch_, 1);
    QVBoxLayout* rows = body(kOpdTitle);
    rows->addLayout(strip);
    rows->addWidget(fraList, 1);
    rows->addLayout(commandRow({cmdSelect_, cmdClose_}));
    resize(Ui::twips(200 + 1300 + 2000 + 2000 + 1700 + 1300) + 70, 440);

    // clicked, unlike toggled, comes only from the clerk's click, so the setChecked above never
    // searches.
    connect(chkCurrent_, &QCheckBox::clicked, this, &frmRegisteredOPD::search);
    // A pick on the blank row of an empty list is ignored because Select is disabled then.
    connect(grdTable_, &Ui::ListGrid::picked, this, [this] {
        if (cmdSelect_->isEnabled())
            select();
    });
    connect(cmdSelect_, &QPushButton::clicked, this, &frmRegisteredOPD::select);
    connect(cmdClose_, &QPushButton::clicked, this, &frmRegisteredOPD::reject);
}

// Resetting the result first means a reopened screen never reports the previous selection.
void frmRegisteredOPD::opening() {
    Valid = false;
    ResultCode.clear();
    // The opener's text is searched as a last name first; the clerk changes the type when it is a number.
    cmbSearchType_->setCurrentIndex(0);
    txtSearch_->setText(PatientRecord);
    search();
}

void frmRegisteredOPD::activated(bool) {
    txtSearch_->setFocus();
}

// Combo index 1 searches by admission number and any other index by last name; the text is
// trimmed. A DbError is reported and leaves rows empty, so a failed query looks like a search with
// no matches. The busy cursor is destroyed before the error box appears.
void frmRegisteredOPD::search() {
    RegisteredOPDQuery q;
    q.currentOnly = chkCurrent_->isChecked();
    q.type = cmbSearchType_->currentIndex() == 1 ? RegisteredOPDQuery::Type::AdmissionNumber
                                                 : RegisteredOPDQuery::Type::LastName;
    q.text = txtSearch_->text().trimmed();
    ResultSet rows;
    try {
        Ui::BusyCursor busy;
        rows = db().execute(OutpatientSearchStatements::registeredOPD(q));
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The registered out-patients could not be listed."), e, kOpdTitle);
    }
    // With no rows, the headings stand over one blank row and Select is disabled, which also
    // blocks picks from the grid.
    if (rows.isEmpty()) {
        grdTable_->clearRows();
        grdTable_->setRowCount(1); // the headings over one empty row
        cmdSelect_->setEnabled(false);
        return;
    }
    grdTable_->showRows(rows);
    grdTable_->setCurrentDataRow(0); // "&Select" at once takes the first
    cmdSelect_->setEnabled(true);
}

bool frmRegisteredOPD::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtSearch_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            search();
            return true;
        }
        // Down always makes the first row current, whatever was current before, then moves focus
        // into the grid.
        if (key == Qt::Key_Down) {
            grdTable_->setCurrentDataRow(0);
            grdTable_->setFocus();
            return true;
        }
    }
    return Ui::Screen::eventFilter(watched, e);
}

// Needs both a current row and an enabled Select, so the blank row of an empty search cannot be
// taken. ResultCode comes from the IDNum column of that row.
void frmRegisteredOPD::select() {
    const int row = grdTable_->currentDataRow();
    if (row < 0 || !cmdSelect_->isEnabled())
        return;
    Valid = true;
    ResultCode = grdTable_->rows().text(row, QStringLiteral("IDNum"));
    accept();
}

// Any close other than a selection leaves Valid false.
void frmRegisteredOPD::reject() {
    Valid = false;
    Ui::Screen::reject();
}

} // namespace tavrix
