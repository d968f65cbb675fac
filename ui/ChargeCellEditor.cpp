/*
 * A frameless line edit that the grid lays over one cell at a time. It filters characters per
 * column and turns Enter, Esc, Up and Down into signals instead of editing keys. setFilter
 * rewrites the validator's upper-case switch and allowed set on each cell entry. keyPressEvent
 * asks the same refuses test, so the typed path and the pasted path filter alike.
 */
#include "ui/ChargeCellEditor.h"

#include "data/ModFunc.h"

#include <QKeyEvent>
#include <QValidator>

#include <algorithm>

namespace tavrix::Ui {

namespace {

// Applies the column's rules to whatever enters the box, typed or pasted: a
// refused character simply does not arrive.
class CellKeyValidator : public QValidator {
public:
    using QValidator::QValidator;
    bool upperCase = false;
    QString allowed;

    bool refuses(QChar c) const {
        if (upperCase)
            c = QChar(ModFunc::UpperCaseKey(c.unicode()));
        // Codes of 32 or below (space and control characters) always pass, and an empty allowed
        // set refuses nothing. The test runs after upper-casing, so lower-case keys pass an
        // allowed set written in capitals.
        return !allowed.isEmpty() && c.unicode() > 32 && !allowed.contains(c);
    }

    State validate(QString& input, int& pos) const override {
        QString out;
        out.reserve(input.size());
        int newPos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            QChar c = input.at(i);
            if (refuses(c)) {
                // Each refused character before the cursor pulls it back one place. For example,
                // "a1b" at pos 3 with only digits allowed becomes "1" at pos 1.
                if (i < pos)
                    --newPos;
                continue;
            }
            out.append(upperCase ? QChar(ModFunc::UpperCaseKey(c.unicode())) : c);
        }
        input = out;
        pos = newPos;
        // The text is repaired in place rather than rejected, so the state is always Acceptable.
        return Acceptable;
    }
};

} // namespace

ChargeCellEditor::ChargeCellEditor(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("txtEdit"));
    setFrame(false);
    setValidator(new CellKeyValidator(this));
    hide();
}

void ChargeCellEditor::setFilter(bool upperCase, const QString& allowed) {
    // The constructor installs a CellKeyValidator, so the downcast holds; const_cast is needed
    // because validator() returns const.
    auto* v = static_cast<CellKeyValidator*>(const_cast<QValidator*>(validator()));
    v->upperCase = upperCase;
    v->allowed = allowed;
}

void ChargeCellEditor::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        emit enterPressed();
        return;
    case Qt::Key_Escape:
        e->accept();
        emit escapePressed();
        return;
    case Qt::Key_Up:
        e->accept();
        emit upPressed();
        return;
    case Qt::Key_Down:
        e->accept();
        emit downPressed();
        return;
    default: {
        // A refused key has no effect at all: over a selection it would
        // otherwise replace the selected text with nothing.
        const QString typed = e->text();
        const auto* v = static_cast<const CellKeyValidator*>(validator());
        if (!typed.isEmpty() &&
            std::all_of(typed.begin(), typed.end(), [v](QChar c) { return v->refuses(c); })) {
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
    }
}

} // namespace tavrix::Ui
