#pragma once

#include "ui/Screen.h"

class QPushButton;

namespace tavrix::Ui {
class DateBox;
}

namespace tavrix {

// "Report Generation": the daily census of one day, in-patients when the
// main window's DailyReportMode is "IN", out-patients otherwise. The dialog
// stays up after each preview, for another day.
class frmDaily : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmDaily(QWidget* parent = nullptr);

private:
    void runReport();
    void inPatientCensus(const QString& boxText, const QString& date);
    void outPatientCensus(const QString& date);

    Ui::DateBox* mskRange1_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
};

} // namespace tavrix
