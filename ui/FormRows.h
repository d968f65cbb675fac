#pragma once

#include <QGridLayout>

class QLabel;

namespace tavrix::Ui {

// Caption and field rows inside a frame: "Hospital No. [      ]". A row can
// hold two pairs side by side, or one field spanning the whole width.
class FormRows : public QGridLayout {
    Q_OBJECT
public:
    // pairsPerRow: how many caption and field pairs stand side by side.
    explicit FormRows(QWidget* frame, int pairsPerRow = 1);

    // The next pair; a full row when the row's pairs are taken.
    QLabel* add(const QString& caption, QWidget* field);
    QLabel* add(const QString& caption, QLayout* fields);
    // A pair that takes a whole row, whatever is left of the current one.
    QLabel* addWide(const QString& caption, QWidget* field);
    QLabel* addWide(const QString& caption, QLayout* fields);
    // A field beside the last one on its row (a "..." button).
    void addBeside(QWidget* widget);
    // A caption of its own, in place of a plain text caption (one the screen re-captions).
    void add(QLabel* caption, QWidget* field);

    int rows() const { return row_ + (pair_ > 0 ? 1 : 0); }

private:
    void place(QLabel* caption, QWidget* field, QLayout* fields, bool wide);

    int pairsPerRow_;
    int row_ = 0;
    int pair_ = 0;
    QWidget* last_ = nullptr;
    int lastColumn_ = 0;
};

} // namespace tavrix::Ui
