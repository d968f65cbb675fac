/*
 * Runs the log-in dialog: a database file or server address, server credentials when needed, and
 * the user's ID and password, which it passes to CurrentUser::logIn. The database box, the Browse
 * dialog and setDatabasePath all keep path_ current, and path_ decides whether the demo hint and
 * the server rows are shown. logIn checks its inputs, calls the user object and acts on the
 * result. Wrong passwords count into failures_; past the free attempts, startWaiting disables OK
 * and a timer counts waitLeft_ down through tick, and logIn refuses to run until the count reaches
 * zero.
 */
#include "components/frmLogin.h"

#include "data/DatabaseAddress.h"
#include "data/DbError.h"
#include "data/components/CurrentUser.h"
#include "ui/BusyCursor.h"
#include "ui/ErrorLog.h"
#include "ui/Prompts.h"
#include "ui/Settings.h"
#include "ui/TitleBand.h"
#include "ui/UpperCaseValidator.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrix {

namespace {

constexpr int FreeAttempts = 2; // refusals before attempts start to wait
constexpr int LongestWait = 30; // steps

// By path: QFileInfo's own comparison holds any two missing files equal.
bool isDemoDatabase(const QString& path) {
    // A server address is never the demo. A file matches only when both cleaned absolute paths are
    // equal, so relative or native-separator forms of the default path also match.
    return !DatabaseAddress::isServerAddress(path) &&
           QDir::cleanPath(QFileInfo(path).absoluteFilePath()) ==
               QDir::cleanPath(QFileInfo(Ui::Settings::defaultDatabase()).absoluteFilePath());
}

} // namespace

QString frmLogin::refusedText() {
    return QStringLiteral("The user ID or the password is not correct.");
}
QString frmLogin::title() {
    return QStringLiteral("Log In");
}

