#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace tavrix::server {

// The server's clock. Tests hand the server one of their own to move time on
// without waiting.
using ServerClock = std::function<std::chrono::system_clock::time_point()>;

// The server-side functions that procedure bodies and client statements use:
// getdate(), tsql_convert(), parse_date(), raise_error(), age_years(), len(),
// is_numeric(), add_seconds(), seconds_between(), refusal_wait(), and the
// password functions hash_password(), new_salt(), password_matches() and
// password_is_current(). getdate() and age_years() read the clock (the
// machine's when none is given), which must outlive the connection.
void registerSqlFunctions(sqlite3* db, const ServerClock* clock = nullptr);

// The password functions and remember_login(): for the server's own procedures and scripts only.
bool isServerOnlyFunction(std::string_view name);

// "mm/dd/yyyy", "m/d/yyyy h:mm AM", ISO and "yyyymmdd" to "yyyy-mm-dd hh:mm:ss".
std::optional<std::string> parseDate(std::string_view text);
// "yyyy-mm-dd[ hh:mm[:ss[.fff]]]" naming a date and time that exist.
bool looksLikeIsoDate(std::string_view text);
std::string localTime(std::chrono::system_clock::time_point t); // "yyyy-mm-dd hh:mm:ss"
std::string localNow();                                         // the machine's clock

} // namespace tavrix::server
