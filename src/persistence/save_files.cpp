/*
 * Small helpers for the savers: they build and check the path of a save file, delete one, and
 * supply the device bytes and the initialisation vector used for enciphering.
 */
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "persistence/encrypted_json_saver.h"
#include "persistence/file_saver.h"
#include "platform/scene/errors.h"
#include "platform/storage/application.h"
#include "platform/storage/device_id.h"
#include "platform/storage/secure_random.h"
#include "platform/storage/storage_errors.h"

namespace Rampart {

std::string SaveFilePath(std::string_view baseFilename) {
    // Base names are the game's own constants; one that would leave the data folder is a bug.
    if (baseFilename.empty() || baseFilename == "." || baseFilename == ".." ||
        baseFilename.find('/') != std::string_view::npos || baseFilename.find('\0') != std::string_view::npos)
        throw Platform::ArgumentError("A save file needs a plain file name", "baseFilename");
    return Platform::Application::persistentDataPath().string() + "/" + std::string(baseFilename);
}

void DeleteSaveFile(const std::string& filename) {
    // Removing a file that does not exist sets no error, so deleting an absent save succeeds; only
    // a real failure throws.
    std::error_code error;
    std::filesystem::remove(filename, error);
    if (error)
        throw Platform::FileError("Could not delete \"" + filename + "\": " + error.message(), filename,
                                  error.value());
}

Platform::SecretBytes UniqueDeviceBytes() {
    const std::string id = Platform::SystemInfo::deviceUniqueIdentifier();
    Platform::SecretBytes bytes(id.begin(), id.end());
    for (uint8_t& b : bytes)
        if (b > 0x7f) b = '?';
    return bytes;
}

std::array<uint8_t, 16> FreshInitializationVector() {
    // 16 bytes is one AES block, the length CBC needs.
    std::array<uint8_t, 16> iv{};
    Platform::SecureRandomBytes(iv);
    return iv;
}

}  // namespace Rampart