frmLogin::frmLogin(CurrentUser& user, QWidget* parent) : Ui::Screen(parent), user_(user) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(Ui::appTitleWithVersion() + QStringLiteral(" - ") + title());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    QVBoxLayout* body = this->body(QStringLiteral("Tavrix MRI"));
    Ui::TitleBand* band = titleBand();
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(6, 0, 10, 0);
    bandLayout->addStretch();
    auto* lblWhat = new QLabel(QStringLiteral("Magnetic Resonance Imaging - Log In"), band);
    bandLayout->addWidget(lblWhat);
    body->setSpacing(8);

    auto* form = form_ = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(10);

    auto* dbRow = new QHBoxLayout;
    txtDatabase_ = new QLineEdit(this);
    txtDatabase_->setObjectName(QStringLiteral("txtDatabase"));
    // Click focus keeps the box out of the Tab order, so Tab moves only among the log-in boxes and
    // buttons.
    txtDatabase_->setFocusPolicy(Qt::ClickFocus);
    txtDatabase_->setPlaceholderText(QStringLiteral("a database file, or postgresql://host[:port]/dbname"));
    cmdBrowse_ = new QPushButton(QStringLiteral("&Browse..."), this);
    cmdBrowse_->setObjectName(QStringLiteral("cmdBrowse"));
    dbRow->addWidget(txtDatabase_, 1);
    dbRow->addWidget(cmdBrowse_);
    form->addRow(QStringLiteral("Database:"), dbRow);

    // The department server's own log-in: the database role's user and password.
    txtServerUser_ = new QLineEdit(this);
    txtServerUser_->setObjectName(QStringLiteral("txtServerUser"));
    // Only the server user is restored from the settings, not the server password.
    txtServerUser_->setText(Ui::Settings().lastServerUser());
    form->addRow(QStringLiteral("Server user:"), txtServerUser_);
    txtServerPassword_ = new QLineEdit(this);
    txtServerPassword_->setObjectName(QStringLiteral("txtServerPassword"));
    txtServerPassword_->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Server password:"), txtServerPassword_);

    lblDemo_ = new QLabel(QStringLiteral("The demo hospital: user ID DEMO, password demo."), this);
    lblDemo_->setObjectName(QStringLiteral("lblDemo"));
    form->addRow(QString(), lblDemo_);

    txtUserID_ = new QLineEdit(this);
    txtUserID_->setObjectName(QStringLiteral("txtUserID"));
    txtUserID_->setMaxLength(20);
    Ui::UpperCaseValidator::install(txtUserID_);
    auto* lblUser = new QLabel(QStringLiteral("&User ID:"), this);
    lblUser->setBuddy(txtUserID_);
    form->addRow(lblUser, txtUserID_);

    txtPassword_ = new QLineEdit(this);
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    txtPassword_->setMaxLength(30);
    auto* lblPassword = new QLabel(QStringLiteral("&Password:"), this);
    lblPassword->setBuddy(txtPassword_);
    form->addRow(lblPassword, txtPassword_);
    body->addLayout(form);

    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setWordWrap(true);
    body->addWidget(lblStatus_);

    cmdOK_ = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    // Enter belongs to the two boxes (move on, log in), never to a default button.
    for (QPushButton* b : {cmdBrowse_, cmdOK_, cmdCancel_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    cmdOK_->setMinimumWidth(90);
    cmdCancel_->setMinimumWidth(90);
    body->addLayout(commandRow({cmdOK_, cmdCancel_}));

    connect(txtUserID_, &QLineEdit::returnPressed, txtPassword_, [this] { txtPassword_->setFocus(); });
    connect(txtPassword_, &QLineEdit::returnPressed, this, &frmLogin::logIn);
    connect(cmdOK_, &QPushButton::clicked, this, &frmLogin::logIn);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmLogin::reject);
    connect(cmdBrowse_, &QPushButton::clicked, this, &frmLogin::chooseDatabase);
    // textEdited fires only for the user's own edits, so setDatabasePath updates the same state
    // itself after its setText.
    connect(txtDatabase_, &QLineEdit::textEdited, this, [this](const QString& text) {
        path_ = text.trimmed();
        lblDemo_->setVisible(isDemoDatabase(path_));
        showServerLogin();
    });
    // Each timeout is one step of the wait; the interval is taken from waitUnitMs_ when the wait
    // starts.
    connect(&tmrWait_, &QTimer::timeout, this, &frmLogin::tick);

    // The server boxes get their own Tab link because they sit between the database row and the
    // user ID and are hidden for files.
    setTabOrder(txtUserID_, txtPassword_);
    setTabOrder(txtPassword_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);
    setTabOrder(cmdCancel_, cmdBrowse_);
    setTabOrder(txtServerUser_, txtServerPassword_);
    // Run once the form exists, so the server rows start hidden while path_ is still empty.
    showServerLogin();
    resize(560, sizeHint().height());
    txtUserID_->setFocus();
}

void frmLogin::setDatabasePath(const QString& path) {
    path_ = path;
    txtDatabase_->setText(QDir::toNativeSeparators(path));
    // The tooltip shows the whole path when it is longer than the box, and cursor position 0 keeps
    // the start of the path in view.
    txtDatabase_->setToolTip(txtDatabase_->text());
    txtDatabase_->setCursorPosition(0);
    lblDemo_->setVisible(isDemoDatabase(path));
    showServerLogin();
}

void frmLogin::showServerLogin() {
    const bool server = DatabaseAddress::isServerAddress(path_);
    form_->setRowVisible(txtServerUser_, server);
    form_->setRowVisible(txtServerPassword_, server);
}

