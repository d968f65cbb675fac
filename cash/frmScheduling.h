#pragma once

#include "ui/Screen.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;

namespace tavrix::Ui {
class DoctorField;
class ListGrid;
} // namespace tavrix::Ui

namespace tavrix {

// "Scheduling of Patient": the department's appointment book. The clerk lists
// a day's bookings, books an out-patient or a confined patient for an exam at
// a date and time, changes or cancels a booking, and previews the schedule of
// a period. Nothing is charged here.
class frmScheduling : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmScheduling(QWidget* parent = nullptr);

    // The booking's hidden keys: "0" at opening, "" after "GO" and "&Save",
    // the chosen booking's number after a choice.
    QString sequenceNumber() const { return seqNum_; }

    // As the server reads them, whatever the workstation's regional settings.
    static QString statementDate(const QDate& date); // "3/22/2005"
    static QString statementTime(const QTime& time); // "2:30:00 PM"

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void listDay();
    void clearBooking();
    void chooseBooking(int row);
    void cancelBooking();
    void findPatient();
    void chooseExam();
    void save();
    void previewReport();

    QTabWidget* tabs_;
    QDateEdit* dtpEnterDate_;
    QPushButton* cmdGo_;
    Ui::ListGrid* grdSchedule_;
    QPushButton* cmdView_;
    QDateEdit* dtpFrom_;
    QDateEdit* dtpTo_;
    QPushButton* cmdReport_;
    QPushButton* cmdDelete_;

    QRadioButton* optOutPatient_;
    QRadioButton* optConfined_;
    QLineEdit* txtAdmNo_;
    QPushButton* cmdFindPatient_;
    QLineEdit* txtLastName_;
    QLineEdit* txtFirstName_;
    QLineEdit* txtMiddleName_;
    Ui::DoctorField* doctor_;
    QLineEdit* txtHospNo_;
    QLineEdit* txtAge_;
    QPlainTextEdit* txtAddress_;
    QGroupBox* fraSchedule_;
    QLineEdit* txtExamID_;
    QPushButton* cmdExam_;
    QLineEdit* txtExam_;
    QDateEdit* dtpSchedDate_;
    QTimeEdit* dtpSchedTime_;
    QPushButton* cmdAdd_;
    QPushButton* cmdSave_;
    QPushButton* cmdClose_;

    QString seqNum_ = QStringLiteral("0");
    QString refNum_;
};

} // namespace tavrix
