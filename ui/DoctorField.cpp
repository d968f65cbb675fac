/*
 * Builds and wires a screen's doctor row. The constructor makes the three controls from Settings.
 * checked_ holds the last code that Enter or the list named, and the leave check consults it
 * before looking the code up again.
 */
#include "ui/DoctorField.h"

#include "ui/Form.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tavrix::Ui {

// These initialisers read settings_ after it has been moved in. That works only because settings_
// is declared before the three controls.
DoctorField::DoctorField(QWidget* parent, Settings settings)
    : QObject(parent), settings_(std::move(settings)),
      code_(Form::box(settings_.codeName, parent, settings_.codeMaxLength, settings_.upperCase)),
      button_(Form::dotsButton(settings_.buttonName, parent)),
      name_(settings_.nameShown ? Form::shownBox(settings_.nameName, parent)
                                : Form::box(settings_.nameName, parent, 0, settings_.nameUpperCase)) {
    if (settings_.codeWidth > 0)
        code_->setMaximumWidth(settings_.codeWidth);
    if (settings_.nameLocked)
        Form::setLocked(name_, true);
    // textEdited fires only for the user's own typing, so the setText calls made by a pick or a
    // look-up leave checked_ in place.
    connect(code_, &QLineEdit::textEdited, this, [this] { checked_.clear(); });
    connect(button_, &QPushButton::clicked, this, [this] { choose(); });
    if (settings_.enterLooksUp)
        connect(code_, &QLineEdit::returnPressed, this, &DoctorField::entered);
    if (settings_.leaveCheck) {
        DoctorCodeCheck check = *settings_.leaveCheck;
        const auto screenKnows = check.known;
        // Wraps the screen's own known test. A code equal to the remembered one passes first, and
        // an empty remembered code never matches.
        check.known = [this, screenKnows](const QString& code) {
            return (!checked_.isEmpty() && code == checked_) || (screenKnows && screenKnows(code));
        };
        check.install(code_, name_);
    }
}

void DoctorField::addTo(QHBoxLayout* row, QWidget* caption) const {
    if (caption)
        row->addWidget(caption);
    row->addWidget(code_);
    row->addWidget(button_);
    row->addWidget(name_, 1);
}

bool DoctorField::choose() {
    if (settings_.mayChoose && !settings_.mayChoose())
        return false;
    const QString seed = settings_.seed == Seed::Name   ? name_->text()
                         : settings_.seed == Seed::Code ? code_->text()
                                                        : QString();
    if (!pickDoctorInto(code_, name_, seed, settings_.listName))
        return false;
    if (settings_.pickRemembered)
        checked_ = code_->text();
    emit named();
    return true;
}

void DoctorField::entered() {
    if (!enterDoctorCode(code_, name_))
        return;
    // Unlike a list pick, Enter remembers the code whatever pickRemembered says.
    checked_ = code_->text();
    emit named();
    emit codeEntered();
}

} // namespace tavrix::Ui
