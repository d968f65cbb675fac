#pragma once

// Drives frmAssess as a clerk would: the last name typed into its box, the
// doctor's code typed and left with Tab, each grid line typed cell by cell
// into the grid's edit box.

#include "cash/frmAssess.h"
#include "cash/frmPatientList.h"
#include "tests/support/ChargeGridDriver.h"
#include "ui/ListGrid.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>

namespace tavrix::test {

struct AssessDriver : ChargeScreenDriver<frmAssess> {
    using ChargeScreenDriver::ChargeScreenDriver;

    QRadioButton* option(const char* name) const {
        return screen.findChild<QRadioButton*>(QLatin1String(name));
    }
    bool examinationsOpen() const { return screen.findChild<QGroupBox*>("fraExam")->isEnabled(); }

    // Types the last name over what the box holds and presses Enter (Find).
    void find(const QString& lastName) {
        QLineEdit* box = field("txtLastName");
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, lastName);
        QTest::keyClick(box, Qt::Key_Return);
        // The screen is active again once a patient list it opened has gone.
        screen.activateWindow();
        QTRY_VERIFY(screen.isActiveWindow());
    }
    // The doctor's code, checked as the clerk leaves the box.
    void doctor(const QString& code) {
        QLineEdit* box = field("txtDoctorID");
        box->setFocus();
        QTest::keyClicks(box, code);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    void enterGrid() {
        grid->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }
};

// Acts as the clerk in the patient list: the row whose first column is given,
// then "&OK" (an empty id: "E&xit").
inline std::function<int(QDialog&)> pickInList(const QString& firstColumn, QStringList* shown = nullptr) {
    return [firstColumn, shown](QDialog& d) {
        d.show();
        auto& list = static_cast<frmPatientList&>(d);
        Ui::ListGrid* grid = list.list();
        int row = -1;
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (shown)
                *shown << grid->text(r, 0);
            if (grid->text(r, 0) == firstColumn && row < 0)
                row = r;
        }
        if (firstColumn.isEmpty() || row < 0) {
            QTest::mouseClick(list.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        } else {
            grid->setCurrentDataRow(row);
            QTest::mouseClick(list.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        }
        return list.result();
    };
}

} // namespace tavrix::test
