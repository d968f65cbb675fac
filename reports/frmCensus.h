#pragma once

#include "ui/Screen.h"

class QPushButton;
class QRadioButton;

namespace tavrix {

// "Inpatient Census": the patients admitted now, alphabetically or grouped
// by station, as the census templates select them at the moment of printing.
class frmCensus : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmCensus(QWidget* parent = nullptr);

private:
    void view();

    QRadioButton* optCensus_[2];
    QPushButton* cmdView_;
    QPushButton* cmdClose_;
};

} // namespace tavrix
