/*
 * Factory functions for a screen's controls, each of which sets the objectName. The box variants
 * build on one another, box to lockedBox to shownBox or highlightedBox, so each adds only its own
 * difference. Every button gets an event filter, parented to it, that turns a plain Enter into a
 * click.
 */
#include "ui/Form.h"

#include "ui/UpperCaseValidator.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace tavrix::Ui::Form {

namespace {

// Enter on the button that has the focus presses it, as Space does: a screen that hands
// the focus to "&Save" expects the clerk's next Enter to save. The button is still no
// default button, so Enter in a field never presses it.
class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        // Only a plain Return or Enter counts. The keypad modifier is masked out so that keypad
        // Enter works, and auto-repeat is ignored so that a held-down key never clicks twice.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat() ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // The cast holds because only button() installs this filter. Returning true consumes the
        // key so that it goes no further.
        auto* b = static_cast<QPushButton*>(watched);
        if (!b->isEnabled() || !b->isVisible())
            return false;
        b->click();
        return true;
    }
};

} // namespace

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* box(const QString& name, QWidget* parent, int maxLength, bool upperCase) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    if (upperCase)
        UpperCaseValidator::install(edit);
    return edit;
}

QLineEdit* lockedBox(const QString& name, QWidget* parent, int maxLength) {
    QLineEdit* edit = box(name, parent, maxLength);
    setLocked(edit, true);
    return edit;
}

QLineEdit* shownBox(const QString& name, QWidget* parent, int maxLength) {
    QLineEdit* edit = lockedBox(name, parent, maxLength);
    // NoFocus is the only difference from lockedBox.
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

void setLocked(QLineEdit* box, bool locked) {
    box->setReadOnly(locked);
    QPalette p = box->palette();
    p.setColor(QPalette::Base,
               locked ? QColor(236, 236, 236) : QApplication::palette().color(QPalette::Base));
    box->setPalette(p);
}

QLineEdit* highlightedBox(const QString& name, QWidget* parent, int maxLength) {
    QLineEdit* edit = lockedBox(name, parent, maxLength);
    QPalette p = edit->palette();
    // Set after lockedBox's grey, so the highlight colour wins.
    p.setColor(QPalette::Base, QColor(255, 255, 192));
    edit->setPalette(p);
    QFont f = edit->font();
    f.setBold(true);
    edit->setFont(f);
    return edit;
}

QPushButton* dotsButton(const QString& name, QWidget* parent) {
    QPushButton* b = button(QStringLiteral("..."), name, parent);
    b->setFixedWidth(28);
    return b;
}

QIcon searchIcon() {
    // Drawn on a 32 by 32 transparent pixmap; findButton shows it at 16 by 16.
    QPixmap glass(32, 32);
    glass.fill(Qt::transparent);
    QPainter painter(&glass);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 60, 90), 3.5));
    painter.setBrush(QColor(200, 225, 250));
    painter.drawEllipse(QRectF(4, 4, 17, 17));
    painter.setPen(QPen(QColor(40, 60, 90), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(19, 19), QPointF(28, 28));
    painter.end();
    return QIcon(glass);
}

QPushButton* findButton(const QString& name, const QString& toolTip, QWidget* parent) {
    QPushButton* b = button(QString(), name, parent);
    b->setIcon(searchIcon());
    b->setIconSize(QSize(16, 16));
    b->setToolTip(toolTip);
    b->setFixedWidth(32);
    return b;
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Clearing both autoDefault and default keeps a dialog from pressing this button on Enter in a
    // field. The filter is parented to the button and is deleted with it.
    b->setAutoDefault(false);
    b->setDefault(false);
    b->installEventFilter(new EnterPresses(b));
    return b;
}

QGroupBox* group(const QString& title, const QString& name, QWidget* parent) {
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(name);
    return g;
}

QRadioButton* shownOption(const QString& text, const QString& name, QWidget* parent) {
    auto* option = new QRadioButton(text, parent);
    option->setObjectName(name);
    // Readable as it is, but neither the mouse nor the keyboard changes it.
    option->setFocusPolicy(Qt::NoFocus);
    option->setAttribute(Qt::WA_TransparentForMouseEvents);
    return option;
}

} // namespace tavrix::Ui::Form
