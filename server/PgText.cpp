#include "server/PgText.h"

#include <algorithm>

namespace tavrix::server {

namespace {

std::size_t nextSig(const std::vector<Token>& t, std::size_t i) {
    while (i < t.size() && !t[i].significant())
        ++i;
    return i;
}

std::size_t prevSig(const std::vector<Token>& t, std::size_t i) {
    while (i > 0) {
        --i;
        if (t[i].significant())
            return i;
    }
    return t.size();
}

// Whether the parenthesis at open holds more than one argument at its own level.
bool severalArguments(const std::vector<Token>& t, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < t.size(); ++i) {
        if (t[i].isPunct("("))
            ++depth;
        else if (t[i].isPunct(")") && --depth == 0)
            return false;
        else if (depth == 1 && t[i].isPunct(","))
            return true;
    }
    return false;
}

Token word(std::string text) {
    return Token{TokenKind::Identifier, std::move(text), 0};
}

// One past the last token of the pattern that follows LIKE at i: it ends at a
// comma or a closing parenthesis of its own level, or at a word that begins
// what comes after an expression (AND, THEN, WHERE ...).
std::size_t patternEnd(const std::vector<Token>& t, std::size_t i) {
    static constexpr std::string_view ends[] = {"and",    "or",    "then",  "else",   "end",    "when",
                                                "escape", "order", "group", "having", "limit",  "union",
                                                "from",   "where", "is",    "not",    "collate"};
    int depth = 0;
    const std::size_t start = i;
    std::size_t last = i;
    for (; i < t.size(); ++i) {
        const Token& k = t[i];
        if (k.isPunct("(")) {
            ++depth;
        } else if (k.isPunct(")")) {
            if (depth == 0)
                break;
            --depth;
        } else if (depth == 0 && (k.isPunct(",") || k.isPunct(";"))) {
            break;
        } else if (depth == 0 && last > start && k.is(TokenKind::Identifier)) {
            bool stop = false;
            for (auto e : ends)
                stop = stop || k.isWord(e);
            if (stop)
                break;
        }
        if (k.significant())
            last = i + 1;
    }
    return last;
}

// SQLite sorts NULL before every value, PostgreSQL after it: an ORDER BY item
// that does not say where its NULLs go gets SQLite's place for them, first
// ascending and last descending. Not where a LIMIT follows: there the order
// of an index (NULLs last) lets PostgreSQL stop after the rows it needs, which
// a per-keystroke search at hospital scale depends on; which rows a limited
// list ends with, when its sort key is NULL, is left to each engine.
void nullsAsSqlite(std::vector<Token>& t) {
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::vector<std::pair<std::size_t, const char*>> ends; // after which token, what
    for (std::size_t i = 0; i < t.size(); ++i) {
        const std::size_t by = nextSig(t, i + 1);
        if (!t[i].isWord("order") || by >= t.size() || !t[by].isWord("by"))
            continue;
        int depth = 0;
        std::size_t last = none; // the current item's last token
        bool desc = false, placed = false, limited = false;
        std::vector<std::pair<std::size_t, const char*>> clause;
        const auto item = [&] {
            if (last != none && !placed)
                clause.emplace_back(last, desc ? " NULLS LAST" : " NULLS FIRST");
            last = none;
            desc = placed = false;
        };
        for (std::size_t j = by + 1; j < t.size(); ++j) {
            const Token& k = t[j];
            if (!k.significant())
                continue;
            if (depth == 0 && (k.isPunct(")") || k.isPunct(";") || k.isWord("limit") || k.isWord("offset") ||
                               k.isWord("rows") || k.isWord("range") || k.isWord("groups"))) {
                limited = k.isWord("limit") || k.isWord("offset");
                break;
            }
            if (depth == 0 && k.isPunct(",")) {
                item();
                continue;
            }
            if (k.isPunct("("))
                ++depth;
            else if (k.isPunct(")"))
                --depth;
            if (depth == 0 && k.isWord("desc"))
                desc = true;
            if (depth == 0 && k.isWord("nulls"))
                placed = true;
            last = j;
        }
        item();
        if (!limited)
            ends.insert(ends.end(), clause.begin(), clause.end());
    }
    std::sort(ends.begin(), ends.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [after, text] : ends)
        t.insert(t.begin() + static_cast<std::ptrdiff_t>(after + 1), word(text));
}

} // namespace

bool startsWithPg(std::string_view name) {
    return name.size() > 3 && (name[0] == 'p' || name[0] == 'P') && (name[1] == 'g' || name[1] == 'G') &&
           name[2] == '_';
}

