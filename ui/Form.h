#pragma once

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QIcon;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tavrix::Ui {

// The small pieces every screen's layout is made of, so that layout code reads
// like the screen's description: a caption, a box, a locked box, a "..." button.
// Every control gets its documented name as its objectName.
namespace Form {

// A field's caption, right-aligned beside its box.
QLabel* caption(const QString& text, QWidget* parent);

// A box the user types in; maxLength 0 leaves the length open. Names and codes
// are typed in capitals: upperCase installs the key filter.
QLineEdit* box(const QString& name, QWidget* parent, int maxLength = 0, bool upperCase = false);

// A box that shows a value the user cannot change: grey and read-only. It still
// takes the focus, so keys and pickers can work on it and its text can be copied.
QLineEdit* lockedBox(const QString& name, QWidget* parent, int maxLength = 0);

// A locked box that only shows: Tab and clicks pass it by.
QLineEdit* shownBox(const QString& name, QWidget* parent, int maxLength = 0);

// Shown but not typed in (grey), or open for typing (white).
void setLocked(QLineEdit* box, bool locked);

// A locked box that stands out (the key of the record being edited).
QLineEdit* highlightedBox(const QString& name, QWidget* parent, int maxLength = 0);

// The "..." button beside a code box that opens its list.
QPushButton* dotsButton(const QString& name, QWidget* parent);

// The picture button beside a search box (a magnifying glass) that runs its search.
QPushButton* findButton(const QString& name, const QString& toolTip, QWidget* parent);
// The magnifying glass of every search command.
QIcon searchIcon();

// A command button. Enter belongs to the fields, so no button is ever a default one;
// Enter on the button that has the focus presses it.
QPushButton* button(const QString& text, const QString& name, QWidget* parent);

// A titled frame.
QGroupBox* group(const QString& title, const QString& name, QWidget* parent);

// An option that shows a value and is never changed by the user (sex, civil status).
QRadioButton* shownOption(const QString& text, const QString& name, QWidget* parent);

} // namespace Form
} // namespace tavrix::Ui
