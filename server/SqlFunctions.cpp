/*
 * Registers scalar functions on an SQLite connection so that statements written for the hospital's
 * server can run on SQLite, and parses the date text that those functions and other server code
 * share. Each function reads its arguments through text() and answers through resultText(), an SQL
 * NULL or an SQL error; where it checks, a NULL argument gives a NULL result. Dates travel as
 * "yyyy-mm-dd hh:mm:ss" text. parseDate() brings input into that form, isoParts() splits it back
 * into numbers, and civilSeconds() and civilText() move it into and out of std::chrono seconds for
 * arithmetic. Functions that read the time reach the ServerClock through the user-data pointer
 * fixed at registration.
 */
#include "server/SqlFunctions.h"

#include "server/Limits.h"
#include "server/PasswordHash.h"
#include "server/ServerError.h"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace tavrix::server {

namespace {

// The length comes from sqlite3_value_bytes after the text is fetched, so the string holds all of
// the value's UTF-8 bytes, embedded NULs included. A NULL value comes back as empty text.
std::string text(sqlite3_value* v) {
    const unsigned char* p = sqlite3_value_text(v);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_value_bytes(v)))
             : std::string();
}

void resultText(sqlite3_context* ctx, const std::string& s) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the result outlives the local string it
    // came from.
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// Reads at most maxDigits digits from i and moves i past them; it returns false only when no digit
// is there. With "20240105", i = 0 and maxDigits 4, it yields 2024 and leaves i at 4.
bool readInt(std::string_view s, std::size_t& i, int maxDigits, int& out) {
    int digits = 0;
    out = 0;
    while (i < s.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) {
        out = out * 10 + (s[i] - '0');
        ++i;
        ++digits;
    }
    return digits > 0;
}

// A conversion takes the years 1753 to 9999, as the hospital's server does.
bool validDate(int y, int m, int d, int firstYear = 1753) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < firstYear || y > 9999 || m < 1 || m > 12 || d < 1)
        return false;
    // Gregorian leap rule: 2000 and 2024 are leap years but 1900 is not, so 29 February 1900 is
    // refused.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[m - 1] + ((m == 2 && leap) ? 1 : 0);
}

std::string isoText(int y, int mo, int d, int h, int mi, int s) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    return buf;
}

// Time part after the date: "hh:mm[:ss[.fff]] [AM|PM]".
bool parseTime(std::string_view s, std::size_t i, int& h, int& mi, int& sec) {
    // Starts at i, where the date part ended. Blanks or a 'T' may separate date and time, and
    // nothing after them means midnight.
    h = mi = sec = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == 'T'))
        ++i;
    if (i == s.size())
        return true;
    if (!readInt(s, i, 2, h) || i >= s.size() || s[i] != ':')
        return false;
    ++i;
    if (!readInt(s, i, 2, mi))
        return false;
    if (i < s.size() && s[i] == ':') {
        ++i;
        if (!readInt(s, i, 2, sec))
            return false;
        // Fractional seconds are skipped and dropped, so the result keeps whole seconds only.
        if (i < s.size() && s[i] == '.') {
            ++i;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
                ++i;
        }
    }
    while (i < s.size() && s[i] == ' ')
        ++i;
    // Only AM or PM, in any letter case, may follow the time. 12 AM becomes hour 0, 1 PM becomes
    // 13 and 12 PM stays 12, so "3:30 pm" gives h = 15.
    if (i < s.size()) {
        std::string rest(s.substr(i));
        for (auto& c : rest)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (rest == "PM" && h < 12)
            h += 12;
        else if (rest == "AM" && h == 12)
            h = 0;
        else if (rest != "AM" && rest != "PM")
            return false;
    }
    // The range check comes after the AM/PM shift, so "25:00" and "10:60" fail here.
    return h < 24 && mi < 60 && sec < 60;
}

// Short month names for formatDate's default style, indexed by month minus one.
const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The numbers of a date and time; the time fields stay 0 when the text holds only a date.
struct DateParts {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
};

// Precondition: the count characters from at are all digits, as isoShaped has checked. No bounds
// or digit test is made here.
int digitsAt(std::string_view s, std::size_t at, std::size_t count) {
    int n = 0;
    for (std::size_t i = at; i < at + count; ++i)
        n = n * 10 + (s[i] - '0');
    return n;
}

