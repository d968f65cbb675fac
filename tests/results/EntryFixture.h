#pragma once

#include "data/SessionContext.h"
#include "tests/support/Fakes.h"
#include "tests/support/TestSession.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtTest>

namespace tavrix::test {

// The demo hospital with the components answered by fakes and the default
// radiologist loaded, as a result screen finds the session.
struct EntryFixture {
    TestSession t{TestSession::Data::Demo};
    FakeComponents fakes;
    FakeCodeSearch& codes = fakes.codeSearch;
    FakeIcdSearch& icd = fakes.icdSearch;
    FakeRadiologySearch& radiology = fakes.radiologySearch;

    EntryFixture() {
        auto& s = SessionContext::instance();
        s.DefaultRadiologistCode = QStringLiteral("2001");
        s.DefaultRadiologistName = QStringLiteral("MARIA LOURDES SANTOS REYES");
    }

    // A request's transaction date as the screen shows it.
    QString transDate(const QString& requestNum) {
        return t.db()
            .execute("SELECT TransDate FROM RADIOLOGY..tbMRIRequest WHERE RequestNum = '" + requestNum + "'")
            .first()
            .dateTime(QStringLiteral("TransDate"))
            .toString(QStringLiteral("MM/dd/yyyy"));
    }
};

template <class T = QWidget> T* control(QWidget& screen, const QString& name) {
    T* w = screen.findChild<T*>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

// The text a named box, note or label of a result screen shows.
inline QString text(QWidget& screen, const QString& name) {
    QWidget* w = control(screen, name);
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    if (auto* edit = qobject_cast<QTextEdit*>(w))
        return edit->toPlainText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return plain->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    return {};
}

inline bool enabled(QWidget& screen, const QString& name) {
    return control(screen, name)->isEnabled();
}

inline QString today() {
    return QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
}

// The ICD-10 call with the given codes in rows 0.., the rest empty.
inline QString icdCall(const QString& idNum, const QStringList& codes) {
    QString s = "radiology..sp_saveICD10  '" + idNum + "', 'MI','";
    for (int i = 0; i < 19; ++i)
        s += codes.value(i) + "', '";
    return s + "'";
}

// Types into the surname box and presses Enter (or F12).
inline void findRequest(QWidget& screen, const QString& typed, Qt::Key key = Qt::Key_Return) {
    auto* box = control<QLineEdit>(screen, QStringLiteral("txtSname"));
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, key);
}

} // namespace tavrix::test
