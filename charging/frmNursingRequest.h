#pragma once

#include "ui/Screen.h"

#include <QString>

class QPushButton;

namespace tavrix::Ui {
class ListGrid;
}

namespace tavrix {

// "Pending Requests": the MRI requests that wards and clinics sent and nobody
// has charged or revoked yet. A double-click (or Enter) charges the chosen
// request in the in-patient or out-patient entry screen, already filled;
// a request can also be revoked or its request form printed.
class frmNursingRequest : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmNursingRequest(QWidget* parent = nullptr);

    // The request form's template; the program's own unless a test names another.
    QString RequestFormFile;

    Ui::ListGrid* list() const { return grdTable_; }

protected:
    void opening() override;

private:
    void loadRequests();
    void process(int row);
    void revoke();
    void printRequestForm();

    Ui::ListGrid* grdTable_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

} // namespace tavrix