// The shape "yyyy-mm-dd[ hh:mm[:ss[.fff]]]", digits where digits belong.
bool isoShaped(std::string_view s) {
    // digit() also checks the index, so a short text fails the test instead of being read past its
    // end.
    auto digit = [&](std::size_t i) {
        return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]));
    };
    // The lengths accepted are 10 (date), 16 (with hh:mm), 19 (with seconds), or more than 20 for
    // a fraction after a dot. Lengths 17, 18 and 20 never pass the whole check.
    if (s.size() != 10 && s.size() != 16 && s.size() < 19)
        return false;
    if (!(digit(0) && digit(1) && digit(2) && digit(3) && s[4] == '-' && digit(5) && digit(6) &&
          s[7] == '-' && digit(8) && digit(9)))
        return false;
    if (s.size() == 10)
        return true;
    if (!((s[10] == ' ' || s[10] == 'T') && digit(11) && digit(12) && s[13] == ':' && digit(14) && digit(15)))
        return false;
    if (s.size() == 16)
        return true;
    if (!(s[16] == ':' && digit(17) && digit(18)))
        return false;
    if (s.size() == 19)
        return true;
    if (s[19] != '.')
        return false;
    for (std::size_t i = 20; i < s.size(); ++i)
        if (!digit(i))
            return false;
    return s.size() > 20;
}

// The parts of ISO date text, when the date and the time of day exist.
std::optional<DateParts> isoParts(std::string_view s) {
    if (!isoShaped(s))
        return std::nullopt;
    DateParts p;
    p.y = digitsAt(s, 0, 4);
    p.mo = digitsAt(s, 5, 2);
    p.d = digitsAt(s, 8, 2);
    if (s.size() >= 16) {
        p.h = digitsAt(s, 11, 2);
        p.mi = digitsAt(s, 14, 2);
    }
    if (s.size() >= 19)
        p.s = digitsAt(s, 17, 2);
    // Stored dates may reach back before the years a conversion accepts.
    if (!validDate(p.y, p.mo, p.d, 1) || p.h > 23 || p.mi > 59 || p.s > 59)
        return std::nullopt;
    return p;
}

// Style 101 gives mm/dd/yyyy, 103 dd/mm/yyyy, 110 mm-dd-yyyy, 112 yyyymmdd, 108 the time only, 23
// the date only and 120 full ISO. Any other number takes "Mon dd yyyy hh:miAM", so 2024-01-05
// 15:30 gives "Jan  5 2024  3:30PM".
std::string formatDate(const DateParts& p, int style) {
    char buf[64];
    switch (style) {
    case 101:
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", p.mo, p.d, p.y);
        break;
    case 103:
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", p.d, p.mo, p.y);
        break;
    case 110:
        std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", p.mo, p.d, p.y);
        break;
    case 112:
        std::snprintf(buf, sizeof buf, "%04d%02d%02d", p.y, p.mo, p.d);
        break;
    case 108:
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", p.h, p.mi, p.s);
        break;
    case 23:
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", p.y, p.mo, p.d);
        break;
    case 120:
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.y, p.mo, p.d, p.h, p.mi, p.s);
        break;
    default: {
        // Hours 0 and 12 both print as 12: hour 0 with AM, hour 12 with PM.
        const int h12 = p.h % 12 == 0 ? 12 : p.h % 12;
        std::snprintf(buf, sizeof buf, "%s %2d %04d %2d:%02d%s", kMonths[p.mo - 1], p.d, p.y, h12, p.mi,
                      p.h < 12 ? "AM" : "PM");
    }
    }
    return buf;
}

// Civil date-time arithmetic in whole seconds; the server's clock text has no zone.
std::chrono::sys_seconds civilSeconds(const std::string& iso) {
    using namespace std::chrono;
    // Both callers here pass text that came out of parseDate, so isoParts finds a valid date in
    // it.
    const DateParts p = *isoParts(iso);
    const sys_days date =
        year_month_day(year(p.y), month(static_cast<unsigned>(p.mo)), day(static_cast<unsigned>(p.d)));
    // The time of day is added to the start of the day with no time zone, so every day counts
    // exactly 86400 seconds.
    return date + hours(p.h) + minutes(p.mi) + seconds(p.s);
}

