#pragma once

#include <QTextEdit>

namespace tavrix {

// The editor of a result's texts. It may hold formatting while the radiologist
// types, but the result screens read and write its content as text.
//
// Result texts are stored with backquotes for apostrophes. The editor shows
// them as apostrophes, as retrieval and the printout do, and remembers which
// apostrophes stand for a backquote (those typed here, and those that came as
// backquotes), so that the stored text is exactly what it was before the
// editor showed apostrophes: an apostrophe that came as one stays one.
class ResultEditor : public QTextEdit {
    Q_OBJECT
public:
    enum class Font { Reading, Screen }; // the report's reading font, or the screen's own
    explicit ResultEditor(QWidget* parent = nullptr, Font font = Font::Reading);

    // The text as the user reads it.
    QString text() const;
    void setText(const QString& text);
    // The text as it is stored, and a stored text to show.
    QString storedText() const;
    void setStoredText(const QString& stored);
    // A stored text put at the very end, on a line of its own when the editor
    // already holds something.
    void appendStoredText(const QString& stored);

    // The reading font of stored results: "TAHOMA" at the given size.
    void useReadingFont(int pointSize = 12);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace tavrix
