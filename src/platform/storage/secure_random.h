#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Platform {

// Bytes from the operating system's cryptographically strong source (through libcrypto), for
// initialisation vectors, salts and identifiers. Never the seedable game Random. Throws
// CryptoError when the source fails.
void SecureRandomBytes(std::span<uint8_t> out);
std::vector<uint8_t> SecureRandomBytes(std::size_t count);

}  // namespace Platform
