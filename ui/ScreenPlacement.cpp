#include "ui/ScreenPlacement.h"

#include <QWidget>

#include <algorithm>

namespace tavrix::Ui {

bool placeInWorkArea(QWidget* screen) {
    QWidget* opener = screen->parentWidget();
    QWidget* area = opener ? opener->window()->findChild<QWidget*>(QLatin1String(WorkAreaName)) : nullptr;
    if (!area || !area->isVisible())
        return false;
    const QRect inside(area->mapToGlobal(QPoint(0, 0)), area->size());
    // The main window may be smaller than the display (a laptop's): the screen
    // then takes the work area's size, as far as its fields allow, so that it
    // covers neither the notices above nor the status line below.
    screen->resize(screen->size().boundedTo(area->size()).expandedTo(screen->minimumSizeHint()));
    // The frame a window manager adds is known only once shown; until then the screen's own size.
    const QSize outer = screen->isVisible() ? screen->frameGeometry().size() : screen->size();
    const int x = inside.left() + std::max(0, (inside.width() - outer.width()) / 2);
    const int y = inside.top() + std::max(0, (inside.height() - outer.height()) / 2);
    screen->move(x, y);
    return true;
}

} // namespace tavrix::Ui
