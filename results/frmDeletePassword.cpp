/*
 * Checks a user ID and password against the server. In the ID box, Enter moves to the password; in
 * the password box, Enter or the Enter button runs enter. Escape in either box rejects. enter
 * trims both fields and refuses an empty ID or a password that Encryption cannot scramble.
 * Otherwise it scrambles the password and runs checkIfCanVerify for the session's password
 * department. A returned row fills VerifyName, OKProceed and VerifyID and accepts the dialog. Each
 * refusal shows a message and returns focus to the password box.
 */
#include "results/frmDeletePassword.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Encryption.h"
#include "data/ResultSet.h"
#include "data/SessionContext.h"
#include "results/ResultStatements.h"
#include "ui/BusyCursor.h"
#include "ui/Form.h"
#include "ui/Prompts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrix {

QString frmDeletePassword::refusedText() {
    return QStringLiteral("Password not valid!");
}

frmDeletePassword::frmDeletePassword(QWidget* parent) : Ui::Screen(parent) {
    setObjectName(QStringLiteral("frmDeletePassword"));
    setWindowTitle(QStringLiteral("Password Verification"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* frame = Ui::Form::group(QString(), QStringLiteral("fraPassword"), this);
    txtUserID_ = Ui::Form::box(QStringLiteral("txtUserID"), frame, 20, true);
    txtPassword_ = Ui::Form::box(QStringLiteral("txtPassword"), frame, 20);
    txtPassword_->setEchoMode(QLineEdit::Password);
    // Every character shows as a middle dot, whatever the desktop's style.
    txtPassword_->setStyleSheet(QStringLiteral("lineedit-password-character: 183;"));
    auto* fields = new QFormLayout(frame);
    fields->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fields->addRow(QStringLiteral("ID"), txtUserID_);
    fields->addRow(QStringLiteral("Password"), txtPassword_);

    cmdEnter_ = Ui::Form::button(QStringLiteral("&Enter"), QStringLiteral("cmdEnter"), this);
    lblRemarks_ = new QLabel(this);
    lblRemarks_->setObjectName(QStringLiteral("lblRemarks"));
    lblRemarks_->setWordWrap(true);
    lblRemarks_->setAlignment(Qt::AlignCenter);
    QFont bold = lblRemarks_->font();
    bold.setBold(true);
    lblRemarks_->setFont(bold);

    auto* row = new QHBoxLayout;
    row->addWidget(frame, 1);
    row->addWidget(cmdEnter_, 0, Qt::AlignBottom);
    QVBoxLayout* layout = body();
    layout->addLayout(row);
    layout->addWidget(lblRemarks_);
    // Only the width is fixed, so a long message wraps in the label rather than widening the
    // dialog.
    setFixedWidth(380);

    connect(cmdEnter_, &QPushButton::clicked, this, &frmDeletePassword::enter);
    txtUserID_->installEventFilter(this);
    txtPassword_->installEventFilter(this);
}

void frmDeletePassword::setMessage(const QString& text) {
    lblRemarks_->setText(text);
}

void frmDeletePassword::showEvent(QShowEvent* e) {
    Ui::Screen::showEvent(e);
    // Each showing starts unconfirmed; the name stays from the last check.
    OKProceed = false;
    VerifyID.clear();
    txtUserID_->setFocus();
}

bool frmDeletePassword::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == txtUserID_ || watched == txtPassword_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtUserID_)
                txtPassword_->setFocus();
            else
                enter();
            // Returning true keeps the key from reaching the box or any default button.
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return Ui::Screen::eventFilter(watched, event);
}

void frmDeletePassword::enter() {
    const QString userId = txtUserID_->text().trimmed();
    const QString password = txtPassword_->text().trimmed();
    // Without an ID there is nobody to check.
    if (userId.isEmpty()) {
        refuse(refusedText());
        return;
    }
    // Tested before scrambling, and refused with Encryption's own text rather than the generic
    // one.
    if (!Encryption::CanScramble(password)) {
        refuse(Encryption::CannotScrambleText());
        return;
    }
    const QString scrambled =
        Encryption::ScramblePassword(QStringLiteral("E"), QLatin1String(Encryption::PasswordKey), password);
    ResultSet rows;
    try {
        Ui::BusyCursor busy;
        rows =
            db().execute(ResultStatements::checkIfCanVerify(session().PasswordDeptCode, userId, scrambled));
    } catch (const DbError& e) {
        // The server makes a user ID wait after repeated refusals and says for how long.
        if (e.number() == DbError::RaisedByProcedure)
            refuse(e.message());
        else {
            Ui::reportError(QStringLiteral("The access rights could not be checked."), e);
            txtPassword_->setFocus();
        }
        return;
    }
    // No row back is refused with the same text as an empty ID.
    if (rows.isEmpty()) {
        refuse(refusedText());
        return;
    }
    VerifyName = rows.first().text(QStringLiteral("VerifyName"));
    OKProceed = true;
    // VerifyID is set only here, after the check passed, so a cancelled or refused dialog leaves
    // it empty.
    VerifyID = userId;
    accept();
}

void frmDeletePassword::refuse(const QString& text) {
    Ui::message(text, Ui::appTitle(), Ui::Icon::Information);
    txtPassword_->setFocus();
}

} // namespace tavrix
