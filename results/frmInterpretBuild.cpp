/*
 * The screen maintains the interpretation templates of the session's revenue on two tabs: a
 * searchable listing, and an edit page with code, description, section and text. New puts the NEW
 * code into the code box, and Edit reads the chosen template. Save inserts when the code is NEW
 * and updates otherwise, then returns to a cleared, reloaded listing. A non-empty code box marks
 * an entry in progress: entryMayBeDropped, New, Edit, Cancel and Esc all rely on it before
 * dropping typed text.
 */
#include "results/frmInterpretBuild.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/SqlText.h"
#include "data/components/Pick.h"
#include "results/BuildFileStatements.h"
#include "results/TypingRing.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/FormRows.h"
#include "ui/Keys.h"
#include "ui/ListGrid.h"
#include "ui/NoticeLine.h"
#include "ui/Prompts.h"
#include "ui/Twips.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tavrix {

namespace {

// The selector, the code and the description.
const Ui::ListGridSettings kTemplates{.objectName = QStringLiteral("grdTable"),
                                      .selectorColumn = true,
                                      .columns = {{QString(), 200}, {QString(), 1000}, {QString(), 5500}}};

// A template not yet stored carries this code; save compares the untrimmed code box to it to
// choose insert or update.
const QString kNew = QStringLiteral("NEW");

} // namespace

