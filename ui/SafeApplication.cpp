/*
 * Wraps Qt's event dispatch so that an exception leaving an event handler becomes a critical
 * message box instead of escaping the event loop.
 */
#include "ui/SafeApplication.h"

#include "data/DbError.h"
#include "ui/ErrorLog.h"
#include "ui/Prompts.h"

#include <exception>

namespace tavrix::Ui {

bool SafeApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError& e) {
        reportError(QStringLiteral("The action could not be completed; nothing more was done."), e);
    } catch (const std::exception& e) {
        const QString what = QString::fromUtf8(e.what());
        // A std::exception carries no error number, so 0 is logged.
        ErrorLog::write(QStringLiteral("An action failed in the program"), 0, what);
        message(QStringLiteral("The action could not be completed; nothing more was done.\n\n") + what,
                appTitle(), Icon::Critical);
    }
    // True marks the event as handled, so Qt does not pass on an event whose handler failed.
    return true;
}

} // namespace tavrix::Ui
