#pragma once

#include "ui/Screen.h"

#include <array>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;

namespace tavrix::Ui {
class ListGrid;
}

namespace tavrix {

class ResultEditor;

// "Previous Result": the patient's earlier examinations with their results, by
// department, and the results kept from the hospital's former system. The
// caller sets strHospNum and strFileNo before showing it.
class frmPrevious : public Ui::Screen {
    Q_OBJECT
public:
    enum Department { DosData, XRay, Mri, Ultrasound, CtScan, All, Mammo, DepartmentCount };

    explicit frmPrevious(QWidget* parent = nullptr);

    QString strHospNum;
    QString strFileNo;

    const QString& departmentCode() const { return department_; }
    // Run before showing by an opener that opens the screen only on something
    // to show: the list opens on the department's own results, else on every
    // department's, else on the former system's. False when there are none
    // at all. DbError passes to the caller.
    bool findSomethingToShow();
    void chooseDepartment(Department department);
    void viewResult(); // the current row's result

protected:
    void opening() override;

private:
    void showList();
    void showFormerSystem();
    void showReader(int row, QLabel* label);
    void setListFrame(bool enabled);
    void noData(Ui::ListGrid* grid);
    QString cell(int row, const QString& column) const; // "" without such a row

    std::array<QRadioButton*, DepartmentCount> optDepartment_{};
    QTabWidget* tabPrevious_;
    QFrame* fraList_;
    Ui::ListGrid* grdList_;
    Ui::ListGrid* grdDOS_;
    QLabel* lblReader_;
    QLabel* lblResultReader_;
    ResultEditor* txtInterpretation_;
    QTextEdit* rtfRemarks_;
    QPushButton* cmdSelect_;
    QPushButton* cmdClose_;
    QString department_;
    bool showingList_ = false;
    std::optional<Department> openOn_; // set by findSomethingToShow() when not the department's own
};

} // namespace tavrix
