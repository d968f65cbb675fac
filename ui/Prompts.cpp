/*
 * Routes every message box and modal dialog of the program through one place. message() maps the
 * Icon and Buttons enums onto QMessageBox, marks the default button and maps the clicked standard
 * button back to an Answer; runModal() runs a dialog and returns its result. Both hand over to a
 * PromptResponder when one is set, so tests answer instead of a person, and otherwise make the
 * opener active again afterwards. reportError and reportLineFailure write to the error log first,
 * then show the same text in a critical box. The responder is one global pointer shared by every
 * call.
 */
#include "ui/Prompts.h"

#include "data/LinePosting.h"

#include "data/DbError.h"
#include "ui/ErrorLog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>

namespace tavrix::Ui {

namespace {

// Read by message() and runModal(); while it is non-null no real box or dialog is shown.
// setResponder() only replaces the pointer, and nothing here deletes it.
PromptResponder* g_responder = nullptr;

// Icon::None and any value outside the switch fall through to NoIcon.
QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonDef {
    Answer answer;
    QMessageBox::StandardButton qt;
};

// The buttons of each set in display order; the first entry is the default when a message names
// none. A value outside the switch gives an empty list.
QList<ButtonDef> buttonsOf(Buttons b) {
    switch (b) {
    case Buttons::Ok:
        return {{Answer::Ok, QMessageBox::Ok}};
    case Buttons::OkCancel:
        return {{Answer::Ok, QMessageBox::Ok}, {Answer::Cancel, QMessageBox::Cancel}};
    case Buttons::YesNo:
        return {{Answer::Yes, QMessageBox::Yes}, {Answer::No, QMessageBox::No}};
    case Buttons::YesNoCancel:
        return {{Answer::Yes, QMessageBox::Yes},
                {Answer::No, QMessageBox::No},
                {Answer::Cancel, QMessageBox::Cancel}};
    case Buttons::RetryCancel:
        return {{Answer::Retry, QMessageBox::Retry}, {Answer::Cancel, QMessageBox::Cancel}};
    }
    return {};
}

// Without a window manager (and under some) nothing gives the keyboard back to
// the window a dialog was opened over: F4, F11 and Alt+letters would go nowhere
// until the user clicked it.
void giveKeyboardBack(const QPointer<QWidget>& opener) {
    QWidget* target = QApplication::activeModalWidget(); // a screen still up over the opener keeps it
    if (!target)
        target = opener;
    // An opener destroyed while the dialog was up is null by now through QPointer, and a hidden
    // window is skipped, so only a visible window is activated.
    if (target && target->isVisible())
        target->activateWindow();
}

// A window manager shortens a title the box is too narrow for ("Ta... MRI"):
// the box is made as wide as its title with the title bar's buttons.
void fitTitle(QMessageBox& box, const QString& title) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont bold = box.font();
    bold.setBold(true);
    // The 160 pixels are added for the title bar's buttons: a title 200 pixels wide in bold asks
    // for a row at least 360 wide.
    const int width = QFontMetrics(bold).horizontalAdvance(title) + 160;
    // The spacer sits in a new last row spanning every column, so it widens the box without adding
    // any height.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

// Falls back in order: the modal widget, the active window, then the window of the focused widget;
// null when there is none of these, and a box opened then has no parent.
QWidget* currentWindow() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (QWidget* focus = QApplication::focusWidget())
        return focus->window();
    return nullptr;
}

QString appTitle() {
    return QStringLiteral("Tavrix MRI");
}

// Only the first two parts of the version are used: "3.2.7" gives "3.2", "3" gives "3.0", and an
// empty version gives "1.0".
QString appTitleWithVersion() {
    const QStringList parts = QCoreApplication::applicationVersion().split(u'.');
    const QString major = parts.value(0, QStringLiteral("1"));
    const QString minor = parts.value(1, QStringLiteral("0"));
    return appTitle() + u' ' + (major.isEmpty() ? QStringLiteral("1") : major) + u'.' + minor;
}

Answer message(const Message& m) {
    if (g_responder)
        return g_responder->answer(m);
    const QList<ButtonDef> defs = buttonsOf(m.buttons);
    // Taken before the box opens, since once it is up the box itself is the active window;
    // QPointer turns null if the opener is destroyed meanwhile.
    const QPointer<QWidget> opener = currentWindow();
    QMessageBox box(toQt(m.icon), m.title, m.text, QMessageBox::NoButton, opener);
    fitTitle(box, m.title);
    // A default that is not in the set marks no button as the default.
    const Answer def = m.defaultButton.value_or(defs.first().answer);
    for (const auto& d : defs) {
        QPushButton* b = box.addButton(d.qt);
        if (d.answer == def)
            box.setDefaultButton(b);
    }
    box.exec();
    giveKeyboardBack(opener);
    // A click on one of the set's buttons returns its Answer; any other ending falls through to
    // the closing answer below.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& d : defs)
        if (d.qt == clicked)
            return d.answer;
    // Closed with Esc or the close box: the set's "no" answer.
    return m.buttons == Buttons::Ok ? Answer::Ok
                                    : (m.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel);
}

// With the default Yes, Enter answers yes; Esc or the close box give No, and so false.
bool ask(const QString& text, const QString& title, Answer defaultButton) {
    return message(text, title, Icon::Question, Buttons::YesNo, defaultButton) == Answer::Yes;
}

// A dialog with a parent gives the keyboard back to its parent's top-level window; one without a
// parent gives it back to whatever window was current before it opened.
int runModal(QDialog& dialog) {
    const QPointer<QWidget> opener =
        dialog.parentWidget() ? dialog.parentWidget()->window() : currentWindow();
    const int result = g_responder ? g_responder->runModal(dialog) : dialog.exec();
    giveKeyboardBack(opener);
    return result;
}

// The dialog deletes itself when closed, so the caller must not keep or delete the pointer
// afterwards; raise and activate bring it in front of the main window at once.
void showModeless(QDialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

// The log is written before the box is shown, so the error is recorded however the box is
// answered.
void reportError(const QString& action, const DbError& error, const QString& title) {
    ErrorLog::write(action, error.number(), error.message());
    message(action + QStringLiteral("\n\n") + error.message(), title, Icon::Critical);
}

void reportLineFailure(const QString& notDone, const LineFailure& failure, const QString& verb,
                       const QString& outcome) {
    const QString what = notDone + QStringLiteral("\nLine %1 (%2 %3 %4) could not be %5:")
                                       .arg(failure.line.row)
                                       .arg(failure.line.department.trimmed(), failure.line.code.trimmed(),
                                            failure.line.description.trimmed(), verb);
    // The log gets the heading and the reason; the outcome is only shown in the box.
    ErrorLog::write(what, failure.number(), failure.reason);
    message(what + u'\n' + failure.reason + QStringLiteral("\n\n") + outcome, appTitle(), Icon::Critical);
}

void setResponder(PromptResponder* responder) {
    g_responder = responder;
}
PromptResponder* responder() {
    return g_responder;
}

} // namespace tavrix::Ui
