#pragma once

#include "tests/support/StrictPrompts.h"

#include <QApplication>
#include <QtTest>

// QTEST_MAIN with the strict responder in place for the whole run: a message
// box or modal screen that no ScriptedPrompts expects fails the test at once
// instead of waiting for a click.
#define TAVRIX_TEST_MAIN(TestObject)                                                                         \
    int main(int argc, char** argv) {                                                                        \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        tavrix::test::StrictPrompts strict;                                                                  \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
