#pragma once

#include "ui/Screen.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tavrix::Ui {
class ListGrid;
}

namespace tavrix {

// "Patient List": the clerk types the first letters of a last name and picks
// one patient of a class. The dialog exists once; what the last pick returned
// stays readable until the next pick, whatever happens in between.
//
//   frmPatientList& list = frmPatientList::instance();
//   list.ListOption = clsAssessInfo::OutPatient;
//   list.SearchString = typedLastName;
//   Ui::runModal(list);
//   if (!list.isCancel) ... list.IdNumber, list.HospNumber
class frmPatientList : public Ui::Screen {
    Q_OBJECT
public:
    // The one dialog of the program; made on first use, gone with the application.
    static frmPatientList& instance();

    // Set by the caller before every showing.
    int ListOption = 0;   // the patient class listed (clsAssessInfo::PatientClass)
    QString SearchString; // the text searched on opening
    // Written only by a pick: the ID number (the hospital number for a walk-in
    // listed as "CASH") and the hospital number.
    QString IdNumber;
    QString HospNumber;
    bool isCancel = true; // the dialog was left without a pick

    // Lists the class's patients whose last name begins with the text.
    void PatientList(const QString& searchText, int patientClass);
    // The list's highlight: the tooltip colour while it is worked in, the window colour otherwise.
    static void Emphasize(QTableWidget* grid, bool on);

    QLineEdit* searchBox() const { return txtSearch_; }
    Ui::ListGrid* list() const { return flexMSHList_; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    explicit frmPatientList(QWidget* parent = nullptr);
    void search();
    void pick();
    bool listKey(QKeyEvent* e);

    QLineEdit* txtSearch_;
    QPushButton* cmdSearch_;
    Ui::ListGrid* flexMSHList_;
    QCheckBox* chkAuto_;
    QPushButton* cmdAddWalkIn_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    bool opening_ = false;
    bool returnArmed_ = false; // Up on the first row goes back to the search box
};

} // namespace tavrix
