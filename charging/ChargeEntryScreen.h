#pragma once

#include "charging/WardRequest.h"
#include "data/components/Records.h"
#include "ui/DoctorField.h"
#include "ui/Screen.h"

#include <QList>
#include <QString>

#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrix::Ui {
class ChargeGrid;
class PatientPanel;
} // namespace tavrix::Ui

namespace tavrix {

// What the in-patient and out-patient request entry screens are alike in: the
// ward's request an opener may hand over, the slip a save posted under, the
// attending doctor's row, the legend row with the commands, the keys, where
// the screen sits, closing, and "&Save" / "Save/&Print". Each screen builds
// its own patient panel and charge grid and says how its lines are saved.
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

    // The pending list's request to charge, handed over before the screen is
    // shown: request-from-ward mode for its registration. At opening, after
    // the registration's pending requests are loaded, the request takes row 1
    // (the only row kept), names the patient and locks the patient's fields.
    void handOver(const WardRequest& request);
    // Fills the patient fields from a patient's record.
    virtual void fillPatient(const PatientRecord& patient) = 0;

    Ui::ChargeGrid* grid() const { return grid_; }
    Ui::PatientPanel* patient() const { return patient_; }

public slots:
    void done(int result) override;
    // Closing with lines typed and not posted asks first.
    void reject() override;

protected:
    // Opens inside the main window's work area, after the opening steps.
    void showEvent(QShowEvent* e) override;
    // Esc would throw away what was typed; Enter belongs to the fields.
    void keyPressEvent(QKeyEvent* e) override;

    // The attending doctor's row, in parent: a pick from the list names him
    // "LAST, FIRST MIDDLE"; leaving the code box checks the code, names him
    // "DR. LAST,FIRST MIDDLE" and closes the grid's edit box when it refuses it.
    Ui::DoctorField* makeDoctorField(QWidget* parent, Ui::DoctorField::Settings settings);
    // The legend row: the bold "Dept. Codes : " title and the departments at
    // the left, "&Save", "Save/&Print" and "&Close" at the right.
    QHBoxLayout* legendRow(const QList<QLabel*>& departments);
    // The request handed over, into the grid and the patient fields.
    void takeHandedRequest();

    // Posts the lines under a new slip into SlipNumber and says so; false when
    // refused or failed, the screen then stays as it was.
    virtual bool save() = 0;

    Ui::ChargeGrid* grid_ = nullptr;
    Ui::PatientPanel* patient_ = nullptr;
    Ui::DoctorField* doctor_ = nullptr; // the attending doctor, checked again on saving

private:
    bool doctorConfirmed() const;
    void saveOnly();
    void saveAndPrint();

    std::optional<WardRequest> handed_;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

} // namespace tavrix
