#pragma once

#include "charging/ChargeEntryScreen.h"
#include "charging/InChargePosting.h"
#include "data/components/Records.h"

#include <QString>

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrix::Ui {
class ChargeGrid;
class PatientPanel;
} // namespace tavrix::Ui

namespace tavrix {

class ChargeLookup;

// "Out-Patient Request Entry": the in-patient screen's twin for registered
// out-patients. The opener fills the patient (the main window after its
// checks, or the pending-request list with a clinic's request); the clerk
// names the requesting doctor and charges exams at the HMO or the regular
// rate, readers' fees, supplies and medicines under one new charge slip.
class frmOutPatient : public ChargeEntryScreen {
    Q_OBJECT
public:
    explicit frmOutPatient(QWidget* parent = nullptr);
    ~frmOutPatient() override;

    // IDNum here is the OPD number whose ward request is loaded.

    // The opening steps, run once when the screen is first shown: the
    // department legend and, in request-from-ward mode, the registration's
    // pending requests in the grid, which becomes read-only. The
    // pending-request list runs them itself, then writes the chosen request
    // into row 1, fills the patient and locks the fields.
    void runOpeningSteps();
    // The patient as a ward's request gives it: room and doctor included.
    void fillPatient(const PatientRecord& patient);
    // The patient as the main window's checks picked the registration: room
    // "OPD", no doctor yet, female unless "M", single when no civil status is given.
    void fillRegistration(const PatientRecord& registration);

protected:
    void showEvent(QShowEvent* e) override;
    bool save() override;

public slots:
    void done(int result) override;

private:
    void buildLayout();
    void loadLegend();
    void chooseDoctor();
    void doctorEntered();
    bool isHmo() const;
    QList<InChargePosting::Line> chargeLines() const;
    bool refusedBeforeSaving();

    std::unique_ptr<ChargeLookup> lookup_;
    bool opened_ = false;
    bool firstActivationDone_ = false;
    QString checkedDoctor_; // picked by Enter or "...": leaving the box does not look it up again

    QGroupBox* fraExam_ = nullptr;
    QLineEdit* txtDoctorID_ = nullptr;
    QPushButton* cmdDoctor_ = nullptr;
    QLineEdit* txtDoctor_ = nullptr;
    QLineEdit* txtTotal_ = nullptr;
    std::array<QLabel*, 4> lblDept_{};
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

} // namespace tavrix
