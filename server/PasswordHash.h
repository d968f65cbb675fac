#pragma once

#include <string>
#include <string_view>

namespace tavrix::server {

// Passwords are kept only as a hash of the scrambled text the workstation
// sends. The current form is argon2id with its parameters, salt and hash in
// one text ("$argon2id$v=19$m=19456,t=2,p=1$<salt>$<hash>"), so a hash made
// with other parameters still checks. The older form, a salted SHA-256
// stretched 20,000 times in hexadecimal, checks too until the user's next
// successful log-in replaces it.

// Hash in the current form; the salt text (at least 8 bytes) is used as it is.
std::string hashPassword(std::string_view scrambled, std::string_view salt);

// Whether the scrambled text matches a stored hash of either form.
bool passwordMatches(std::string_view scrambled, std::string_view salt, std::string_view stored);

// Whether a stored hash has the current form and parameters.
bool isCurrentPasswordHash(std::string_view stored);

// 16 random bytes in hexadecimal.
std::string newSalt();

} // namespace tavrix::server
