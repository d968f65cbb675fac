#include "charging/ChargeEntryScreen.h"

#include "charging/ChargeEntry.h"
#include "charging/ChargeSlip.h"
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

void ChargeEntryScreen::saveOnly() {
    if (save())
        accept();
}

void ChargeEntryScreen::saveAndPrint() {
    if (!save())
        return;
    ChargeSlip::print(SlipNumber, patient_->idNumber()->text());
    accept();
}

} // namespace tavrix
