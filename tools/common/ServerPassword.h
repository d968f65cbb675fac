#pragma once

#include <string>

namespace tavrix::tools {

// The environment variable a script gives the server password in.
constexpr char kServerPasswordVariable[] = "TAVRIX_SERVER_PASSWORD";

// The password of a server user: from TAVRIX_SERVER_PASSWORD, else asked on
// the terminal without echo, else empty (libpq may still find PGPASSWORD or
// ~/.pgpass). Never taken from the command line, which every user of the
// machine can read.
std::string serverPassword(const std::string& user);

} // namespace tavrix::tools
