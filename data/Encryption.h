#pragma once

#include <QString>

namespace tavrix::Encryption {

// The key every caller scrambles passwords with.
inline constexpr char PasswordKey[] = "QWXMPZLTVNHYS";

// Scrambles a password the way the server expects it for mode "E": the
// starting value in hex, then one two-character hex value per character
// (a value below 16 gets a leading blank). Other modes return the text unchanged.
QString ScramblePassword(const QString& mode, const QString& key, const QString& text);

// Whether every character of the text has a code in the single-byte code page
// (Latin-1). Any other character would be scrambled as '?', so that different
// passwords would share one scrambled form: such a password is refused, not checked.
bool CanScramble(const QString& text);

// What to tell a user whose password cannot be scrambled.
QString CannotScrambleText();

} // namespace tavrix::Encryption
