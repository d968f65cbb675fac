#include "ui/LeaveCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QTimer>

namespace tavrix::Ui {

namespace {
constexpr char kBypass[] = "tavrixBypassesLeaveChecks";

// Eats the mouse press that is on its way to a widget, then goes: a click whose
// press took the focus from a field that refused to be left must not go on to
// press the button (Save would run with the refused value).
class PressSwallower : public QObject {
public:
    explicit PressSwallower(QWidget* target) : QObject(target) {
        target->installEventFilter(this);
        // The press is delivered right after the focus change; anything later is a new click.
        QTimer::singleShot(0, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            deleteLater();
            return true;
        }
        return false;
    }
};
} // namespace

LeaveCheck::LeaveCheck(QWidget* field, Check check)
    : QObject(field), field_(field), check_(std::move(check)) {
    field->installEventFilter(this);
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
    if (!check_()) {
        field_->setFocus(Qt::OtherFocusReason);
        if (reason == Qt::MouseFocusReason && taker && taker != field_)
            new PressSwallower(taker);
    }
    return false;
}

bool LeaveCheck::confirm(QWidget* field) {
    const auto* leaveCheck =
        field ? field->findChild<LeaveCheck*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!leaveCheck || leaveCheck->check_())
        return true;
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

} // namespace tavrix::Ui
