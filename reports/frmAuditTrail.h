#pragma once

#include "ui/Screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavrix::Ui {
class DateBox;
}

namespace tavrix {

// "Audit Trail": the span of days, and optionally one user, one kind of
// event and one record, of the audit trail report. The dialog stays up under
// the preview for another choice.
class frmAuditTrail : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmAuditTrail(QWidget* parent = nullptr);

private:
    void print();

    Ui::DateBox* from_;
    Ui::DateBox* to_;
    QLineEdit* user_;
    QComboBox* kind_;
    QLineEdit* record_;
};

} // namespace tavrix
