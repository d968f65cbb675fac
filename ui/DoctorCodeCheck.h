#pragma once

#include "data/components/Records.h"

#include <functional>

class QLineEdit;

namespace tavrix::Ui {

// The doctor code box of the request entry screens. Leaving it (Tab, a click
// elsewhere) looks the typed code up in the doctor list: "0" passes as it is;
// a code the list picks fills the code box and the name box; a code that
// picks nothing says "You have inputed invalid doctor code." and keeps the
// focus in the box. Buttons marked with LeaveCheck::bypass() (Close) never run it.
struct DoctorCodeCheck {
    // The name box's text for the picked doctor.
    std::function<QString(const DoctorRecord&)> nameOf;
    // Runs before the focus goes back to the code box (a grid closes its edit box).
    std::function<void()> refused;
    // A code the screen has just checked itself passes without a second look-up.
    std::function<bool(const QString& code)> known;

    void install(QLineEdit* code, QLineEdit* name) const;
};

} // namespace tavrix::Ui
