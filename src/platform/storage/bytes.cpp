/*
 * Wipes memory through OpenSSL's cleanse, skipping null or empty blocks.
 */
#include "platform/storage/bytes.h"

#include <openssl/crypto.h>

namespace Platform {

void SecureWipe(void* data, std::size_t size) {
    if (data && size) OPENSSL_cleanse(data, size);
}

}  // namespace Platform
