#pragma once

#include "server/Tokenizer.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavrix::server {

// The embedded server's statement text (storage names, SQLite's words) made
// PostgreSQL's: the few words that differ, and nothing else. The vocabulary of
// our own functions (server/postgresql/) covers the rest.
std::vector<Token> toPostgres(std::vector<Token> tokens);

// A schema script's DDL made PostgreSQL's: counting keys, 64-bit integers,
// text keys that compare without regard to letter case.
std::vector<Token> toPostgresSchema(std::vector<Token> tokens);

bool startsWithPg(std::string_view name); // PostgreSQL's own objects and functions
std::string toUpperAscii(std::string_view s);

} // namespace tavrix::server
