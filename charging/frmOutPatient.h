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

    // The patient as a ward's request gives it: room and doctor included.
    void fillPatient(const PatientRecord& patient) override;
    // The patient as the main window's checks picked the registration: room
    // "OPD", no doctor yet, female unless "M", single when no civil status is given.
    void fillRegistration(const PatientRecord& registration);

protected:
    // The department legend and, in request-from-ward mode, the
    // registration's pending requests in the grid, which becomes read-only,
    // then the request the pending list handed over; the clerk starts at the
    // doctor's code.
    void opening() override;
    bool save() override;

private:
    void buildLayout();
    void loadLegend();
    bool isHmo() const;
    QList<InChargePosting::Line> chargeLines() const;
    bool refusedBeforeSaving();

    std::unique_ptr<ChargeLookup> lookup_;

    QGroupBox* fraExam_ = nullptr;
    QLineEdit* txtTotal_ = nullptr;
    std::array<QLabel*, 4> lblDept_{};
};

} // namespace tavrix
