#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/storage/bytes.h"

namespace Platform {

// PBKDF2 (RFC 8018, formerly RFC 2898) with HMAC-SHA1 as the pseudo-random function: `length`
// bytes derived from the password bytes and the salt. Throws ArgumentOutOfRangeError for fewer
// than one iteration or a length outside 1..2^20, CryptoError when the library fails.
SecretBytes Pbkdf2HmacSha1(std::span<const uint8_t> password, std::span<const uint8_t> salt, int iterations,
                           std::size_t length);
inline SecretBytes Pbkdf2HmacSha1(std::string_view password, std::span<const uint8_t> salt, int iterations,
                                  std::size_t length) {
    return Pbkdf2HmacSha1(AsBytes(password), salt, iterations, length);
}

}  // namespace Platform
