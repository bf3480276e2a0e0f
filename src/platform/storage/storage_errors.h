#pragma once

#include <filesystem>
#include <string>

#include "platform/scene/errors.h"

namespace Platform {

// A file could not be created, written, read or replaced. what() names the file and the reason;
// code() is the errno value behind it (0 when the failure was not a system call's).
class FileError : public EngineError {
public:
    FileError(const std::string& message, std::filesystem::path path, int code)
        : EngineError(message), m_path(std::move(path)), m_code(code) {}
    const std::filesystem::path& path() const { return m_path; }
    int code() const { return m_code; }

private:
    std::filesystem::path m_path;
    int m_code;
};

// Enciphering or deciphering failed (bad padding, a cut-off ciphertext, a library failure).
// Messages never contain key material.
class CryptoError : public EngineError {
public:
    using EngineError::EngineError;
};

}  // namespace Platform
