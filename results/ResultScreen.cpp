/*
 * Builds and drives the shared result-entry dialog. The top area holds the patient, admission and
 * exam fields, the tab widget holds the interpretation, remarks, admitting diagnosis and a grid of
 * ICD-10 rows, and a command row sits below. Widgets passed through named() are registered as
 * controls. The screen's event filter maps any child back to its control to turn apostrophes into
 * backquotes, run function keys and route Return and F11 in ICD code boxes. Each ICD row keeps an
 * accepted flag: it is set only when a code is confirmed, cleared when the code is typed over, and
 * checked on leaving the row and before storing.
 */
#include "results/ResultScreen.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/ResultSet.h"
#include "data/SessionContext.h"
#include "data/components/CodeSearch.h"
#include "data/components/IcdSearch.h"
#include "data/components/Pick.h"
#include "data/components/RadiologySearch.h"
#include "results/ResultEditor.h"
#include "results/ResultStatements.h"
#include "results/frmPrevious.h"
#include "ui/DoctorField.h"
#include "ui/Form.h"
#include "ui/FormRows.h"
#include "ui/LeaveCheck.h"
#include "ui/NoticeLine.h"
#include "ui/PatientPanel.h"
#include "ui/Prompts.h"
#include "ui/ScreenPlacement.h"
#include "ui/TitleBand.h"
#include "ui/Twips.h"
#include "ui/UpperCaseValidator.h"
#include "ui/frmHelp.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrix {

