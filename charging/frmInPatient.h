#pragma once

#include "charging/ChargeEntryScreen.h"
#include "charging/InChargePosting.h"
#include "data/components/Records.h"

#include <QString>

#include <memory>

class QGroupBox;
class QLineEdit;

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

    // Fills the patient fields from an admitted patient's record, as the look-up does.
    void fillPatient(const PatientRecord& patient) override;

protected:
    // In request-from-ward mode: the admission's pending ward requests in the
    // grid, which becomes read-only, then the request the pending list handed over.
    void opening() override;
    bool save() override;

private:
    void buildLayout();
    bool lookUpPatient(); // false when the name matches no admitted patient
    void refuse(const QString& text);
    void doctorPicked();
    void enterGrid();
    double examRate(const OtherRevenueRecord& item, const CTExamRecord& ct) const;
    bool isPellicoPatient(const QString& idNum) const;
    QList<InChargePosting::Line> chargeLines();

    std::unique_ptr<ChargeLookup> lookup_;

    QGroupBox* fraExam_ = nullptr;
    Ui::NoticeLine* notice_ = nullptr;
    QLineEdit* txtTotal_ = nullptr;
};

} // namespace tavrix
