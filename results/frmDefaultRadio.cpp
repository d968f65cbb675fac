/*
 * Edits the stored default radiologist. On opening, the first row is read into the four boxes and
 * kept as opened_. Leaving the surname box, or pressing Enter in it, finds a doctor through Pick.
 * Save reads the row again and compares it with opened_. When they match, it updates the row; when
 * the table was and still is empty, it inserts the first row; otherwise it refuses with
 * changedMeanwhile. A successful save also sets the session's default radiologist and closes the
 * screen.
 */
#include "results/frmDefaultRadio.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/SessionContext.h"
#include "data/UpdatableRow.h"
#include "data/components/Pick.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/FormRows.h"
#include "ui/LeaveCheck.h"
#include "ui/Prompts.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrix {

namespace {

// Column names used for reading, comparing and writing the row, so all three use the same keys.
const QString kCode = QStringLiteral("Code");
const QString kLastName = QStringLiteral("LastName");
const QString kFirstName = QStringLiteral("FirstName");
const QString kMiddleName = QStringLiteral("MiddleName");

// Another workstation's save between this screen's opening and its Save.
DbError changedMeanwhile() {
    return DbError(3197,
                   QStringLiteral("Another workstation changed the default radiologist after this screen "
                                  "was opened. Close the screen and open it again to see the new default."));
}

} // namespace

frmDefaultRadio::frmDefaultRadio(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmDefaultRadio"));
    setWindowTitle(QStringLiteral("Default Radiologist"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    // Borderless: a raised frame marks the screen's edge over the main window,
    // and the band and the body stand inside it.
    auto* edge = new QFrame(this);
    edge->setObjectName(QStringLiteral("fraEdge"));
    edge->setFrameShape(QFrame::Box);
    edge->setFrameShadow(QFrame::Raised);
    edge->setLineWidth(2);
    QVBoxLayout* inner = body(QStringLiteral("Default Radiologist"));
    // The outer margins take the frame's own line width, so the band and body sit inside the drawn
    // edge. The bottom gets extra room.
    const int inside = edge->frameWidth();
    layout()->setContentsMargins(inside + 2, inside + 2, inside + 2, inside + 10);
    inner->setContentsMargins(12, 6, 12, 0);

    auto* fields = new QWidget(this);
    txtCode_ = Ui::Form::lockedBox(QStringLiteral("txtCode"), fields);
    txtCode_->setFixedWidth(Ui::twips(1200));
    txtSname_ = Ui::Form::box(QStringLiteral("txtSname"), fields, 0, true);
    txtFname_ = Ui::Form::lockedBox(QStringLiteral("txtFname"), fields);
    txtMname_ = Ui::Form::lockedBox(QStringLiteral("txtMname"), fields);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(txtCode_);
    codeRow->addStretch(1);
    auto* rows = new Ui::FormRows(fields);
    rows->add(QStringLiteral("Doctors Code"), codeRow);
    rows->add(QStringLiteral("Last Name"), txtSname_);
    rows->add(QStringLiteral("First Name"), txtFname_);
    rows->add(QStringLiteral("Middle Name"), txtMname_);

    cmdOk_ = Ui::Form::button(QStringLiteral("&Save"), QStringLiteral("cmdOk"), this);
    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);
    inner->addWidget(fields);
    inner->addLayout(commandRow({cmdOk_, cmdClose_}));
    // The size is fixed only once the layout gives the height. The edge is then set to the whole
    // screen and lowered so the fields draw over it. Since the size never changes, it never needs
    // resizing again.
    setFixedSize(Ui::twips(6000), sizeHint().height());
    edge->setGeometry(rect());
    edge->lower();

    setTabOrder(txtCode_, txtSname_);
    setTabOrder(txtSname_, txtFname_);
    setTabOrder(txtFname_, txtMname_);
    setTabOrder(txtMname_, cmdOk_);
    setTabOrder(cmdOk_, cmdClose_);

    // Leaving the surname box finds the doctor; Save and Close leave it without that.
    Ui::LeaveCheck::install(txtSname_, [this] {
        // A blank surname finds nobody. Returning true in both cases lets focus leave whether or
        // not a doctor was picked.
        if (!txtSname_->text().trimmed().isEmpty())
            lookUpDoctor(txtSname_->text());
        return true;
    });
    Ui::LeaveCheck::bypass(cmdOk_);
    Ui::LeaveCheck::bypass(cmdClose_);
    txtSname_->installEventFilter(this);

    connect(cmdOk_, &QPushButton::clicked, this, &frmDefaultRadio::save);
    connect(cmdClose_, &QPushButton::clicked, this, &frmDefaultRadio::reject);
}

void frmDefaultRadio::opening() {
    readRow();
}

void frmDefaultRadio::activated(bool first) {
    if (first && txtSname_->isVisible())
        txtSname_->setFocus();
}

bool frmDefaultRadio::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSname_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild(); // as Tab would, so leaving the box finds the doctor
            // Consumed, so the box and the screen never see this Enter themselves.
            return true;
        }
    }
    return Ui::Screen::eventFilter(watched, event);
}