std::string civilText(std::chrono::sys_seconds t) {
    using namespace std::chrono;
    // Flooring to whole days keeps the time of day from going negative, also for instants before
    // 1970.
    const sys_days date = floor<days>(t);
    const year_month_day ymd(date);
    const hh_mm_ss<seconds> time(t - date);
    return isoText(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                   static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(time.hours().count()),
                   static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
}

// The user data is the ServerClock pointer that registerSqlFunctions passed: the caller's clock or
// its static machine clock.
const ServerClock& clockOf(sqlite3_context* ctx) {
    return *static_cast<const ServerClock*>(sqlite3_user_data(ctx));
}

void fnGetDate(sqlite3_context* ctx, int, sqlite3_value**) {
    // The clock's instant is shown as local time in the machine's zone, in localTime's format.
    resultText(ctx, localTime(clockOf(ctx)()));
}

void fnParseDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Text that parseDate cannot read becomes NULL here. A date conversion in tsql_convert raises
    // an error for the same text.
    if (auto iso = parseDate(text(argv[0])))
        resultText(ctx, *iso);
    else
        sqlite3_result_null(ctx);
}

// The first argument is the type name that translateConvert wrote, such as 'varchar(10)'. Its
// letter case is folded and it is matched by substring: any name with "char" takes the text
// branch, one with "date" (datetime too) the date branch, one with "int" or exactly "bit" an
// integer, and all others a double.
void fnConvert(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    std::string type = text(argv[0]);
    for (auto& c : type)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    sqlite3_value* v = argv[1];
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The style is read only when a third argument is given, and only then is it used for
    // formatting below.
    const int style = argc > 2 ? sqlite3_value_int(argv[2]) : 0;
    if (type.find("char") != std::string::npos) {
        std::string s = text(v);
        // With a style and ISO-shaped text, the value is reformatted: tsql_convert('varchar(10)',
        // '2024-01-05 15:30:00', 101) gives "01/05/2024". Without a style, the text passes through
        // unchanged except for the length cut.
        if (argc > 2 && isoShaped(s)) {
            // A date that does not exist (month 13, 31 April, 25 o'clock) has no text in any style.
            const auto parts = isoParts(s);
            if (!parts) {
                sqlite3_result_null(ctx);
                return;
            }
            s = formatDate(*parts, style);
        }
        // A length in "(n)" cuts the text to n bytes. "(max)", a zero length or no length leaves
        // it whole, because strtol then yields 0. convert(varchar(4), '2024-01-05') gives "2024".
        const auto open = type.find('(');
        if (open != std::string::npos) {
            const long len = std::strtol(type.c_str() + open + 1, nullptr, 10);
            if (len > 0 && static_cast<unsigned long>(len) < s.size())
                s.resize(static_cast<std::size_t>(len));
        }
        resultText(ctx, s);
    } else if (type.find("date") != std::string::npos) {
        // Dates are put into the standard form through parseDate. Text it cannot read raises an
        // SQL error that quotes that text.
        if (auto iso = parseDate(text(v)))
            resultText(ctx, *iso);
        else
            sqlite3_result_error(
                ctx,
                ("Conversion failed when converting date and/or time from character string '" + text(v) +
                 "'.")
                    .c_str(),
                -1);
    } else if (type.find("int") != std::string::npos || type == "bit") {
        // sqlite3_value_int64 applies SQLite's own numeric conversion to text or real values.
        sqlite3_result_int64(ctx, sqlite3_value_int64(v));
    } else {
        sqlite3_result_double(ctx, sqlite3_value_double(v));
    }
}

void fnRaiseError(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // The error message is the argument with "RAISERROR:" in front of it.
    const std::string msg = "RAISERROR:" + text(argv[0]);
    sqlite3_result_error(ctx, msg.c_str(), static_cast<int>(msg.size()));
}

// Whole years from the date up to the clock's current date. The year difference drops by one when
// today's "mm-dd" sorts before the date's: for a birth on 2000-06-15 the age is 23 on 2024-06-14
// and 24 on 2024-06-15.
void fnAgeYears(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto iso = parseDate(text(argv[0]));
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || !iso) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string now = localTime(clockOf(ctx)());
    int age = std::stoi(now.substr(0, 4)) - std::stoi(iso->substr(0, 4));
    // Comparing the "mm-dd" text orders calendar days correctly because both strings come from
    // isoText with zero padding.
    if (now.substr(5, 5) < iso->substr(5, 5))
        --age;
    // A date in the future gives 0, not a negative age.
    sqlite3_result_int(ctx, age < 0 ? 0 : age);
}

// Counts bytes after trailing blanks are removed; leading blanks stay. "ab  " gives 2, "  ab"
// gives 4 and an empty string gives 0.
void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string s = text(argv[0]);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(s.size()));
}

