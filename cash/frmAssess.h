#pragma once

#include "data/components/Records.h"
#include "ui/Screen.h"

#include <QString>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavrix::Ui {
class ChargeGrid;
class DoctorField;
} // namespace tavrix::Ui

namespace tavrix {

class ChargeLookup;

// "Assessment Entry": what a cash patient (an out-patient, a walk-in or a
// confined patient) must pay before the examination. The clerk finds the
// patient, names the requesting doctor and lists exams (priced by the
// patient's room class or the out-patient rate), readers' fees, supplies and
// medicines; saving records them under a new assessment number for the
// cashier, and "Save/&Print" prints the assessment slip.
class frmAssess : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmAssess(QWidget* parent = nullptr);
    ~frmAssess() override;

    // "I" after "Confined Patients" was chosen, else empty: selects the exam rate.
    QString PatientType;
    // A patient has been found: the "Examinations" frame is open.
    bool SearchNow = false;
    // Put back into "Hosp.#" when a cancelled list search is retried; no opener sets it.
    QString HospitalNumber;
    // After a save: the number the assessment was recorded under.
    QString AssessmentNumber;

    Ui::ChargeGrid* grid() const { return grid_; }

public slots:
    // "&Close" and the window's close box: an entry in progress is abandoned only on Yes.
    void reject() override;

protected:
    void activated(bool first) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildLayout();
    void choosePatientType(bool confined);
    void find();
    void fillPatient();
    double examRate(const OtherRevenueRecord& item) const;
    bool doctorGiven();
    bool save();
    void saveOnly();
    void saveAndPrint();
    void printSlip();

    Ui::ChargeGrid* grid_ = nullptr;
    std::unique_ptr<ChargeLookup> lookup_;

    QRadioButton* optConfined_ = nullptr;
    QRadioButton* optOutPatient_ = nullptr;
    QLineEdit* txtLastName_ = nullptr;
    QPushButton* cmdSearch_ = nullptr;
    QLineEdit* txtFirstName_ = nullptr;
    QLineEdit* txtMiddleName_ = nullptr;
    QLineEdit* txtAdmNo_ = nullptr;
    QLineEdit* txtHospNo_ = nullptr;
    QGroupBox* fraExam_ = nullptr;
    Ui::DoctorField* doctor_ = nullptr;
    QLineEdit* txtTotal_ = nullptr;
    QCheckBox* chkPortable_ = nullptr;
    QLabel* lblListHints_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

} // namespace tavrix
