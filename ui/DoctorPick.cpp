/*
 * Fills a doctor code box and name box from the doctor look-up, seeded either from a list or from
 * the typed code. Database errors are reported, and the result says whether a doctor was found.
 */
#include "ui/DoctorPick.h"

#include "data/DbError.h"
#include "ui/Prompts.h"

#include <QLineEdit>

namespace tavrix::Ui {

bool pickDoctorInto(QLineEdit* code, QLineEdit* name, const QString& seed, const DoctorName& nameOf,
                    Pick::NothingFound rule) {
    std::optional<DoctorRecord> doctor;
    try {
        doctor = Pick::doctor(seed, rule);
    } catch (const DbError& e) {
        reportError(QStringLiteral("The list of doctors could not be read."), e);
        return false;
    }
    if (!doctor)
        return false;
    code->setText(doctor->ResultCode);
    name->setText(nameOf(*doctor));
    return true;
}

bool enterDoctorCode(QLineEdit* code, QLineEdit* name) {
    std::optional<DoctorRecord> doctor;
    try {
        doctor = Pick::doctor(code->text());
    } catch (const DbError& e) {
        reportError(QStringLiteral("The list of doctors could not be read."), e);
        return false;
    }
    if (!doctor)
        return false;
    name->setText(QStringLiteral("DR. ") + doctor->FirstName + u' ' + doctor->LastName);
    code->setText(doctor->ResultCode);
    return true;
}

QString titledDoctorName(const DoctorRecord& d) {
    // No space follows the comma, and an empty middle name leaves a trailing space: last "L",
    // first "F" and middle "M" give "DR. L,F M".
    return QStringLiteral("DR. ") + d.LastName + u',' + d.FirstName + u' ' + d.MiddleName;
}

} // namespace tavrix::Ui
