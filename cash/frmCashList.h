#pragma once

#include "data/components/Records.h"
#include "ui/Screen.h"

class QLineEdit;
class QPushButton;

namespace tavrix::Ui {
class ListGrid;
}

namespace tavrix {

class frmCashTrans;
class ResultRow;

// "Listing": the paid cash receipts the department still has to take up. The
// clerk finds the patient's receipt and double-clicks it; the list closes and
// the cash patient request entry opens with the receipt's patient.
class frmCashList : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmCashList(QWidget* parent = nullptr);

    // The chosen receipt; kept after the list has closed.
    QString ORNumber;
    QString HospNum;

    // The request entry's patient and doctor from a row of the receipt's
    // details; a walk-in's civil status is kept in CivilStatusId.
    static void fillRequestEntry(frmCashTrans& entry, const ResultRow& details);
    // The patient's address from a row of the patient's master data.
    static void fillAddress(frmCashTrans& entry, const PatientRecord& patient);

protected:
    void opening() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void list(const QString& search);
    void choose(int row);
    void openRequestEntry();

    QLineEdit* txtSearch_;
    Ui::ListGrid* grdList_;
    QPushButton* cmdClose_;
};

} // namespace tavrix
