#pragma once

class QWidget;

namespace tavrix::Ui {

// The object name of the main window's work area, where its screens sit.
inline constexpr char WorkAreaName[] = "picWorkArea";

// Places a screen inside the work area of the window that opened it, centred
// there, so the menu bar and the notices above it stay in sight; a screen
// larger than the work area is made as small as the area (as far as its
// fields allow) and keeps to its top left corner. False (and the screen left
// where it was) when the opener has no work area.
bool placeInWorkArea(QWidget* screen);

} // namespace tavrix::Ui
