#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "persistence/encrypted_json_saver.h"
#include "persistence/game_data_store.h"
#include "platform/storage/aes_cbc.h"
#include "platform/storage/application.h"
#include "platform/storage/atomic_file_writer.h"
#include "platform/storage/data_folder_lock.h"
#include "platform/storage/device_id.h"
#include "platform/storage/file_io.h"
#include "platform/storage/pbkdf2.h"
#include "platform/storage/secure_random.h"
#include "support/world_fixture.h"

namespace Testing {

inline constexpr const char* k_Device = "device-of-the-test";

// The salt the game's files are keyed with, read from the saver.
struct SaltReader : Rampart::EncryptedJsonSaver<Rampart::GameDataStore> {
    static std::array<uint8_t, 32> Salt() { return s_Salt; }
};

// A world with its own data folder and a fixed device identifier; nothing of the process-wide
// storage state outlives the test.
class PersistenceTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Platform::SystemInfo::SetDeviceUniqueIdentifier(k_Device);
    }
    void TearDown() override {
        Platform::AtomicFileWriter::SetFaultHook({});
        Platform::SetReadFaultHook({});
        Platform::SystemInfo::Reset();
        WorldTest::TearDown();
        Platform::Application::Reset();  // the manager asks for a screen that never sleeps
    }

    std::filesystem::path File(const std::string& name) const { return dataFolder / name; }

    std::string Bytes(const std::string& name) const {
        return Platform::ReadFile(File(name)).value_or("<no file>");
    }

    // The names in the data folder, sorted, without the lock file every game manager takes.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder))
            if (entry.path().filename() != Platform::DataFolderLock::k_FileName)
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The key of the file layout, derived here independently of the savers.
    static std::vector<uint8_t> KeyFor(const std::string& device) {
        const auto salt = SaltReader::Salt();
        auto key = Platform::Pbkdf2HmacSha1(device, salt, 1000, 32);
        return {key.begin(), key.end()};
    }

    // The text of an enciphered save file: the vector at the head, the rest deciphered.
    std::string Decipher(const std::string& name, const std::string& device = k_Device) const {
        const std::string bytes = Bytes(name);
        const auto all = Platform::AsBytes(bytes);
        const auto plain = Platform::AesCbcDecrypt(KeyFor(device), all.first(16), all.subspan(16));
        return {plain.begin(), plain.end()};
    }

    // Writes text in the save files' layout, keyed for a device.
    void Encipher(const std::string& name, const std::string& text, const std::string& device = k_Device) {
        const std::vector<uint8_t> iv = Platform::SecureRandomBytes(16);
        std::vector<uint8_t> file = iv;
        const auto cipher = Platform::AesCbcEncrypt(KeyFor(device), iv, Platform::AsBytes(text));
        file.insert(file.end(), cipher.begin(), cipher.end());
        Platform::WriteFileAtomically(File(name), std::span<const uint8_t>(file));
    }
};

}  // namespace Testing
