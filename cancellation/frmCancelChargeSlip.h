#pragma once

#include "ui/Screen.h"

class QLineEdit;
class QPushButton;

namespace tavrix::Ui {
class ListGrid;
}

namespace tavrix {

// "Charge Slip Cancellation Entry": the lines of one charge slip with its
// patient; "Cancel Charge Slip" reverses the whole slip unless it was paid.
class frmCancelChargeSlip : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmCancelChargeSlip(QWidget* parent = nullptr);

    // Set by the opener before the screen is shown.
    QString HospNum;
    QString IDNum; // an admission's is a number; anything else is an out-patient's
    QString RefNum;
    QString TransDate; // shown as received
    QString RoomID;    // not shown

    Ui::ListGrid* grid() const { return grdExams_; }

protected:
    void opening() override;

private:
    void cancelSlip();
    // "Cancel charge slip …?" (No by default), naming the exams whose result exists.
    bool confirmed();

    QLineEdit *txtHospNo_, *txtAdmNo_, *txtCSlip_, *txtTransDate_;
    QLineEdit *txtSname_, *txtFname_, *txtMname_;
    Ui::ListGrid* grdExams_;
    QPushButton* cmdSave_;
    QPushButton* cmdClose_;
};

} // namespace tavrix
