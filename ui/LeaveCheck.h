#pragma once

#include <QObject>

#include <functional>

class QAbstractButton;
class QWidget;

namespace tavrix::Ui {

// A check that runs when the user leaves a field (Tab, Shift+Tab or a click
// elsewhere) and keeps the focus in the field when it fails. Leaving for a
// button marked with bypass() (Cancel, Close) never runs it: nobody has to
// correct a field to abandon the screen. A screen losing the focus to another
// window, or the program moving the focus itself, never runs it either.
class LeaveCheck : public QObject {
    Q_OBJECT
public:
    // True when the field may be left; the check says why not itself.
    using Check = std::function<bool()>;

    // The check lives as long as the field.
    static LeaveCheck* install(QWidget* field, Check check);
    static void bypass(QAbstractButton* button);
    static bool bypasses(const QWidget* widget);
    // Runs the field's check, as leaving it would, unless the check passed and
    // the field has not changed since: a command calls it for a field it may
    // have been reached from without leaving it (a shortcut key), or after a
    // refusal. True when the widget has no check or the check passes.
    static bool confirm(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LeaveCheck(QWidget* field, Check check);

    bool run();

    QWidget* field_;
    Check check_;
    bool passed_ = false; // only a box that tells its changes is ever taken as passed
};

} // namespace tavrix::Ui
