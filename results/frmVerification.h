#pragma once

#include "ui/Screen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrix::Ui {
class PatientPanel;
}

namespace tavrix {

class ResultEditor;
class ResultRow;

// "Verification of Result": one unverified result, shown read-only, that the
// logged-in user verifies. The verification list fills it from one of its rows.
class frmVerification : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmVerification(QWidget* parent = nullptr);

    // Fills the screen from a row of the verification list (its columns by
    // name) and reads the stored result text. False when the text could not
    // be read; the user has been told.
    bool load(const ResultRow& row);

    bool verified() const { return verified_; }

private:
    void verify();

    Ui::PatientPanel* patient_;
    QLineEdit *txtTransNo_, *txtTransDate_;
    QLineEdit *txtTest_, *txtExamNo_, *txtFilms_, *txtDoctor_, *txtRadio_;
    QLabel* lblResultDate_;
    ResultEditor* txtInterpret_;
    QPushButton* cmdVerify_;
    QPushButton* cmdCancel_;
    bool verified_ = false;
    QString shownDigest_; // of the text as read: what the verifier signs
};

} // namespace tavrix