namespace {

// Captions of the exam area stand above their boxes, left-aligned.
QLabel* caption(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

} // namespace

// Registering the widget in controls_ lets controlOf map a focused inner widget back to it. An
// empty name keeps the object name the widget already has, as with the panel and doctor-field
// boxes.
template <class W> W* ResultScreen::named(W* widget, const QString& name) {
    if (!name.isEmpty())
        widget->setObjectName(name);
    controls_.insert(widget);
    return widget;
}

ResultScreen::ResultScreen(const QString& title, Options options, QWidget* parent)
    : Ui::Screen(parent), options_(options) {
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    // Tighter than the house frame: the report being typed needs the room.
    QVBoxLayout* rows = body(title, Qt::AlignLeft | Qt::AlignVCenter, Margins::Compact);
    // The patient's name shows in the band while the enlarged view hides the patient.
    auto* bandLayout = new QHBoxLayout(titleBand());
    // The right margin keeps the patient name off the band's edge. The stretch pushes the label to
    // the right.
    bandLayout->setContentsMargins(0, 0, 10, 0);
    bandLayout->addStretch(1);
    lblPatientName_ = new QLabel(titleBand());
    lblPatientName_->setObjectName(QStringLiteral("lblPatientName"));
    lblPatientName_->setFont(titleBand()->font());
    bandLayout->addWidget(lblPatientName_);

    // The order of addWidget calls gives the vertical order. Only the tabs get stretch 1, so the
    // tabs take every spare pixel of the fixed-size window.
    topArea_ = buildTopArea();
    rows->addWidget(topArea_);
    rows->addWidget(buildTabs(), 1);
    lblRemarks = new QLabel(this);
    lblRemarks->setObjectName(QStringLiteral("lblRemarks"));
    lblRemarks->hide();
    rows->addWidget(lblRemarks);
    notice_ = new Ui::NoticeLine(this);
    rows->addWidget(notice_);
    rows->addLayout(buildCommandRow());

    // The floating panel that shows a whole ICD-10 description.
    frmICD = new QFrame(this);
    frmICD->setObjectName(QStringLiteral("frmICD"));
    frmICD->setFrameShape(QFrame::Box);
    frmICD->setFrameShadow(QFrame::Raised);
    frmICD->setLineWidth(2);
    frmICD->setAutoFillBackground(true);
    QPalette pp = frmICD->palette();
    // The pale yellow Window colour shows only because setAutoFillBackground(true) was set above.
    pp.setColor(QPalette::Window, QColor(255, 255, 225));
    frmICD->setPalette(pp);
    auto* panel = new QVBoxLayout(frmICD);
    auto* heading = new QLabel(QStringLiteral("International Classification of Diseases"), frmICD);
    QFont hf = heading->font();
    hf.setBold(true);
    heading->setFont(hf);
    panel->addWidget(heading);
    lblICD = new QLabel(frmICD);
    lblICD->setObjectName(QStringLiteral("lblICD"));
    lblICD->setWordWrap(true);
    lblICD->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    QFont lf = lblICD->font();
    lf.setPointSizeF(lf.pointSizeF() * 1.15);
    lblICD->setFont(lf);
    panel->addWidget(lblICD, 1);
    // showIcdPanel positions the panel from this fixed width and height.
    frmICD->resize(460, 130);
    frmICD->hide();

    // With autoDefault off, Return in a box does not click a button. This leaves Return free for
    // controlKey to validate ICD rows.
    for (auto* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    setFixedSize(1010, 700);
    // This is saved for restoreNormalView and equals the minimum height buildTabs gives
    // txtInterpret.
    normalEditorHeight_ = Ui::twips(3045);
    // Must run after every child exists: watchKeys installs the filter only on the widgets found
    // at this moment.
    watchKeys();
}

void ResultScreen::watchKeys() {
    // The screen sees the keys of its own widgets before they do; other windows are left alone.
    installEventFilter(this);
    // A filter on every descendant means keys and focus changes reach eventFilter before the
    // widget that has focus handles them.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

Ui::DoctorField::Settings ResultScreen::doctorRow(const QString& code, const QString& button,
                                                  const QString& name, Ui::DoctorField* const* field) {
    Ui::DoctorField::Settings row;
    row.codeName = code;
    row.buttonName = button;
    row.nameName = name;
    // The code boxes are set to 64 pixels after the fields are built.
    row.codeWidth = 0; // the screen fixes it
    row.upperCase = false;
    // The field pointer is captured by address because the DoctorField does not exist yet when its
    // settings are built. It is dereferenced only when the callback runs, after the member has
    // been assigned.
    row.mayChoose = [this, field] { return mayChooseDoctor(**field); };
    return row;
}

QWidget* ResultScreen::buildTopArea() {
    auto* area = new QWidget(this);
    auto* grid = new QHBoxLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);

    // Left: the patient.
    Ui::PatientPanel::Options patientOptions;
    patientOptions.style = Ui::PatientPanel::Style::Compact;
    patientOptions.address = false;
    patient_ = new Ui::PatientPanel(area, patientOptions);
    txtSname = named(patient_->lastName());
    txtFname = named(patient_->firstName());
    txtMname = named(patient_->middleName());
    // The panel supplies two sex options and six civil-status options, filling the optSex and
    // optCivil arrays.
    for (int i = 0; i < 2; ++i)
        optSex[i] = named(patient_->sexOption(i));
    for (int i = 0; i < 6; ++i)
        optCivil[i] = named(patient_->civilOption(i));
    txtBirth = named(patient_->birthDate());
    txtAge = named(patient_->age());
    auto* left = new QVBoxLayout;
    left->addWidget(patient_->names());
    auto* personal = new QHBoxLayout;
    personal->addWidget(patient_->sex());
    personal->addWidget(patient_->civilStatus(), 1);
    left->addLayout(personal);
    left->addWidget(patient_->birth());
    // The stretch factors 10, 9 and 10 split the top area's width among the patient, hospital and
    // exam columns.
    grid->addLayout(left, 10);

    // Middle: the admission and the request.
    fraHospital = patient_->hospital();
    txtHospNo = named(patient_->hospitalNumber());
    txtAdmNo = named(patient_->idNumber());
    txtAdmDate = named(patient_->admissionDate());
    txtRoomNo = named(patient_->room());
    txtTransNo = named(Ui::Form::lockedBox(QStringLiteral("txtTransNo"), fraHospital));
    txtTransDate = named(Ui::Form::lockedBox(QStringLiteral("txtTransDate"), fraHospital));
    txtXrayNo = named(Ui::Form::box(QStringLiteral("txtXrayNo"), fraHospital, 10, true));
    // The light yellow base sets the editable file number apart from the locked boxes beside it.
    QPalette xp = txtXrayNo->palette();
    xp.setColor(QPalette::Base, QColor(255, 255, 192));
    txtXrayNo->setPalette(xp);
    cmdFileNum = named(Ui::Form::dotsButton(QStringLiteral("cmdFileNum"), fraHospital));
    txtControlNum = named(Ui::Form::lockedBox(QStringLiteral("txtControlNum"), fraHospital));
    lblTransDate = new QLabel(QStringLiteral("Transaction Date"), fraHospital);
    lblControlNum = new QLabel(QStringLiteral("Control No."), fraHospital);
    Ui::FormRows* rows = patient_->hospitalRows();
    rows->add(QStringLiteral("Transaction No."), txtTransNo);
    rows->add(lblTransDate, txtTransDate);
    rows->add(QStringLiteral("File No."), txtXrayNo);
    rows->addBeside(cmdFileNum);
    rows->add(lblControlNum, txtControlNum);
    // The control number row is added to the grid but starts hidden.
    lblControlNum->hide();
    txtControlNum->hide();
    grid->addWidget(fraHospital, 9);

    // Right: the exam and its doctors.
    fraExam = new QGroupBox(QStringLiteral("File"), area);
    auto* el = new QGridLayout(fraExam);
    el->setVerticalSpacing(2);
    txtTest = named(new QLineEdit(fraExam), QStringLiteral("txtTest"));
    Ui::DoctorField::Settings physician = doctorRow(
        QStringLiteral("txtDoctorID"), QStringLiteral("cmdDoctor"), QStringLiteral("txtDoctor"), &physician_);
    // The physician list shows names first-name first, as in "first last".
    physician.listName = [](const DoctorRecord& d) { return d.FirstName + u' ' + d.LastName; };
    physician_ = new Ui::DoctorField(fraExam, physician);
    Ui::DoctorField::Settings radiologist = doctorRow(
        QStringLiteral("txtRadioID"), QStringLiteral("cmdRadio"), QStringLiteral("txtRadio"), &radiologist_);
    // Unlike the physician row, the radiologist row takes upper-case input and uses the Code seed.
    radiologist.upperCase = true;
    radiologist.seed = Ui::DoctorField::Seed::Code;
    radiologist_ = new Ui::DoctorField(fraExam, radiologist);
    txtDoctorID = named(physician_->code());
    txtDoctor = named(physician_->name());
    cmdDoctor = named(physician_->button());
    txtRadioID = named(radiologist_->code());
    txtRadio = named(radiologist_->name());
    cmdRadio = named(radiologist_->button());
    // The physician code and name are locked. The typed radiologist name is forced to upper case
    // by the validator instead.
    Ui::Form::setLocked(txtDoctorID, true);
    Ui::Form::setLocked(txtDoctor, true);
    Ui::UpperCaseValidator::install(txtRadio);
    // These rows read code, name, "...", and Tab goes so.
    setTabOrder(txtDoctorID, txtDoctor);
    setTabOrder(txtRadioID, txtRadio);
    for (QLineEdit* code : {txtDoctorID, txtRadioID})
        code->setFixedWidth(64);
    // Each caption spans all three columns. Below it, code, name and "..." sit in columns 0 to 2,
    // and only column 1 stretches.
    el->addWidget(caption(QStringLiteral("Test Taken"), fraExam), 0, 0, 1, 3);
    el->addWidget(txtTest, 1, 0, 1, 3);
    el->addWidget(caption(QStringLiteral("Ref. Physician"), fraExam), 2, 0, 1, 3);
    el->addWidget(txtDoctorID, 3, 0);
    el->addWidget(txtDoctor, 3, 1);
    el->addWidget(cmdDoctor, 3, 2);
    el->addWidget(caption(QStringLiteral("Radiologist"), fraExam), 4, 0, 1, 3);
    el->addWidget(txtRadioID, 5, 0);
    el->addWidget(txtRadio, 5, 1);
    el->addWidget(cmdRadio, 5, 2);
    el->setRowStretch(6, 1);
    el->setColumnStretch(1, 1);
    grid->addWidget(fraExam, 10);
    return area;
}

QWidget* ResultScreen::buildTabs() {
    tabResult = named(new QTabWidget(this), QStringLiteral("tabResult"));

    auto* interpretation = new QWidget(tabResult);
    auto* il = new QVBoxLayout(interpretation);
    il->setContentsMargins(6, 6, 6, 6);
    auto* head = new QHBoxLayout;
    dtpResultDate = named(new QDateEdit(interpretation), QStringLiteral("dtpResultDate"));
    dtpResultDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy")); // whatever the workstation's locale
    dtpResultDate->setCalendarPopup(true);
    dtpResultDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpResultDate->setDate(QDate::currentDate());
    Ui::DoctorField::Settings coRadiologist =
        doctorRow(QStringLiteral("txtRadioID2"), QStringLiteral("cmdRadio2"), QStringLiteral("txtRadio2"),
                  &coRadiologist_);
    // Whether the co-radiologist list is seeded from the code depends on the screen's options.
    if (options_.coRadiologistListFromCode)
        coRadiologist.seed = Ui::DoctorField::Seed::Code;
    coRadiologist_ = new Ui::DoctorField(interpretation, coRadiologist);
    txtRadioID2 = named(coRadiologist_->code());
    cmdRadio2 = named(coRadiologist_->button());
    txtRadio2 = named(coRadiologist_->name());
    Ui::Form::setLocked(txtRadioID2, true);
    Ui::Form::setLocked(txtRadio2, true);
    txtRadioID2->setFixedWidth(64);
    cmdPreviousresult = named(new QPushButton(QStringLiteral("View Previous Result"), interpretation),
                              QStringLiteral("cmdPreviousresult"));
    // It starts disabled, and F7 goes through clickIfEnabled, so the key does nothing until the
    // button is enabled.
    cmdPreviousresult->setEnabled(false);
    head->addWidget(caption(QStringLiteral("Result Date :"), interpretation));
    head->addWidget(dtpResultDate);
    head->addSpacing(16);
    head->addWidget(caption(QStringLiteral("Co-Radiologist:"), interpretation));
    head->addWidget(txtRadioID2);
    head->addWidget(cmdRadio2);
    head->addWidget(txtRadio2, 1);
    head->addSpacing(16);
    head->addWidget(cmdPreviousresult);
    il->addLayout(head);
    txtInterpret = named(new ResultEditor(interpretation), QStringLiteral("txtInterpret"));
    txtInterpret->setMinimumHeight(Ui::twips(3045));
    il->addWidget(txtInterpret, 1);
    tabResult->addTab(interpretation, QStringLiteral("Interpretation       "));

    rtfRemarks = named(new ResultEditor(tabResult, ResultEditor::Font::Screen), QStringLiteral("rtfRemarks"));
    tabResult->addTab(rtfRemarks, QStringLiteral("Remarks"));
    rtfDiagnosis =
        named(new ResultEditor(tabResult, ResultEditor::Font::Screen), QStringLiteral("rtfDiagnosis"));
    tabResult->addTab(rtfDiagnosis, QStringLiteral("Admitting Diagmosis"));

    auto* icd = new QWidget(tabResult);
    auto* grid = new QGridLayout(icd);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(4);
    // Rows fill two column groups of ten. For example, i = 13 gives grid row 3 and column base 5:
    // the number goes in column 5, the code in 6, "..." in 7 and the description in 8. Column 4 is
    // the 12-pixel gap between the groups.
    for (int i = 0; i < IcdRows; ++i) {
        const int row = i % 10, col = (i / 10) * 5;
        auto* number = new QLabel(QString::number(i + 1) + u'.', icd);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        txtICDCode[i] = named(new QLineEdit(icd), QStringLiteral("txtICDCode(%1)").arg(i));
        txtICDCode[i]->setFixedWidth(70);
        if (options_.upperCaseIcdCodes)
            Ui::UpperCaseValidator::install(txtICDCode[i]);
        cmdSearch[i] = named(Ui::Form::dotsButton(QStringLiteral("cmdSearch(%1)").arg(i), icd));
        cmdSearch[i]->setFixedHeight(txtICDCode[i]->sizeHint().height());
        // The description is a one-line, read-only box. It stays disabled until setIcdRow stores a
        // code in the row.
        txtICDDescription[i] = named(new QPlainTextEdit(icd), QStringLiteral("txtICDDescription(%1)").arg(i));
        txtICDDescription[i]->setReadOnly(true);
        txtICDDescription[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        txtICDDescription[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        txtICDDescription[i]->setFixedHeight(txtICDCode[i]->sizeHint().height());
        txtICDDescription[i]->setEnabled(false);
        grid->addWidget(number, row, col);
        grid->addWidget(txtICDCode[i], row, col + 1);
        grid->addWidget(cmdSearch[i], row, col + 2);
        grid->addWidget(txtICDDescription[i], row, col + 3);
        // Clicking the row's "..." validates that row only.
        connect(cmdSearch[i], &QPushButton::clicked, this, [this, i] { validateIcdRow(i); });
        // A code typed over is checked again before it can be stored.
        connect(txtICDCode[i], &QLineEdit::textEdited, this, [this, i] { icdAccepted_[i] = false; });
        // leaveIcdRow decides whether focus may leave an unchecked code box.
        Ui::LeaveCheck::install(txtICDCode[i], [this, i] { return leaveIcdRow(i); });
    }
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(8, 1);
    grid->setColumnMinimumWidth(4, 12);
    grid->setRowStretch(10, 1);
    tabResult->addTab(icd, QStringLiteral("ICD10"));
    // Changing tab hides the floating ICD panel so it never covers another tab.
    connect(tabResult, &QTabWidget::currentChanged, this, &ResultScreen::hideIcdPanel);

    return tabResult;
}

QLayout* ResultScreen::buildCommandRow() {
    cmdCoded = named(new QPushButton(QStringLiteral("C&oded"), this), QStringLiteral("cmdCoded"));
    cmdDirectPrintVerify = named(new QPushButton(QStringLiteral("Direct Print/Verif&y"), this),
                                 QStringLiteral("cmdDirectPrintVerify"));
    cmdSaveVerify =
        named(new QPushButton(QStringLiteral("Save/&Verify"), this), QStringLiteral("cmdSaveVerify"));
    cmdPrintVerify =
        named(new QPushButton(QStringLiteral("Print/Verif&y"), this), QStringLiteral("cmdPrintVerify"));
    cmdSave = named(new QPushButton(QStringLiteral("&Save"), this), QStringLiteral("cmdSave"));
    cmdPrint = named(new QPushButton(QStringLiteral("Save/&Print"), this), QStringLiteral("cmdPrint"));
    cmdCancel = named(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdDirectPrintVerify, cmdSaveVerify, cmdPrintVerify, cmdSave, cmdPrint, cmdCancel})
        b->setMinimumWidth(110);
    cmdCoded->setMinimumWidth(90);
    QHBoxLayout* row =
        commandRow({cmdDirectPrintVerify, cmdSaveVerify, cmdPrintVerify, cmdSave, cmdPrint, cmdCancel});
    // Coded goes first, to the left of the commands that commandRow laid out.
    row->insertWidget(0, cmdCoded);
    connect(cmdCoded, &QPushButton::clicked, this, &ResultScreen::codedInterpretation);
    connect(cmdPreviousresult, &QPushButton::clicked, this, &ResultScreen::showPreviousResults);
    // Close goes through reject, so an entry with a patient asks before it is abandoned.
    connect(cmdCancel, &QPushButton::clicked, this, &ResultScreen::reject);
    return row;
}

// ---- keys and focus -------------------------------------------------------

QWidget* ResultScreen::controlOf(QWidget* widget) const {
    // Walks up the parent chain, stopping at the screen, and returns the first registered control.
    // An inner widget of a registered box therefore maps to that box, and a widget outside every
    // control gives nullptr.
    for (QWidget* w = widget; w && w != this; w = w->parentWidget())
        if (controls_.contains(w))
            return w;
    return nullptr;
}

bool ResultScreen::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    // Only key presses and focus changes are handled here; every other event goes to the base
    // filter.
    if (type != QEvent::KeyPress && type != QEvent::FocusIn && type != QEvent::FocusOut)
        return Ui::Screen::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only this screen and its descendants are handled. Watched objects outside it go to the base
    // filter.
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return Ui::Screen::eventFilter(watched, event);
    if (type != QEvent::KeyPress) {
        // Focus events count only for a registered control itself, not for its inner widgets.
        // Returning false still lets the widget receive its focus event.
        if (QWidget* control = controlOf(widget); control == widget)
            focusChanged(control, type == QEvent::FocusIn);
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // Result editors are excluded because they mark typed apostrophes themselves and keep them
    // visible as apostrophes.
    if (key->text() == QLatin1String("'") && !qobject_cast<ResultEditor*>(controlOf(widget))) {
        // Typed apostrophes become backquotes before any box sees them; the
        // result texts show them and keep them as backquotes for storing.
        QKeyEvent backquote(QEvent::KeyPress, Qt::Key_QuoteLeft, key->modifiers(), QStringLiteral("`"),
                            key->isAutoRepeat(), key->count());
        // The synthetic event passes through this filter again, but its text is "`", so this time
        // it goes on to handleKey.
        QCoreApplication::sendEvent(watched, &backquote);
        // The original apostrophe is consumed, so the box never receives it.
        return true;
    }
    return handleKey(controlOf(widget), key);
}

bool ResultScreen::handleKey(QWidget* control, QKeyEvent* event) {
    const int key = event->key();
    // F1 reaches the control only when controlTakesF1 allows it. Since that returns false here, F1
    // otherwise opens help.
    if (key == Qt::Key_F1 && control && controlTakesF1(control))
        return controlKey(control, event);
    if (screenKey(key)) {
        // F11 first toggles the enlarged view, then lets an ICD code box show its description
        // panel as well.
        if (key == Qt::Key_F11 && control) // a code box shows its description as well
            controlKey(control, event);
        return true;
    }
    // Any key the screen does not own goes to the control if there is one. An unhandled key
    // returns false and reaches the widget as usual.
    return control && controlKey(control, event);
}

// Every listed key returns true even when its button or tab is disabled. The key is consumed, so
// no box acts on it.
bool ResultScreen::screenKey(int key) {
    switch (key) {
    case Qt::Key_F1:
        showHelp();
        return true;
    case Qt::Key_F2:
        clickIfEnabled(cmdDirectPrintVerify);
        return true;
    case Qt::Key_F3:
        clickIfEnabled(cmdSaveVerify);
        return true;
    case Qt::Key_F4:
        clickIfEnabled(cmdPrintVerify);
        return true;
    case Qt::Key_F5:
        clickIfEnabled(cmdSave);
        return true;
    case Qt::Key_F6:
        clickIfEnabled(cmdPrint);
        return true;
    case Qt::Key_F7:
        clickIfEnabled(cmdPreviousresult);
        return true;
    case Qt::Key_F8:
        clickIfEnabled(cmdCoded);
        return true;
    case Qt::Key_F9:
        // F9 checks isTabEnabled first, so a screen that disables the ICD tab ignores the key.
        if (tabResult->isTabEnabled(IcdTab)) {
            tabResult->setCurrentIndex(IcdTab);
            focusIfVisible(txtICDCode[0]);
        }
        return true;
    case Qt::Key_F10:
        if (tabResult->isTabEnabled(RemarksTab)) {
            tabResult->setCurrentIndex(RemarksTab);
            focusIfVisible(rtfRemarks);
        }
        return true;
    case Qt::Key_F11:
        toggleEnlarged();
        return true;
    case Qt::Key_Escape:
        // Escape takes the same confirmation path as Close.
        reject();
        return true;
    default:
        return false;
    }
}

void ResultScreen::clickIfEnabled(QPushButton* button) {
    if (button->isEnabled())
        button->click();
}

bool ResultScreen::controlKey(QWidget* control, QKeyEvent* event) {
    // Only ICD code boxes handle keys here. Description boxes and other controls give -1 and fall
    // through.
    const int row = icdRowOf(control, false);
    if (row < 0)
        return false;
    switch (event->key()) {
    // Return or Enter validates the row and is consumed, so the key goes no further.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        validateIcdRow(row);
        return true;
    case Qt::Key_F11:
        showIcdPanel(row);
        return true;
    default:
        return false;
    }
}

// This always returns false, so in this class F1 always opens help.
bool ResultScreen::controlTakesF1(QWidget*) const {
    return false;
}

// This always returns true, so every doctor field may open its list here.
bool ResultScreen::mayChooseDoctor(const Ui::DoctorField&) {
    return true;
}

// The flag chooses the array to search: description boxes when true, code boxes when false. The
// search is linear over all IcdRows.
int ResultScreen::icdRowOf(QWidget* widget, bool description) const {
    for (int i = 0; i < IcdRows; ++i)
        if (widget == (description ? static_cast<QWidget*>(txtICDDescription[i]) : txtICDCode[i]))
            return i;
    return -1;
}

void ResultScreen::focusChanged(QWidget* control, bool in) {
    // Focus entering a description box toggles the panel, showing it when hidden and hiding it
    // when visible. Focus leaving always hides it.
    if (const int row = icdRowOf(control, true); row >= 0) {
        if (!in || frmICD->isVisible())
            hideIcdPanel();
        else
            showIcdPanel(row);
    } else if (!in && options_.hideIcdPanelWhenCodeLeft && icdRowOf(control, false) >= 0) {
        hideIcdPanel();
    }
}

bool ResultScreen::leaveIcdRow(int row) {
    // Rows already accepted and blank rows never stop focus from leaving.
    if (icdAccepted_[row] || txtICDCode[row]->text().trimmed().isEmpty())
        return true;
    // Clicked, the row's own "..." checks it itself and the commands settle every
    // row before they store; Close abandons. Reached with Tab they do nothing yet.
    if (QApplication::mouseButtons() != Qt::NoButton) {
        QWidget* next = QApplication::focusWidget();
        for (QPushButton* b : {cmdSearch[row], cmdDirectPrintVerify, cmdSaveVerify, cmdPrintVerify, cmdSave,
                               cmdPrint, cmdCancel})
            if (next == b)
                return true;
    }
    // Leaving is allowed after a confirmed code, or when validation cleared the box through a
    // refusal or Cancel. It is kept when nothing matched or the lookup failed.
    return validateIcdRow(row) || txtICDCode[row]->text().trimmed().isEmpty();
}

void ResultScreen::focusIfVisible(QWidget* widget) {
    if (widget->isVisible())
        widget->setFocus();
}

// ---- shared steps ---------------------------------------------------------

void ResultScreen::showHelp() {
    frmHelp::showPage(frmHelp::ResultScreensPage, this);
}

void ResultScreen::toggleEnlarged() {
    // With both the last and first name empty, no patient is loaded, so the view is never
    // enlarged.
    if (txtSname->text().isEmpty() && txtFname->text().isEmpty()) {
        Ui::message(QStringLiteral("Unable to proceed, No patient selected"), QStringLiteral("ERROR"),
                    Ui::Icon::Information);
        return;
    }
    // A second F11 returns to the normal view.
    if (enlarged_) {
        restoreNormalView();
        return;
    }
    enlarged_ = true;
    topArea_->hide();
    // The editor's minimum height grows from 3045 to 5700 twips while the top area is hidden.
    txtInterpret->setMinimumHeight(Ui::twips(5700));
    // The band shows "last, first middle"; for example, last "A", first "B" and middle "C" give
    // "A, B C".
    lblPatientName_->setText(txtSname->text() + QStringLiteral(", ") + txtFname->text() + u' ' +
                             txtMname->text());
}

void ResultScreen::restoreNormalView() {
    enlarged_ = false;
    txtInterpret->setMinimumHeight(normalEditorHeight_);
    topArea_->show();
    lblPatientName_->clear();
}

void ResultScreen::codedInterpretation() {
    std::optional<InterpretationRecord> coded;
    try {
        coded = Pick::interpretation(QStringLiteral("XR"), QStringLiteral("MI"));
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The list of coded interpretations could not be read."), e);
        return;
    }
    if (!coded)
        return;
    QString text = coded->Interpretation;
    // Removes each occurrence of character 236 followed by a line break before the text is
    // appended.
    text.remove(QString(QChar(236)) + u'\n');
    // The template is appended as stored text, so its backquotes show as apostrophes but are
    // stored as backquotes again.
    txtInterpret->appendStoredText(text);
}

bool ResultScreen::validateIcdRow(int row) {
    const QString typed = txtICDCode[row]->text();
    std::optional<ICDRecord> checked;
    bool nothingFound = false;
    try {
        // nothingFound separates a code with no match from a pick the user closed. Only the first
        // case shows a notice.
        checked = Pick::icdCode(typed, &nothingFound);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The ICD-10 code could not be checked."), e);
        return false;
    }
    if (!checked) {
        if (nothingFound)
            notice_->say(Ui::NoticeLine::nothingMatches(QStringLiteral("ICD-10 code"), typed),
                         txtICDCode[row]);
        return false;
    }
    // Any earlier notice is removed once a code has been found.
    notice_->dismiss();
    const ICDRecord found = *checked;
    const bool male = patientIsMale();
    QString refusal;
    if (found.Sex == QLatin1String("M") && male)
        refusal = QStringLiteral("ICD Code ") + found.ICDCode +
                  QStringLiteral(" is only applied to female patients...");
    else if (found.Sex == QLatin1String("F") && !male)
        refusal = QStringLiteral("ICD code ") + found.ICDCode +
                  QStringLiteral(" is only applied to male patients...");
    if (!refusal.isEmpty()) {
        Ui::message(refusal, Ui::appTitle(), Ui::Icon::Warning);
        // Not accepted: a code left in its box would be stored with the result.
        setIcdRow(row, QString(), QString());
        focusIfVisible(txtICDCode[row]);
        return false;
    }
    // OK stores the code and description and marks the row accepted. Cancel clears the row below.
    if (Ui::message(found.ICDCode + QStringLiteral(" - ") + found.Description, Ui::appTitle(),
                    Ui::Icon::Question, Ui::Buttons::OkCancel) == Ui::Answer::Ok) {
        setIcdRow(row, found.ICDCode, found.Description);
        return true;
    }
    setIcdRow(row, QString(), QString());
    return false;
}

bool ResultScreen::settleIcdRows() {
    // Only the first StoredIcdRows rows are checked, and it stops at the first row that fails. The
    // ICD tab is brought forward first so the question appears with its row in sight.
    for (int i = 0; i < StoredIcdRows; ++i) {
        if (icdAccepted_[i] || txtICDCode[i]->text().trimmed().isEmpty())
            continue;
        tabResult->setCurrentIndex(IcdTab);
        if (!validateIcdRow(i)) {
            focusIfVisible(txtICDCode[i]);
            return false;
        }
    }
    return true;
}

void ResultScreen::setIcdRow(int row, const QString& code, const QString& description) {
    // The accepted flag follows the code: an empty code clears the flag and disables the
    // description box.
    icdAccepted_[row] = !code.isEmpty();
    txtICDCode[row]->setText(code);
    txtICDDescription[row]->setPlainText(description);
    txtICDDescription[row]->setEnabled(!code.isEmpty());
}

// Clears every row, not only the stored ones, and hides the panel that could still show a cleared
// description.
void ResultScreen::clearIcdRows() {
    for (int i = 0; i < IcdRows; ++i)
        setIcdRow(i, QString(), QString());
    hideIcdPanel();
}

void ResultScreen::loadStoredDiagnoses(const QString& idNum, int maxRows) {
    // Rows are filled up to the smallest of the stored count, maxRows and IcdRows. For example, 8
    // stored rows with maxRows 5 fill rows 0 to 4. Loaded rows count as accepted through
    // setIcdRow.
    const ResultSet rows = db().execute(ResultStatements::storedDiagnoses(idNum, session().RevenueID));
    for (int i = 0; i < rows.rowCount() && i < maxRows && i < IcdRows; ++i)
        setIcdRow(i, rows.text(i, QStringLiteral("DiagnosisID")),
                  rows.text(i, QStringLiteral("Description")));
}

QStringList ResultScreen::icdCodes() const {
    QStringList codes;
    // Every code box is included in order, including blank and unaccepted ones, so a list index
    // matches its row number.
    for (const QLineEdit* code : txtICDCode)
        codes << code->text();
    return codes;
}

void ResultScreen::showIcdPanel(int row) {
    lblICD->setText(txtICDDescription[row]->toPlainText());
    // Over the other column of rows, so the row being worked on stays in sight.
    const int x = row < 10 ? tabResult->width() - frmICD->width() - 16 : 16;
    const int y = std::max(36, tabResult->height() - frmICD->height() - 16);
    // The panel is a child of the screen, so the tab's coordinates are mapped into the screen's
    // coordinates.
    const QPoint at = tabResult->mapTo(this, QPoint(x, y));
    frmICD->move(at);
    // raise keeps the panel above the tab widget, which was laid out after it.
    frmICD->raise();
    frmICD->show();
}

void ResultScreen::hideIcdPanel() {
    frmICD->hide();
}

bool ResultScreen::patientIsMale() const {
    return patient_->isMale();
}

void ResultScreen::showPreviousResults() {
    frmPrevious previous(this);
    // The hospital and file numbers must be set before findSomethingToShow searches with them.
    previous.strHospNum = txtHospNo->text();
    previous.strFileNo = txtXrayNo->text();
    try {
        // An empty window after "No data found!" would only have to be closed again.
        if (!previous.findSomethingToShow()) {
            Ui::message(QStringLiteral("No data found!"), Ui::appTitle(), Ui::Icon::None, Ui::Buttons::Ok);
            return;
        }
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The previous results could not be listed."), e);
        return;
    }
    // The window opens only when the search found something.
    Ui::runModal(previous);
}

void ResultScreen::showEvent(QShowEvent* e) {
    Ui::Screen::showEvent(e);
    // The screen is placed in the work area after the base class has handled the show.
    Ui::placeInWorkArea(this);
}

bool ResultScreen::radiologistQuestion() {
    // A radiologist code that is non-blank after trimming passes without asking.
    if (!txtRadioID->text().trimmed().isEmpty())
        return true;
    // No is the default: Enter (or F3 pressed twice) never stores a result without its radiologist.
    return Ui::ask(QStringLiteral("Please fill up the entry for the RADIOLOGIST. ") +
                       QStringLiteral("Do you want to save the entry without a Radiologist?"),
                   Ui::appTitle(), Ui::Answer::No);
}

void ResultScreen::reject() {
    // The question is asked only when a last name is filled in, and No is the default. A blank
    // screen closes at once.
    if (!txtSname->text().trimmed().isEmpty() &&
        !Ui::ask(QStringLiteral("Abandon current entry?"), Ui::appTitle(), Ui::Answer::No))
        return;
    Ui::Screen::reject();
}

// Closes without the question that reject asks.
void ResultScreen::closeScreen() {
    Ui::Screen::reject();
}

} // namespace tavrix
