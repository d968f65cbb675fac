#pragma once

#include <QDate>
#include <QLineEdit>

#include <functional>

namespace tavrix::Ui {

// A masked date box: the user types the digits of "mm/dd/yyyy" and the
// slashes stand. It may hold no date at all. With a leave message set, leaving
// it with text that is not a date (an empty box too, unless allowed) shows the
// caller's message and keeps the focus there; buttons marked with
// LeaveCheck::bypass() (Cancel, Close) leave without the check.
class DateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBox(const QString& name, QWidget* parent = nullptr);

    // The date typed; invalid while the box holds no complete, real date.
    QDate date() const;
    void setDate(const QDate& date); // an invalid date empties the box
    bool isEmpty() const;            // nothing typed at all
    bool hasDate() const { return date().isValid(); }
    // "mm/dd/yyyy" as typed, or "" when the box is empty.
    QString dateText() const;
    // The box as the user sees it, blanks included ("12/3_/____").
    QString shownText() const { return displayText(); }

    // The message (text, from what the box shows) and whether an empty box may
    // be left; the message goes through Ui::message with the error icon and
    // the program's title.
    using LeaveMessage = std::function<QString(const QString& shown)>;
    void setLeaveCheck(LeaveMessage message, bool emptyAllowed = false);

    // Reads "mm/dd/yyyy" (or "m/d/yyyy") strictly: anything else is invalid.
    static QDate parse(const QString& text);
};

} // namespace tavrix::Ui
