#pragma once

#include "ui/Screen.h"

class QLineEdit;
class QPushButton;

namespace tavrix::Ui {
class ListGrid;
}

namespace tavrix {

// "Charge Slip Verification": the clerk types a charge slip number and sees
// every line the slip holds. It only reads.
class frmVerifySlip : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmVerifySlip(QWidget* parent = nullptr);

    Ui::ListGrid* grid() const { return grdSlip_; }

    void search();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* txtRefNum_;
    QPushButton* cmdSearch_;
    Ui::ListGrid* grdSlip_;
    QPushButton* cmdClose_;
};

} // namespace tavrix
