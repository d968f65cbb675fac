/*
 * Books patients for exams. The Schedules tab lists one day's bookings for the session's revenue
 * ID, cancels a chosen booking or previews a report for a period. The Add/Edit tab edits a single
 * booking. Choosing a listed booking copies its columns into the form and switches tabs.
 * findPatient fills the patient through clsAssessInfo or the shared frmPatientList, chooseExam
 * fills the exam, and save sends the form as ScheduleValues. seqNum_ and refNum_ carry a booking's
 * keys from choosing to saving; clearBooking empties them with the form.
 */
#include "cash/frmScheduling.h"

#include "cash/ScheduleStatements.h"
#include "cash/clsAssessInfo.h"
#include "cash/frmPatientList.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/ModFunc.h"
#include "data/SessionContext.h"
#include "data/components/Pick.h"
#include "reporting/Reports.h"
#include "ui/BusyCursor.h"
#include "ui/DoctorField.h"
#include "ui/DoctorPick.h"
#include "ui/Form.h"
#include "ui/FormRows.h"
#include "ui/Keys.h"
#include "ui/ListGrid.h"
#include "ui/Prompts.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tavrix {

namespace {

// The day list in the server's column order after a narrow blank margin,
// headed with the server's names, which the screen reads a booking by.
const Ui::ListGridSettings kSchedule{.objectName = QStringLiteral("grdSchedule"),
                                     .selectorColumn = true,
                                     .columns = {{QString(), 200},
                                                 {QString(), 1150},
                                                 {QString(), 1400},
                                                 {QString(), 1000},
                                                 {QString(), 1300},
                                                 {QString(), 2900},
                                                 {QString(), 900},
                                                 {QString(), 2400},
                                                 {QString(), 1700},
                                                 {QString(), 800},
                                                 {QString(), 3600}},
                                     .extraColumn = {QString(), 1300},
                                     .toolTips = true};

// The revenue section handed to Pick::revenueItem, so the exam picker offers only that section's
// items.
const QString kExamSection = QStringLiteral("MS");

// Every picker starts on today and shows month/day/year with leading zeros. The C locale keeps the
// display independent of the system's regional settings.
QDateEdit* datePicker(const QString& name, QWidget* parent) {
    auto* picker = new QDateEdit(QDate::currentDate(), parent);
    picker->setObjectName(name);
    picker->setLocale(QLocale::c());
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

// Tries three formats in turn and returns the first valid time. The text is trimmed and
// upper-cased so "pm" matches AP. Example: " 2:30 pm" becomes "2:30 PM", fails "h:mm:ss AP",
// matches "h:mm AP" and gives 14:30. "14:05:00" matches only "H:mm:ss". Text fitting none gives an
// invalid QTime, which chooseBooking ignores.
QTime readTime(const QString& text) {
    for (const QString& format :
         {QStringLiteral("h:mm:ss AP"), QStringLiteral("h:mm AP"), QStringLiteral("H:mm:ss")}) {
        const QTime time = QTime::fromString(text.trimmed().toUpper(), format);
        if (time.isValid())
            return time;
    }
    return {};
}

} // namespace

// Statements take month and day without leading zeros: 7 March is written 3/7 followed by the
// four-digit year.
QString frmScheduling::statementDate(const QDate& date) {
    return date.toString(QStringLiteral("M/d/yyyy"));
}

// The C locale fixes the AM/PM markers whatever the system language; 14:05 becomes "2:05:00 PM".
QString frmScheduling::statementTime(const QTime& time) {
    return QLocale::c().toString(time, QStringLiteral("h:mm:ss AP"));
}

frmScheduling::frmScheduling(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmScheduling"));
    setWindowTitle(QStringLiteral("Scheduling of Patient"));

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabSchedule"));

    // "&Schedules"
    auto* listTab = new QWidget(tabs_);
    listTab->setObjectName(QStringLiteral("tabSchedules"));
    dtpEnterDate_ = datePicker(QStringLiteral("dtpEnterDate"), listTab);
    cmdGo_ = Ui::Form::button(QStringLiteral("GO"), QStringLiteral("cmdGo"), listTab);
    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(new QLabel(QStringLiteral(" Enter Date : "), listTab));
    dayRow->addWidget(dtpEnterDate_);
    dayRow->addWidget(cmdGo_);
    dayRow->addStretch(1);
    auto* fraSchedules =
        Ui::Form::group(QStringLiteral("Schedules"), QStringLiteral("fraSchedules"), listTab);
    grdSchedule_ = new Ui::ListGrid(kSchedule, fraSchedules);
    cmdView_ = Ui::Form::button(QStringLiteral("View Schedules"), QStringLiteral("cmdView"), fraSchedules);
    dtpFrom_ = datePicker(QStringLiteral("dtpFrom"), fraSchedules);
    dtpTo_ = datePicker(QStringLiteral("dtpTo"), fraSchedules);
    cmdReport_ = Ui::Form::button(QStringLiteral("GO"), QStringLiteral("cmdReport"), fraSchedules);
    cmdDelete_ = Ui::Form::button(QStringLiteral("&Cancel/Revoke Schedule"), QStringLiteral("cmdDelete"),
                                  fraSchedules);
    // Stays off until chooseBooking takes a booking with a date.
    cmdDelete_->setEnabled(false);
    // The period's report on the left, the booking's cancel on the right.
    QHBoxLayout* reportRow = commandRow({cmdDelete_});
    reportRow->insertWidget(0, cmdView_);
    reportRow->insertWidget(1, dtpFrom_);
    reportRow->insertWidget(2, new QLabel(QStringLiteral("to"), fraSchedules));
    reportRow->insertWidget(3, dtpTo_);
    reportRow->insertWidget(4, cmdReport_);
    auto* schedulesLayout = new QVBoxLayout(fraSchedules);
    schedulesLayout->addWidget(grdSchedule_, 1);
    schedulesLayout->addLayout(reportRow);
    auto* listLayout = new QVBoxLayout(listTab);
    listLayout->addLayout(dayRow);
    listLayout->addWidget(fraSchedules, 1);
    tabs_->addTab(listTab, QStringLiteral("&Schedules"));

    // "&Add/Edit"
    auto* editTab = new QWidget(tabs_);
    editTab->setObjectName(QStringLiteral("tabAddEdit"));
    auto* fraType = Ui::Form::group(QStringLiteral("* Patient Type *"), QStringLiteral("fraType"), editTab);
    optOutPatient_ = new QRadioButton(QStringLiteral("&Out Patients"), fraType);
    optOutPatient_->setObjectName(QStringLiteral("optOutPatient"));
    optOutPatient_->setChecked(true);
    optConfined_ = new QRadioButton(QStringLiteral("Confined Patients"), fraType);
    optConfined_->setObjectName(QStringLiteral("optConfined"));
    auto* typeLayout = new QHBoxLayout(fraType);
    typeLayout->addWidget(optOutPatient_);
    typeLayout->addWidget(optConfined_);
    typeLayout->addStretch(1);

    auto* fraPatient =
        Ui::Form::group(QStringLiteral("Patient Info."), QStringLiteral("fraPatient"), editTab);
    txtAdmNo_ = Ui::Form::box(QStringLiteral("txtAdmNo"), fraPatient, 0, true);
    cmdFindPatient_ =
        Ui::Form::findButton(QStringLiteral("cmdFindPatient"), QStringLiteral("Find Patient"), fraPatient);
    txtLastName_ = Ui::Form::lockedBox(QStringLiteral("txtLastName"), fraPatient);
    txtFirstName_ = Ui::Form::lockedBox(QStringLiteral("txtFirstName"), fraPatient);
    txtMiddleName_ = Ui::Form::lockedBox(QStringLiteral("txtMiddleName"), fraPatient);
    Ui::DoctorField::Settings doctor;
    doctor.codeMaxLength = 10;
    doctor.listName = Ui::titledDoctorName;
    doctor.seed = Ui::DoctorField::Seed::Name;
    doctor.nameLocked = true;
    doctor_ = new Ui::DoctorField(fraPatient, doctor);
    txtHospNo_ = Ui::Form::lockedBox(QStringLiteral("txtHospNo"), fraPatient);
    txtAge_ = Ui::Form::lockedBox(QStringLiteral("txtAge"), fraPatient);
    txtAddress_ = new QPlainTextEdit(fraPatient);
    txtAddress_->setObjectName(QStringLiteral("txtAddress"));
    txtAddress_->setReadOnly(true);
    txtAddress_->setTabChangesFocus(true);
    txtAddress_->setMaximumHeight(56);
    auto* admNo = new QHBoxLayout;
    admNo->addWidget(txtAdmNo_, 1);
    admNo->addWidget(cmdFindPatient_);
    auto* doctorRow = new QHBoxLayout;
    doctor_->addTo(doctorRow);
    auto* patientRows = new Ui::FormRows(fraPatient);
    patientRows->add(QStringLiteral(" Adm.No.: "), admNo);
    patientRows->add(QStringLiteral(" Lastname "), txtLastName_);
    patientRows->add(QStringLiteral(" Firstname"), txtFirstName_);
    patientRows->add(QStringLiteral(" Middlename "), txtMiddleName_);
    patientRows->add(QStringLiteral(" Req. Doctor"), doctorRow);
    patientRows->add(QStringLiteral(" Hosp. No."), txtHospNo_);
    patientRows->add(QStringLiteral(" Age/Gender"), txtAge_);
    patientRows->add(QStringLiteral(" Address"), txtAddress_);

    fraSchedule_ =
        Ui::Form::group(QStringLiteral("Add/Edit Schedule"), QStringLiteral("fraSchedule"), editTab);
    // The booking fields stay disabled until Add Schedule enables them.
    fraSchedule_->setEnabled(false);
    txtExamID_ = Ui::Form::box(QStringLiteral("txtExamID"), fraSchedule_, 10, true);
    txtExamID_->setMaximumWidth(90);
    cmdExam_ = Ui::Form::dotsButton(QStringLiteral("cmdExam"), fraSchedule_);
    txtExam_ = Ui::Form::lockedBox(QStringLiteral("txtExam"), fraSchedule_);
    dtpSchedDate_ = datePicker(QStringLiteral("dtpSchedDate"), fraSchedule_);
    // A new booking's time starts at midnight. It changes only by the clerk's edit or when a
    // chosen booking carries a readable time.
    dtpSchedTime_ = new QTimeEdit(QTime(0, 0), fraSchedule_);
    dtpSchedTime_->setObjectName(QStringLiteral("dtpSchedTime"));
    dtpSchedTime_->setLocale(QLocale::c());
    dtpSchedTime_->setDisplayFormat(QStringLiteral("h:mm:ss AP"));
    auto* exam = new QHBoxLayout;
    exam->addWidget(txtExamID_);
    exam->addWidget(cmdExam_);
    exam->addWidget(txtExam_, 1);
    auto* when = new QHBoxLayout;
    when->addWidget(dtpSchedDate_);
    when->addWidget(new QLabel(QStringLiteral(" Time"), fraSchedule_));
    when->addWidget(dtpSchedTime_);
    when->addStretch(1);
    auto* scheduleRows = new Ui::FormRows(fraSchedule_);
    scheduleRows->add(QStringLiteral(" Exam "), exam);
    scheduleRows->add(QStringLiteral(" Date "), when);

    cmdAdd_ = Ui::Form::button(QStringLiteral("&Add Schedule"), QStringLiteral("cmdAdd"), editTab);
    cmdSave_ = Ui::Form::button(QStringLiteral("&Save"), QStringLiteral("cmdSave"), editTab);
    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), editTab);
    auto* editLayout = new QVBoxLayout(editTab);
    editLayout->addWidget(fraType);
    editLayout->addWidget(fraPatient);
    editLayout->addWidget(fraSchedule_);
    editLayout->addStretch(1);
    editLayout->addLayout(commandRow({cmdAdd_, cmdSave_, cmdClose_}));
    tabs_->addTab(editTab, QStringLiteral("&Add/Edit"));

    body(QStringLiteral("Scheduling of Patient"))->addWidget(tabs_, 1);
    resize(960, 640);
    tabs_->setCurrentIndex(0);

    // Enter in these three boxes runs their lookups through eventFilter.
    for (QWidget* w : {txtAdmNo_, doctor_->code(), txtExamID_})
        w->installEventFilter(this);
    connect(cmdGo_, &QPushButton::clicked, this, &frmScheduling::listDay);
    connect(grdSchedule_, &Ui::ListGrid::picked, this, &frmScheduling::chooseBooking);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmScheduling::cancelBooking);
    connect(cmdReport_, &QPushButton::clicked, this, &frmScheduling::previewReport);
    connect(cmdFindPatient_, &QPushButton::clicked, this, &frmScheduling::findPatient);
    connect(cmdExam_, &QPushButton::clicked, this, &frmScheduling::chooseExam);
    connect(cmdAdd_, &QPushButton::clicked, this, [this] { fraSchedule_->setEnabled(true); });
    connect(cmdSave_, &QPushButton::clicked, this, &frmScheduling::save);
    connect(cmdClose_, &QPushButton::clicked, this, &frmScheduling::reject);
}

