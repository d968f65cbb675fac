// What the test programs include besides the screens' own headers: QtTest
// pulls in all of Qt Core, so it is parsed once for every test.
#include "cmake/pch/widgets.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
