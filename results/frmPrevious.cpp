/*
 * Shows a patient's earlier examinations and their results by department, and the results kept
 * from a former system. Each radio button calls chooseDepartment, which stores the department code
 * in department_ and fills one of two grids stacked in one frame: showList fills the main grid,
 * and showFormerSystem fills the other and raises it on top. Select, or a pick in the main grid,
 * runs viewResult, which reads that row's result into the Result tab. showingList_ is raised
 * around tab switches made in code, so the tab handler reloads only on the user's switches.
 */
#include "results/frmPrevious.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/ResultSet.h"
#include "data/SessionContext.h"
#include "data/SqlText.h"
#include "data/components/Pick.h"
#include "results/ResultEditor.h"
#include "results/ResultStatements.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"
#include "ui/Twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tavrix {

namespace {

// One radio button's caption, object name and the department code stored in department_.
// kDepartments is indexed by the Department enum, so its entries must keep the enum's order,
// DosData through Mammo, or buttons get the wrong captions and codes.
struct DepartmentOption {
    const char* caption;
    const char* name;
    const char* code;
};
// ALL carries an empty code, so previousResults is asked for every department, the same empty
// string findSomethingToShow passes. OLD is the code showList tests to send the former-system
// department to showFormerSystem.
constexpr DepartmentOption kDepartments[] = {{"DOS DATA", "optDOS", "OLD"},  {"X-RAY", "optXRay", "XR"},
                                             {"MRI", "optMRI", "MI"},        {"ULTRASOUND", "optUltra", "US"},
                                             {"CT-SCAN", "optCTScan", "CT"}, {"ALL", "optAll", ""},
                                             {"MAMMO", "optMammo", "MM"}};

// The list: the selector and the documented columns, the radiologist besides
// them; every other column carries data only (the remarks, the key, the reader).
const Ui::ListGridSettings kList{.objectName = QStringLiteral("grdList"),
                                 .selectorColumn = true,
                                 .columns = {{QString(), 0},
                                             {QString(), 1500},
                                             {QString(), 1500},
                                             {QString(), 1000},
                                             {QString(), 4000},
                                             {QString(), 0},
                                             {QString(), 0},
                                             {QString(), 0},
                                             {QString(), 2200}},
                                 .extraColumn = {QString(), 0},
                                 .stretchColumn = 4};

const Ui::ListGridSettings kFormerSystem{.objectName = QStringLiteral("grdDOS"),
                                         .selectorColumn = true,
                                         .columns = {{QString(), 0}, {QString(), 10000}}};
} // namespace