void frmLogin::chooseDatabase() {
    // The dialog opens in the folder of the current path.
    QFileDialog dialog(this, QStringLiteral("Choose the Hospital Database"), QFileInfo(path_).absolutePath(),
                       QStringLiteral("Tavrix databases (*.db *.sqlite *.sqlite3);;All files (*)"));
    dialog.setObjectName(QStringLiteral("dlgDatabase"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Cancelling leaves the path and the focus as they were.
    if (Ui::runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    setDatabasePath(dialog.selectedFiles().first());
    txtUserID_->setFocus();
}

void frmLogin::logIn() {
    // While a wait runs, Enter in the password box still reaches here, so this guard blocks the
    // attempt as well as the disabled OK button.
    if (waiting())
        return;
    const QString userId = txtUserID_->text().trimmed();
    if (userId.isEmpty()) {
        lblStatus_->setText(QStringLiteral("Type your user ID first."));
        txtUserID_->setFocus();
        return;
    }
    // The user ID is checked before the database, so a form missing both asks for the ID first.
    if (path_.isEmpty()) {
        lblStatus_->setText(QStringLiteral("Choose the hospital database first."));
        return;
    }
    lblStatus_->clear();
    // Only the demo hospital in its own place is made on first use; another
    // missing file is a mistake to report, not a new empty hospital.
    const bool demo = isDemoDatabase(path_);
    QString error;
    CurrentUser::LogInResult result;
    try {
        Ui::BusyCursor busy;
        const bool server = DatabaseAddress::isServerAddress(path_);
        // The server user and password are sent only for a server address; a file gets empty
        // strings.
        result = user_.logIn(path_, userId, txtPassword_->text(), demo, &error,
                             server ? txtServerUser_->text().trimmed() : QString(),
                             server ? txtServerPassword_->text() : QString());
    } catch (const DbError& e) {
        Ui::ErrorLog::write(QStringLiteral("Checking the log-in of %1 on %2").arg(userId, path_), e.number(),
                            e.message());
        Ui::message(QStringLiteral("The log-in could not be checked on the server:\n%1").arg(e.message()),
                    title(), Ui::Icon::Critical);
        return;
    }
    switch (result) {
    case CurrentUser::LogInResult::Accepted:
        // Only an accepted log-in remembers the database, and it remembers the server user only
        // for a server address.
        Ui::Settings().setLastDatabase(path_);
        if (DatabaseAddress::isServerAddress(path_))
            Ui::Settings().setLastServerUser(txtServerUser_->text().trimmed());
        accept();
        return;
    case CurrentUser::LogInResult::CannotOpenDatabase:
        // Logged with number 0 and the text that logIn wrote into error.
        Ui::ErrorLog::write(QStringLiteral("Opening the database %1").arg(path_), 0, error);
        Ui::message(QStringLiteral("The database cannot be opened:\n%1").arg(error), title(),
                    Ui::Icon::Critical);
        return;
    case CurrentUser::LogInResult::Refused:
        // Not checked (the server makes the user ID wait, or the password cannot be
        // typed here): the server keeps its own count, so the dialog adds no wait.
        Ui::message(error, title(), Ui::Icon::Warning);
        txtPassword_->clear();
        txtPassword_->setFocus();
        return;
    case CurrentUser::LogInResult::WrongUserOrPassword:
        // With FreeAttempts at 2, the first two wrong answers only warn; the third and each later
        // one start a wait.
        ++failures_;
        Ui::message(refusedText(), title(), Ui::Icon::Warning);
        txtPassword_->clear();
        txtPassword_->setFocus();
        if (failures_ > FreeAttempts)
            startWaiting();
        return;
    }
}

void frmLogin::startWaiting() {
    // The wait doubles with each failure past the free ones and is capped at LongestWait. Failures
    // 3, 4, 5 and 6 give 2, 4, 8 and 16 steps; 7 or more give min(30, 32) = 30, because the shift
    // itself stops at 5.
    waitLeft_ = std::min(LongestWait, 1 << std::min(failures_ - FreeAttempts, 5));
    cmdOK_->setEnabled(false);
    // The text is shown before the first timeout, so the full count appears at once.
    showWaiting();
    tmrWait_.start(waitUnitMs_);
}

void frmLogin::tick() {
    // Each step counts down and refreshes the text. At zero the timer stops, OK comes back and
    // waiting() turns false.
    if (--waitLeft_ > 0) {
        showWaiting();
        return;
    }
    tmrWait_.stop();
    cmdOK_->setEnabled(true);
    lblStatus_->clear();
}

void frmLogin::showWaiting() {
    // An empty suffix for exactly one, so 1 reads "second" and 2 reads "seconds".
    lblStatus_->setText(QStringLiteral("Too many refused attempts: you can try again in %1 second%2.")
                            .arg(waitLeft_)
                            .arg(waitLeft_ == 1 ? QString() : QStringLiteral("s")));
}

} // namespace tavrix
