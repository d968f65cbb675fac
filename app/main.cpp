// Tavrix MRI: the main window's load step is the start-up.

#include "app/MainScreensFactory.h"
#include "app/frmMain.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrix MRI"));
    QApplication::setOrganizationName(QStringLiteral("Tavrix"));
    QApplication::setApplicationVersion(QStringLiteral(TAVRIX_VERSION));

    tavrix::frmMain window(tavrix::createComponents());
    window.setScreens(tavrix::mainScreens(&window));
    if (!window.load())
        return 0;
    // Without a window manager "maximised" means nothing: the window takes the screen itself.
    window.setGeometry(window.screen()->availableGeometry());
    window.showMaximized();
    window.activateWindow(); // the keyboard goes to the main window once the log-in is done
    return app.exec();
}
