#pragma once

#include "ui/Screen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrix {

// "Password Verification": a user with edit rights confirms them with their
// ID and password before a verified result may be changed. The caller sets
// the message and reads OKProceed, VerifyID and VerifyName after it closes.
class frmDeletePassword : public Ui::Screen {
    Q_OBJECT
public:
    explicit frmDeletePassword(QWidget* parent = nullptr);

    bool OKProceed = false;
    QString VerifyID;   // the trimmed user ID that passed
    QString VerifyName; // as the check names the user

    // The message label under the boxes.
    void setMessage(const QString& text);

    // "Password not valid!"
    static QString refusedText();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enter();
    void refuse(const QString& text);

    QLineEdit* txtUserID_;
    QLineEdit* txtPassword_;
    QPushButton* cmdEnter_;
    QLabel* lblRemarks_;
};

} // namespace tavrix
