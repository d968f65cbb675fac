/*
 * Assessment entry screen. The clerk picks a patient type and finds the patient by last name,
 * admission number or hospital number through clsAssessInfo, falling back to the patient list.
 * Finding a patient sets SearchNow and enables the exam frame. The grid's lookup then prices each
 * exam through examRate, using the patient type and the room class the look-up left in the
 * session. Saving checks the name, the found state, quantities and charge limits, takes a new
 * assessment number and records the lines. Save/Print then prepares and prints a slip, and closing
 * while a last name is typed asks first.
 */
#include "cash/frmAssess.h"

#include "cash/AssessmentSaving.h"
#include "cash/AssessmentSlip.h"
#include "cash/clsAssessInfo.h"
#include "cash/frmPatientList.h"
#include "charging/ChargeLookup.h"
#include "data/ChargeLimits.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/ValueText.h"
#include "data/components/Pick.h"
#include "ui/BusyCursor.h"
#include "ui/ChargeGrid.h"
#include "ui/DoctorCodeCheck.h"
#include "ui/DoctorField.h"
#include "ui/DoctorPick.h"
#include "ui/ErrorLog.h"
#include "ui/Form.h"
#include "ui/FormRows.h"
#include "ui/LeaveCheck.h"
#include "ui/Prompts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavrix {

namespace {

const QString kAssessment = QStringLiteral("Assessment");

QLineEdit* nameBox(const QString& name, QWidget* parent) {
    return Ui::Form::box(name, parent, 30, true);
}

} // namespace

frmAssess::frmAssess(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmAssess"));
    setWindowTitle(QStringLiteral("Assessment Entry"));
    buildLayout();

    // These callbacks are evaluated each time an exam is looked up, not when the screen is built.
    // The admission number and the patient type in force at that moment therefore decide the
    // price.
    ChargeLookup::Settings lookupSettings;
    lookupSettings.patientKey = [this] { return txtAdmNo_->text(); };
    lookupSettings.rate = [this](const OtherRevenueRecord& item, const CTExamRecord&) {
        return examRate(item);
    };
    lookupSettings.feeEntry = ChargeLookup::FeeEntry::AmountCell;
    lookupSettings.feeNamePrefix = QStringLiteral("PROF. FEE: DR. ");
    lookupSettings.warnIfAlreadyCharged = false; // nothing is on a bill before the cashier collects
    lookupSettings.searchFailureMessage = false;
    // Follows the Confined button as it stands when the row is entered.
    lookupSettings.supplyPriceInNow = [this] { return optConfined_->isChecked(); };
    lookup_ = std::make_unique<ChargeLookup>(
        *grid_, ChargeLookup::Sources{session().RevenueID, session().suppliesList, session().drugInfo},
        lookupSettings);
    // The grid hands each typed cell to the lookup together with its row and column.
    grid_->setLookup(
        [this](int row, int column, const QString& typed) { lookup_->lookUp(row, column, typed); });
    // The total box mirrors every total the grid reports; nothing else writes to it after the
    // initial "0.00".
    connect(grid_, &Ui::ChargeGrid::totalChanged, txtTotal_, &QLineEdit::setText);

    connect(optConfined_, &QRadioButton::clicked, this, [this] { choosePatientType(true); });
    connect(optOutPatient_, &QRadioButton::clicked, this, [this] { choosePatientType(false); });
    // Typing in the last-name box blanks the admission number. find then keys on the name instead
    // of the number of a patient shown earlier.
    connect(txtLastName_, &QLineEdit::textChanged, txtAdmNo_, &QLineEdit::clear);
    connect(txtLastName_, &QLineEdit::returnPressed, this, &frmAssess::find);
    connect(cmdSearch_, &QPushButton::clicked, this, &frmAssess::find);
    connect(txtFirstName_, &QLineEdit::returnPressed, this, [this] { txtMiddleName_->setFocus(); });
    connect(txtMiddleName_, &QLineEdit::returnPressed, this,
            [this] { grid_->setFocus(Qt::OtherFocusReason); });
    // The filter only toggles the F1/F2 hint while this box has focus.
    txtLastName_->installEventFilter(this);

    connect(doctor_, &Ui::DoctorField::codeEntered, this, [this] { focusNextChild(); });
    // The screen swallows Enter, so without this a keyboard clerk stays stuck in the name box.
    connect(doctor_->name(), &QLineEdit::returnPressed, this,
            [this] { grid_->setFocus(Qt::OtherFocusReason); });

    Ui::LeaveCheck::bypass(cmdClose_);
    connect(cmdSave_, &QPushButton::clicked, this, &frmAssess::saveOnly);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmAssess::saveAndPrint);
    connect(cmdClose_, &QPushButton::clicked, this, &frmAssess::reject);
}

