#pragma once

#include "charging/InChargePosting.h"
#include "data/components/Records.h"
#include "ui/Screen.h"

#include <QString>

#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tavrix::Ui {
class ChargeGrid;
class NoticeLine;
class PatientPanel;
} // namespace tavrix::Ui

namespace tavrix {

class ChargeLookup;

// "In-Patient Request Entry": charges MRI exams, readers' fees, supplies and
// medicines to an admitted patient and posts them under one new charge slip.
// The clerk finds the patient by last name; patients whose bill is closed or
// who are on cash basis are refused.
class frmInPatient : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmInPatient(QWidget* parent = nullptr);
    ~frmInPatient() override;

    // Set by the opener before the screen is shown.
    bool NursingRequest = false; // request-from-ward mode; cleared when the screen closes
    QString NursingRemarks;
    QString IDNum;       // the admission whose ward request is loaded
    QString RoomClassID; // selects the exam rate; also set by the patient look-up
    QString RequestingNurse;
    QString RequestReference; // the ward's reference of the request, which its charge carries

    // After a successful save: the charge slip number the lines were posted under.
    QString SlipNumber;

    // The opening steps, run once when the screen is first shown. In
    // request-from-ward mode they load the admission's pending ward requests
    // into the grid and make it read-only; the pending-request screen runs
    // them itself, then writes the chosen request into row 1 (keeping only
    // that row), fills the patient with fillPatient() and locks the fields.
    void runOpeningSteps();
    // Fills the patient fields from an admitted patient's record, as the look-up does.
    void fillPatient(const PatientRecord& patient);
    // Disables the patient fields a ward's request filled.
    void lockPatientFields();
    Ui::ChargeGrid* grid() const { return grid_; }
    Ui::PatientPanel* patient() const { return patient_; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

public slots:
    void done(int result) override;
    // Closing with lines typed and not posted asks first.
    void reject() override;

private:
    void buildLayout();
    bool lookUpPatient(); // false when the name matches no admitted patient
    void refuse(const QString& text);
    void chooseDoctor();
    void enterGrid();
    double examRate(const OtherRevenueRecord& item, const CTExamRecord& ct) const;
    bool isPellicoPatient(const QString& idNum) const;
    QList<InChargePosting::Line> chargeLines();
    bool save();
    void saveOnly();
    void saveAndPrint();

    Ui::ChargeGrid* grid_ = nullptr;
    std::unique_ptr<ChargeLookup> lookup_;
    bool opened_ = false;

    Ui::PatientPanel* patient_ = nullptr;
    QLineEdit* txtDoctorID_ = nullptr;
    QPushButton* cmdDoctor_ = nullptr;
    QLineEdit* txtDoctor_ = nullptr;
    QGroupBox* fraExam_ = nullptr;
    Ui::NoticeLine* notice_ = nullptr;
    QLineEdit* txtTotal_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

} // namespace tavrix