// md5(text) as PostgreSQL has it: the digest of the text's UTF-8 bytes in
// lower-case hex; NULL stays NULL. A workstation compares it with the digest
// of the text it showed.
void fnMd5(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string s = text(argv[0]);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // When EVP_Digest fails, the call ends in an SQL error instead of returning a value.
    if (EVP_Digest(s.data(), s.size(), digest, &size, EVP_md5(), nullptr) != 1) {
        sqlite3_result_error(ctx, "md5 is not available", -1);
        return;
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    // Two hex digits per byte, high nibble first, so the 16-byte digest gives 32 characters.
    for (unsigned int i = 0; i < size; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    sqlite3_result_text(ctx, out.c_str(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// Accepts optional blanks, one sign, digits with at most one dot, and then only blanks. "  -12.5 "
// gives 1, while ".", "1.2.3", "1 2" and "1e5" give 0. A NULL argument reads as empty text and
// gives 0.
void fnIsNumeric(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const std::string s = text(argv[0]);
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    bool digits = false, dot = false;
    for (; i < s.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(s[i])))
            digits = true;
        else if (s[i] == '.' && !dot)
            dot = true;
        else if (s[i] == ' ')
            break;
        else {
            sqlite3_result_int(ctx, 0);
            return;
        }
    }
    while (i < s.size() && s[i] == ' ')
        ++i;
    sqlite3_result_int(ctx, digits && i == s.size() ? 1 : 0);
}

void fnAddSeconds(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // A NULL or unreadable date, or a NULL number of seconds, makes the result NULL.
    const auto iso = sqlite3_value_type(argv[0]) == SQLITE_NULL ? std::nullopt : parseDate(text(argv[0]));
    if (!iso || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The shift is in whole seconds and may be negative: add_seconds('2024-01-31 23:00:00', 7200)
    // gives "2024-02-01 01:00:00".
    const auto t = civilSeconds(*iso) + std::chrono::seconds(sqlite3_value_int64(argv[1]));
    const std::string out = civilText(t);
    // The result goes back through parseDate, so a year outside 1753 to 9999 turns into NULL.
    if (parseDate(out))
        resultText(ctx, out);
    else
        sqlite3_result_null(ctx); // beyond the years a date may have
}

void fnSecondsBetween(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto from = sqlite3_value_type(argv[0]) == SQLITE_NULL ? std::nullopt : parseDate(text(argv[0]));
    const auto to = sqlite3_value_type(argv[1]) == SQLITE_NULL ? std::nullopt : parseDate(text(argv[1]));
    if (!from || !to) {
        sqlite3_result_null(ctx);
        return;
    }
    // The result is positive when the second date is later: seconds_between('2024-01-01',
    // '2024-01-02') gives 86400.
    sqlite3_result_int64(ctx, (civilSeconds(*to) - civilSeconds(*from)).count());
}

// The wait after a user ID's n-th refusal in a row: none at first, then
// doubling up to the longest wait.
void fnRefusalWait(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Refusal number FreeRefusals + 1 waits FirstWaitSeconds, the next one twice that, the one
    // after four times that, and so on up to LongestWaitSeconds. The shift count stops at 30.
    const sqlite3_int64 n = sqlite3_value_int64(argv[0]);
    if (n <= Limit::FreeRefusals) {
        sqlite3_result_int64(ctx, 0);
        return;
    }
    const sqlite3_int64 doublings = std::min<sqlite3_int64>(n - Limit::FreeRefusals - 1, 30);
    sqlite3_result_int64(
        ctx, std::min<sqlite3_int64>(Limit::LongestWaitSeconds, Limit::FirstWaitSeconds << doublings));
}

// Turns any std::exception from the password helpers into an SQL error for this call, so no
// exception leaves the callback into SQLite.
template <typename F> void guardedPasswordCall(sqlite3_context* ctx, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void fnHashPassword(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guardedPasswordCall(ctx, [&] { resultText(ctx, hashPassword(text(argv[0]), text(argv[1]))); });
}

void fnNewSalt(sqlite3_context* ctx, int, sqlite3_value**) {
    guardedPasswordCall(ctx, [&] { resultText(ctx, newSalt()); });
}

// No stored hash (NULL) matches nothing, after as long as a check takes.
void fnPasswordMatches(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guardedPasswordCall(ctx, [&] {
        sqlite3_result_int(ctx, passwordMatches(text(argv[0]), text(argv[1]), text(argv[2])) ? 1 : 0);
    });
}

void fnPasswordIsCurrent(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_int(ctx, isCurrentPasswordHash(text(argv[0])) ? 1 : 0);
}

// Read by isServerOnlyFunction. The entries are lower case because only the name being asked about
// is folded.
constexpr std::string_view kServerOnly[] = {"hash_password", "new_salt", "password_matches",
                                            "password_is_current", "remember_login"};

} // namespace

// localtime_r converts in the machine's configured zone, and the text carries no zone mark. struct
// tm stores the year from 1900 and the month from 0, hence +1900 and +1.
std::string localTime(std::chrono::system_clock::time_point t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return isoText(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::string localNow() {
    return localTime(std::chrono::system_clock::now());
}

bool isServerOnlyFunction(std::string_view name) {
    for (auto f : kServerOnly)
        if (name.size() == f.size() && std::equal(name.begin(), name.end(), f.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            }))
            return true;
    return false;
}

bool looksLikeIsoDate(std::string_view s) {
    // Unlike parseDate, this takes only ISO-shaped text, and it takes years from 1 on, as stored
    // dates may need.
    return isoParts(s).has_value();
}

// Blanks around the text are dropped first, then the form is chosen. Text of 10 or more bytes with
// '-' at index 4 is read as ISO, 8 bytes without '/' as yyyymmdd, and anything else as
// month/day/year. "1/5/2024 3:30 PM" gives "2024-01-05 15:30:00" and "20240105" gives "2024-01-05
// 00:00:00".
std::optional<std::string> parseDate(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    if (s.empty())
        return std::nullopt;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    std::size_t i = 0;
    if (s.size() >= 10 && s[4] == '-') { // ISO
        if (!readInt(s, i, 4, y) || s[i++] != '-' || !readInt(s, i, 2, mo) || i >= s.size() ||
            s[i++] != '-' || !readInt(s, i, 2, d))
            return std::nullopt;
    } else if (s.size() == 8 && s.find('/') == std::string_view::npos) { // yyyymmdd
        if (!readInt(s, i, 4, y) || !readInt(s, i, 2, mo) || !readInt(s, i, 2, d))
            return std::nullopt;
    } else { // m/d/yyyy
        if (!readInt(s, i, 2, mo) || i >= s.size() || s[i++] != '/' || !readInt(s, i, 2, d) ||
            i >= s.size() || s[i++] != '/' || !readInt(s, i, 4, y))
            return std::nullopt;
    }
    // validDate's default refuses years before 1753 here.
    if (!validDate(y, mo, d) || !parseTime(s, i, h, mi, sec))
        return std::nullopt;
    return isoText(y, mo, d, h, mi, sec);
}

// tsql_convert is registered twice, for two and three arguments, and fnConvert handles both.
// SQLITE_DETERMINISTIC is set only where the table says so; getdate, raise_error, age_years and
// new_salt are registered without it.
void registerSqlFunctions(sqlite3* db, const ServerClock* clock) {
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        bool deterministic;
    };
    static constexpr Fn fns[] = {
        {"getdate", 0, fnGetDate, false},
        {"parse_date", 1, fnParseDate, true},
        {"tsql_convert", 2, fnConvert, true},
        {"tsql_convert", 3, fnConvert, true},
        {"raise_error", 1, fnRaiseError, false},
        {"age_years", 1, fnAgeYears, false},
        {"len", 1, fnLen, true},
        {"is_numeric", 1, fnIsNumeric, true},
        {"md5", 1, fnMd5, true},
        {"add_seconds", 2, fnAddSeconds, true},
        {"seconds_between", 2, fnSecondsBetween, true},
        {"refusal_wait", 1, fnRefusalWait, true},
        {"hash_password", 2, fnHashPassword, true},
        {"new_salt", 0, fnNewSalt, false},
        {"password_matches", 3, fnPasswordMatches, true},
        {"password_is_current", 1, fnPasswordIsCurrent, true},
    };
    for (const auto& f : fns) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // A function-local static, so the fallback clock lives as long as the program and its
        // address stays valid for every connection.
        static const ServerClock machine = [] { return std::chrono::system_clock::now(); };
        void* data = const_cast<ServerClock*>(clock ? clock : &machine);
        if (sqlite3_create_function_v2(db, f.name, f.args, flags, data, f.fn, nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            throw ServerError(ErrorNumber::General, std::string("Cannot register function ") + f.name);
    }
}

} // namespace tavrix::server