// Only Enter presses are handled. In the admission box, Enter looks the patient up; in the doctor
// code box, it opens the doctor choice; in the exam box, it opens the exam choice. The press is
// then swallowed. Enter anywhere else, and every other event, goes to the base class.
bool frmScheduling::eventFilter(QObject* watched, QEvent* e) {
    if (!Ui::isEnterPress(e))
        return Ui::Screen::eventFilter(watched, e);
    if (watched == txtAdmNo_)
        findPatient();
    else if (watched == doctor_->code())
        doctor_->choose();
    else if (watched == txtExamID_)
        chooseExam();
    else
        return Ui::Screen::eventFilter(watched, e);
    return true;
}

// Besides the boxes, drops both booking keys so a later save carries neither, and resets the
// booking date to today. The time, the doctor and the patient type are kept.
void frmScheduling::clearBooking() {
    for (QLineEdit* box :
         {txtAge_, txtExam_, txtExamID_, txtFirstName_, txtLastName_, txtMiddleName_, txtHospNo_, txtAdmNo_})
        box->clear();
    txtAddress_->clear();
    refNum_.clear();
    seqNum_.clear();
    dtpSchedDate_->setDate(QDate::currentDate());
}

// Clearing the form first leaves no booking from the previous list in it. The grid is emptied
// before the query, so a failed query shows an empty list. The statement takes the session's
// revenue ID and the day in statementDate form, while the message shows it as MM/dd/yyyy.
void frmScheduling::listDay() {
    clearBooking();
    grdSchedule_->clearRows();
    try {
        Ui::BusyCursor busy;
        grdSchedule_->showRows(
            db().execute(ScheduleStatements::day(session().RevenueID, statementDate(dtpEnterDate_->date()))));
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The bookings of %1 could not be listed.")
                            .arg(dtpEnterDate_->date().toString(QStringLiteral("MM/dd/yyyy"))),
                        e);
    }
}

