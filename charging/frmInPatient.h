#pragma once

#include "charging/ChargeEntryScreen.h"
#include "charging/InChargePosting.h"
#include "data/components/Records.h"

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
class frmInPatient : public ChargeEntryScreen {
    Q_OBJECT
public:
    explicit frmInPatient(QWidget* parent = nullptr);
    ~frmInPatient() override;

    // Set by the opener before the screen is shown (IDNum: the admission whose ward request is loaded).
    QString RoomClassID; // selects the exam rate; also set by the patient look-up

    // The opening steps, run once when the screen is first shown. In
    // request-from-ward mode they load the admission's pending ward requests
    // into the grid and make it read-only; the pending-request screen runs
    // them itself, then writes the chosen request into row 1 (keeping only
    // that row), fills the patient with fillPatient() and locks the fields.
    void runOpeningSteps();
    // Fills the patient fields from an admitted patient's record, as the look-up does.
    void fillPatient(const PatientRecord& patient);

protected:
    void showEvent(QShowEvent* e) override;
    bool save() override;

private:
    void buildLayout();
    bool lookUpPatient(); // false when the name matches no admitted patient
    void refuse(const QString& text);
    void chooseDoctor();
    void enterGrid();
    double examRate(const OtherRevenueRecord& item, const CTExamRecord& ct) const;
    bool isPellicoPatient(const QString& idNum) const;
    QList<InChargePosting::Line> chargeLines();

    std::unique_ptr<ChargeLookup> lookup_;
    bool opened_ = false;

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
