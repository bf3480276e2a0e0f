#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Rampart {

// A UTF-8 text stream into a save file. Nothing replaces the file before Close(): the bytes go
// to a temporary file beside it that Close() renames over it, so a write cut short (an error, a
// crash, a full disk) leaves the previous file whole. A writer dropped without Close() changes
// nothing. Errors throw Platform::FileError or Platform::CryptoError.
class SaveTextWriter {
public:
    virtual ~SaveTextWriter() = default;
    virtual void Write(std::string_view text) = 0;
    virtual void Close() = 0;
};

// A UTF-8 text stream out of a save file.
class SaveTextReader {
public:
    virtual ~SaveTextReader() = default;
    virtual std::string ReadToEnd() = 0;
    virtual void Close() = 0;
};

// The text as it is.
std::unique_ptr<SaveTextWriter> OpenPlainWriter(const std::filesystem::path& file);
// Throws FileError when the file does not exist or cannot be read.
std::unique_ptr<SaveTextReader> OpenPlainReader(const std::filesystem::path& file);

// The initialisation vector in clear, then the AES-256-CBC ciphertext (PKCS#7) of the text.
// Neither the key nor the vector is kept beyond the cipher's own state.
std::unique_ptr<SaveTextWriter> OpenEncryptingWriter(const std::filesystem::path& file,
                                                     std::span<const uint8_t> key,
                                                     std::span<const uint8_t> initializationVector);
// Reads the vector from the head of the file; the rest deciphers with the key. A file too short
// to hold a vector, a ciphertext that is not whole blocks and bad padding (another key, damage)
// throw CryptoError when read.
std::unique_ptr<SaveTextReader> OpenDecryptingReader(const std::filesystem::path& file,
                                                     std::span<const uint8_t> key);

}  // namespace Rampart
