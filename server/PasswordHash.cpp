/*
 * Hashes and checks the scrambled password text a workstation sends. hashPassword makes an
 * argon2id encoded text with fixed parameters. passwordMatches chooses its check by the form of
 * the stored text: an argon2id text is verified with the parameters and salt it carries; a
 * 64-character lower-case hex text goes through the salted, stretched SHA-256 and a constant-time
 * compare; anything else still spends one argon2id verification before refusing.
 * isCurrentPasswordHash tells a caller whether a stored hash already has today's parameters, and
 * newSalt supplies random salts.
 */
#include "server/PasswordHash.h"

#include "server/ServerError.h"

#include <argon2.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace tavrix::server {

namespace {

// OWASP's recommended minimum for argon2id: 19 MiB, two passes, one lane.
// About 50 ms on a workstation: nothing for a log-in, costly for a guesser
// holding a stolen table.
constexpr std::uint32_t kPasses = 2;
constexpr std::uint32_t kMemoryKiB = 19456;
constexpr std::uint32_t kLanes = 1;
constexpr std::size_t kHashBytes = 32;
// Must spell the same m, t and p values as the constants above, because isCurrentPasswordHash
// compares stored texts against this prefix.
constexpr std::string_view kCurrentPrefix = "$argon2id$v=19$m=19456,t=2,p=1$";

constexpr int kLegacyStretch = 20000;

// Writes the high nibble first, so 16 bytes become 32 lower-case characters.
std::string toHex(const unsigned char* data, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 0xf]);
    }
    return out;
}

// Accepts only exactly 64 characters of lower-case hexadecimal, the form toHex writes for a
// SHA-256 digest; upper-case digits do not count.
bool isLegacyHash(std::string_view stored) {
    if (stored.size() != 2 * SHA256_DIGEST_LENGTH)
        return false;
    for (char c : stored)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// The first round hashes "salt:scrambled". Each later round hashes the previous 32-byte digest
// followed by the salt, which makes kLegacyStretch rounds in all (1 plus 19,999 in the loop).
std::string legacyHash(std::string_view scrambled, std::string_view salt) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    std::string block = std::string(salt) + ":" + std::string(scrambled);
    SHA256(reinterpret_cast<const unsigned char*>(block.data()), block.size(), digest.data());
    // Reshapes the buffer to 32 placeholder bytes plus the salt; each round overwrites only those
    // first 32 bytes with the latest digest.
    block.assign(digest.size(), '\0');
    block.append(salt);
    for (int i = 1; i < kLegacyStretch; ++i) {
        std::copy(digest.begin(), digest.end(), block.begin());
        SHA256(reinterpret_cast<const unsigned char*>(block.data()), block.size(), digest.data());
    }
    return toHex(digest.data(), digest.size());
}

} // namespace

// The salt minimum comes from the library's constant, and the message spells that minimum as 8.
std::string hashPassword(std::string_view scrambled, std::string_view salt) {
    if (salt.size() < ARGON2_MIN_SALT_LENGTH)
        throw ServerError(ErrorNumber::General, "A password salt must be at least 8 characters long.");
    // The library gives the exact encoded length for these parameters and this salt length, so the
    // buffer cannot be too short.
    std::string encoded(argon2_encodedlen(kPasses, kMemoryKiB, kLanes,
                                          static_cast<std::uint32_t>(salt.size()), kHashBytes, Argon2_id),
                        '\0');
    const int rc =
        argon2id_hash_encoded(kPasses, kMemoryKiB, kLanes, scrambled.data(), scrambled.size(), salt.data(),
                              salt.size(), kHashBytes, encoded.data(), encoded.size());
    if (rc != ARGON2_OK)
        throw ServerError(ErrorNumber::General,
                          std::string("The password could not be hashed: ") + argon2_error_message(rc));
    // The encoded text ends at its NUL terminator, which may come before the end of the buffer;
    // the tail is cut off.
    encoded.resize(encoded.find('\0'));
    return encoded;
}

bool passwordMatches(std::string_view scrambled, std::string_view salt, std::string_view stored) {
    // The stored text carries its own salt and parameters, so the salt argument is not used on
    // this path.
    if (stored.substr(0, 10) == "$argon2id$") {
        const std::string hash(stored); // the library reads up to the terminating NUL
        return argon2id_verify(hash.c_str(), scrambled.data(), scrambled.size()) == ARGON2_OK;
    }
    if (!isLegacyHash(stored)) {
        // No hash (an unknown user ID): take as long as a check would, so that
        // the time of the answer does not tell which user IDs exist.
        static const std::string none = hashPassword("", "no such user");
        argon2id_verify(none.c_str(), scrambled.data(), scrambled.size());
        return false;
    }
    const std::string computed = legacyHash(scrambled, salt);
    // Both texts are 64 characters here, so the compare covers all of the stored text, and its
    // time does not depend on where they differ.
    return CRYPTO_memcmp(computed.data(), stored.data(), computed.size()) == 0;
}

bool isCurrentPasswordHash(std::string_view stored) {
    // substr stops at the end of the text, so a stored text shorter than the prefix simply does
    // not match.
    return stored.substr(0, kCurrentPrefix.size()) == kCurrentPrefix;
}

// 32 hex characters, well above the salt minimum that hashPassword enforces.
std::string newSalt() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw ServerError(ErrorNumber::General, "No random bytes for a password salt.");
    return toHex(bytes.data(), bytes.size());
}

} // namespace tavrix::server
