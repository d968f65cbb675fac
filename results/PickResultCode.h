#pragma once

#include <QString>

class QWidget;

namespace tavrix {

// The result pickers in turn: a patient with results, then one of that
// patient's results. Returns the chosen request number, or "" when either
// picker is closed without a pick (the second is not shown when the first is).
QString PickResultCode(QWidget* parent = nullptr);

} // namespace tavrix
