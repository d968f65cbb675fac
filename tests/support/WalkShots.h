#pragma once

// Pictures a walk-through leaves for a person to look at, and the shortcut
// keys it presses on a window. The test program defines TAVRIX_SHOTS_DIR.

#include "reporting/ReportDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QtTest>

namespace tavrix::test {

// Where the pictures go for a person to look at.
inline QString shot(const QString& name) {
    const QString dir = QStringLiteral(TAVRIX_SHOTS_DIR);
    QDir().mkpath(dir);
    return dir + u'/' + name;
}

// The widget as it stands once pending events have run.
inline void snap(QWidget& w, const QString& name) {
    QCoreApplication::processEvents();
    w.grab().save(shot(name));
}

// A report's first page at twice its size.
inline void paintFirstPage(const ReportDocument& doc, const QString& name) {
    const QSizeF size = doc.pageSize();
    QImage image((size * 2).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(2, 2);
    doc.paintPage(painter, 0);
    painter.end();
    image.save(shot(name));
}

// A shortcut key as the clerk presses it on the main window, which is active
// again once the screen before has closed.
inline bool press(QWidget& window, Qt::Key key) {
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    QTest::keyClick(&window, key);
    return true;
}

} // namespace tavrix::test
