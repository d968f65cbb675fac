#pragma once

#include <QApplication>

namespace tavrix::Ui {

// The program's application object: an exception that a screen's handler let
// through (a failed statement in a key path nobody foresaw) is reported to
// the clerk where it happened, never carried through Qt's event loop, which
// cannot unwind it; the screen stays as it was.
class SafeApplication : public QApplication {
public:
    SafeApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace tavrix::Ui