frmAssess::~frmAssess() = default;

void frmAssess::buildLayout() {
    auto* fraType =
        Ui::Form::group(QStringLiteral("* Patient Type *"), QStringLiteral("fraPatientType"), this);
    optConfined_ = new QRadioButton(QStringLiteral("Confined Patients"), fraType);
    optConfined_->setObjectName(QStringLiteral("optConfined"));
    optOutPatient_ = new QRadioButton(QStringLiteral("&Out Patients"), fraType);
    optOutPatient_->setObjectName(QStringLiteral("optOutPatient"));
    optOutPatient_->setChecked(true);
    auto* types = new QVBoxLayout(fraType);
    types->addWidget(optConfined_);
    types->addWidget(optOutPatient_);
    types->addStretch(1);

    auto* fraName = Ui::Form::group(QStringLiteral("Patient's Name"), QStringLiteral("fraName"), this);
    txtLastName_ = nameBox(QStringLiteral("txtLastName"), fraName);
    QPalette grey = txtLastName_->palette();
    grey.setColor(QPalette::Base, QColor(224, 224, 224));
    txtLastName_->setPalette(grey);
    cmdSearch_ = Ui::Form::findButton(QStringLiteral("cmdSearch"), QStringLiteral("Search patient"), fraName);
    txtFirstName_ = nameBox(QStringLiteral("txtFirstName"), fraName);
    txtMiddleName_ = nameBox(QStringLiteral("txtMiddleName"), fraName);
    txtAdmNo_ = Ui::Form::shownBox(QStringLiteral("txtAdmNo"), fraName);
    txtHospNo_ = Ui::Form::shownBox(QStringLiteral("txtHospNo"), fraName);
    auto* names = new Ui::FormRows(fraName, 1);
    auto* lastRow = new QHBoxLayout;
    lastRow->addWidget(txtLastName_, 1);
    lastRow->addWidget(cmdSearch_);
    names->add(QStringLiteral("Last Name "), lastRow);
    names->add(QStringLiteral("First Name  "), txtFirstName_);
    names->add(QStringLiteral("Middle Name "), txtMiddleName_);
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(txtAdmNo_, 1);
    numbers->addWidget(Ui::Form::caption(QStringLiteral("Hosp.#"), fraName));
    numbers->addWidget(txtHospNo_, 1);
    names->add(QStringLiteral("Adm #"), numbers);

    fraExam_ = Ui::Form::group(QStringLiteral("Examinations"), QStringLiteral("fraExam"), this);
    Ui::DoctorField::Settings doctor;
    doctor.listName = Ui::titledDoctorName;
    doctor.seed = Ui::DoctorField::Seed::Name;
    doctor.enterLooksUp = true;
    Ui::DoctorCodeCheck doctorCheck;
    doctorCheck.nameOf = Ui::titledDoctorName;
    doctorCheck.refused = [this] { grid_->hideEditor(); };
    doctor.leaveCheck = doctorCheck;
    doctor.pickRemembered = false; // a doctor the list named is looked up again when the box is left
    doctor_ = new Ui::DoctorField(fraExam_, doctor);
    txtTotal_ = Ui::Form::shownBox(QStringLiteral("txtTotal"), fraExam_);
    txtTotal_->setText(QStringLiteral("0.00"));
    txtTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTotal_->setMaximumWidth(140);
    QFont totalFont = txtTotal_->font();
    totalFont.setBold(true);
    txtTotal_->setFont(totalFont);
    chkPortable_ = new QCheckBox(QStringLiteral("&Portable"), fraExam_);
    chkPortable_->setObjectName(QStringLiteral("chkPortable"));
    // Shown only when the session's modality is XRAY; printSlip reads the box either way.
    chkPortable_->setVisible(session().ModalityName == QLatin1String("XRAY"));
    grid_ = new Ui::ChargeGrid(
        Ui::ChargeGridSettings::assessment(session().RevenueID, session().IncludeDoctorFee), fraExam_);
    auto* doctorRow = new QHBoxLayout;
    doctor_->addTo(doctorRow, new QLabel(QStringLiteral("Requesting Doctor"), fraExam_));
    doctorRow->addSpacing(16);
    doctorRow->addWidget(chkPortable_);
    doctorRow->addWidget(new QLabel(QStringLiteral("Total Amount"), fraExam_));
    doctorRow->addWidget(txtTotal_);
    auto* exam = new QVBoxLayout(fraExam_);
    exam->addLayout(doctorRow);
    exam->addWidget(grid_, 1);
    // Stays disabled until find sets SearchNow; nothing on this screen disables it again.
    fraExam_->setEnabled(false);

    auto* lblHint = new QLabel(
        QStringLiteral("To search patient enter lastname and press the enter key or search button."), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblListHints_ = new QLabel(
        QStringLiteral("Press <F1> for list of confined patients.\nPress <F2> for list of charge patients."),
        this);
    lblListHints_->setObjectName(QStringLiteral("lblListHints"));
    // Plain text, so the "<F1>" and "<F2>" markers are shown as typed rather than read as markup.
    lblListHints_->setTextFormat(Qt::PlainText);
    lblListHints_->setVisible(false);
    QSizePolicy keepPlace = lblListHints_->sizePolicy();
    // The hidden hint keeps its space, so the buttons and the first hint do not jump when the
    // last-name box gains or loses focus.
    keepPlace.setRetainSizeWhenHidden(true);
    lblListHints_->setSizePolicy(keepPlace);
    auto* hints = new QVBoxLayout;
    hints->setSpacing(0);
    hints->addWidget(lblHint);
    hints->addWidget(lblListHints_);

    cmdSave_ = Ui::Form::button(QStringLiteral("&Save"), QStringLiteral("cmdSave"), this);
    cmdPrint_ = Ui::Form::button(QStringLiteral("Save/&Print"), QStringLiteral("cmdPrint"), this);
    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);
    QHBoxLayout* commands = commandRow({cmdSave_, cmdPrint_, cmdClose_});
    commands->insertLayout(0, hints);
    for (QPushButton* b : {cmdSave_, cmdPrint_, cmdClose_}) {
        b->setMinimumWidth(100);
        // This bottom alignment keeps the buttons level with the hints' last line.
        commands->setAlignment(b, Qt::AlignBottom); // level with the hints' last line
    }

    auto* top = new QHBoxLayout;
    top->addWidget(fraType);
    top->addWidget(fraName, 1);

    QVBoxLayout* rows = body(QStringLiteral("Assessment Entry - OPD Rate"));
    rows->addLayout(top);
    rows->addWidget(fraExam_, 1);
    rows->addLayout(commands);
    setFixedSize(860, 600);

    // The tab order follows the working order: type, name, search, doctor, grid, then the
    // commands.
    setTabOrder(optConfined_, optOutPatient_);
    setTabOrder(optOutPatient_, txtLastName_);
    setTabOrder(txtLastName_, cmdSearch_);
    setTabOrder(cmdSearch_, txtFirstName_);
    setTabOrder(txtFirstName_, txtMiddleName_);
    setTabOrder(txtMiddleName_, doctor_->code());
    setTabOrder(doctor_->code(), doctor_->name());
    setTabOrder(doctor_->name(), doctor_->button());
    setTabOrder(doctor_->button(), grid_);
    setTabOrder(grid_, cmdSave_);
    setTabOrder(cmdSave_, cmdPrint_);
    setTabOrder(cmdPrint_, cmdClose_);
}

