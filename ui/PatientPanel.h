#pragma once

#include "data/components/Records.h"

#include <QObject>

#include <array>

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace tavrix::Ui {

class FormRows;

// The patient area of a screen: names, numbers, room, admission date, sex,
// civil status, birth date, age and address, with one set of control names on
// every screen (txtSname, txtFname, txtMname, txtHospNo, txtAdmNo, txtRoomNo,
// txtAdmDate, optSex(0..1), optCivil(0..5), txtBirth, txtAge, txtStreet,
// txtBarangay, txtTown). Only the last name is typed; everything else is shown.
//
// The panel makes its frames; the screen places them in its own layout, and
// may add rows of its own to the hospital frame (a doctor, a request number).
class PatientPanel : public QObject {
    Q_OBJECT
public:
    enum class Style {
        Wide,    // frames side by side across the screen; two pairs per hospital row
        Compact, // a narrow column: one pair per hospital row, birth date and age on one line
    };
    struct Options {
        Style style = Style::Wide;
        bool hospital = true; // the "Hospital Information" frame
        bool address = true;  // the "Address" frame
        bool admissionDate = true;
        QString idCaption = QStringLiteral("Admission No."); // an out-patient's is "OPD No."
    };

    PatientPanel(QWidget* screen, Options options);

    // The frames, for the screen's layout; a frame the options leave out is null.
    QGroupBox* names() const { return fraName_; }
    QGroupBox* hospital() const { return fraHospital_; }
    FormRows* hospitalRows() const { return hospitalRows_; }
    QGroupBox* sex() const { return fraSex_; }
    QGroupBox* civilStatus() const { return fraCivil_; }
    QGroupBox* birth() const { return fraBirth_; }
    QGroupBox* address() const { return fraAddress_; }

    // Shows the patient. Sex "M" or "F" and civil status "0" to "5" choose
    // their option; anything else leaves the option as it was.
    void fill(const PatientRecord& patient);
    // Empty boxes, Male and Single again, the last name open for typing.
    void clear();
    // A ward's request filled the patient: nothing of it can be changed.
    void lock();
    // Whether the last name box takes typing (the search) or only shows.
    void setSearchable(bool searchable);

    bool isMale() const;
    void setSex(const QString& code);
    void setCivilStatus(const QString& code);
    // No civil status chosen: none of the six options is checked.
    void clearCivilStatus();

    QLineEdit* lastName() const { return txtSname_; }
    QLineEdit* firstName() const { return txtFname_; }
    QLineEdit* middleName() const { return txtMname_; }
    QLineEdit* hospitalNumber() const { return txtHospNo_; }
    QLineEdit* idNumber() const { return txtAdmNo_; }
    QLineEdit* room() const { return txtRoomNo_; }
    QLineEdit* admissionDate() const { return txtAdmDate_; }
    QLineEdit* birthDate() const { return txtBirth_; }
    QLineEdit* age() const { return txtAge_; }
    QRadioButton* sexOption(int index) const { return optSex_[index]; }
    QRadioButton* civilOption(int index) const { return optCivil_[index]; }

private:
    void buildNames(QWidget* screen);
    void buildHospital(QWidget* screen);
    void buildSex(QWidget* screen);
    void buildCivilStatus(QWidget* screen);
    void buildBirth(QWidget* screen);
    void buildAddress(QWidget* screen);
    QList<QLineEdit*> boxes() const;

    Options options_;
    QGroupBox *fraName_ = nullptr, *fraHospital_ = nullptr, *fraSex_ = nullptr, *fraCivil_ = nullptr,
              *fraBirth_ = nullptr, *fraAddress_ = nullptr;
    FormRows* hospitalRows_ = nullptr;
    QLineEdit *txtSname_ = nullptr, *txtFname_ = nullptr, *txtMname_ = nullptr;
    QLineEdit *txtHospNo_ = nullptr, *txtAdmNo_ = nullptr, *txtRoomNo_ = nullptr, *txtAdmDate_ = nullptr;
    QLineEdit *txtBirth_ = nullptr, *txtAge_ = nullptr;
    QLineEdit *txtStreet_ = nullptr, *txtBarangay_ = nullptr, *txtTown_ = nullptr;
    std::array<QRadioButton*, 2> optSex_{};
    std::array<QRadioButton*, 6> optCivil_{};
};

} // namespace tavrix::Ui
