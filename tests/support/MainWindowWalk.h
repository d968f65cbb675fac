#pragma once

// The main window on the demo hospital as the program starts it, for the
// walk-throughs that go through its commands. The test links the app library.

#include "app/MainScreensFactory.h"
#include "app/frmMain.h"
#include "components/ComponentSet.h"
#include "tests/support/TestSession.h"

#include <QtTest>

namespace tavrix::test {

struct MainWindowWalk {
    TestSession t{TestSession::Data::Demo};
    frmMain window{loggedIn(t)};

    // This build's screens given to the window, then loaded as start-up loads it.
    bool load() {
        window.setScreens(mainScreens(&window));
        return window.load();
    }
    // Loaded and shown on the screen.
    bool show() {
        if (!load())
            return false;
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    // Loaded, shown and holding the keyboard.
    bool activate() {
        if (!load())
            return false;
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

private:
    // The program's components with a user already logged in.
    static ComponentSet loggedIn(TestSession& t) {
        ComponentSet components = createComponents();
        components.currentUser = t.newUser();
        return components;
    }
};

} // namespace tavrix::test
