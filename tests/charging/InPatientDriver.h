#pragma once

// Drives frmInPatient as a clerk would: the last name typed into its box,
// each grid line typed cell by cell into the grid's edit box.

#include "charging/frmInPatient.h"
#include "tests/support/ChargeGridDriver.h"

#include <QLineEdit>
#include <QtTest>

namespace tavrix::test {

struct InPatientDriver : ChargeScreenDriver<frmInPatient> {
    using ChargeScreenDriver::ChargeScreenDriver;

    void findPatient(const QString& lastName) {
        QLineEdit* sname = field("txtSname");
        QTest::keyClicks(sname, lastName);
        QTest::keyClick(sname, Qt::Key_Return);
    }
    // One line, from its department cell: Enter in the department takes "MI" as it comes.
    void exam(const QString& code) {
        QTest::keyClick(grid->editor(), Qt::Key_Return);
        type(code);
        type(QStringLiteral("1"));
    }
    // The fee box comes up once the doctor is typed; its amount is taken as it comes.
    void fee(const QString& doctor) {
        type(QStringLiteral("MD"));
        type(doctor); // the fee box comes up here
        type(QString());
    }
};

} // namespace tavrix::test