frmInterpretBuild::frmInterpretBuild(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmInterpretBuild"));
    setWindowTitle(QStringLiteral("Interpretation"));
    // The screen is a fixed-size dialog with a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QVBoxLayout* rows =
        body(QStringLiteral("Interpretation Maintenance     "), Qt::AlignRight | Qt::AlignVCenter);

    // Left: the commands.
    auto* fraOptions = Ui::Form::group(QStringLiteral("Options"), QStringLiteral("fraOptions"), this);
    cmdNew_ = Ui::Form::button(QStringLiteral("&New"), QStringLiteral("cmdNew"), fraOptions);
    cmdEdit_ = Ui::Form::button(QStringLiteral("&Edit"), QStringLiteral("cmdEdit"), fraOptions);
    cmdRefresh_ = Ui::Form::button(QStringLiteral("&Refresh"), QStringLiteral("cmdRefresh"), fraOptions);
    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), fraOptions);
    auto* options = new QVBoxLayout(fraOptions);
    for (QPushButton* b : {cmdNew_, cmdEdit_, cmdRefresh_}) {
        b->setMinimumHeight(30);
        options->addWidget(b);
    }
    options->addStretch(1);
    cmdClose_->setMinimumHeight(30);
    options->addWidget(cmdClose_);
    fraOptions->setFixedWidth(Ui::twips(1700));

    // Right: the listing and the template being added or edited.
    tabBuild_ = new QTabWidget(this);
    tabBuild_->setObjectName(QStringLiteral("tabBuild"));

    auto* listing = new QWidget(tabBuild_);
    txtSearch_ = Ui::Form::box(QStringLiteral("txtSearch"), listing, 0, true);
    grdTable_ = new Ui::ListGrid(kTemplates, listing);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search"), listing));
    searchRow->addWidget(txtSearch_, 1);
    auto* listingLayout = new QVBoxLayout(listing);
    listingLayout->addLayout(searchRow);
    listingLayout->addWidget(grdTable_, 1);
    notice_ = new Ui::NoticeLine(listing);
    listingLayout->addWidget(notice_);
    tabBuild_->addTab(listing, QStringLiteral("Listing     "));

    auto* edit = new QWidget(tabBuild_);
    txtCode_ = Ui::Form::highlightedBox(QStringLiteral("txtCode"), edit);
    txtCode_->setFixedWidth(Ui::twips(1500));
    txtDescription_ = Ui::Form::box(QStringLiteral("txtDescription"), edit);
    txtSectionID_ = Ui::Form::box(QStringLiteral("txtSectionID"), edit, 0, true);
    txtSectionID_->setFixedWidth(Ui::twips(900));
    cmdSection_ = Ui::Form::dotsButton(QStringLiteral("cmdSection"), edit);
    txtSection_ = Ui::Form::highlightedBox(QStringLiteral("txtSection"), edit);
    auto* sectionRow = new QHBoxLayout;
    sectionRow->addWidget(txtSectionID_);
    sectionRow->addWidget(cmdSection_);
    sectionRow->addWidget(txtSection_, 1);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(txtCode_);
    codeRow->addStretch(1);
    auto* fields = new Ui::FormRows(nullptr);
    fields->add(QStringLiteral(" Code:"), codeRow);
    fields->add(QStringLiteral("Description:"), txtDescription_);
    fields->add(QStringLiteral("Section:"), sectionRow);

    auto* fraInterpretation =
        Ui::Form::group(QStringLiteral("Interpretation"), QStringLiteral("fraInterpretation"), edit);
    txtInterpretation_ = new QPlainTextEdit(fraInterpretation);
    txtInterpretation_->setObjectName(QStringLiteral("txtInterpretation"));
    txtInterpretation_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtInterpretation_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtInterpretation_->setTabChangesFocus(true);
    img_ = new TypingRing(fraInterpretation);
    img_->watch(txtInterpretation_);
    auto* textRow = new QHBoxLayout(fraInterpretation);
    textRow->addWidget(txtInterpretation_, 1);
    auto* ringColumn = new QVBoxLayout;
    ringColumn->addWidget(img_);
    ringColumn->addStretch(1);
    textRow->addLayout(ringColumn);

    cmdSave_ = Ui::Form::button(QStringLiteral("&Save"), QStringLiteral("cmdSave"), edit);
    cmdCancel_ = Ui::Form::button(QStringLiteral("Ca&ncel"), QStringLiteral("cmdCancel"), edit);
    cmdSave_->setEnabled(false);
    QHBoxLayout* editButtons = commandRow({cmdSave_, cmdCancel_});
    auto* editLayout = new QVBoxLayout(edit);
    editLayout->addLayout(fields);
    editLayout->addWidget(fraInterpretation, 1);
    editLayout->addLayout(editButtons);
    tabBuild_->addTab(edit, QStringLiteral("Add / Edit     "));

    // The commands stand beside the tabs.
    auto* beside = new QHBoxLayout;
    beside->addWidget(fraOptions);
    beside->addWidget(tabBuild_, 1);
    rows->addLayout(beside, 1);
    // The width is the three grid column widths plus the options frame, all in twips, plus 110
    // pixels. The height is a fixed 470 pixels.
    setFixedSize(Ui::twips(200 + 1000 + 5500 + 1700) + 110, 470);

    connect(cmdNew_, &QPushButton::clicked, this, &frmInterpretBuild::newTemplate);
    connect(cmdEdit_, &QPushButton::clicked, this, &frmInterpretBuild::editTemplate);
    connect(cmdRefresh_, &QPushButton::clicked, this, &frmInterpretBuild::loadList);
    connect(cmdClose_, &QPushButton::clicked, this, &frmInterpretBuild::reject);
    connect(cmdSave_, &QPushButton::clicked, this, &frmInterpretBuild::save);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmInterpretBuild::cancel);
    // The dots button opens the section list with no seed text.
    connect(cmdSection_, &QPushButton::clicked, this, [this] { pickSection(QString()); });
    // Only what the user types searches again; text the screen sets does not.
    connect(txtSearch_, &QLineEdit::textEdited, this, &frmInterpretBuild::loadList);
    // Picking a row makes it current first, because editTemplate reads the current row.
    connect(grdTable_, &Ui::ListGrid::picked, this, [this](int row) {
        grdTable_->setCurrentDataRow(row);
        editTemplate();
    });
    // A typed section code no longer has the name shown beside it.
    connect(txtSectionID_, &QLineEdit::textEdited, txtSection_, &QLineEdit::clear);
    // Save stays disabled while the interpretation text is empty; save itself checks this again.
    connect(txtInterpretation_, &QPlainTextEdit::textChanged, this,
            [this] { cmdSave_->setEnabled(!txtInterpretation_->toPlainText().isEmpty()); });
    // The event filter on these three widgets handles arrow moves and Enter in the section code.
    txtSearch_->installEventFilter(this);
    grdTable_->installEventFilter(this);
    txtSectionID_->installEventFilter(this);
}

