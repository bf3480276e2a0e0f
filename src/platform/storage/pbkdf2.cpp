/*
 * Checks the sizes and iteration count, then has libcrypto derive the key straight into a
 * SecretBytes buffer. The checks come before the allocation and before the lengths are narrowed to
 * int.
 */
#include "platform/storage/pbkdf2.h"

#include <openssl/evp.h>

#include <climits>

#include "platform/scene/errors.h"
#include "platform/storage/storage_errors.h"

namespace Platform {

namespace {
// Also keeps the cast of length to int in range. The error message below spells out the same
// number, so change both together.
constexpr std::size_t k_MaxLength = 1u << 20;
}

SecretBytes Pbkdf2HmacSha1(std::span<const uint8_t> password, std::span<const uint8_t> salt, int iterations,
                           std::size_t length) {
    if (iterations < 1) throw ArgumentOutOfRangeError("The iteration count must be at least 1", "iterations");
    if (length < 1 || length > k_MaxLength)
        throw ArgumentOutOfRangeError("The key length must be between 1 and 1048576 bytes", "length");
    // The library takes int lengths; a larger size would be changed by the casts below.
    if (password.size() > INT_MAX || salt.size() > INT_MAX)
        throw ArgumentOutOfRangeError("The password or salt is too long", "password");
    // The library wants valid pointers even for empty inputs.
    static const uint8_t k_Empty = 0;
    SecretBytes out(length);
    int ok = PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.empty() ? &k_Empty : password.data()),
                               static_cast<int>(password.size()), salt.empty() ? &k_Empty : salt.data(),
                               static_cast<int>(salt.size()), iterations, EVP_sha1(),
                               static_cast<int>(length), out.data());
    if (ok != 1) throw CryptoError("The key derivation failed");
    return out;
}

}  // namespace Platform