// Reads the booking by the server's column headings. A row with a blank Date, such as an empty
// one, fills nothing, yet the Add/Edit tab still opens. The Date may arrive as a QDateTime or as
// ISO text; a date that reads as neither leaves the picker unchanged. Seq. No. becomes the key
// save sends, and refNum_ is cleared.
void frmScheduling::chooseBooking(int row) {
    const ResultSet& rows = grdSchedule_->rows();
    auto booking = [&](const char* column) { return rows.text(row, QLatin1String(column)); };
    if (!booking("Date").trimmed().isEmpty()) {
        const QVariant day = rows.value(row, QStringLiteral("Date"));
        const QDate date = day.typeId() == QMetaType::QDateTime
                               ? day.toDateTime().date()
                               : QDate::fromString(day.toString(), Qt::ISODate);
        if (date.isValid())
            dtpSchedDate_->setDate(date);
        // The booking keeps its own time when only its exam or patient changes.
        if (const QTime time = readTime(booking("Time")); time.isValid())
            dtpSchedTime_->setTime(time);
        txtHospNo_->setText(booking("Hosp. No."));
        txtAdmNo_->setText(booking("Adm. No."));
        txtExamID_->setText(booking("Exam ID"));
        txtExam_->setText(booking("Exam"));
        seqNum_ = booking("Seq. No.");
        txtAddress_->setPlainText(booking("Address"));
        txtAge_->setText(booking("Age/Gender"));
        txtLastName_->setText(booking("Last Name"));
        txtFirstName_->setText(booking("First Name"));
        txtMiddleName_->setText(booking("Middle Name"));
        refNum_.clear();
        cmdDelete_->setEnabled(true);
    }
    tabs_->setCurrentIndex(1);
}

