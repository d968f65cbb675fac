#pragma once

// Types into a charge grid as a clerk does, cell by cell into the grid's edit
// box, and drives the entry screens around such a grid by their named controls.

#include "ui/ChargeCellEditor.h"
#include "ui/ChargeGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace tavrix::test {

struct ChargeGridDriver {
    explicit ChargeGridDriver(Ui::ChargeGrid* grid) : grid(grid) {}

    // Types over the current cell's text and presses Enter.
    void type(const QString& text) const {
        Ui::ChargeCellEditor* editor = grid->editor();
        editor->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // One line from its department cell: an exam of the department with its quantity.
    void exam(const QString& code, const QString& quantity = QStringLiteral("1")) const {
        type(QStringLiteral("MI"));
        type(code);
        type(quantity);
    }
    // A reader's fee: the doctor, then the fee typed in the amount cell it lands in.
    void fee(const QString& doctor, const QString& amount) const {
        type(QStringLiteral("MD"));
        type(doctor);
        type(amount);
    }
    void stockItem(const QString& department, const QString& item, const QString& quantity) const {
        type(department);
        type(item);
        type(quantity);
    }
    // The current cell as "row:column".
    QString at() const {
        return QStringLiteral("%1:%2").arg(grid->currentDataRow()).arg(grid->currentColumn());
    }

    Ui::ChargeGrid* grid;
};

// A screen with a charge grid (its grid()), its boxes and buttons found by name.
template <class Screen> struct ChargeScreenDriver : ChargeGridDriver {
    explicit ChargeScreenDriver(Screen& screen) : ChargeGridDriver(screen.grid()), screen(screen) {}

    QLineEdit* field(const char* name) const {
        return screen.template findChild<QLineEdit*>(QLatin1String(name));
    }
    QPushButton* button(const char* name) const {
        return screen.template findChild<QPushButton*>(QLatin1String(name));
    }
    // Shown and holding the keyboard.
    bool show() {
        screen.show();
        screen.activateWindow();
        return QTest::qWaitForWindowActive(&screen);
    }

    Screen& screen;
};

} // namespace tavrix::test
