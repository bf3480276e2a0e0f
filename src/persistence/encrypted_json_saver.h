#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "persistence/json_saver.h"
#include "platform/storage/bytes.h"
#include "platform/storage/pbkdf2.h"

namespace Rampart {

// The ASCII bytes of the device's unique identifier (anything outside ASCII becomes '?').
Platform::SecretBytes UniqueDeviceBytes();
// Fresh bytes from the strong random source.
std::array<uint8_t, 16> FreshInitializationVector();

// The same JSON text, enciphered: a fresh 16-byte initialisation vector in clear, then the
// AES-256-CBC ciphertext. The key comes from the device identifier, so a file only opens on the
// device that wrote it; it is derived (PBKDF2-HMAC-SHA1 over the identifier's ASCII bytes) whenever
// a stream opens and never kept.
template <class T>
class EncryptedJsonSaver : public JsonSaver<T> {
public:
    using JsonSaver<T>::JsonSaver;

    static constexpr std::size_t k_InitializationVectorLength = 16;
    static constexpr std::size_t k_KeyLength = 32;
    static constexpr int k_KeyIterations = 1000;

    // The device's bytes are read here, on the caller's thread; the key is derived when the
    // prepared save opens its stream.
    PreparedSave Prepare(const T* data) override {
        PreparedSave save = JsonSaver<T>::Prepare(data);
        save.open = [file = this->m_Filename, device = GetUniqueDeviceBytes()] {
            const Platform::SecretBytes key =
                Platform::Pbkdf2HmacSha1(device, s_Salt, k_KeyIterations, k_KeyLength);
            return OpenEncryptingWriter(file, key, FreshInitializationVector());
        };
        return save;
    }

protected:
    // Fixed for good: a new value would make every stored file unreadable.
    static constexpr std::array<uint8_t, 32> s_Salt = {
        0xb6, 0x27, 0x9b, 0xf8, 0x96, 0x7c, 0x8b, 0x49, 0x41, 0x89, 0x58, 0x5f, 0x92, 0xcf, 0xb3, 0xa1,
        0x6b, 0xec, 0x47, 0x67, 0x1a, 0x1d, 0x3f, 0x11, 0x1b, 0x64, 0xe8, 0x55, 0x0e, 0x43, 0xa5, 0x83};

    std::unique_ptr<SaveTextWriter> GetWriteStream() override {
        const Platform::SecretBytes key = DeriveKey();
        const std::array<uint8_t, k_InitializationVectorLength> iv = FreshInitializationVector();
        return OpenEncryptingWriter(this->m_Filename, key, iv);
    }

    std::unique_ptr<SaveTextReader> GetReadStream() override {
        const Platform::SecretBytes key = DeriveKey();
        return OpenDecryptingReader(this->m_Filename, key);
    }

private:
    static Platform::SecretBytes GetUniqueDeviceBytes() { return UniqueDeviceBytes(); }

    static Platform::SecretBytes DeriveKey() {
        return Platform::Pbkdf2HmacSha1(GetUniqueDeviceBytes(), s_Salt, k_KeyIterations, k_KeyLength);
    }
};

}  // namespace Rampart
