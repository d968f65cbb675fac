/*
 * Turns one client statement into either a stored-procedure call or SQL text for SQLite.
 * parseStatement checks the size and NUL bytes, tries quickCall for the common call shape, and
 * otherwise tokenizes. Statements led by SELECT, INSERT, UPDATE or DELETE then go through
 * translateNames, translateQuoting, translateDelete, translateConvert and translateSelectLists in
 * that order and are joined back into text; other statements led by a name are read by parseCall.
 * Each pass works on the same token vector, changing it in place or rebuilding it.
 * translateConvert runs before translateSelectLists because it folds a type's size parentheses
 * into one string literal, which then opens no select frame.
 */
#include "server/Translator.h"

#include "server/Limits.h"
#include "server/ServerError.h"

#include <array>
#include <charconv>
#include <cstdlib>

namespace tavrix::server {

namespace {

// The databases a name may be qualified with; isHospitalDatabase compares names against them
// ignoring letter case.
constexpr std::array<std::string_view, 6> kDatabases = {"PATIENT_DATA", "RADIOLOGY", "BILLING",
                                                        "BUILD_FILE",   "PASSWORD",  "REPORTS"};

std::string upper(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Index of the next significant token at or after i, or tokens.size().
std::size_t nextSig(const std::vector<Token>& t, std::size_t i) {
    while (i < t.size() && !t[i].significant())
        ++i;
    return i;
}

// Always throws. A non-empty why adds one more sentence after the "Incorrect syntax near" message.
[[noreturn]] void syntaxError(const std::string& near, const std::string& why = {}) {
    std::string msg = "Incorrect syntax near '" + excerpt(near) + "'.";
    if (!why.empty())
        msg += " " + why;
    throw ServerError(ErrorNumber::SyntaxError, msg);
}

// Made tokens carry offset 0, since they have no place in the client's text.
Token makeToken(TokenKind kind, std::string text) {
    return Token{kind, std::move(text), 0};
}

bool isNamePart(const Token& t) {
    return t.is(TokenKind::Identifier) || t.is(TokenKind::QuotedName);
}

// Every quoted name becomes "name", SQLite's own quoting; N'x' becomes 'x'.
void translateQuoting(std::vector<Token>& tokens) {
    // Bracket and backtick names are rewritten in double quotes with each '"' doubled, so [a"b]
    // gives "a""b". Names already in double quotes keep their text, doubling included.
    for (auto& t : tokens) {
        if (t.is(TokenKind::QuotedName) && t.text.front() != '"') {
            std::string quoted = "\"";
            for (char c : t.name()) {
                quoted.push_back(c);
                if (c == '"')
                    quoted.push_back('"');
            }
            t.text = quoted + "\"";
        } else if (t.is(TokenKind::String) && t.text.front() != '\'') {
            // Removing the N leaves a plain 'x' literal.
            t.text.erase(0, 1);
        }
    }
}

// T-SQL allows "DELETE table WHERE ..."; SQLite needs FROM.
void translateDelete(std::vector<Token>& tokens) {
    // Only the statement's first word is checked. "DELETE PATIENT_DATA__visits WHERE ..." gains
    // "FROM " before the table, while "DELETE FROM ..." stays as it is.
    const std::size_t first = nextSig(tokens, 0);
    if (first >= tokens.size() || !tokens[first].isWord("delete"))
        return;
    const std::size_t second = nextSig(tokens, first + 1);
    if (second < tokens.size() && !tokens[second].isWord("from")) {
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(second),
                      {makeToken(TokenKind::Identifier, "FROM"), makeToken(TokenKind::Space, " ")});
    }
}

// convert(type, expr[, style]) becomes tsql_convert('type', expr[, style]).
// The type is a name with an optional list of sizes: varchar(10), decimal(10, 2).
void translateConvert(std::vector<Token>& tokens) {
    std::vector<Token> out;
    out.reserve(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // open is the index of the '(' after convert, or past the end when this token starts no
        // convert call; the token then goes straight to out.
        const std::size_t open = tokens[i].isWord("convert") ? nextSig(tokens, i + 1) : tokens.size();
        if (open >= tokens.size() || !tokens[open].isPunct("(")) {
            out.push_back(std::move(tokens[i]));
            continue;
        }
        std::size_t j = nextSig(tokens, open + 1);
        if (j >= tokens.size() || !tokens[j].is(TokenKind::Identifier))
            syntaxError("convert", "CONVERT needs a type and a value.");
        std::string type = tokens[j].text;
        j = nextSig(tokens, j + 1);
        if (j < tokens.size() && tokens[j].isPunct("(")) {
            type += "(";
            // Each size is a number or max, with commas between sizes. Blanks and comments between
            // them are dropped, so decimal(10, 2) becomes 'decimal(10,2)'.
            for (j = nextSig(tokens, j + 1);; j = nextSig(tokens, j + 1)) {
                if (j >= tokens.size() || !(tokens[j].is(TokenKind::Number) || tokens[j].isWord("max")))
                    syntaxError("convert", "The size of a CONVERT type is a number.");
                type += tokens[j].text;
                j = nextSig(tokens, j + 1);
                if (j < tokens.size() && tokens[j].isPunct(")"))
                    break;
                if (j >= tokens.size() || !tokens[j].isPunct(","))
                    syntaxError("convert", "The size of a CONVERT type is a number.");
                type += ",";
            }
            type += ")";
            j = nextSig(tokens, j + 1);
        }
        if (j >= tokens.size() || !tokens[j].isPunct(","))
            syntaxError("convert", "CONVERT needs a type and a value.");
        out.push_back(makeToken(TokenKind::Identifier, "tsql_convert"));
        // The tokens from just after convert up to its '(' are kept, so a blank written before the
        // parenthesis stays.
        for (std::size_t k = i + 1; k <= open; ++k)
            out.push_back(std::move(tokens[k]));
        out.push_back(makeToken(TokenKind::String, "'" + type + "'"));
        // Setting i to j - 1 makes the loop copy the comma next and carry on, so a convert nested
        // in the value is rewritten too. convert(varchar(10), d, 101) becomes
        // tsql_convert('varchar(10)', d, 101).
        i = j - 1; // the comma comes next
    }
    tokens = std::move(out);
}

// A row limit is a whole number, as the hospital's server takes it.
long long rowLimit(const Token& t) {
    // from_chars must use up the whole token, so "1.5" and "10e2" are refused, as is any token
    // that is not a Number.
    long long value = -1;
    const char* end = t.text.data() + t.text.size();
    const auto [ptr, ec] = std::from_chars(t.text.data(), end, value);
    if (!t.is(TokenKind::Number) || ec != std::errc() || ptr != end || value < 0)
        syntaxError(t.text, "TOP needs a whole number of rows.");
    return value;
}

// The words after which a select list has ended.
bool endsSelectList(const Token& t) {
    static constexpr std::string_view words[] = {"from",  "where",  "group",     "having", "order",
                                                 "union", "except", "intersect", "limit",  "window"};
    for (auto w : words)
        if (t.isWord(w))
            return true;
    return false;
}

// The state of one query level. inSelectList holds from SELECT until one of the endsSelectList
// words, expectItem is true at the start of an item (after SELECT or a comma), and top stays -1
// unless a TOP was read.
struct SelectFrame {
    bool inSelectList = false;
    bool expectItem = false;
    long long top = -1;
    std::optional<Token> alias; // of the item being read, written after its expression
    // Set once any significant token follows the '='; closeItem refuses an alias without it.
    bool aliasHasExpression = false;
};

// "SELECT TOP n ..." becomes "SELECT ... LIMIT n" (also in subqueries), and a
// select-list item "alias = expression" becomes "expression AS alias". One
// pass: each parenthesis opens a frame that remembers what to write when its
// item or its query ends.
void translateSelectLists(std::vector<Token>& tokens) {
    std::vector<Token> out;
    out.reserve(tokens.size() + 8);
    // frames[0] is the statement's own level. Each '(' pushes a frame and its ')' pops it, whether
    // the parentheses hold a subquery or only an expression.
    std::vector<SelectFrame> frames(1);

    // " AS alias" goes right after the expression, before blanks and comments.
    auto closeItem = [&](SelectFrame& f) {
        if (!f.alias)
            return;
        if (!f.aliasHasExpression)
            syntaxError("=");
        // Walking back over trailing blanks and comments puts the alias right after its
        // expression, so "SELECT total = a + b FROM t" becomes "SELECT a + b AS "total" FROM t",
        // blanks aside.
        std::size_t at = out.size();
        while (at > 0 && !out[at - 1].significant())
            --at;
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at),
                   {makeToken(TokenKind::Space, " "), makeToken(TokenKind::Identifier, "AS"),
                    makeToken(TokenKind::Space, " "), std::move(*f.alias)});
        f.alias.reset();
    };
    auto closeQuery = [&](SelectFrame& f) {
        closeItem(f);
        // LIMIT goes at the end of the frame's output, after any ORDER BY. For a subquery it comes
        // before the closing ')', which is pushed afterwards: "(SELECT TOP 1 id FROM t ORDER BY
        // d)" becomes "(SELECT id FROM t ORDER BY d LIMIT 1)".
        if (f.top >= 0)
            out.insert(out.end(),
                       {makeToken(TokenKind::Space, " "), makeToken(TokenKind::Identifier, "LIMIT"),
                        makeToken(TokenKind::Space, " "),
                        makeToken(TokenKind::Number, std::to_string(f.top))});
    };

    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.significant()) {
            out.push_back(std::move(t));
            continue;
        }
        SelectFrame& f = frames.back();
        // Any significant token after the '=' counts as the alias's expression.
        if (f.alias)
            f.aliasHasExpression = true;
        if (t.isPunct("(")) {
            out.push_back(std::move(t));
            frames.emplace_back();
            continue;
        }
        if (t.isPunct(")")) {
            // A ')' at the outermost level has no frame to close.
            if (frames.size() == 1)
                syntaxError(")");
            closeQuery(f);
            frames.pop_back();
            out.push_back(std::move(t));
            continue;
        }
        if (t.isWord("select")) {
            f.inSelectList = true;
            f.expectItem = true;
            out.push_back(std::move(t));
            std::size_t j = nextSig(tokens, i + 1);
            // DISTINCT or ALL is copied first, so "SELECT DISTINCT TOP 5" keeps DISTINCT and still
            // finds TOP.
            if (j < tokens.size() && (tokens[j].isWord("distinct") || tokens[j].isWord("all"))) {
                for (++i; i <= j; ++i)
                    out.push_back(std::move(tokens[i]));
                // i steps back by one so the next lookup starts right after DISTINCT or ALL.
                --i;
                j = nextSig(tokens, i + 1);
            }
            if (j < tokens.size() && tokens[j].isWord("top")) {
                std::size_t k = nextSig(tokens, j + 1);
                // Both "TOP 5" and "TOP (5)" are read; in the second form, ')' must follow the
                // number directly.
                const bool paren = k < tokens.size() && tokens[k].isPunct("(");
                if (paren)
                    k = nextSig(tokens, k + 1);
                if (k >= tokens.size())
                    syntaxError("top", "TOP needs a whole number of rows.");
                f.top = rowLimit(tokens[k]);
                std::size_t end = k + 1;
                if (paren) {
                    end = nextSig(tokens, k + 1);
                    if (end >= tokens.size() || !tokens[end].isPunct(")"))
                        syntaxError("top");
                    ++end;
                }
                // The blanks between SELECT (or DISTINCT) and TOP are copied, then i jumps past
                // TOP, its number and any ')', so none of these reach the output. The row count
                // comes back only as LIMIT when the frame closes.
                for (++i; i < j; ++i)
                    out.push_back(std::move(tokens[i]));
                i = end - 1;
            }
            continue;
        }
        // Outside a select list, as in WHERE or VALUES, tokens pass through unchanged, '='
        // included.
        if (!f.inSelectList) {
            out.push_back(std::move(t));
            continue;
        }
        if (endsSelectList(t)) {
            closeItem(f);
            f.inSelectList = false;
            out.push_back(std::move(t));
            continue;
        }
        if (t.isPunct(",")) {
            closeItem(f);
            f.expectItem = true;
            out.push_back(std::move(t));
            continue;
        }
        // "name = expression" is read as an alias only at the start of an item. "SELECT a = 1"
        // names the column a, while in "SELECT x + a = 1" the '=' stays a comparison.
        if (f.expectItem && isNamePart(t)) {
            const std::size_t eq = nextSig(tokens, i + 1);
            if (eq < tokens.size() && tokens[eq].isPunct("=")) {
                Token alias = std::move(t);
                // A bare alias is put in double quotes; a quoted name already has them from
                // translateQuoting.
                if (alias.is(TokenKind::Identifier))
                    alias = makeToken(TokenKind::QuotedName, "\"" + alias.text + "\"");
                f.alias = std::move(alias);
                f.aliasHasExpression = false;
                f.expectItem = false;
                // The '=' and any blanks between the alias and it are dropped.
                i = eq; // the expression follows the '='
                continue;
            }
        }
        f.expectItem = false;
        out.push_back(std::move(t));
    }
    // A '(' still open at the end is a syntax error; otherwise the outermost frame closes like any
    // query.
    if (frames.size() != 1)
        syntaxError("(", "A parenthesis is not closed.");
    closeQuery(frames.front());
    tokens = std::move(out);
}

} // namespace

