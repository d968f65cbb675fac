#pragma once

class QVBoxLayout;
class QWidget;

namespace tavrix::Ui {

class TitleBand;

// A screen's layout with its title band on top; returns the body under it, in
// the house margins, for the screen's own rows.
QVBoxLayout* titledBody(QWidget* screen, TitleBand* band);

} // namespace tavrix::Ui