void frmInterpretBuild::opening() {
    tabBuild_->setCurrentIndex(ListingTab);
    loadList();
    txtSearch_->setFocus();
}

bool frmInterpretBuild::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return Ui::Screen::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == txtSearch_ && key->key() == Qt::Key_Down) {
        // Down from the search box goes to the grid's topmost shown row, or to row 0 when rowAt
        // finds none. Down is consumed even when the grid is empty.
        if (grdTable_->dataRows() > 0) {
            const int top = grdTable_->rowAt(0);
            grdTable_->setCurrentDataRow(top >= 0 ? top : 0);
            grdTable_->setFocus();
        }
        return true;
    }
    // Up on the first grid row, or with no current row, goes back to the search box.
    if (watched == grdTable_ && key->key() == Qt::Key_Up && grdTable_->currentDataRow() <= 0) {
        txtSearch_->setFocus();
        return true;
    }
    if (watched == txtSectionID_ && Ui::isEnter(key)) {
        // Enter in the section code opens the section list seeded with the typed code.
        pickSection(txtSectionID_->text());
        return true;
    }
    return Ui::Screen::eventFilter(watched, event);
}

void frmInterpretBuild::keyPressEvent(QKeyEvent* e) {
    // Esc would close the screen and drop a template being typed without a word: it asks as
    // Cancel does and goes back to the listing; from there Esc closes.
    if (e->key() == Qt::Key_Escape && tabBuild_->currentIndex() == EditTab && !txtCode_->text().isEmpty()) {
        e->accept();
        cancel();
        return;
    }
    Ui::Screen::keyPressEvent(e);
}

void frmInterpretBuild::loadList() {
    try {
        // The busy cursor lives inside the try block, so it ends before any error message appears.
        Ui::BusyCursor busy;
        grdTable_->showRows(
            db().execute(BuildFileStatements::templates(session().RevenueID, txtSearch_->text())));
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The interpretation templates could not be listed."), e);
        return;
    }
    // An empty list alone does not tell a search that matches nothing from an empty catalogue.
    if (grdTable_->dataRows() == 0 && !txtSearch_->text().trimmed().isEmpty())
        notice_->say(Ui::NoticeLine::nothingMatches(QStringLiteral("template"), txtSearch_->text()));
    else
        notice_->dismiss();
}

bool frmInterpretBuild::entryMayBeDropped() {
    // An empty code box means nothing is in progress. Otherwise the user must answer Yes to drop
    // it.
    if (txtCode_->text().isEmpty())
        return true;
    return Ui::message(QStringLiteral("Current entry will not be saved! Do you want to continue?"),
                       Ui::appTitle(), Ui::Icon::Question, Ui::Buttons::YesNo) == Ui::Answer::Yes;
}

void frmInterpretBuild::clearFields() {
    for (QLineEdit* box : {txtCode_, txtDescription_, txtSectionID_, txtSection_})
        box->clear();
    txtInterpretation_->clear();
    // The typing ring is reset along with the fields.
    img_->reset();
}

void frmInterpretBuild::backToListing() {
    clearFields();
    tabBuild_->setCurrentIndex(ListingTab);
    loadList();
    txtSearch_->setFocus();
    txtSearch_->selectAll(); // the next search is typed over the last
}

void frmInterpretBuild::newTemplate() {
    // A template half typed is not dropped without asking.
    if (!entryMayBeDropped())
        return;
    clearFields();
    tabBuild_->setCurrentIndex(EditTab);
    // The NEW code marks the entry as in progress, so leaving it asks first even before anything
    // is typed.
    txtCode_->setText(kNew);
    txtDescription_->setFocus();
}

