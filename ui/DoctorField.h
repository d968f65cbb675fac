#pragma once

#include "ui/DoctorCodeCheck.h"
#include "ui/DoctorPick.h"

#include <QObject>
#include <QString>

#include <optional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tavrix::Ui {

// The doctor row of a screen: the code box, the "..." list and the name box,
// made and wired once. Enter in the code box (where the screen asks for it)
// and a pick from the list remember the code they named, so that leaving the
// box does not look it up again; typing in the box forgets it.
class DoctorField : public QObject {
    Q_OBJECT
public:
    enum class Seed { Empty, Name, Code }; // what the list opens seeded with
    struct Settings {
        QString codeName = QStringLiteral("txtDoctorID");
        QString buttonName = QStringLiteral("cmdDoctor");
        QString nameName = QStringLiteral("txtDoctor");
        int codeMaxLength = 0;
        int codeWidth = 90; // 0: as the layout gives
        bool upperCase = true;
        DoctorName listName = Pick::fullName; // how a pick from the list names him
        Seed seed = Seed::Empty;
        bool enterLooksUp = false;                 // Enter in the code box: enterDoctorCode
        std::optional<DoctorCodeCheck> leaveCheck; // the check on leaving the code box
        bool nameShown = false;     // the name box only shows the name (grey, passed by Tab and clicks)
        bool nameUpperCase = false; // a name typed into the name box is in capitals
        bool pickRemembered = true; // false: leaving the box looks a code the list named up again
        bool nameLocked = false;    // the name box is grey and read-only, yet takes the focus
        // Asked before the list opens (an outside doctor's code, a row locked for viewing);
        // false keeps the list shut.
        std::function<bool()> mayChoose{};
    };

    DoctorField(QWidget* parent, Settings settings);

    QLineEdit* code() const { return code_; }
    QPushButton* button() const { return button_; }
    QLineEdit* name() const { return name_; }

    // The code box, the button and the name box (stretching) into a row,
    // after the caption when one is given.
    void addTo(QHBoxLayout* row, QWidget* caption = nullptr) const;
    // The "..." list; true on a pick.
    bool choose();

signals:
    void named();       // Enter or the list named a doctor
    void codeEntered(); // Enter in the code box named a doctor (after named())

private:
    void entered();

    Settings settings_;
    QLineEdit* code_;
    QPushButton* button_;
    QLineEdit* name_;
    QString checked_;
};

} // namespace tavrix::Ui