void frmAssess::activated(bool first) {
    // Only on opening: coming back from a look-up list leaves the focus where the clerk works.
    if (first && txtLastName_->isVisible() && txtLastName_->isEnabled())
        txtLastName_->setFocus(Qt::OtherFocusReason);
}

void frmAssess::keyPressEvent(QKeyEvent* e) {
    // Enter belongs to the fields; Esc would leave without the closing question.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    Ui::Screen::keyPressEvent(e);
}

// Every event still goes on to the base filter, so nothing is swallowed here.
bool frmAssess::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtLastName_) {
        if (e->type() == QEvent::FocusIn)
            lblListHints_->setVisible(true);
        else if (e->type() == QEvent::FocusOut)
            lblListHints_->setVisible(false);
    }
    return Ui::Screen::eventFilter(watched, e);
}

void frmAssess::choosePatientType(bool confined) {
    // "I" marks a confined patient and an empty text an out-patient; examRate reads this on every
    // lookup.
    PatientType = confined ? QStringLiteral("I") : QString();
    // The grid, "Hosp.#" and the found state stay: exams already priced keep their prices.
    for (QLineEdit* box :
         {txtAdmNo_, txtFirstName_, txtMiddleName_, doctor_->code(), doctor_->name(), txtLastName_})
        box->clear();
    txtLastName_->setFocus(Qt::OtherFocusReason);
}

