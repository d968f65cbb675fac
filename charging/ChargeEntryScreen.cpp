#include "charging/ChargeEntryScreen.h"

#include "charging/ChargeEntry.h"
#include "charging/ChargeSlip.h"
#include "ui/LeaveCheck.h"
#include "ui/PatientPanel.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace tavrix {

ChargeEntryScreen::ChargeEntryScreen(QWidget* parent) : Ui::Screen(parent) {}

void ChargeEntryScreen::lockPatientFields() {
    patient_->lock();
}

void ChargeEntryScreen::done(int result) {
    NursingRequest = false;
    Ui::Screen::done(result);
}

void ChargeEntryScreen::reject() {
    if (ChargeEntry::mayClose(*grid_))
        Ui::Screen::reject();
}

void ChargeEntryScreen::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    Ui::Screen::keyPressEvent(e);
}

bool ChargeEntryScreen::doctorConfirmed() const {
    // A command key from the code box never leaves it: a code the clerk typed is
    // checked as leaving would (one the screen filled in from the patient is not).
    return !doctorCode_ || !doctorCode_->isModified() || doctorCode_->text().trimmed().isEmpty() ||
           Ui::LeaveCheck::confirm(doctorCode_);
}

void ChargeEntryScreen::saveOnly() {
    if (doctorConfirmed() && save())
        accept();
}

void ChargeEntryScreen::saveAndPrint() {
    if (!doctorConfirmed() || !save())
        return;
    ChargeSlip::print(SlipNumber, patient_->idNumber()->text());
    accept();
}

} // namespace tavrix
