#pragma once

#include "cash/CashRequestSaving.h"
#include "data/components/Records.h"
#include "ui/Screen.h"

class QLineEdit;
class QPushButton;

namespace tavrix::Ui {
class DoctorField;
class ListGrid;
class PatientPanel;
} // namespace tavrix::Ui

namespace tavrix {

// "Cash Patient Request Entry": a paid receipt with its patient and paid
// lines; the clerk confirms the requesting doctor and saves, and every paid
// exam of the department becomes a request waiting for its result.
class frmCashTrans : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmCashTrans(QWidget* parent = nullptr);

    // Set by the cash patient list before the screen is shown.
    QString ORNumber;
    QString HospNum;
    // The receipt's patient (names, numbers, room, civil status, birth date,
    // age) and requesting doctor; all empty when the receipt told nothing.
    PatientRecord Patient;
    QString DoctorID;
    QString DoctorName;

    Ui::ListGrid* grid() const { return grdCharges_; }

protected:
    void opening() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadCharges();
    void save();
    QList<CashRequestSaving::Line> lines() const;
    QString shown(int row, const QString& field) const;

    Ui::PatientPanel* patient_;
    Ui::DoctorField* doctor_;
    QLineEdit* txtORNumber_;
    QLineEdit* txtTotal_;
    Ui::ListGrid* grdCharges_;
    QPushButton* cmdSave_;
    QPushButton* cmdClose_;
};

} // namespace tavrix
