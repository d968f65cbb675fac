#pragma once

// Drives frmAssess as a clerk would: the last name typed into its box, the
// doctor's code typed and left with Tab, each grid line typed cell by cell
// into the grid's edit box.

#include "cash/frmAssess.h"
#include "cash/frmPatientList.h"
#include "ui/ChargeCellEditor.h"
#include "ui/ChargeGrid.h"
#include "ui/ListGrid.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>

namespace tavrix::test {

struct AssessDriver {
    explicit AssessDriver(frmAssess& screen) : screen(screen), grid(screen.grid()) {}

    QLineEdit* field(const char* name) const { return screen.findChild<QLineEdit*>(QLatin1String(name)); }
    QPushButton* button(const char* name) const {
        return screen.findChild<QPushButton*>(QLatin1String(name));
    }
    QRadioButton* option(const char* name) const {
        return screen.findChild<QRadioButton*>(QLatin1String(name));
    }
    bool examinationsOpen() const { return screen.findChild<QGroupBox*>("fraExam")->isEnabled(); }

    bool show() {
        screen.show();
        screen.activateWindow();
        return QTest::qWaitForWindowActive(&screen);
    }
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
    // Types over the current cell's text and presses Enter.
    void type(const QString& text) {
        Ui::ChargeCellEditor* editor = grid->editor();
        editor->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // One line from its department cell: an exam of the department with its quantity.
    void exam(const QString& code, const QString& quantity = QStringLiteral("1")) {
        type(QStringLiteral("MI"));
        type(code);
        type(quantity);
    }
    // A reader's fee: the doctor, then the fee typed in the amount cell it lands in.
    void fee(const QString& doctor, const QString& amount) {
        type(QStringLiteral("MD"));
        type(doctor);
        type(amount);
    }
    void stockItem(const QString& department, const QString& item, const QString& quantity) {
        type(department);
        type(item);
        type(quantity);
    }
    QString at() const {
        return QStringLiteral("%1:%2").arg(grid->currentDataRow()).arg(grid->currentColumn());
    }

    frmAssess& screen;
    Ui::ChargeGrid* grid;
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
