/*
 * Turns stored colour settings into a screen's colours and paints them onto widgets. read()
 * converts each of the three stored colour values through fromNumber; a value that is not stored
 * falls back to the application's button colour or a fixed colour. applyTo then fills the screen
 * and the band with these colours.
 */
#include "ui/ColorScheme.h"

#include "ui/Settings.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace tavrix::Ui {

// Red sits in the lowest byte, green in the next and blue in the third, so "255" gives (255, 0, 0)
// and "65280" gives (0, 255, 0). Text that is not a whole number gives black.
QColor ColorScheme::fromNumber(const QString& text) {
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok)
        return QColor(0, 0, 0);
    return QColor(static_cast<int>(n & 0xff), static_cast<int>((n >> 8) & 0xff),
                  static_cast<int>((n >> 16) & 0xff));
}

ColorScheme ColorScheme::read() {
    const Settings s;
    ColorScheme c;
    const auto back = s.colorValue(Settings::BackColor);
    const auto band = s.colorValue(Settings::BandColor);
    const auto other = s.colorValue(Settings::OtherColor);
    c.back = back ? fromNumber(*back) : QApplication::palette().color(QPalette::Button);
    c.band = band ? fromNumber(*band) : QColor(128, 128, 128);
    c.other = other ? fromNumber(*other) : QColor(224, 224, 224);
    return c;
}

void ColorScheme::applyBackground(QWidget* widget, const QColor& color) {
    if (!widget)
        return;
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void ColorScheme::applyTo(QWidget* screen, QWidget* band) const {
    applyBackground(screen, back);
    if (band) {
        QPalette p = band->palette();
        p.setColor(QPalette::Window, this->band);
        p.setColor(QPalette::WindowText, other);
        band->setPalette(p);
        band->setAutoFillBackground(true);
    }
}

} // namespace tavrix::Ui
