#pragma once

#include <QString>

namespace tavrix::WordDiff {

// The text after a change as HTML, the words taken out struck through in red
// and the words put in underlined in green, found word by word (a longest
// common sequence of words; line breaks count as words so that lines stay).
// Texts of thousands of words are compared in their changed middle only.
QString html(const QString& before, const QString& after);
// A text as HTML, nothing marked: its lines kept, markup in it left text.
QString plain(const QString& text);

} // namespace tavrix::WordDiff
