#include "results/ResultEditor.h"

#include "data/SqlText.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

namespace tavrix {

namespace {

// On an apostrophe that is stored as a backquote.
constexpr int kStoredAsBackquote = QTextFormat::UserProperty + 1;
// A copy from a result text carries its stored form too, so that pasting it
// into a result text stores what the copied part stored.
const QString kStoredTextMime = QStringLiteral("application/x-tavrix-result-text");

QTextCharFormat storedAsBackquote(QTextCharFormat format, bool backquote) {
    if (backquote)
        format.setProperty(kStoredAsBackquote, true);
    else
        format.clearProperty(kStoredAsBackquote);
    return format;
}

QString storedTextOf(const QTextDocument& document) {
    QString text = document.toPlainText(); // one character for each position of the document
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().boolProperty(kStoredAsBackquote))
                continue;
            const int end = std::min(fragment.position() + fragment.length(), static_cast<int>(text.size()));
            for (int i = fragment.position(); i < end; ++i)
                if (text[i] == u'\'')
                    text[i] = u'`';
        }
    return text;
}

// Shown as retrieval shows a stored text; the apostrophes that were backquotes are marked.
void insertStored(QTextCursor& cursor, const QString& stored) {
    const QString shown = SqlText::fromBackquotes(stored);
    const QTextCharFormat plain = storedAsBackquote(cursor.charFormat(), false);
    const QTextCharFormat backquote = storedAsBackquote(cursor.charFormat(), true);
    qsizetype from = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] == stored[i])
            continue;
        cursor.insertText(shown.mid(from, i - from), plain);
        cursor.insertText(shown.mid(i, 1), backquote);
        from = i + 1;
    }
    cursor.insertText(shown.mid(from), plain);
    cursor.setCharFormat(plain);
}

} // namespace

ResultEditor::ResultEditor(QWidget* parent, Font font) : QTextEdit(parent) {
    setAcceptRichText(false);
    setTabChangesFocus(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    if (font == Font::Reading)
        useReadingFont(11);
}

QString ResultEditor::text() const {
    return toPlainText();
}

void ResultEditor::setText(const QString& text) {
    setPlainText(text);
}

QString ResultEditor::storedText() const {
    return storedTextOf(*document());
}

void ResultEditor::setStoredText(const QString& stored) {
    clear();
    // What the screen fills in is not undone by the user, as with setPlainText.
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document());
    insertStored(cursor, stored);
    document()->setUndoRedoEnabled(true);
    moveCursor(QTextCursor::Start);
}

void ResultEditor::appendStoredText(const QString& stored) {
    const QString before = toPlainText();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    if (!before.isEmpty() && !before.endsWith(u'\n'))
        cursor.insertText(QStringLiteral("\n"), storedAsBackquote(cursor.charFormat(), false));
    insertStored(cursor, stored);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void ResultEditor::useReadingFont(int pointSize) {
    QFont f(QStringLiteral("Tahoma"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(pointSize);
    setFont(f);
}

void ResultEditor::keyPressEvent(QKeyEvent* event) {
    if (event->text() == QLatin1String("'") && !isReadOnly()) {
        // Typed apostrophes have always been stored as backquotes.
        QTextCursor cursor = textCursor();
        cursor.insertText(event->text(), storedAsBackquote(cursor.charFormat(), true));
        cursor.setCharFormat(storedAsBackquote(cursor.charFormat(), false));
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

QMimeData* ResultEditor::createMimeDataFromSelection() const {
    QTextDocument part;
    QTextCursor(&part).insertFragment(textCursor().selection());
    auto* data = new QMimeData;
    data->setText(part.toPlainText());
    data->setData(kStoredTextMime, storedTextOf(part).toUtf8());
    return data;
}

void ResultEditor::insertFromMimeData(const QMimeData* source) {
    // Text from elsewhere comes as it would have been stored: a backquote in it
    // shows as an apostrophe and is stored as a backquote again.
    QString stored;
    if (source->hasFormat(kStoredTextMime))
        stored = QString::fromUtf8(source->data(kStoredTextMime));
    else if (source->hasText())
        stored = source->text();
    else
        return;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertStored(cursor, stored);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace tavrix