std::string toUpperAscii(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::vector<Token> toPostgres(std::vector<Token> tokens) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        // 1.15 is a REAL in SQLite and an exact numeric in PostgreSQL: the
        // same arithmetic must round the same way.
        if (t.is(TokenKind::Number) && t.text.find_first_of(".eE") != std::string::npos) {
            t.text = "float8 '" + t.text + "'";
            continue;
        }
        if (!t.is(TokenKind::Identifier))
            continue;
        const std::size_t next = nextSig(tokens, i + 1);
        const bool call = next < tokens.size() && tokens[next].isPunct("(");
        if (call && t.isWord("cast")) {
            // CAST(x AS INTEGER) and CAST(x AS REAL) read text as SQLite does: sqlite_int(x), sqlite_real(x).
            int depth = 0;
            std::size_t close = next;
            for (; close < tokens.size(); ++close) {
                if (tokens[close].isPunct("("))
                    ++depth;
                else if (tokens[close].isPunct(")") && --depth == 0)
                    break;
            }
            const std::size_t type = prevSig(tokens, close);
            const std::size_t as = type < tokens.size() ? prevSig(tokens, type) : tokens.size();
            if (close < tokens.size() && as < tokens.size() && tokens[as].isWord("as") &&
                (tokens[type].isWord("integer") || tokens[type].isWord("real"))) {
                t.text = tokens[type].isWord("integer") ? "sqlite_int" : "sqlite_real";
                tokens[type].text.clear();
                tokens[as].text.clear();
            }
        } else if (t.isWord("like")) {
            t.text = "ILIKE"; // SQLite's LIKE ignores letter case
            // ... and has no escape character unless it is given one; PostgreSQL's is the backslash.
            const std::size_t end = patternEnd(tokens, i + 1);
            const std::size_t after = nextSig(tokens, end);
            if (after >= tokens.size() || !tokens[after].isWord("escape")) {
                tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(end), word(" ESCAPE ''"));
            }
        } else if (t.isWord("integer") && prevSig(tokens, i) < tokens.size() &&
                   tokens[prevSig(tokens, i)].isWord("as")) {
            t.text = "BIGINT"; // CAST(x AS INTEGER): SQLite's integers have eight bytes
        } else if (call && t.isWord("ifnull")) {
            t.text = "coalesce"; // types its arguments together, as SQLite's ifnull takes any two
        } else if (t.isWord("real")) {
            t.text = "float8"; // SQLite's REAL has eight bytes, PostgreSQL's four
        } else if (call && t.isWord("char")) {
            const std::size_t before = prevSig(tokens, i);
            if (before >= tokens.size() || !tokens[before].isWord("as"))
                t.text = "chr"; // char(n) the character, not the type
        } else if (call && (t.isWord("max") || t.isWord("min")) && severalArguments(tokens, next)) {
            t.text = t.isWord("max") ? "greatest" : "least"; // SQLite's scalar max(a, b)
        }
    }
    nullsAsSqlite(tokens);
    return tokens;
}

std::vector<Token> toPostgresSchema(std::vector<Token> tokens) {
    tokens = toPostgres(std::move(tokens));
    std::vector<Token> out;
    out.reserve(tokens.size());
    bool inTable = false;
    int depth = 0;
    std::size_t columnStart = 0; // in out: where the current column definition began
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.isWord("create")) {
            const std::size_t n = nextSig(tokens, i + 1);
            inTable = n < tokens.size() && tokens[n].isWord("table");
            depth = 0;
        }
        if (t.isPunct("(")) {
            ++depth;
            out.push_back(std::move(t));
            if (inTable && depth == 1)
                columnStart = out.size();
            continue;
        }
        if (t.isPunct(")")) {
            --depth;
            out.push_back(std::move(t));
            continue;
        }
        if (inTable && depth == 1 && t.isPunct(",")) {
            out.push_back(std::move(t));
            columnStart = out.size();
            continue;
        }
        // INTEGER PRIMARY KEY [AUTOINCREMENT]: SQLite numbers the rows itself.
        if (inTable && t.isWord("integer")) {
            const std::size_t p = nextSig(tokens, i + 1);
            const std::size_t k = p < tokens.size() ? nextSig(tokens, p + 1) : p;
            if (k < tokens.size() && tokens[p].isWord("primary") && tokens[k].isWord("key")) {
                out.push_back(word("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
                i = k;
                const std::size_t a = nextSig(tokens, i + 1);
                if (a < tokens.size() && tokens[a].isWord("autoincrement"))
                    i = a;
                continue;
            }
        }
        if (t.isWord("integer")) {
            t.text = "BIGINT"; // SQLite's integers have eight bytes
        }
        // A text column COLLATE NOCASE becomes citext: equal, ordered and
        // matched (LIKE) without regard to letter case, as SQLite's NOCASE.
        if (inTable && depth == 1 && t.isWord("collate")) {
            const std::size_t n = nextSig(tokens, i + 1);
            if (n < tokens.size() && tokens[n].isWord("nocase")) {
                int sig = 0;
                for (std::size_t j = columnStart; j < out.size(); ++j) {
                    if (!out[j].significant())
                        continue;
                    if (++sig == 2 && out[j].isWord("text"))
                        out[j].text = "citext";
                }
                i = n;
                continue;
            }
        }
        out.push_back(std::move(t));
    }
    return out;
}

} // namespace tavrix::server
