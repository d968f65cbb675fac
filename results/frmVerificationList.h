#pragma once

#include "ui/Screen.h"

class QLineEdit;
class QPushButton;

namespace tavrix::Ui {
class ListGrid;
}

namespace tavrix {

// "Search Mode": the results waiting for verification, by patient surname.
// Opening a row shows it on the verification screen; the list stays as it is.
class frmVerificationList : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmVerificationList(QWidget* parent = nullptr);

    void search();
    void openRow(int row);

protected:
    void activated(bool first) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    QLineEdit* txtLastname_;
    QPushButton* cmdSearch_;
    Ui::ListGrid* grdVerify_;
    QPushButton* cmdClose_;
};

} // namespace tavrix
