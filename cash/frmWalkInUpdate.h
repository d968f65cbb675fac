#pragma once

#include "ui/Screen.h"

#include <QDate>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tavrix::Ui {
class DateBox;
class ListGrid;
class NoticeLine;
} // namespace tavrix::Ui

namespace tavrix {

class ResultRow;

// "Update Walk-In File": the clerk finds a walk-in patient by last name and
// corrects the person's name, birth date, age, sex, civil status and address.
class frmWalkInUpdate : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmWalkInUpdate(QWidget* parent = nullptr);

    // The workstation's date, which the age is counted to; tests fix it.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

protected:
    void activated(bool first) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void search();
    void edit();
    void fill(const ResultRow& row);
    bool birthDateIsWhole();
    bool checkBirthDate();
    void chooseAddress(const QString& seed);
    void save();
    void clearEntry();

    QTabWidget* tabs_;
    QComboBox* cboSearchBy_;
    QLineEdit* txtSearch_;
    Ui::ListGrid* grdList_;
    Ui::NoticeLine* notice_; // a search that found nothing
    QPushButton* cmdEdit_;
    QLineEdit* txtHospNum_;
    QLineEdit* txtLastName_;
    QLineEdit* txtFirstName_;
    QLineEdit* txtMiddleName_;
    Ui::DateBox* dtpBirthDate_;
    QLineEdit* txtAge_;
    QComboBox* cboSex_;
    QComboBox* cboCivilStatus_;
    QLineEdit* txtStreet_;
    QLineEdit* txtBarangay_;
    QLineEdit* txtZipCode_;
    QPushButton* cmdAddress_;
    QLineEdit* txtTown_;
    QPushButton* cmdSave_;
    QPushButton* cmdClose_;
};

} // namespace tavrix