// Deletes only the current row's booking, by its trimmed Seq. No. and the session's revenue ID. On
// failure the list is kept. On success the list is read again, which also clears the form.
void frmScheduling::cancelBooking() {
    const int row = grdSchedule_->currentDataRow();
    // Without a row the clerk chose, nothing is deleted on a guess.
    if (row < 0) {
        Ui::message(QStringLiteral("Choose the booking to cancel in the list first."), Ui::appTitle(),
                    Ui::Icon::Information);
        return;
    }
    const QString seqNum = grdSchedule_->rows().text(row, QStringLiteral("Seq. No.")).trimmed();
    try {
        Ui::BusyCursor busy;
        db().execute(ScheduleStatements::remove(seqNum, session().RevenueID));
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("Booking %1 was not cancelled.").arg(seqNum), e);
        return;
    }
    Ui::message(QStringLiteral("Record Successfully Deleted."), Ui::appTitle(), Ui::Icon::Information);
    listDay();
}

// Looks the typed number up as a single patient of the class the radio buttons choose. When the
// patient is found, the admission box takes the ID as stored and focus moves to the doctor's name.
// Otherwise the shared list opens with the typed text as its search, and its title is blanked only
// while it runs. After a pick, the picked ID goes into the box and this method runs again, so the
// fields come from the same single lookup as a typed number.
void frmScheduling::findPatient() {
    clsAssessInfo& info = clsAssessInfo::instance();
    const int patientClass =
        optOutPatient_->isChecked() ? clsAssessInfo::OutPatient : clsAssessInfo::Confined;
    try {
        if (info.PatientInformationFound(patientClass, clsAssessInfo::Single, txtAdmNo_->text())) {
            txtLastName_->setText(info.LastName);
            txtFirstName_->setText(info.FirstName);
            txtMiddleName_->setText(info.MiddleName);
            txtHospNo_->setText(info.HospNumber);
            txtAdmNo_->setText(info.IdNumber);
            // Age and address came with a chosen booking: they are not this patient's.
            txtAge_->clear();
            txtAddress_->clear();
            doctor_->name()->setFocus(Qt::OtherFocusReason);
            return;
        }
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The patient could not be looked up."), e);
        return;
    }
    frmPatientList& list = frmPatientList::instance();
    list.ListOption = patientClass;
    list.SearchString = txtAdmNo_->text();
    // The list shows no title here; the assessment keeps its own.
    const QString title = list.windowTitle();
    list.setWindowTitle(QString());
    Ui::runModal(list);
    list.setWindowTitle(title);
    // Only a pick names a patient: a cancelled list leaves the box as typed, so
    // an earlier pick never stands beside another patient's names.
    if (list.isCancel)
        return;
    txtAdmNo_->setText(list.IdNumber);
    findPatient();
}