void frmDefaultRadio::readRow() {
    ResultSet rows;
    try {
        Ui::BusyCursor busy;
        rows = db().execute(BuildFileStatements::defaultRadiologist());
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The default radiologist could not be read."), e);
        cmdOk_->setEnabled(false); // nothing to compare a save with
        return;
    }
    // opened_ stays unset here, and Save reads that as "the table was empty" when it compares.
    if (rows.isEmpty())
        return; // Save puts in the first row
    const ResultRow row = rows.first();
    opened_ =
        RadiologistValues{row.text(kCode), row.text(kLastName), row.text(kFirstName), row.text(kMiddleName)};
    txtCode_->setText(opened_->code);
    txtSname_->setText(opened_->lastName);
    txtFname_->setText(opened_->firstName);
    txtMname_->setText(opened_->middleName);
    doctorSurname_ = opened_->lastName;
}

bool frmDefaultRadio::lookUpDoctor(const QString& surname) {
    std::optional<DoctorRecord> doctor;
    try {
        doctor = Pick::doctor(surname, Pick::NothingFound::WholeList);
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The list of doctors could not be read."), e);
        return false;
    }
    // An empty result means nothing was picked, or the list could not be read. The boxes keep what
    // they show.
    if (!doctor)
        return false;
    txtCode_->setText(doctor->ResultCode);
    txtSname_->setText(doctor->LastName);
    txtFname_->setText(doctor->FirstName);
    txtMname_->setText(doctor->MiddleName);
    // The surname that goes with the code now shown. showsOneDoctor compares the box against it.
    doctorSurname_ = doctor->LastName;
    return true;
}

bool frmDefaultRadio::showsOneDoctor() const {
    // True only when a code is shown and the surname box, blanks trimmed, still holds that
    // doctor's surname. If the box was edited after the pick, this gives false, so Save looks the
    // doctor up again.
    return !txtCode_->text().trimmed().isEmpty() && txtSname_->text().trimmed() == doctorSurname_.trimmed();
}

RadiologistValues frmDefaultRadio::shown() const {
    return {txtCode_->text(), txtSname_->text(), txtFname_->text(), txtMname_->text()};
}

void frmDefaultRadio::save() {
    // A surname typed over the shown doctor's is never stored under that doctor's code.
    if (!showsOneDoctor() && !lookUpDoctor(txtSname_->text()))
        return;
    const RadiologistValues v = shown();
    try {
        Ui::BusyCursor busy;
        std::optional<UpdatableRow> row;
        try {
            // NoCurrentRow means the table has no row. row stays empty and the insert branch runs.
            // Any other error reaches the outer catch.
            row.emplace(db(), BuildFileStatements::defaultRadiologistForWrite(),
                        BuildFileStatements::defaultRadiologistTable());
        } catch (const DbError& e) {
            if (e.number() != DbError::NoCurrentRow)
                throw;
        }
        std::optional<RadiologistValues> now;
        if (row)
            now = RadiologistValues{row->text(kCode), row->text(kLastName), row->text(kFirstName),
                                    row->text(kMiddleName)};
        // Both unset (the table empty at opening and now) passes. The check fails if a row was
        // added or removed since, or if any of the four values differ. For example, if the table
        // opened empty and another workstation then inserted a row, now is set but opened_ is not.
        if (now != opened_)
            throw changedMeanwhile();
        if (row) {
            row->set(kCode, v.code);
            row->set(kLastName, v.lastName);
            row->set(kFirstName, v.firstName);
            row->set(kMiddleName, v.middleName);
            row->write();
        } else {
            // The table was empty: its first row.
            db().execute(BuildFileStatements::insertDefaultRadiologist(v));
            // An insert that touched anything other than exactly one row is treated as another
            // workstation saving first.
            if (db().rowsAffected() != 1)
                throw changedMeanwhile();
        }
    } catch (const DbError& e) {
        Ui::reportError(QStringLiteral("The default radiologist was not saved."), e);
        return; // the screen keeps what it shows
    }
    // The result screens opened from now on start with this radiologist.
    SessionContext::instance().setDefaultRadiologist(v.code.trimmed(),
                                                     v.firstName.trimmed() + u' ' + v.lastName.trimmed());
    accept();
}

} // namespace tavrix
