/*
 * Lets a department clear one admitted patient for discharge. opening calls load, which reads the
 * discharge notice for IDNum and the session's revenue department and fills every box. Save is
 * enabled only when the notice exists and has no clear date yet. A notice already cleared shows
 * its clearance read-only, and Ignore becomes Close. save sends the clearance with the admission
 * number shown, the employee code and the remarks in backquote form, then accepts. A failure keeps
 * the screen open.
 */
#include "cancellation/frmClearPatient.h"

#include "cancellation/CancellationStatements.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/SqlText.h"
#include "data/ValueText.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/FormRows.h"
#include "ui/Prompts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrix {

frmClearPatient::frmClearPatient(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmClearPatient"));
    setWindowTitle(QStringLiteral("Clear Patient"));

    auto boxIn = [](QWidget* frame, const char* name) {
        return Ui::Form::shownBox(QLatin1String(name), frame);
    };

    auto* fraName = Ui::Form::group(QStringLiteral("Patient's Name"), QStringLiteral("fraName"), this);
    txtSname_ = boxIn(fraName, "txtSname");
    txtFname_ = boxIn(fraName, "txtFname");
    txtMname_ = boxIn(fraName, "txtMname");
    auto* names = new Ui::FormRows(fraName);
    names->add(QStringLiteral("Last Name"), txtSname_);
    names->add(QStringLiteral("First Name"), txtFname_);
    names->add(QStringLiteral("Middle Name"), txtMname_);

    auto* fraHospital =
        Ui::Form::group(QStringLiteral("Hospital Information"), QStringLiteral("fraHospital"), this);
    txtHospNo_ = boxIn(fraHospital, "txtHospNo");
    txtAdmNo_ = boxIn(fraHospital, "txtAdmNo");
    txtAdmDate_ = boxIn(fraHospital, "txtAdmDate");
    txtRoomNo_ = boxIn(fraHospital, "txtRoomNo");
    txtDoctor_ = boxIn(fraHospital, "txtDoctor");
    auto* hospital = new Ui::FormRows(fraHospital, 2);
    hospital->add(QStringLiteral("Hospital No."), txtHospNo_);
    hospital->add(QStringLiteral("Admission No."), txtAdmNo_);
    hospital->add(QStringLiteral("Admission Date"), txtAdmDate_);
    hospital->add(QStringLiteral("Room No."), txtRoomNo_);
    hospital->addWide(QStringLiteral("Attending Doctor"), txtDoctor_);

    auto* fraNotice =
        Ui::Form::group(QStringLiteral("Notice Information"), QStringLiteral("fraNotice"), this);
    txtNoticeDate_ = boxIn(fraNotice, "txtNoticeDate");
    txtOrderDate_ = boxIn(fraNotice, "txtOrderDate");
    txtDischargeNurse_ = boxIn(fraNotice, "txtDischargeNurse");
    txtRemarks_ = boxIn(fraNotice, "txtRemarks");
    auto* notice = new Ui::FormRows(fraNotice, 2);
    notice->add(QStringLiteral("Notice Date/Time "), txtNoticeDate_);
    notice->add(QStringLiteral("Order Date/Time "), txtOrderDate_);
    notice->addWide(QStringLiteral("Discharge Nurse"), txtDischargeNurse_);
    notice->addWide(QStringLiteral("Remarks"), txtRemarks_);

    auto* fraClearing =
        Ui::Form::group(QStringLiteral("Clearing Information"), QStringLiteral("fraClearing"), this);
    txtClearedBy_ = boxIn(fraClearing, "txtClearedBy");
    txtClearDate_ = boxIn(fraClearing, "txtClearDate");
    // A plain text edit takes remarks of several lines; Tab moves to the next field instead of
    // typing a tab.
    txtClearRemarks_ = new QPlainTextEdit(fraClearing);
    txtClearRemarks_->setObjectName(QStringLiteral("txtClearRemarks"));
    txtClearRemarks_->setTabChangesFocus(true);
    txtClearRemarks_->setFixedHeight(70);
    auto* clearing = new Ui::FormRows(fraClearing, 2);
    clearing->add(QStringLiteral("Cleared by:"), txtClearedBy_);
    clearing->add(QStringLiteral("Cleared Date:"), txtClearDate_);
    clearing->addWide(QStringLiteral("Remarks"), txtClearRemarks_);

    cmdSave_ = Ui::Form::button(QStringLiteral("&Save"), QStringLiteral("cmdSave"), this);
    cmdIgnore_ = Ui::Form::button(QStringLiteral("&Ignore"), QStringLiteral("cmdIgnore"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(fraName, 1);
    top->addWidget(fraHospital, 2);
    QVBoxLayout* content = body(QStringLiteral("Clear Patient for Discharge"));
    content->addLayout(top);
    content->addWidget(fraNotice);
    content->addWidget(fraClearing);
    content->addStretch(1);
    content->addLayout(commandRow({cmdSave_, cmdIgnore_}));
    resize(820, 470);

    connect(cmdSave_, &QPushButton::clicked, this, &frmClearPatient::save);
    // Ignore closes without saving, before and after the caption changes to Close.
    connect(cmdIgnore_, &QPushButton::clicked, this, &frmClearPatient::reject);
}

// The cursor loop runs after load, so the positions apply to the loaded text; setText leaves the
// cursor at the end.
void frmClearPatient::opening() {
    load();
    // A long date shows from its beginning.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->setCursorPosition(0);
}

void frmClearPatient::load() {
    // Nothing is sent until a notice has loaded: no clearance under an empty admission number.
    cmdSave_->setEnabled(false);
    ResultSet rows;
    try {
        Ui::BusyCursor busy;
        // Both keys go in the query: the admission chosen and the session's revenue department.
        rows = db().execute(CancellationStatements::dischargeNotice(IDNum, session().RevenueID));
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The discharge notice of %1 could not be read.").arg(IDNum), e);
        return;
    }
    if (rows.isEmpty())
        return; // the notice is gone: every field stays empty
    // Only the first row is used when the statement returns more than one.
    const ResultRow row = rows.first();
    auto text = [&](const char* column) { return row.text(QLatin1String(column)); };
    // Dates in the general format: the date, and the time when there is one.
    auto when = [&](const char* column) { return ValueText::text(row.value(QLatin1String(column))); };
    txtSname_->setText(text("LastName"));
    txtFname_->setText(text("FirstName"));
    txtMname_->setText(text("MiddleName"));
    txtHospNo_->setText(text("HospNum"));
    txtAdmNo_->setText(text("IDNum"));
    txtAdmDate_->setText(when("AdmDate"));
    txtRoomNo_->setText(text("RoomID"));
    txtDoctor_->setText(text("Doctor"));
    txtNoticeDate_->setText(when("NoticeDate"));
    txtOrderDate_->setText(when("OrderedDate"));
    txtDischargeNurse_->setText(text("DischargeNurse"));
    // Remarks are stored in backquote form and turned back here; save converts the clearance
    // remarks the other way.
    txtRemarks_->setText(SqlText::fromBackquotes(text("Remarks")));
    // With no UserID stored, the current session's employee shows as "(code) name", the person who
    // would clear it; otherwise the stored UserID is shown.
    txtClearedBy_->setText(row.isNull("UserID") ? u'(' + session().employeeCode() + QStringLiteral(") ") +
                                                      session().EmployeeName
                                                : text("UserID"));
    // A null ClearDate means the notice is still to clear: the remarks open for typing, take the
    // focus, and Save is enabled. The early return keeps the Ignore caption.
    if (row.isNull("ClearDate")) {
        txtClearDate_->setText(QStringLiteral("For clearing"));
        txtClearRemarks_->setReadOnly(false);
        txtClearRemarks_->setFocus();
        cmdSave_->setEnabled(true);
        return;
    }
    // For a cleared notice, the stored date and remarks are shown and the remarks are locked.
    txtClearDate_->setText(when("ClearDate"));
    txtClearRemarks_->setPlainText(SqlText::fromBackquotes(text("ClearRemarks")));
    txtClearRemarks_->setReadOnly(true);
    QPalette locked = txtClearRemarks_->palette();
    // The locked remarks take the clear date box's base colour, so they look like the boxes beside
    // them.
    locked.setColor(QPalette::Base, txtClearDate_->palette().color(QPalette::Base));
    txtClearRemarks_->setPalette(locked);
    // With nothing left to clear, the button that rejects reads Close.
    cmdIgnore_->setText(QStringLiteral("&Close"));
}

void frmClearPatient::save() {
    // Save is disabled until a notice still to clear has loaded; this keeps any other call from
    // sending a clearance for an empty or already cleared admission.
    if (!cmdSave_->isEnabled())
        return;
    try {
        Ui::BusyCursor busy;
        // The admission number comes from the loaded box, filled from the notice row.
        db().execute(CancellationStatements::clearForDischarge(
            txtAdmNo_->text(), session().RevenueID, session().employeeCode(),
            SqlText::toBackquotes(txtClearRemarks_->toPlainText())));
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("Admission %1 was not cleared for discharge.").arg(txtAdmNo_->text()),
                        e);
        return; // the screen stays as it was
    }
    Ui::message(QStringLiteral("Patient has been cleared for discharge."), Ui::appTitle(),
                Ui::Icon::Information);
    // The screen closes only after the statement has run without error.
    accept();
}

} // namespace tavrix
