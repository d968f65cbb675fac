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

} // namespace tavrix::Ui