bool isHospitalDatabase(std::string_view name) {
    for (auto db : kDatabases)
        if (equalsIgnoreCase(db, name))
            return true;
    return false;
}

// The database part is put in upper case and the object is kept as written:
// storageName("radiology", "films") gives "RADIOLOGY__films".
std::string storageName(std::string_view database, std::string_view object) {
    return upper(database) + "__" + std::string(object);
}

void translateNames(std::vector<Token>& tokens) {
    // isnull(a, b) is T-SQL's ifnull; SQLite reads the bare word as an operator.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].isWord("isnull"))
            continue;
        const std::size_t next = nextSig(tokens, i + 1);
        // isnull is renamed only when '(' follows it, so "x isnull" used as an operator stays as
        // it is.
        if (next < tokens.size() && tokens[next].isPunct("("))
            tokens[i].text = "ifnull";
    }
    std::vector<Token> out;
    out.reserve(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::size_t objectAt = 0;
        // The parts must touch: the '.' must be the very next token, so "PATIENT_DATA . x" is not
        // merged. alias.column has no second dot and passes through, and DB.owner.object loses its
        // owner part.
        if (i + 2 < tokens.size() && isNamePart(tokens[i]) && tokens[i + 1].isPunct(".")) {
            if (tokens[i + 2].isPunct("."))
                objectAt = i + 3; // DB..object
            else if (isNamePart(tokens[i + 2]) && i + 4 < tokens.size() && tokens[i + 3].isPunct(".") &&
                     isNamePart(tokens[i + 4]))
                objectAt = i + 4; // DB.owner.object
        }
        if (objectAt == 0) { // not a qualified name (alias.column, or no name at all)
            out.push_back(std::move(tokens[i]));
            continue;
        }
        // A "DB.." with no name after it is a syntax error.
        if (objectAt >= tokens.size() || !isNamePart(tokens[objectAt]))
            syntaxError(tokens[i].text + "..", "An object name is missing.");
        const std::string db = tokens[i].name();
        // The first part of a DB..object or DB.owner.object name must be a hospital database,
        // otherwise error 208 is raised.
        if (!isHospitalDatabase(db))
            throw ServerError(ErrorNumber::InvalidObject, "Invalid object name '" + excerpt(db) + ".." +
                                                              excerpt(tokens[objectAt].name()) + "'.");
        Token merged = makeToken(TokenKind::Identifier, storageName(db, tokens[objectAt].name()));
        // The merged token keeps the offset of the database name.
        merged.offset = tokens[i].offset;
        out.push_back(std::move(merged));
        // i moves to the object so the loop carries on after it: "patient_data..visits" has become
        // the single token PATIENT_DATA__visits.
        i = objectAt;
    }
    tokens = std::move(out);
}

