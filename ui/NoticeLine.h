#pragma once

#include <QLabel>
#include <QPointer>

namespace tavrix::Ui {

// A line in a screen that tells the user, without a message box, that a
// look-up found nothing. The focus goes back to the field the notice is about,
// so the text can be corrected at once; the notice goes when the user types
// in that field or another notice takes its place.
class NoticeLine : public QLabel {
    Q_OBJECT
public:
    explicit NoticeLine(QWidget* parent, const QString& objectName = QStringLiteral("lblNotice"));

    void say(const QString& text, QWidget* field = nullptr);
    void dismiss();

    // "No admitted patient matches 'SMITH'."
    static QString nothingMatches(const QString& what, const QString& typed);

private:
    QMetaObject::Connection typing_;
};

} // namespace tavrix::Ui
