/*
 * Installs the doctor-code leave check. The code is tried in order against "0", then the screen's
 * known test, then the doctor look-up; only a look-up that finds nothing refuses the leave.
 */
#include "ui/DoctorCodeCheck.h"

#include "data/DbError.h"
#include "data/components/Pick.h"
#include "ui/LeaveCheck.h"
#include "ui/Prompts.h"

#include <QLineEdit>

namespace tavrix::Ui {

void DoctorCodeCheck::install(QLineEdit* code, QLineEdit* name) const {
    // The check is copied into the lambda, so the struct may go out of scope after install.
    LeaveCheck::install(code, [check = *this, code, name] {
        const QString id = code->text();
        if (id.trimmed() == QLatin1String("0"))
            return true; // no doctor of the hospital's own
        if (check.known && check.known(id))
            return true;
        std::optional<DoctorRecord> doctor;
        try {
            doctor = Pick::doctor(id);
        } catch (const DbError& e) {
            reportError(QStringLiteral("The doctor's code could not be checked."), e);
            // A database error is reported and lets the focus go instead of keeping the user in
            // the box.
            return true;
        }
        if (doctor) {
            name->setText(check.nameOf ? check.nameOf(*doctor) : Pick::fullName(*doctor));
            code->setText(doctor->ResultCode);
            return true;
        }
        message(QStringLiteral("You have inputed invalid doctor code. \nPlease recheck."), appTitle(),
                Icon::Information);
        if (check.refused)
            check.refused();
        return false;
    });
}

} // namespace tavrix::Ui
