/*
 * Wraps a masked line edit as a date field. Reading and writing the date go through ValueText's US
 * date parse and format, and setLeaveCheck hangs a validator on leaving the box through
 * LeaveCheck.
 */
#include "ui/DateBox.h"

#include "data/ValueText.h"
#include "ui/LeaveCheck.h"
#include "ui/Prompts.h"

namespace tavrix::Ui {

DateBox::DateBox(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    setInputMask(QStringLiteral("99/99/9999;_"));
    setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
}

QDate DateBox::parse(const QString& text) {
    return ValueText::parseUsDate(text);
}

QDate DateBox::date() const {
    return parse(text());
}

void DateBox::setDate(const QDate& date) {
    if (date.isValid())
        setText(ValueText::usDate(date));
    else
        clear();
}

bool DateBox::isEmpty() const {
    // With the mask, an untouched box reads as its two slashes.
    return text().remove(u'/').trimmed().isEmpty();
}

QString DateBox::dateText() const {
    return isEmpty() ? QString() : text();
}

void DateBox::setLeaveCheck(LeaveMessage message, bool emptyAllowed) {
    // The check passes for a real date, or for an untouched box when that is allowed. Otherwise it
    // builds the message from the box as seen, blanks included, and returns false so that the
    // focus stays.
    LeaveCheck::install(this, [this, message = std::move(message), emptyAllowed] {
        if (hasDate() || (emptyAllowed && isEmpty()))
            return true;
        Ui::message(message(shownText()), appTitle(), Icon::Critical);
        return false;
    });
}

} // namespace tavrix::Ui
