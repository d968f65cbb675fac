#pragma once

#include "data/components/Pick.h"

#include <functional>

class QLineEdit;

namespace tavrix::Ui {

// How a screen writes a picked doctor's name.
using DoctorName = std::function<QString(const DoctorRecord&)>;

// The doctor list seeded with the text; a pick fills the code box and the
// name box. A list that cannot be read is reported ("The list of doctors
// could not be read.") and counts as no pick. True on a pick.
bool pickDoctorInto(QLineEdit* code, QLineEdit* name, const QString& seed,
                    const DoctorName& nameOf = Pick::fullName,
                    Pick::NothingFound rule = Pick::NothingFound::WholeList);

// Enter in a doctor code box: the doctor the typed code picks names the name
// box "DR. FIRST LAST" and the code box takes his code. A code that picks
// nothing leaves both as they are (leaving the box says what is wrong with
// it); a list that cannot be read is reported. True when a doctor was found.
bool enterDoctorCode(QLineEdit* code, QLineEdit* name);

// "DR. LAST,FIRST MIDDLE": how the request entry screens name a checked doctor.
QString titledDoctorName(const DoctorRecord& d);

} // namespace tavrix::Ui
