#pragma once

#include "ui/Screen.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavrix::Ui {
class ListGrid;
}

namespace tavrix {

// "Registered Outpatients": the out-patient registrations found by last name
// or admission number, current ones only unless the clerk unticks the box;
// the clerk selects one.
class frmRegisteredOPD : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmRegisteredOPD(QWidget* parent = nullptr);

    // Set by the opener before the screen is shown: the text searched at opening.
    QString PatientRecord;
    // Read by the opener after it closes.
    bool Valid = false;
    QString ResultCode; // the selected registration's admission number

    // The list as the search box, the type and the box ask for it.
    void search();

protected:
    void opening() override;
    void activated(bool first) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void select();
    void reject() override;

    QComboBox* cmbSearchType_;
    QLineEdit* txtSearch_;
    Ui::ListGrid* grdTable_;
    QCheckBox* chkCurrent_;
    QPushButton* cmdSelect_;
    QPushButton* cmdClose_;
};

} // namespace tavrix
