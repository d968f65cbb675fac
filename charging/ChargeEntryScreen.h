#pragma once

#include "ui/Screen.h"

#include <QString>

class QLineEdit;

namespace tavrix::Ui {
class ChargeGrid;
class PatientPanel;
} // namespace tavrix::Ui

namespace tavrix {

// What the in-patient and out-patient request entry screens are alike in: the
// ward's request an opener may hand over, the slip a save posted under, the
// keys, closing, and "&Save" / "Save/&Print". Each screen builds its own
// patient panel and charge grid and says how its lines are saved.
class ChargeEntryScreen : public Ui::Screen {
    Q_OBJECT
public:
    explicit ChargeEntryScreen(QWidget* parent = nullptr);

    // Set by the opener before the screen is shown.
    bool NursingRequest = false; // request-from-ward mode; cleared when the screen closes
    QString IDNum;               // the registration whose ward request is loaded
    QString RequestingNurse;
    QString NursingRemarks;
    QString RequestReference; // the ward's reference of the request, which its charge carries

    // After a successful save: the charge slip number the lines were posted under.
    QString SlipNumber;

    // Disables the patient fields a ward's request filled.
    void lockPatientFields();
    Ui::ChargeGrid* grid() const { return grid_; }
    Ui::PatientPanel* patient() const { return patient_; }

public slots:
    void done(int result) override;
    // Closing with lines typed and not posted asks first.
    void reject() override;

protected:
    // Esc would throw away what was typed; Enter belongs to the fields.
    void keyPressEvent(QKeyEvent* e) override;

    // Posts the lines under a new slip into SlipNumber and says so; false when
    // refused or failed, the screen then stays as it was.
    virtual bool save() = 0;
    void saveOnly();
    void saveAndPrint();

    Ui::ChargeGrid* grid_ = nullptr;
    Ui::PatientPanel* patient_ = nullptr;
    QLineEdit* doctorCode_ = nullptr; // the attending doctor's code, checked again on saving

private:
    bool doctorConfirmed() const;
};

} // namespace tavrix
