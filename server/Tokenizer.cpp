/*
 * Splits SQL text into a flat list of tokens that covers every byte, so joinTokens of the result
 * gives back the input unchanged. Each token keeps its text as written and its byte offset. Blanks
 * and comments become tokens of their own, which later passes skip through significant() or keep
 * when the tokens are joined again. Token's helpers read values out of literal and quoted-name
 * text, and the case-insensitive comparisons here fold ASCII letters only.
 */
#include "server/Tokenizer.h"

#include "server/ServerError.h"

#include <cctype>

namespace tavrix::server {

namespace {

// ASCII classes written out: the C library's are calls that look at the locale.
inline bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
inline bool isLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool isBlank(unsigned char c) {
    // '\t' through '\r' covers tab, line feed, vertical tab, form feed and carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isNameStart(unsigned char c) {
    // Bytes from 0x80 up count as name characters, so a UTF-8 letter stays inside one identifier.
    return isLetter(c) || c == '_' || c == '#' || c >= 0x80;
}
bool isNameChar(unsigned char c) {
    return isLetter(c) || isDigit(c) || c == '_' || c == '#' || c == '$' || c >= 0x80;
}

// Names are compared by their ASCII letters, as the hospital's server does.
inline char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

std::string toLower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        c = asciiLower(c);
    return out;
}

bool Token::isWord(std::string_view word) const {
    return kind == TokenKind::Identifier && equalsIgnoreCase(text, word);
}

// Precondition: the token is a String. An optional N prefix and the two quotes are dropped, then
// each '' becomes one quote, so N'it''s' gives it's.
std::string Token::stringValue() const {
    std::string_view body(text);
    if (!body.empty() && (body.front() == 'N' || body.front() == 'n'))
        body.remove_prefix(1);
    body = body.substr(1, body.size() - 2);
    std::string out;
    out.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        out.push_back(body[i]);
        if (body[i] == '\'' && i + 1 < body.size() && body[i + 1] == '\'')
            ++i;
    }
    return out;
}

std::string Token::name() const {
    if (kind != TokenKind::QuotedName)
        return text;
    const char quote = text.front();
    std::string inner = text.substr(1, text.size() - 2);
    // The tokenizer ends a bracketed name at its first ']', so the inside is returned as it is.
    // For "..." and `...` names a doubled quote folds to one, so "a""b" gives a"b.
    if (quote == '[')
        return inner;
    std::string out;
    out.reserve(inner.size());
    for (std::size_t i = 0; i < inner.size(); ++i) {
        out.push_back(inner[i]);
        if (inner[i] == quote && i + 1 < inner.size() && inner[i + 1] == quote)
            ++i;
    }
    return out;
}

std::string excerpt(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    // Text longer than 40 bytes is cut to its first 40, and "..." is appended.
    return text.size() <= kLongest ? std::string(text) : std::string(text.substr(0, kLongest)) + "...";
}

std::vector<Token> tokenize(std::string_view sql) {
    std::vector<Token> tokens;
    // The reserve is only a guess at the size; the vector still grows as needed.
    tokens.reserve(sql.size() / 3 + 4);
    std::size_t i = 0;
    const std::size_t n = sql.size();
    auto push = [&](TokenKind kind, std::size_t start, std::size_t end) {
        tokens.push_back(Token{kind, std::string(sql.substr(start, end - start)), start});
    };
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(sql[i]);
        const std::size_t start = i;
        if (isBlank(c)) {
            while (i < n && isBlank(static_cast<unsigned char>(sql[i])))
                ++i;
            push(TokenKind::Space, start, i);
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            // A line comment stops before the '\n', which then starts the next Space token.
            while (i < n && sql[i] != '\n')
                ++i;
            push(TokenKind::Comment, start, i);
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const auto close = sql.find("*/", i + 2);
            if (close == std::string_view::npos)
                throw ServerError(ErrorNumber::SyntaxError, "Missing end comment mark '*/'.");
            i = close + 2;
            push(TokenKind::Comment, start, i);
        } else if (c == '\'' || ((c == 'N' || c == 'n') && i + 1 < n && sql[i + 1] == '\'')) {
            i += (c == '\'') ? 1 : 2;
            for (;;) {
                if (i >= n)
                    throw ServerError(ErrorNumber::UnclosedQuote,
                                      "Unclosed quotation mark after the character string '" +
                                          excerpt(sql.substr(start)) + "'.");
                // A '' inside the literal is an escaped quote and does not close it.
                if (sql[i] == '\'') {
                    if (i + 1 < n && sql[i + 1] == '\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(TokenKind::String, start, i);
        } else if (c == '[') {
            // Brackets have no escape: the first ']' ends the name.
            const auto end = sql.find(']', i + 1);
            if (end == std::string_view::npos)
                throw ServerError(ErrorNumber::SyntaxError,
                                  "Unclosed quoted name '" + excerpt(sql.substr(start)) + "'.");
            i = end + 1;
            push(TokenKind::QuotedName, start, i);
        } else if (c == '"' || c == '`') {
            // A doubled quote stands for itself inside the name, as in SQLite.
            for (++i;; ++i) {
                if (i >= n)
                    throw ServerError(ErrorNumber::SyntaxError,
                                      "Unclosed quoted name '" + excerpt(sql.substr(start)) + "'.");
                if (static_cast<unsigned char>(sql[i]) == c) {
                    if (i + 1 < n && static_cast<unsigned char>(sql[i + 1]) == c) {
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
            }
            push(TokenKind::QuotedName, start, i);
        } else if (c == '@') {
            // A lone '@' with no name after it still makes a Parameter token.
            ++i;
            while (i < n && isNameChar(static_cast<unsigned char>(sql[i])))
                ++i;
            push(TokenKind::Parameter, start, i);
        } else if (isDigit(c)) {
            while (i < n && isDigit(static_cast<unsigned char>(sql[i])))
                ++i;
            // A dot joins the number only when a digit follows it, so in "1." the dot stays
            // punctuation. Likewise 'e' joins only when digits follow, so "1e" ends the number at
            // 1 and "e" becomes an identifier.
            if (i + 1 < n && sql[i] == '.' && isDigit(static_cast<unsigned char>(sql[i + 1]))) {
                ++i;
                while (i < n && isDigit(static_cast<unsigned char>(sql[i])))
                    ++i;
            }
            if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
                std::size_t j = i + 1;
                if (j < n && (sql[j] == '+' || sql[j] == '-'))
                    ++j;
                if (j < n && isDigit(static_cast<unsigned char>(sql[j]))) {
                    i = j;
                    while (i < n && isDigit(static_cast<unsigned char>(sql[i])))
                        ++i;
                }
            }
            push(TokenKind::Number, start, i);
        } else if (isNameStart(c)) {
            while (i < n && isNameChar(static_cast<unsigned char>(sql[i])))
                ++i;
            push(TokenKind::Identifier, start, i);
        } else {
            // A two-character operator wins over its first character. Any other byte, such as ','
            // or ';', is a token of one character.
            static constexpr std::string_view pairs[] = {"<>", "<=", ">=", "!=", "||", "=="};
            std::size_t len = 1;
            for (auto p : pairs)
                if (sql.substr(i, 2) == p)
                    len = 2;
            i += len;
            push(TokenKind::Punctuation, start, i);
        }
    }
    return tokens;
}

std::string joinTokens(const std::vector<Token>& tokens) {
    std::string out;
    for (const auto& t : tokens)
        out += t.text;
    return out;
}

} // namespace tavrix::server
