#include "ui/LeaveCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>

namespace tavrix::Ui {

namespace {
constexpr char kBypass[] = "tavrixBypassesLeaveChecks";
}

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
    if (!check_())
        field_->setFocus(Qt::OtherFocusReason);
    return false;
}

} // namespace tavrix::Ui