void frmInterpretBuild::editTemplate() {
    if (grdTable_->dataRows() == 0)
        return;
    if (!entryMayBeDropped())
        return;
    clearFields();
    // With no current row, the first row is edited.
    const int row = std::max(grdTable_->currentDataRow(), 0);
    txtCode_->setText(grdTable_->rows().text(row, QStringLiteral("Code")));
    txtDescription_->setText(grdTable_->rows().text(row, QStringLiteral("Description")));
    const QString code = txtCode_->text().trimmed();
    // A row with a blank code stops here, with the description already shown.
    if (code.isEmpty()) {
        Ui::message(QStringLiteral("Item Code is not distinquished. Unable to continue."), Ui::appTitle(),
                    Ui::Icon::Information);
        return;
    }
    ResultSet stored;
    try {
        Ui::BusyCursor busy;
        stored = db().execute(BuildFileStatements::readTemplate(code));
    } catch (const DbError& e) {
        // The fields are cleared on a read error, so no half-loaded entry is left that would be
        // saved under its code.
        clearFields();
        Ui::reportError(QStringLiteral("Template %1 could not be read.").arg(code), e);
        return;
    }
    if (stored.isEmpty()) {
        // Deleted at another workstation since the list was read.
        clearFields();
        Ui::message(QStringLiteral("Template %1 is no longer on file.").arg(code), Ui::appTitle(),
                    Ui::Icon::Information);
        loadList();
        return;
    }
    const ResultRow read = stored.first();
    // Shown as retrieval shows a stored text; Save turns its apostrophes back into backquotes.
    txtInterpretation_->setPlainText(SqlText::fromBackquotes(read.text("Interpretation")));
    // The stored section, so that saving the edited template keeps it.
    txtSectionID_->setText(read.text("SectionID"));
    try {
        // A failed section name lookup is reported, but editing goes on with the name box blank.
        if (const auto section = Pick::sectionByCode(txtSectionID_->text()))
            txtSection_->setText(section->SectionName);
    } catch (const DbError& e) {
        Ui::reportError(
            QStringLiteral("The name of section %1 could not be read.").arg(txtSectionID_->text()), e);
    }
    // The ring is reset after the text is set, so loading the stored text is not counted as
    // typing.
    img_->reset();
    tabBuild_->setCurrentIndex(EditTab);
    txtDescription_->setFocus();
}

void frmInterpretBuild::save() {
    if (txtInterpretation_->toPlainText().isEmpty())
        return; // a template without text is never sent
    const QString code = txtCode_->text().trimmed();
    if (code.isEmpty()) {
        Ui::message(QStringLiteral("Please select an interpretation first."), Ui::appTitle(),
                    Ui::Icon::Information);
        return;
    }
    TemplateValues v;
    v.revenueId = session().RevenueID;
    // The code is sent untrimmed; trimming is used only for the blank check and the messages.
    v.code = txtCode_->text();
    v.description = txtDescription_->text();
    v.sectionId = txtSectionID_->text();
    v.interpretation = txtInterpretation_->toPlainText();
    const bool adding = v.code == kNew;
    try {
        Ui::BusyCursor busy;
        db().execute(adding ? BuildFileStatements::insertTemplate(v)
                            : BuildFileStatements::updateTemplate(v));
    } catch (const DbError& e) {
        Ui::reportError(adding ? QStringLiteral("The new template was not saved.")
                               : QStringLiteral("Template %1 was not saved.").arg(code),
                        e);
        return; // everything typed stays
    }
    Ui::message(QStringLiteral("The entry has been saved."), Ui::appTitle(), Ui::Icon::Information);
    // After a save, the screen clears the fields and reloads the list, which then shows the saved
    // template.
    backToListing();
}

void frmInterpretBuild::cancel() {
    if (!entryMayBeDropped())
        return;
    // Cancel drops the entry only after entryMayBeDropped agrees, then returns to the listing.
    backToListing();
}

void frmInterpretBuild::pickSection(const QString& seed) {
    std::optional<SectionRecord> section;
    try {
        section = Pick::section(seed);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The list of sections could not be read."), e);
        return;
    }
    // When no section is chosen, both section boxes keep what they had.
    if (!section)
        return;
    txtSectionID_->setText(section->SectionID);
    txtSection_->setText(section->SectionName);
}

} // namespace tavrix
