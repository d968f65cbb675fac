#pragma once

#include <QKeyEvent>

namespace tavrix::Ui {

// Return and the keypad's Enter do the same everywhere.
inline bool isEnter(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

inline bool isEnterPress(const QEvent* e) {
    return e->type() == QEvent::KeyPress && isEnter(static_cast<const QKeyEvent*>(e));
}

} // namespace tavrix::Ui