// The last name is set before the admission number. Setting it clears txtAdmNo_ through the
// textChanged connection, so the reverse order would leave the number blank.
void frmAssess::fillPatient() {
    const clsAssessInfo& info = clsAssessInfo::instance();
    txtLastName_->setText(info.LastName);
    txtFirstName_->setText(info.FirstName);
    txtHospNo_->setText(info.HospNumber);
    txtAdmNo_->setText(info.IdNumber);
    txtMiddleName_->setText(info.MiddleName);
}

// Choosing the key: "CASH" in the admission box (after trimming) marks a walk-in, so the hospital
// number is used. Any admission of two or more characters is used as it stands; otherwise the last
// name is the key. For example, admission "" with last name "DELA" makes an exact look-up of
// "DELA", and a miss opens the list.
void frmAssess::find() {
    clsAssessInfo& info = clsAssessInfo::instance();
    const int patientClass =
        optOutPatient_->isChecked() ? clsAssessInfo::OutPatient : clsAssessInfo::Confined;
    const QString admission = txtAdmNo_->text();
    QString key = txtLastName_->text();
    if (admission.trimmed() == QLatin1String("CASH"))
        key = txtHospNo_->text(); // a walk-in is known by the hospital number alone
    else if (admission.length() > 1)
        key = admission;
    // The try also covers the nested find calls, so a database error at any depth is reported once
    // here.
    try {
        if (info.PatientInformationFound(patientClass, clsAssessInfo::Single, key)) {
            fillPatient();
            SearchNow = true;
        } else {
            // The list is a shared instance; its option and search text are set before each modal
            // run.
            frmPatientList& list = frmPatientList::instance();
            list.ListOption = patientClass;
            list.SearchString = txtLastName_->text();
            Ui::runModal(list);
            if (!list.isCancel) {
                // Only a pick names a patient: a cancelled list keeps what the clerk typed.
                txtLastName_->setText(list.IdNumber);
                const QString picked = txtLastName_->text();
                // An empty pick skips this look-up, but find still runs again below.
                if (!picked.trimmed().isEmpty() &&
                    info.PatientInformationFound(patientClass, clsAssessInfo::Single, picked)) {
                    fillPatient();
                    SearchNow = true;
                }
                find();
                // Set after the nested call returns, so any pick leaves SearchNow true and enables
                // the exam frame, whatever the nested search found.
                SearchNow = true;
            } else if (SearchNow) {
                txtHospNo_->setText(HospitalNumber);
                SearchNow = false;
                find();
            }
        }
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The patient could not be looked up."), e);
        // Returning here skips the enabling below, so the exam frame keeps its state after an
        // error.
        return;
    }
    if (SearchNow)
        fraExam_->setEnabled(true);
}

// Out-patients always get RateG. Confined patients get the rate for FoundRoomClassID, which the
// look-up leaves empty when the ID is not numeric.
double frmAssess::examRate(const OtherRevenueRecord& item) const {
    if (PatientType != QLatin1String("I"))
        return item.RateG;
    return item.rateForRoomClass(session().FoundRoomClassID);
}

bool frmAssess::doctorGiven() {
    // Both the code and the name must be non-blank; one without the other is refused.
    if (!doctor_->name()->text().trimmed().isEmpty() && !doctor_->code()->text().trimmed().isEmpty())
        return true;
    Ui::message(QStringLiteral("Cannot save charges withour requesting doctor."), QStringLiteral("Message"),
                Ui::Icon::Critical);
    return false;
}

