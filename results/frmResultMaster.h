#pragma once

#include "ui/Screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavrix::Ui {
class ListGrid;
}

namespace tavrix {

// "Result Inquiry": the patients who have results, found by surname or
// admission number; the user picks one. Read Valid, ResultCode (the hospital
// number) and RecordName ("LAST, FIRST MIDDLE") after it closes.
class frmResultMaster : public Ui::Screen {
    Q_OBJECT
public:
    enum SearchType { AdmissionNumber = 0, LastName = 1 };

    explicit frmResultMaster(QWidget* parent = nullptr);

    bool Valid = false;
    QString ResultCode;
    QString RecordName;

    void search();

protected:
    void activated(bool first) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void select();

    QComboBox* cboSearch_;
    QLineEdit* txtSearch_;
    Ui::ListGrid* grdList_;
    QPushButton* cmdSelect_;
    QPushButton* cmdClose_;
};

} // namespace tavrix
