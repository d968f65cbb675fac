// Tavrix MRI: the main window's load step is the start-up.

#include "app/CommandLine.h"
#include "app/MainScreensFactory.h"
#include "app/frmMain.h"

#include "ui/SafeApplication.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
    // Set before anything asks where the user's files are.
    QApplication::setApplicationName(QStringLiteral("Tavrix MRI"));
    QApplication::setOrganizationName(QStringLiteral("Tavrix"));
    QApplication::setApplicationVersion(QStringLiteral(TAVRIX_VERSION));
    // --help and --version answer without a display, before the application starts.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (const auto asked = tavrix::CommandLine::handle(args, QStringLiteral(TAVRIX_VERSION)); asked.exit) {
        std::fputs(asked.out.toLocal8Bit().constData(), stdout);
        std::fputs(asked.err.toLocal8Bit().constData(), stderr);
        return asked.code;
    }

    tavrix::Ui::SafeApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tavrix-mri")));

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
