#pragma once

#include "app/MainScreens.h"
#include "ui/Prompts.h"

#include <QDialog>

class QWidget;

namespace tavrix {

// The screens this build of the program provides, opened over the main window.
MainScreens mainScreens(QWidget* mainWindow);

// How a command opens its screen. Each opening makes the screen afresh.

// Modal: the main window waits until the screen closes; it lives only while it is up.
template <typename Screen> std::function<void()> openModal(QWidget* mainWindow) {
    return [mainWindow] {
        Screen screen(mainWindow);
        Ui::runModal(screen);
    };
}

// Modeless: the screen stays up beside the main window while the clerk works
// on (the pending-request list); it is deleted when it closes.
template <typename Screen> std::function<void()> openModeless(QWidget* mainWindow) {
    return [mainWindow] { Ui::showModeless(new Screen(mainWindow)); };
}

} // namespace tavrix
