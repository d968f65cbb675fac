#include "ui/LeaveCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace tavrix::Ui {

namespace {
constexpr char kBypass[] = "tavrixBypassesLeaveChecks";

// Eats the mouse press that is on its way to a widget, then goes: a click whose
// press took the focus from a field that refused to be left must not go on to
// press the button (Save would run with the refused value).
class PressSwallower : public QObject {
public:
    explicit PressSwallower(QWidget* target) : QObject(target), target_(target) {
        target->installEventFilter(this);
        // The press is delivered right after the focus change; anything later is a new click.
        QTimer::singleShot(0, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            target_->removeEventFilter(this); // one press only, however soon the next comes
            deleteLater();
            return true;
        }
        return false;
    }

private:
    QWidget* target_;
};
} // namespace

LeaveCheck::LeaveCheck(QWidget* field, Check check)
    : QObject(field), field_(field), check_(std::move(check)) {
    field->installEventFilter(this);
    if (auto* box = qobject_cast<QLineEdit*>(field))
        connect(box, &QLineEdit::textChanged, this, [this] { passed_ = false; });
}

bool LeaveCheck::run() {
    const bool passed = check_();
    passed_ = passed && qobject_cast<QLineEdit*>(field_);
    return passed;
}

LeaveCheck* LeaveCheck::install(QWidget* field, Check check) {
    return new LeaveCheck(field, std::move(check));
}

void LeaveCheck::bypass(QAbstractButton* button) {
    button->setProperty(kBypass, true);
}

bool LeaveCheck::bypasses(const QWidget* widget) {
    return widget && widget->property(kBypass).toBool();
}

bool LeaveCheck::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_ || event->type() != QEvent::FocusOut)
        return false;
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason)
        return false;
    // The widget taking the focus is already known while the field loses it.
    if (bypasses(QApplication::focusWidget()))
        return false;
    QWidget* taker = QApplication::focusWidget();
    if (!run()) {
        field_->setFocus(Qt::OtherFocusReason);
        // A message box of the check may hand the focus back to the taker when it
        // closes, after this; the field takes it again once that has settled.
        QTimer::singleShot(0, field_, [field = field_] { field->setFocus(Qt::OtherFocusReason); });
        if (reason == Qt::MouseFocusReason && taker && taker != field_)
            new PressSwallower(taker);
    }
    return false;
}

bool LeaveCheck::confirm(QWidget* field) {
    auto* leaveCheck = field ? field->findChild<LeaveCheck*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!leaveCheck || leaveCheck->passed_ || leaveCheck->run())
        return true;
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

} // namespace tavrix::Ui
