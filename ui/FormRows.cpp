/*
 * Lays out caption-and-field pairs on a grid, several pairs per row. place() tracks the current
 * row and pair, and a wide pair takes a row of its own. The last field placed can later give its
 * spare column to a widget through addBeside.
 */
#include "ui/FormRows.h"

#include "ui/Form.h"

#include <QLabel>

namespace tavrix::Ui {

// Each pair takes three grid columns: the caption, the field and a narrow one
// for a button beside the field.
FormRows::FormRows(QWidget* frame, int pairsPerRow) : QGridLayout(frame), pairsPerRow_(pairsPerRow) {
    setVerticalSpacing(3);
    // With two pairs per row the columns are caption 0, field 1, spare 2, caption 3, field 4 and
    // spare 5; only columns 1 and 4 stretch.
    for (int p = 0; p < pairsPerRow_; ++p)
        setColumnStretch(p * 3 + 1, 1);
}

QLabel* FormRows::add(const QString& caption, QWidget* field) {
    QLabel* label = Form::caption(caption, parentWidget());
    place(label, field, nullptr, false);
    return label;
}

QLabel* FormRows::add(const QString& caption, QLayout* fields) {
    QLabel* label = Form::caption(caption, parentWidget());
    place(label, nullptr, fields, false);
    return label;
}

QLabel* FormRows::addWide(const QString& caption, QWidget* field) {
    QLabel* label = Form::caption(caption, parentWidget());
    place(label, field, nullptr, true);
    return label;
}

QLabel* FormRows::addWide(const QString& caption, QLayout* fields) {
    QLabel* label = Form::caption(caption, parentWidget());
    place(label, nullptr, fields, true);
    return label;
}

void FormRows::add(QLabel* caption, QWidget* field) {
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(caption, field, nullptr, false);
}

void FormRows::place(QLabel* caption, QWidget* field, QLayout* fields, bool wide) {
    if (wide && pair_ > 0) {
        ++row_;
        pair_ = 0;
    }
    const int column = pair_ * 3;
    // A normal field spans its own column and the spare one. A wide field runs to the last column,
    // for example span 5 with two pairs per row.
    const int span = wide ? pairsPerRow_ * 3 - 1 : 2;
    addWidget(caption, row_, column);
    if (field)
        addWidget(field, row_, column + 1, 1, span);
    else
        addLayout(fields, row_, column + 1, 1, span);
    // A layout leaves last_ null, so addBeside after a layout does nothing.
    last_ = field;
    lastColumn_ = column + 1;
    if (wide || ++pair_ == pairsPerRow_) {
        ++row_;
        pair_ = 0;
    }
}

void FormRows::addBeside(QWidget* widget) {
    if (!last_)
        return;
    // The field gives up its spare column to the widget.
    const int row = pair_ == 0 ? row_ - 1 : row_;
    removeWidget(last_);
    addWidget(last_, row, lastColumn_);
    addWidget(widget, row, lastColumn_ + 1);
}

} // namespace tavrix::Ui
