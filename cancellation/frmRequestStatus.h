#pragma once

#include "ui/Screen.h"

#include <QColor>
#include <QDateTime>

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrix::Ui {
class ListGrid;
}

namespace tavrix {

// "Requests Status": every request line of the department in a span of
// transaction dates, coloured by its state, with the patient of the selected
// line. It only reads. It closes only by "&Close" or Esc in the search box.
class frmRequestStatus : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmRequestStatus(QWidget* parent = nullptr);

    // The server's clock, which "TODAY" and "YESTERDAY" follow; a test sets its own day.
    std::function<QDateTime()> serverClock;

    // The row colour of a status letter (compared trimmed, case-sensitively);
    // invalid for a letter without a colour.
    static QColor statusColour(const QString& letter);
    static const QColor Cancelled, Processed, WithResult;

    Ui::ListGrid* grid() const { return grdRequest_; }

    void search();

protected:
    void opening() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override; // Esc and the window's own close do not close it

private:
    void setBothDates(int daysBack);
    void showDetail(int row);
    void closeScreen();

    QLineEdit* txtSearch_;
    QDateEdit* dtStartDate_;
    QDateEdit* DTEndDate_;
    QPushButton* CmdToday_;
    QPushButton* cmdYesterday_;
    QPushButton* Command1_;
    Ui::ListGrid* grdRequest_;
    QPushButton* cmdClose_;
    QLabel *lblPatientName_, *lblAdmNo_, *lblHospnum_, *lblRoom_, *lblAge_, *lblGender_, *lblDoctor_,
        *lblProcedure_;
    QLineEdit* txtBdate_;
    bool closing_ = false;
};

} // namespace tavrix
