#pragma once

#include "ui/Screen.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tavrix {

// "Clear Patient": one discharge notice with its patient, and the
// department's clearance of the patient for discharge.
class frmClearPatient : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmClearPatient(QWidget* parent = nullptr);

    // Set by the opener before the screen is shown: the admission chosen in the notice list.
    QString IDNum;

protected:
    void opening() override;

private:
    void load();
    void save();

    QLineEdit *txtSname_, *txtFname_, *txtMname_;
    QLineEdit *txtHospNo_, *txtAdmNo_, *txtAdmDate_, *txtRoomNo_, *txtDoctor_;
    QLineEdit *txtNoticeDate_, *txtOrderDate_, *txtDischargeNurse_, *txtRemarks_;
    QLineEdit *txtClearedBy_, *txtClearDate_;
    QPlainTextEdit* txtClearRemarks_;
    QPushButton* cmdSave_;
    QPushButton* cmdIgnore_;
};

} // namespace tavrix