// A failed read reports the error and keeps the exam as it was; a pick that returns nothing
// changes nothing either. Otherwise both the name and the code come from the picked item,
// replacing the typed code.
void frmScheduling::chooseExam() {
    std::optional<Pick::RevenueItem> picked;
    try {
        // A code that matches nothing offers the section's whole list.
        picked = Pick::revenueItem(kExamSection, txtExamID_->text(), Pick::NothingFound::WholeList);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The list of exams could not be read."), e);
        return;
    }
    if (!picked)
        return;
    txtExam_->setText(picked->item.OtherRevenue);
    txtExamID_->setText(picked->item.ResultCode);
}

// Sends the form as one statement: the keys from chooseBooking, the date and time in statement
// form, the patient's numbers, the exam code, the session's employee code and revenue ID. The
// success message and the clearing of the form come only after the server accepts it. The list is
// not re-read.
void frmScheduling::save() {
    ScheduleValues v;
    v.seqNum = seqNum_;
    v.date = statementDate(dtpSchedDate_->date());
    v.time = statementTime(dtpSchedTime_->time());
    v.hospNum = txtHospNo_->text();
    v.idNum = txtAdmNo_->text();
    v.refNum = refNum_;
    v.examId = txtExamID_->text();
    v.user = session().employeeCode();
    v.revenueId = session().RevenueID;
    try {
        Ui::BusyCursor busy;
        db().execute(ScheduleStatements::save(v));
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The booking was not saved."), e);
        return; // the booking stays as typed
    }
    Ui::message(QStringLiteral("Record Successfully Saved."), Ui::appTitle(), Ui::Icon::Information);
    clearBooking();
}

// Previews only when CheckFileExists finds the report file. The parameters, in order, are the
// revenue ID, the From and To dates as MM/dd/yyyy (not the statement form), HospitalCompany and
// HospitalAddress.
void frmScheduling::previewReport() {
    const QString path = Reports::programPath(QStringLiteral("\\Report\\Report_Schedule.rpt"));
    if (!ModFunc::CheckFileExists(path))
        return;
    const SessionContext& s = session();
    Reports::PreviewReport(QStringLiteral("RADIOLOGY"), path, QStringLiteral("SCHEDULE"), false,
                           {s.RevenueID, dtpFrom_->date().toString(QStringLiteral("MM/dd/yyyy")),
                            dtpTo_->date().toString(QStringLiteral("MM/dd/yyyy")), s.HospitalCompany,
                            s.HospitalAddress});
}

} // namespace tavrix