bool frmAssess::save() {
    AssessmentSaving::Patient patient;
    // Built as "LAST, FIRST MIDDLE". Only when all three boxes are blank does the trimmed text
    // equal ","; a first name alone, as in ", ANA", passes this check.
    patient.name = txtLastName_->text().trimmed() + QStringLiteral(", ") + txtFirstName_->text().trimmed() +
                   u' ' + txtMiddleName_->text().trimmed();
    if (patient.name.trimmed() == QLatin1String(",")) {
        Ui::message(QStringLiteral("Please enter the patient's lastname."), kAssessment, Ui::Icon::Warning);
        return false;
    }
    // A name without the patient found (a list cancelled after a patient was shown) belongs to nobody.
    if (!SearchNow || txtHospNo_->text().trimmed().isEmpty()) {
        Ui::message(QStringLiteral("Please find the patient first: the assessment has no hospital number."),
                    kAssessment, Ui::Icon::Warning);
        return false;
    }
    QList<AssessmentSaving::Line> lines;
    QList<ChargeLimits::Line> checked;
    // Grid rows are counted from 1, and rows with a blank code are skipped entirely.
    for (int r = 1; r <= grid_->rowCount(); ++r) {
        const Ui::ChargeLine g = grid_->line(r);
        if (g.code.trimmed().isEmpty())
            continue;
        // A negative quantity or amount is no more a charge than 0.
        if (ValueText::leadingNumber(g.quantity) <= 0 || ValueText::leadingNumber(g.amount) <= 0) {
            Ui::message(QStringLiteral("Please enter the quantity for the exam ") + g.name + u'.',
                        kAssessment, Ui::Icon::Warning);
            return false;
        }
        // Each checked line keeps its grid row number, while the saved line keeps the quantity and
        // amount texts as typed.
        checked.append({r, g.code, ValueText::leadingNumber(g.quantity), ValueText::leadingNumber(g.amount)});
        lines << AssessmentSaving::Line{g.department, g.code, g.quantity, g.amount};
    }
    // Limits are checked over all lines before anything reaches the database.
    if (const auto refused = ChargeLimits::refusal(checked)) {
        Ui::message(refused->message, kAssessment, Ui::Icon::Warning);
        return false;
    }
    patient.idNum = txtAdmNo_->text();
    patient.hospNum = txtHospNo_->text();
    patient.doctorId = doctor_->code()->text();
    patient.doctorName = doctor_->name()->text();

    // The new number and the recording share one try. A failure in either step is logged and
    // shown, and AssessmentNumber keeps its previous value.
    QString number;
    try {
        Ui::BusyCursor busy;
        number = AssessmentSaving::NextAssessmentNumber(poster());
        AssessmentSaving::record(poster(), number, patient, lines);
    } catch (const DbError& e) {
        Ui::ErrorLog::write(QStringLiteral("Saving the assessment"), e.number(), e.message());
        Ui::message(QStringLiteral("Error Saving! -") + e.message(), Ui::appTitle());
        return false;
    }
    // Set only after a successful record; saveOnly's message and printSlip both read it.
    AssessmentNumber = number;
    return true;
}

void frmAssess::saveOnly() {
    // The doctor is checked first, and the || short-circuit means save is not attempted without
    // one.
    if (!doctorGiven() || !save())
        return;
    // Without a slip the number is what the clerk hands on to the cashier.
    Ui::message(QStringLiteral("Assessment No. %1 was saved.").arg(AssessmentNumber), Ui::appTitle(),
                Ui::Icon::Information);
    txtLastName_->clear(); // saved: closing asks nothing
    accept();
}

void frmAssess::saveAndPrint() {
    // A missing doctor returns with the screen open, unlike a failed save below.
    if (!doctorGiven())
        return;
    if (save()) {
        // printSlip reads the name boxes and the grid, so it must run before the last name is
        // cleared.
        printSlip();
        txtLastName_->clear();
        accept();
        return;
    }
    // A refused save still closes, unless the clerk keeps the entry.
    reject();
}

// Reads the grid again, skipping blank codes; each slip line carries the session's employee code.
void frmAssess::printSlip() {
    QList<SlipLineValues> lines;
    for (int r = 1; r <= grid_->rowCount(); ++r) {
        const Ui::ChargeLine g = grid_->line(r);
        if (!g.code.trimmed().isEmpty())
            lines << SlipLineValues{g.code, g.name, g.quantity, g.price, g.amount, session().employeeCode()};
    }
    try {
        Ui::BusyCursor busy;
        // The lines are written through the database before printing; if that fails, the slip is
        // skipped but the assessment stays saved.
        AssessmentSlip::dumpLines(db(), lines);
    } catch (const DbError& e) {
        Ui::reportError(
            QStringLiteral("Assessment %1 was saved, but its slip could not be prepared; it was not printed.")
                .arg(AssessmentNumber),
            e);
        return;
    }
    // The name here comes from the untrimmed boxes, unlike the trimmed name that save records.
    AssessmentSlip::print(AssessmentSlip::issuerOf(session()), AssessmentNumber,
                          txtLastName_->text() + QStringLiteral(", ") + txtFirstName_->text() + u' ' +
                              txtMiddleName_->text(),
                          chkPortable_->isChecked());
}

void frmAssess::reject() {
    // The question appears only while a last name is typed, and No is the default. The saving
    // paths clear the name first, so they close without asking.
    if (!txtLastName_->text().isEmpty() &&
        !Ui::ask(QStringLiteral("Abandon current entry?"), Ui::appTitle(), Ui::Answer::No))
        return;
    Ui::Screen::reject();
}

} // namespace tavrix