namespace {

ParsedStatement parseCall(const std::vector<Token>& tokens, std::size_t i) {
    ParsedStatement out;
    out.kind = ParsedStatement::Kind::Call;
    if (tokens[i].isWord("exec") || tokens[i].isWord("execute"))
        i = nextSig(tokens, i + 1);
    // The name must be written without blanks: DB..name or DB.owner.name.
    if (i + 3 >= tokens.size() || !isNamePart(tokens[i]) || !tokens[i + 1].isPunct("."))
        syntaxError(i < tokens.size() ? tokens[i].text : std::string(),
                    "Expected a procedure call such as DATABASE..procedure 'argument'.");
    std::size_t nameAt;
    if (tokens[i + 2].isPunct("."))
        nameAt = i + 3;
    else if (isNamePart(tokens[i + 2]) && i + 4 < tokens.size() && tokens[i + 3].isPunct("."))
        nameAt = i + 4;
    else
        syntaxError(tokens[i].text, "Expected a procedure call such as DATABASE..procedure 'argument'.");
    if (nameAt >= tokens.size() || !isNamePart(tokens[nameAt]))
        syntaxError(tokens[i].text + "..", "The procedure name is missing.");
    out.call.database = tokens[i].name();
    out.call.name = tokens[nameAt].name();
    // An unknown database is reported as a missing procedure (2812), not as a missing object.
    if (!isHospitalDatabase(out.call.database))
        throw ServerError(ErrorNumber::UnknownProcedure, "Could not find stored procedure '" +
                                                             excerpt(out.call.database) + ".." +
                                                             excerpt(out.call.name) + "'.");

    std::size_t j = nameAt + 1;
    // The token right after the name must be a blank or the end, so "DB..proc'a'" is refused.
    if (j < tokens.size() && tokens[j].significant())
        syntaxError(tokens[j].text, "A blank must separate the procedure name from its arguments.");
    j = nextSig(tokens, j);
    bool expectValue = true;
    bool first = true;
    for (; j < tokens.size(); j = nextSig(tokens, j + 1)) {
        const Token& t = tokens[j];
        if (t.is(TokenKind::Comment))
            syntaxError(t.text.substr(0, 2), "Comments are not accepted in a procedure call.");
        if (expectValue) {
            if (t.is(TokenKind::String))
                out.call.arguments.emplace_back(t.stringValue());
            else if (t.is(TokenKind::Number))
                out.call.arguments.emplace_back(t.text);
            else if (t.isPunct("-") && j + 1 < tokens.size() && tokens[j + 1].is(TokenKind::Number)) {
                out.call.arguments.emplace_back("-" + tokens[j + 1].text);
                ++j;
            } else if (t.isWord("null"))
                out.call.arguments.emplace_back(std::nullopt);
            else
                syntaxError(t.text, "Arguments must be quoted values separated by commas.");
            expectValue = false;
        } else {
            if (!t.isPunct(","))
                syntaxError(t.text, t.isPunct(";") ? "Only one statement is accepted per call."
                                                   : "Arguments must be separated by commas.");
            expectValue = true;
        }
        first = false;
    }
    // An empty argument list is allowed, but a trailing comma is not.
    if (expectValue && !first)
        syntaxError(",", "An argument is missing after the last comma.");
    // Comments between arguments were refused above; nextSig skipped them only to look.
    for (const auto& t : tokens)
        if (t.is(TokenKind::Comment))
            syntaxError(t.text.substr(0, 2), "Comments are not accepted in a procedure call.");
    return out;
}

} // namespace

