#pragma once

#include "ui/Screen.h"

class QLabel;
class QPushButton;

namespace tavrix::Ui {
class ListGrid;
}

namespace tavrix {

// "Results File": one patient's results, newest first; the user picks one.
// Set HospNum and PatientName before showing it; read Valid and ResultCode
// (the request number) after it closes.
class frmResultsFile : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmResultsFile(QWidget* parent = nullptr);

    QString HospNum;
    QString PatientName;
    bool Valid = false;
    QString ResultCode;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void load();
    void select();

    QLabel* lblName_;
    Ui::ListGrid* grdList_;
    QPushButton* cmdSelect_;
    QPushButton* cmdClose_;
    bool loaded_ = false;
};

} // namespace tavrix
