/*
 * Implements the plain and the enciphered save streams behind the two interfaces. Writers push
 * bytes into an AtomicFileWriter and commit it in Close; readers get the whole file in memory from
 * ReadWholeFile before they are constructed, so a missing file throws from the Open function. The
 * enciphered pair shares one layout, the vector followed by the ciphertext, and a change to one
 * side has to be matched in the other.
 */
#include "persistence/save_streams.h"

#include <optional>
#include <vector>

#include "platform/storage/aes_cbc.h"
#include "platform/storage/atomic_file_writer.h"
#include "platform/storage/bytes.h"
#include "platform/storage/file_io.h"
#include "platform/storage/storage_errors.h"

namespace Rampart {

namespace {

// Save records are a few kilobytes; anything far larger is not one of ours.
constexpr std::size_t k_MaxSaveFileBytes = Platform::k_SaveReadLimit;

std::string ReadWholeFile(const std::filesystem::path& file) {
    std::optional<std::string> content = Platform::ReadFile(file, k_MaxSaveFileBytes);
    // An empty optional means there is no file, which is kept apart from a file with empty
    // content.
    if (!content)
        throw Platform::FileError("The save file " + file.string() + " does not exist", file, ENOENT);
    return std::move(*content);
}

class PlainWriter final : public SaveTextWriter {
public:
    explicit PlainWriter(const std::filesystem::path& file) : m_file(file) {}
    void Write(std::string_view text) override { m_file.Write(text); }
    void Close() override { m_file.Commit(); }

private:
    Platform::AtomicFileWriter m_file;
};

class PlainReader final : public SaveTextReader {
public:
    explicit PlainReader(std::string content) : m_content(std::move(content)) {}
    // Moves the text out instead of copying it, so it is meant to be called once per reader.
    std::string ReadToEnd() override { return std::move(m_content); }
    void Close() override { m_content.clear(); }

private:
    std::string m_content;
};

class EncryptingWriter final : public SaveTextWriter {
public:
    EncryptingWriter(const std::filesystem::path& file, std::span<const uint8_t> key,
                     std::span<const uint8_t> iv)
        : m_file(file), m_cipher(key, iv) {
        // Written in clear ahead of any ciphertext, because DecryptingReader takes the first
        // k_AesBlockSize bytes as the vector.
        m_file.Write(iv);
    }
    void Write(std::string_view text) override {
        // The buffer is reused between calls and the cipher appends to it, so without the clear
        // the blocks of the previous call would be written twice.
        m_block.clear();
        m_cipher.Update(Platform::AsBytes(text), m_block);
        m_file.Write(m_block);
    }
    // The final, padded block, then the file takes the place of the old one.
    void Close() override {
        m_block.clear();
        m_cipher.Finish(m_block);
        m_file.Write(m_block);
        m_file.Commit();
    }

private:
    Platform::AtomicFileWriter m_file;
    Platform::AesCbcEncryptor m_cipher;
    std::vector<uint8_t> m_block;
};

class DecryptingReader final : public SaveTextReader {
public:
    DecryptingReader(std::string content, std::span<const uint8_t> key) : m_content(std::move(content)) {
        // Has to precede first() below, whose behaviour is undefined when fewer bytes are there
        // than asked for. The cipher is optional for the same reason: it can be built only after
        // this check.
        if (m_content.size() < Platform::k_AesBlockSize)
            throw Platform::CryptoError("The save file is too short to hold its initialisation vector");
        const auto bytes = Platform::AsBytes(m_content);
        m_cipher.emplace(key, bytes.first(Platform::k_AesBlockSize));
    }
    std::string ReadToEnd() override {
        const auto cipherText = Platform::AsBytes(m_content).subspan(Platform::k_AesBlockSize);
        std::vector<uint8_t> out;
        // Padding makes the ciphertext longer than the text, so one reservation is enough. A
        // 48-byte file holds a 16-byte vector and 32 bytes of ciphertext, which decipher to 16 to
        // 31 bytes of text.
        out.reserve(cipherText.size());
        m_cipher->Update(cipherText, out);
        m_cipher->Finish(out);
        return std::string(out.begin(), out.end());
    }
    void Close() override { m_content.clear(); }

private:
    std::string m_content;
    std::optional<Platform::AesCbcDecryptor> m_cipher;
};

}  // namespace

std::unique_ptr<SaveTextWriter> OpenPlainWriter(const std::filesystem::path& file) {
    return std::make_unique<PlainWriter>(file);
}

std::unique_ptr<SaveTextReader> OpenPlainReader(const std::filesystem::path& file) {
    return std::make_unique<PlainReader>(ReadWholeFile(file));
}

std::unique_ptr<SaveTextWriter> OpenEncryptingWriter(const std::filesystem::path& file,
                                                     std::span<const uint8_t> key,
                                                     std::span<const uint8_t> initializationVector) {
    return std::make_unique<EncryptingWriter>(file, key, initializationVector);
}

std::unique_ptr<SaveTextReader> OpenDecryptingReader(const std::filesystem::path& file,
                                                     std::span<const uint8_t> key) {
    return std::make_unique<DecryptingReader>(ReadWholeFile(file), key);
}

}  // namespace Rampart