namespace {

// Character classes of the tokenizer, as a table: 1 starts a name, 2 goes on with one.
constexpr std::array<unsigned char, 256> kNameClass = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        const bool start =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '#' || c >= 0x80;
        // Bit 1 marks the characters that may start a name and bit 2 every name character: the
        // same classes as the tokenizer's isNameStart and isNameChar, so both readers split names
        // alike.
        t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(
            (start ? 1 : 0) | (start || (c >= '0' && c <= '9') || c == '$' ? 2 : 0));
    }
    return t;
}();

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isNameStartChar(char c) {
    return kNameClass[static_cast<unsigned char>(c)] & 1;
}
bool isNameChar(char c) {
    return kNameClass[static_cast<unsigned char>(c)] & 2;
}

// The form nearly every call takes, read without tokenizing:
//   DATABASE..procedure 'a','b'
// Anything else (another form, or a mistake to report) returns nothing and
// goes the general way, which gives the same result or the error.
std::optional<ParsedStatement> quickCall(std::string_view text) {
    // Reads only DATABASE..procedure followed by quoted strings with commas between them, keeping
    // the database name as written. "PATIENT_DATA..find_patient 'O''Brien','x'" gives the
    // arguments "O'Brien" and "x". EXEC, numbers, NULL, comments, ';' or a trailing comma all make
    // it return nothing.
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto blanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };
    auto name = [&]() -> std::string_view {
        const std::size_t start = i;
        if (i >= n || !isNameStartChar(text[i]))
            return {};
        while (i < n && isNameChar(text[i]))
            ++i;
        return text.substr(start, i - start);
    };
    blanks();
    const std::string_view database = name();
    // The first name must be a hospital database and ".." must follow it at once; DB.owner.name
    // goes the general way.
    if (database.empty() || !isHospitalDatabase(database) || text.substr(i, 2) != "..")
        return std::nullopt;
    i += 2;
    const std::string_view procedure = name();
    if (procedure.empty())
        return std::nullopt;
    ParsedStatement out;
    out.kind = ParsedStatement::Kind::Call;
    out.call.database = std::string(database);
    out.call.name = std::string(procedure);
    // As in parseCall, a blank must separate the name from the first argument.
    if (i < n && !isBlank(text[i]))
        return std::nullopt;
    blanks();
    while (i < n) {
        if (text[i] != '\'')
            return std::nullopt;
        std::string value;
        for (++i;; ++i) {
            if (i >= n)
                return std::nullopt;
            if (text[i] == '\'') {
                if (i + 1 < n && text[i + 1] == '\'') {
                    value.push_back('\'');
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            value.push_back(text[i]);
        }
        out.call.arguments.emplace_back(std::move(value));
        blanks();
        if (i == n)
            break;
        if (text[i] != ',')
            return std::nullopt;
        ++i;
        blanks();
        // A comma with nothing after it returns nothing, which leaves parseCall to report the
        // missing argument.
        if (i == n)
            return std::nullopt;
    }
    return out;
}

} // namespace

