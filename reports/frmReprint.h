#pragma once

#include "data/components/Records.h"
#include "ui/Screen.h"

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavrix::Ui {
class ListGrid;
}

namespace tavrix {

// "Reprint Charge Slip": the clerk finds an admitted patient or a registered
// out-patient, sees every MRI charge line of the admission or registration,
// picks a line and previews the whole slip it belongs to as a duplicate. The
// screen stays open for further duplicates.
class frmReprint : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmReprint(QWidget* parent = nullptr);

    // The out-patient search of the cash desk (a list when the number is not
    // one registration), handed over by the opener and run on the screen's
    // connection; without it only admitted patients are found.
    std::function<std::optional<PatientRecord>(Connection& db, const QString& typed, QWidget* parent)>
        outPatientSearch;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The patient whose charges the grid holds; the boxes and every printed
    // value describe this patient only.
    struct Patient {
        QString idNum, hospNum, lastName, firstName, middleName;
        QString room, doctor, age;
        QString name() const;
    };

    // What a search came to: nothing chosen, a registration refused as
    // revoked (the lines are read again for the patient shown), or a patient.
    enum class Search { Nothing, Refused, Found };

    void findPatient();
    Search findInPatient(const QString& typed, Patient* found);
    Search findOutPatient(const QString& typed, Patient* found);
    void showPatient();
    void loadCharges();
    void currentRowChanged();
    void print();

    QComboBox* cmbPatientCode_;
    QLineEdit* txtIDNum_;
    QLineEdit* txtHospNum_;
    QLineEdit* txtLastName_;
    QLineEdit* txtFirstName_;
    QLineEdit* txtMiddleName_;
    Ui::ListGrid* grdTable_;
    QPushButton* cmdPrint_;
    QPushButton* cmdClose_;
    Patient shown_;
};

} // namespace tavrix
