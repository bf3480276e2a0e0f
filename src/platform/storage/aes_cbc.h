#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Platform {

inline constexpr std::size_t k_AesBlockSize = 16;
inline constexpr std::size_t k_Aes256KeyLength = 32;

// Pkcs7 pads every message with 1 to 16 bytes; None leaves whole blocks as they are (the raw
// block chain, for data that is a whole number of blocks by construction).
enum class CbcPadding { Pkcs7, None };

namespace Detail {
struct CipherContextDeleter {
    void operator()(void* context) const;
};
using CipherContext = std::unique_ptr<void, CipherContextDeleter>;
}  // namespace Detail

// AES-256-CBC enciphering fed in chunks: Update appends every completed block of ciphertext to
// `out` (a partial block waits for more input), Finish appends the final, padded block. The key
// (32 bytes) and IV (16 bytes) are not kept beyond the cipher's own schedule, which the library
// wipes on release. Wrong lengths throw ArgumentError ("key" or "iv"); with CbcPadding::None,
// Finish throws CryptoError unless the input was a whole number of blocks. Calls after Finish, or
// after a failure, throw InvalidOperationError.
class AesCbcEncryptor {
public:
    AesCbcEncryptor(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                    CbcPadding padding = CbcPadding::Pkcs7);
    void Update(std::span<const uint8_t> in, std::vector<uint8_t>& out);
    void Finish(std::vector<uint8_t>& out);

private:
    Detail::CipherContext m_context;
    std::size_t m_total = 0;
    CbcPadding m_padding;
    bool m_done = false;
};

// The deciphering side. With padding, the last block is held back until Finish, which checks and
// strips the padding. Finish throws CryptoError for an empty or misaligned ciphertext ("not a
// whole number of blocks") and for invalid padding (a wrong key or IV, or damaged data, reads as
// that). Same argument and state errors as the encryptor.
class AesCbcDecryptor {
public:
    AesCbcDecryptor(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                    CbcPadding padding = CbcPadding::Pkcs7);
    void Update(std::span<const uint8_t> in, std::vector<uint8_t>& out);
    void Finish(std::vector<uint8_t>& out);

private:
    Detail::CipherContext m_context;
    std::size_t m_total = 0;
    CbcPadding m_padding;
    bool m_done = false;
};

// Whole buffers.
std::vector<uint8_t> AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> plaintext,
                                   CbcPadding padding = CbcPadding::Pkcs7);
std::vector<uint8_t> AesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> ciphertext,
                                   CbcPadding padding = CbcPadding::Pkcs7);

}  // namespace Platform
