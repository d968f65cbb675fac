#pragma once

#include "data/components/Records.h"
#include "ui/Screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavrix {

// "Patient's Ledger": one patient found by admission or OPD number, then
// every MRI charge of that stay in a preview beside the main window.
class frmLedger : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmLedger(QWidget* parent = nullptr);

protected:
    void opening() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inPatients() const;
    void search();
    void view();

    QComboBox* cmbPatientCode_;
    QLineEdit* txtIDNum_;
    QLineEdit* txtHospNum_;
    QLineEdit* txtLastName_;
    QLineEdit* txtFirstName_;
    QLineEdit* txtMiddleName_;
    QPushButton* cmdView_;
    QPushButton* cmdClose_;

    // The patient shown, with the code the search found it under: the ledger
    // is of that stay, whatever the list shows after a failed search.
    PatientRecord patient_;
    QString foundCode_; // "I" or "O"
};

} // namespace tavrix
