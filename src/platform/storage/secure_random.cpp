/*
 * Fills buffers with strong random bytes from libcrypto; the vector overload allocates and then
 * uses the span one. A failure throws, so no caller carries on with a partly filled buffer.
 */
#include "platform/storage/secure_random.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>

#include "platform/storage/storage_errors.h"

namespace Platform {

void SecureRandomBytes(std::span<uint8_t> out) {
    std::size_t done = 0;
    while (done < out.size()) {
        // RAND_bytes takes an int count, so larger requests are split.
        int chunk = static_cast<int>(std::min<std::size_t>(out.size() - done, INT_MAX));
        if (RAND_bytes(out.data() + done, chunk) != 1)
            throw CryptoError("The strong random source is not available");
        done += static_cast<std::size_t>(chunk);
    }
}

std::vector<uint8_t> SecureRandomBytes(std::size_t count) {
    std::vector<uint8_t> out(count);
    SecureRandomBytes(std::span<uint8_t>(out));
    return out;
}

}  // namespace Platform