ParsedStatement parseStatement(std::string_view text) {
    // The size limit is checked on the raw bytes before any other work.
    if (static_cast<std::int64_t>(text.size()) > Limit::StatementBytes)
        throw ServerError(ErrorNumber::LimitExceeded, "The statement is " + std::to_string(text.size()) +
                                                          " bytes long; the server takes at most " +
                                                          std::to_string(Limit::StatementBytes) + ".");
    // SQLite would stop reading at a NUL, so the text it ran would not be the text checked here.
    if (text.find('\0') != std::string_view::npos)
        syntaxError("\\0", "A statement may not hold a NUL character.");
    if (auto call = quickCall(text))
        return std::move(*call);
    std::vector<Token> tokens = tokenize(text);
    const std::size_t first = nextSig(tokens, 0);
    if (first >= tokens.size())
        throw ServerError(ErrorNumber::SyntaxError, "The statement is empty.");
    const Token& lead = tokens[first];
    static constexpr std::string_view verbs[] = {"select", "insert", "update", "delete"};
    // The verb is stored in lower case, as listed here, whatever case the client wrote.
    for (auto verb : verbs) {
        if (!lead.isWord(verb))
            continue;
        // A ';' outside literals and comments refuses the statement; a ';' inside a string belongs
        // to the String token and passes.
        for (const auto& t : tokens)
            if (t.isPunct(";"))
                syntaxError(";", "Only one statement is accepted per call.");
        translateNames(tokens);
        translateQuoting(tokens);
        translateDelete(tokens);
        translateConvert(tokens);
        translateSelectLists(tokens);
        ParsedStatement out;
        out.kind = ParsedStatement::Kind::Query;
        out.verb = std::string(verb);
        out.sql = joinTokens(tokens);
        return out;
    }
    // Any other statement led by a name, EXEC included, is read as a procedure call.
    if (lead.is(TokenKind::Identifier) || lead.is(TokenKind::QuotedName))
        return parseCall(tokens, first);
    syntaxError(lead.text,
                "Only procedure calls and SELECT, INSERT, UPDATE or DELETE statements are accepted.");
}

} // namespace tavrix::server
