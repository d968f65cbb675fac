/*
 * A bold, dark-red, plain-text line. say() shows a notice, ties its removal to the user's edits in
 * a line-edit field and moves the focus there; dismiss() clears it.
 */
#include "ui/NoticeLine.h"

#include <QLineEdit>

namespace tavrix::Ui {

NoticeLine::NoticeLine(QWidget* parent, const QString& objectName) : QLabel(parent) {
    setObjectName(objectName);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    setStyleSheet(QStringLiteral("color: #a00000;"));
    // The line keeps its height when empty, so nothing moves when a notice comes.
    setMinimumHeight(fontMetrics().height() + 4);
    setTextFormat(Qt::PlainText);
}

void NoticeLine::say(const QString& text, QWidget* field) {
    // Dropping the earlier connection first means only the latest field's typing clears the
    // notice. textEdited, unlike textChanged, fires only on the user's edits, so setting the box's
    // text from code leaves the notice.
    disconnect(typing_);
    setText(text);
    if (auto* box = qobject_cast<QLineEdit*>(field))
        typing_ = connect(box, &QLineEdit::textEdited, this, &NoticeLine::dismiss);
    if (field && field->isVisible())
        field->setFocus(Qt::OtherFocusReason);
}

void NoticeLine::dismiss() {
    disconnect(typing_);
    clear();
}

QString NoticeLine::nothingMatches(const QString& what, const QString& typed) {
    return QStringLiteral("No %1 matches '%2'.").arg(what, typed.trimmed());
}

} // namespace tavrix::Ui
