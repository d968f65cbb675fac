/*
 * Implements the common part of the in-patient and out-patient request entry screens. An opener
 * calls handOver with a ward request, and the subclass calls takeHandedRequest during its opening
 * steps to put that request into the grid and the patient panel. legendRow wires Save, Save/Print
 * and Close. Both save commands go through doctorConfirmed and the subclass's save() before
 * accepting, and Save/Print also prints SlipNumber's slip in between. Keyboard closing is blocked,
 * so the screen only closes through done, or through reject and its mayClose check.
 */
#include "charging/ChargeEntryScreen.h"

#include "charging/ChargeEntry.h"
#include "charging/ChargeSlip.h"
#include "data/SessionContext.h"
#include "ui/ChargeGrid.h"
#include "ui/Form.h"
#include "ui/LeaveCheck.h"
#include "ui/PatientPanel.h"
#include "ui/ScreenPlacement.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tavrix {

ChargeEntryScreen::ChargeEntryScreen(QWidget* parent) : Ui::Screen(parent) {}

void ChargeEntryScreen::handOver(const WardRequest& request) {
    // The public fields copy the request so the subclass's opening steps can read them. handed_
    // keeps the whole request for takeHandedRequest.
    NursingRequest = true;
    IDNum = request.patient.IdNumber;
    RequestingNurse = request.requestingNurse;
    NursingRemarks = request.remarks;
    RequestReference = request.reference;
    handed_ = request;
}

void ChargeEntryScreen::takeHandedRequest() {
    // With no request handed over, the screen stays in plain entry mode and nothing is filled or
    // locked.
    if (!handed_)
        return;
    // The grid is written first. The panel is filled before it is locked, so the locked fields
    // hold the request's patient.
    handed_->writeInto(*grid_, session().RevenueID);
    fillPatient(handed_->patient);
    patient_->lock();
}

void ChargeEntryScreen::done(int result) {
    // Cleared on every close, accepted or rejected, so the request mode does not last beyond this
    // opening.
    NursingRequest = false;
    Ui::Screen::done(result);
}

void ChargeEntryScreen::reject() {
    // When mayClose returns false, the base reject is not called and the screen stays open with
    // its lines.
    if (ChargeEntry::mayClose(*grid_))
        Ui::Screen::reject();
}

void ChargeEntryScreen::showEvent(QShowEvent* e) {
    Ui::Screen::showEvent(e);
    Ui::placeInWorkArea(this);
}

void ChargeEntryScreen::keyPressEvent(QKeyEvent* e) {
    // Accepting the event without passing it to the base means the base never sees these three
    // keys.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    Ui::Screen::keyPressEvent(e);
}

Ui::DoctorField* ChargeEntryScreen::makeDoctorField(QWidget* parent, Ui::DoctorField::Settings settings) {
    settings.listName = [](const DoctorRecord& d) {
        return d.LastName + QStringLiteral(", ") + d.FirstName + u' ' + d.MiddleName;
    };
    Ui::DoctorCodeCheck check;
    check.nameOf = Ui::titledDoctorName;
    // When the code check refuses a code, the grid's open cell editor is hidden.
    check.refused = [this] { grid_->hideEditor(); };
    settings.leaveCheck = check;
    // Kept in doctor_ so doctorConfirmed can check the code box again when saving.
    doctor_ = new Ui::DoctorField(parent, std::move(settings));
    return doctor_;
}

QHBoxLayout* ChargeEntryScreen::legendRow(const QList<QLabel*>& departments) {
    QLabel* title = ChargeEntry::legendTitle(this);
    cmdSave_ = Ui::Form::button(QStringLiteral("&Save"), QStringLiteral("cmdSave"), this);
    cmdPrint_ = Ui::Form::button(QStringLiteral("Save/&Print"), QStringLiteral("cmdPrint"), this);
    cmdClose_ = Ui::Form::button(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);
    for (QPushButton* b : {cmdSave_, cmdPrint_, cmdClose_})
        b->setMinimumWidth(100);
    QHBoxLayout* row = commandRow({cmdSave_, cmdPrint_, cmdClose_});
    // at is the next insert position ahead of the buttons. With two departments: title 0,
    // department 1, spacing 2, department 3, spacing 4, and then the commands.
    int at = 0;
    row->insertWidget(at++, title);
    for (QLabel* department : departments) {
        row->insertWidget(at++, department);
        row->insertSpacing(at++, 10);
    }

    Ui::LeaveCheck::bypass(cmdClose_);
    connect(cmdSave_, &QPushButton::clicked, this, &ChargeEntryScreen::saveOnly);
    connect(cmdPrint_, &QPushButton::clicked, this, &ChargeEntryScreen::saveAndPrint);
    connect(cmdClose_, &QPushButton::clicked, this, &ChargeEntryScreen::reject);
    return row;
}

bool ChargeEntryScreen::doctorConfirmed() const {
    // A command key from the code box never leaves it: a code the clerk typed is
    // checked as leaving would (one the screen filled in from the patient is not).
    QLineEdit* code = doctor_ ? doctor_->code() : nullptr;
    // True with no code box, an unmodified code, or a blank code. Only a typed, non-blank code
    // goes through LeaveCheck::confirm.
    return !code || !code->isModified() || code->text().trimmed().isEmpty() || Ui::LeaveCheck::confirm(code);
}

void ChargeEntryScreen::saveOnly() {
    if (doctorConfirmed() && save())
        accept();
}

void ChargeEntryScreen::saveAndPrint() {
    if (!doctorConfirmed() || !save())
        return;
    // The patient key is taken from the panel's ID field. accept runs whether or not the preview
    // could be shown.
    ChargeSlip::print(SlipNumber, patient_->idNumber()->text(), session().RevenueID);
    accept();
}

} // namespace tavrix