frmPrevious::frmPrevious(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmPrevious"));
    setWindowTitle(QStringLiteral("Previous Result"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The list needs the width.
    QVBoxLayout* rows = body(QStringLiteral("Previous Exams with Results"), Qt::AlignLeft | Qt::AlignVCenter,
                             Margins::Compact);

    auto* departments = new QGroupBox(QStringLiteral("CHOOSE DEPARTMENT :"), this);
    auto* dl = new QVBoxLayout(departments);
    // Button i calls chooseDepartment with Department(i). This holds only while DepartmentCount
    // equals the number of kDepartments entries.
    for (int i = 0; i < DepartmentCount; ++i) {
        optDepartment_[i] = new QRadioButton(QString::fromLatin1(kDepartments[i].caption), departments);
        optDepartment_[i]->setObjectName(QString::fromLatin1(kDepartments[i].name));
        dl->addWidget(optDepartment_[i]);
        connect(optDepartment_[i], &QRadioButton::clicked, this,
                [this, i] { chooseDepartment(static_cast<Department>(i)); });
    }
    // The user cannot click the hidden MAMMO button, but chooseDepartment(Mammo) still checks it
    // and lists by its code.
    optDepartment_[Mammo]->hide();
    dl->addStretch(1);

    tabPrevious_ = new QTabWidget(this);
    tabPrevious_->setObjectName(QStringLiteral("tabPrevious"));
    auto* listTab = new QWidget(tabPrevious_);
    auto* ll = new QVBoxLayout(listTab);
    fraList_ = new QFrame(listTab);
    fraList_->setObjectName(QStringLiteral("fraList"));
    auto* stack = new QStackedLayout(fraList_);
    // StackAll lays both grids over each other in the same area. grdDOS_ starts hidden,
    // showFormerSystem shows and raises it, and chooseDepartment hides it again.
    stack->setStackingMode(QStackedLayout::StackAll);
    grdList_ = new Ui::ListGrid(kList, fraList_);
    grdDOS_ = new Ui::ListGrid(kFormerSystem, fraList_);
    grdDOS_->setWordWrap(true);
    stack->addWidget(grdDOS_);
    stack->addWidget(grdList_);
    grdDOS_->hide();
    ll->addWidget(fraList_, 1);
    lblReader_ = new QLabel(QStringLiteral("Reader :"), listTab);
    lblReader_->setObjectName(QStringLiteral("lblReader"));
    ll->addWidget(lblReader_);
    tabPrevious_->addTab(listTab, QStringLiteral("List of Exams"));

    auto* resultTab = new QWidget(tabPrevious_);
    auto* rl = new QVBoxLayout(resultTab);
    lblResultReader_ = new QLabel(QStringLiteral("Reader :"), resultTab);
    lblResultReader_->setObjectName(QStringLiteral("lblResultReader"));
    rl->addWidget(lblResultReader_);
    auto* resultTabs = new QTabWidget(resultTab);
    txtInterpretation_ = new ResultEditor(resultTabs);
    txtInterpretation_->setObjectName(QStringLiteral("txtInterpretation"));
    txtInterpretation_->setReadOnly(true);
    rtfRemarks_ = new QTextEdit(resultTabs);
    rtfRemarks_->setObjectName(QStringLiteral("rtfRemarks"));
    rtfRemarks_->setReadOnly(true);
    resultTabs->addTab(txtInterpretation_, QStringLiteral("Interpretation"));
    resultTabs->addTab(rtfRemarks_, QStringLiteral("Remarks"));
    rl->addWidget(resultTabs, 1);
    tabPrevious_->addTab(resultTab, QStringLiteral("Result"));

    auto* middle = new QHBoxLayout;
    middle->addWidget(departments);
    middle->addWidget(tabPrevious_, 1);

    auto* caption = new QLabel(QStringLiteral("Double-click on the patient you want to VIEW."), this);
    cmdSelect_ = new QPushButton(QStringLiteral("Select"), this);
    cmdSelect_->setObjectName(QStringLiteral("cmdSelect"));
    cmdClose_ = new QPushButton(QStringLiteral("Close"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {cmdSelect_, cmdClose_})
        b->setAutoDefault(false);
    QHBoxLayout* footer = commandRow({cmdSelect_, cmdClose_});
    footer->insertWidget(0, caption);

    rows->addLayout(middle, 1);
    rows->addLayout(footer);
    setFixedSize(900, 520);

    connect(cmdSelect_, &QPushButton::clicked, this, &frmPrevious::viewResult);
    connect(cmdClose_, &QPushButton::clicked, this, &frmPrevious::reject);
    connect(grdList_, &Ui::ListGrid::picked, this, [this] { viewResult(); });
    connect(grdList_, &QTableWidget::currentCellChanged, this,
            [this](int row) { showReader(row, lblReader_); });
    // Any tab change the user makes, to either tab, re-runs showList for department_.
    // chooseDepartment and viewResult raise showingList_ around their own setCurrentIndex calls so
    // that switching in code does not reload.
    connect(tabPrevious_, &QTabWidget::currentChanged, this, [this] {
        if (!showingList_)
            showList();
    });
}

// Tries the session department's results, then every department's, then the former system's by
// file number, and stops at the first query that returns rows. openOn_ stays empty when the first
// succeeds, so opening() takes the department from the session. For example, RevenueID MI with no
// MRI rows but others sets All. A blank file number skips the last query.
bool frmPrevious::findSomethingToShow() {
    openOn_.reset();
    QString own; // the list the screen opens on: the department's, or all for one it does not list
    for (int i = XRay; i <= CtScan; ++i)
        if (session().RevenueID == QLatin1String(kDepartments[i].code))
            own = session().RevenueID;
    if (!db().execute(ResultStatements::previousResults(own, strHospNum)).isEmpty())
        return true;
    if (!db().execute(ResultStatements::previousResults(QString(), strHospNum)).isEmpty()) {
        openOn_ = All;
        return true;
    }
    if (!strFileNo.trimmed().isEmpty() &&
        !db().execute(ResultStatements::formerSystemResults(strFileNo)).isEmpty()) {
        openOn_ = DosData;
        return true;
    }
    return false;
}

// With openOn_ set, chooseDepartment opens that list. Otherwise the session department's button is
// checked only when it is one of X-RAY to CT-SCAN. For any other department no button is checked
// and department_ keeps its value, empty on a first opening, so every department is listed.
void frmPrevious::opening() {
    if (openOn_) {
        chooseDepartment(*openOn_);
        return;
    }
    const QString revenue = session().RevenueID;
    for (int i = XRay; i <= CtScan; ++i)
        if (revenue == QLatin1String(kDepartments[i].code)) {
            optDepartment_[i]->setChecked(true);
            department_ = revenue;
        }
    showList();
}

// Resets the reader label and returns to the list tab without the tab handler's reload. It also
// hides grdDOS_ so the main grid is in front; only DosData goes on to the former system's list.
void frmPrevious::chooseDepartment(Department department) {
    optDepartment_[department]->setChecked(true);
    department_ = QString::fromLatin1(kDepartments[department].code);
    lblReader_->setText(QStringLiteral("Reader :"));
    showingList_ = true;
    tabPrevious_->setCurrentIndex(0);
    showingList_ = false;
    grdDOS_->hide();
    if (department == DosData)
        showFormerSystem();
    else
        showList();
}

void frmPrevious::showList() {
    // OLD arrives here when the user changes tabs while DOS DATA is chosen, and that list comes
    // from the former system.
    if (department_ == QLatin1String("OLD")) {
        showFormerSystem();
        return;
    }
    try {
        const ResultSet rows = db().execute(ResultStatements::previousResults(department_, strHospNum));
        // An empty list goes through noData, which empties the grid and turns off the frame and
        // the Result tab, so no stale row can be opened.
        if (rows.isEmpty()) {
            noData(grdList_);
            return;
        }
        grdList_->showRows(rows);
        grdList_->setCurrentDataRow(0);
        setListFrame(true);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The previous results could not be listed."), e);
    }
}

void frmPrevious::showFormerSystem() {
    try {
        // The query uses strFileNo alone, whatever department_ holds. Rows are fitted to their
        // wrapped text, and the grid is raised over the main one.
        const ResultSet rows = db().execute(ResultStatements::formerSystemResults(strFileNo));
        if (rows.isEmpty()) {
            noData(grdDOS_);
            return;
        }
        grdDOS_->showRows(rows);
        grdDOS_->resizeRowsToContents();
        grdDOS_->show();
        grdDOS_->raise();
        setListFrame(true);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The former system's results could not be read."), e);
    }
}

void frmPrevious::noData(Ui::ListGrid* grid) {
    grid->clearRows();
    Ui::message(QStringLiteral("No data found!"), Ui::appTitle(), Ui::Icon::None, Ui::Buttons::Ok);
    // The tab is turned off here because setListFrame(false) leaves the Result tab as it is.
    tabPrevious_->setTabEnabled(1, false);
    setListFrame(false);
}

void frmPrevious::setListFrame(bool enabled) {
    fraList_->setEnabled(enabled);
    if (enabled)
        tabPrevious_->setTabEnabled(1, true);
}

// Looks the column up by name in the grid's result set, so zero-width columns such as Remarks and
// ResultKey can still be read.
QString frmPrevious::cell(int row, const QString& column) const {
    const ResultSet& rows = grdList_->rows();
    return row >= 0 && row < rows.rowCount() ? rows.text(row, column) : QString();
}

// The code comes from the row's RadCode. No row, an empty code, an unknown doctor or a failed read
// all leave the label as it was. The parts are joined by single spaces, so an empty middle name
// leaves two spaces.
void frmPrevious::showReader(int row, QLabel* label) {
    const QString code = cell(row, QStringLiteral("RadCode"));
    if (row < 0 || code.isEmpty())
        return;
    std::optional<DoctorRecord> d;
    try {
        d = Pick::doctor(code);
    } catch (const DbError&) {
        return; // a reader that cannot be read leaves the label as it was
    }
    if (d)
        label->setText(QStringLiteral("Reader : DR. ") + d->FirstName + u' ' + d->MiddleName + u' ' +
                       d->LastName);
}

// Opens rows of the main grid only: nothing happens without a current row or while the
// former-system grid is in front. Remarks, key and reader are taken from the list row first,
// because showRows then replaces the list with the result's rows. An empty answer empties the grid
// and turns off the Result tab and the frame.
void frmPrevious::viewResult() {
    const int row = grdList_->currentRow();
    if (row < 0 || grdList_->isHidden() || grdDOS_->isVisible())
        return;
    const QString remarks = cell(row, QStringLiteral("Remarks"));
    const QString key = cell(row, QStringLiteral("ResultKey"));
    showReader(row, lblResultReader_);
    showingList_ = true;
    tabPrevious_->setCurrentIndex(1);
    showingList_ = false;
    rtfRemarks_->setText(remarks);
    try {
        const ResultSet rows = db().execute(ResultStatements::previousResult(department_, strHospNum, key));
        if (rows.isEmpty()) {
            grdList_->clearRows();
            tabPrevious_->setTabEnabled(1, false);
            setListFrame(false);
            return;
        }
        grdList_->showRows(rows);
        txtInterpretation_->setText(SqlText::fromBackquotes(rows.text(0, QStringLiteral("Interpretation"))));
        txtInterpretation_->useReadingFont(12);
        setListFrame(true);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The result could not be read."), e);
    }
}

} // namespace tavrix
