/*
 * Runs AES-256-CBC through OpenSSL's EVP interface, either piece by piece with a stream object or
 * in one call on a whole buffer. Begin checks the key and IV and sets up the context, Feed pushes
 * input through it, and Final takes out the last block. Both stream classes add up their input
 * length, because Finish needs it to tell misaligned data from other failures. A stream takes any
 * number of Update calls and then one Finish; after Finish or a failure it stays closed. Output is
 * appended to the caller's vector, so bytes already there are kept.
 */
#include "platform/storage/aes_cbc.h"

#include <openssl/evp.h>

#include <algorithm>

#include "platform/scene/errors.h"
#include "platform/storage/storage_errors.h"

namespace Platform {

void Detail::CipherContextDeleter::operator()(void* context) const {
    EVP_CIPHER_CTX_free(static_cast<EVP_CIPHER_CTX*>(context));
}

namespace {

// EVP_CipherUpdate takes its length as an int, so larger inputs are split. 1 << 30 is a multiple
// of 16 and leaves room in an int for one extra block.
constexpr std::size_t k_MaxChunk = 1u << 30;

EVP_CIPHER_CTX* Raw(const Detail::CipherContext& context) {
    return static_cast<EVP_CIPHER_CTX*>(context.get());
}

Detail::CipherContext Begin(std::span<const uint8_t> key, std::span<const uint8_t> iv, CbcPadding padding,
                            bool encrypt) {
    if (key.size() != k_Aes256KeyLength) throw ArgumentError("An AES-256 key must be 32 bytes long", "key");
    if (iv.size() != k_AesBlockSize)
        throw ArgumentError("An AES-CBC initialisation vector must be 16 bytes long", "iv");
    // Owned from here on, so the throws below release the context.
    Detail::CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) throw CryptoError("The cipher could not be set up");
    EVP_CIPHER_CTX* c = Raw(context);
    if (EVP_CipherInit_ex(c, EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw CryptoError("The cipher could not be set up");
    EVP_CIPHER_CTX_set_padding(c, padding == CbcPadding::Pkcs7 ? 1 : 0);
    return context;
}

void Feed(EVP_CIPHER_CTX* c, std::span<const uint8_t> in, std::vector<uint8_t>& out) {
    while (!in.empty()) {
        std::span<const uint8_t> chunk = in.first(std::min(in.size(), k_MaxChunk));
        std::size_t start = out.size();
        // A call can give back more than it was fed: with 15 bytes pending, 17 more complete two
        // blocks, 32 bytes. The extra block of room covers this, and the resize below trims the
        // rest.
        out.resize(start + chunk.size() + k_AesBlockSize);
        int written = 0;
        if (EVP_CipherUpdate(c, out.data() + start, &written, chunk.data(), static_cast<int>(chunk.size())) !=
            1) {
            // Drops only this chunk's room; output of earlier chunks stays in the vector.
            out.resize(start);
            throw CryptoError("The cipher failed");
        }
        out.resize(start + static_cast<std::size_t>(written));
        in = in.subspan(chunk.size());
    }
}

// Returns false when the library refuses the final block (for deciphering: bad padding).
bool Final(EVP_CIPHER_CTX* c, std::vector<uint8_t>& out) {
    std::size_t start = out.size();
    out.resize(start + k_AesBlockSize);
    int written = 0;
    bool ok = EVP_CipherFinal_ex(c, out.data() + start, &written) == 1;
    // A refused block adds nothing: the vector returns to its earlier length.
    out.resize(start + (ok ? static_cast<std::size_t>(written) : 0));
    return ok;
}

void EnsureOpen(bool done) {
    if (done) throw InvalidOperationError("The cipher stream is already finished");
}

}  // namespace

AesCbcEncryptor::AesCbcEncryptor(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                 CbcPadding padding)
    : m_context(Begin(key, iv, padding, true)), m_padding(padding) {}

void AesCbcEncryptor::Update(std::span<const uint8_t> in, std::vector<uint8_t>& out) {
    EnsureOpen(m_done);
    try {
        Feed(Raw(m_context), in, out);
    } catch (...) {
        // The context may have taken part of the input, so going on could give wrong output.
        // Closing the stream makes later calls throw.
        m_done = true;
        throw;
    }
    m_total += in.size();
}

void AesCbcEncryptor::Finish(std::vector<uint8_t>& out) {
    EnsureOpen(m_done);
    // Set before the checks, so a Finish that throws also ends the stream.
    m_done = true;
    // 20 bytes leave a remainder of 4 and throw; 0 or 32 pass.
    if (m_padding == CbcPadding::None && m_total % k_AesBlockSize != 0)
        throw CryptoError("Without padding the data must be a whole number of 16-byte blocks");
    if (!Final(Raw(m_context), out)) throw CryptoError("The cipher failed");
}

AesCbcDecryptor::AesCbcDecryptor(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                 CbcPadding padding)
    : m_context(Begin(key, iv, padding, false)), m_padding(padding) {}

void AesCbcDecryptor::Update(std::span<const uint8_t> in, std::vector<uint8_t>& out) {
    EnsureOpen(m_done);
    try {
        Feed(Raw(m_context), in, out);
    } catch (...) {
        m_done = true;
        throw;
    }
    m_total += in.size();
}

void AesCbcDecryptor::Finish(std::vector<uint8_t>& out) {
    EnsureOpen(m_done);
    m_done = true;
    // Padded ciphertext has at least one block, even for an empty message, so nothing at all
    // cannot be valid. Without padding, empty input is accepted.
    if (m_padding == CbcPadding::Pkcs7 && m_total == 0)
        throw CryptoError("The enciphered data is shorter than one block");
    // Tested before Final, whose failure would be reported as bad padding.
    if (m_total % k_AesBlockSize != 0)
        throw CryptoError("The enciphered data is not a whole number of 16-byte blocks");
    if (!Final(Raw(m_context), out)) throw CryptoError("The deciphered data has invalid padding");
}

std::vector<uint8_t> AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> plaintext, CbcPadding padding) {
    AesCbcEncryptor encryptor(key, iv, padding);
    std::vector<uint8_t> out;
    // Padding adds at most one block: 32 bytes become 48, and 20 become 32.
    out.reserve(plaintext.size() + k_AesBlockSize);
    encryptor.Update(plaintext, out);
    encryptor.Finish(out);
    return out;
}

std::vector<uint8_t> AesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> ciphertext, CbcPadding padding) {
    AesCbcDecryptor decryptor(key, iv, padding);
    std::vector<uint8_t> out;
    out.reserve(ciphertext.size());
    decryptor.Update(ciphertext, out);
    decryptor.Finish(out);
    return out;
}

}  // namespace Platform
