// Arbitrary bytes as the two save files, then the game manager's start-up load. Whatever the
// files hold, the load must not crash and must leave two valid records: in memory and on disk,
// readable again with this device's key.
//
// Input: one byte of flags, two bytes (little-endian) giving the length of the game file's
// bytes, then the game file's bytes and the player file's bytes. Flag 1 (2) enciphers the game
// (player) bytes with this device's key, so the JSON reader sees them; flag 4 (8) leaves the
// game (player) file out.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "persistence/game_manager.h"
#include "platform/scene/json_writer.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/storage/application.h"
#include "platform/storage/atomic_file_writer.h"
#include "platform/storage/device_id.h"

namespace {

// Writes bytes through the game's own enciphering stream.
template <class T>
class RawSaver : public Rampart::EncryptedJsonSaver<T> {
public:
    using Rampart::EncryptedJsonSaver<T>::EncryptedJsonSaver;
    void WriteEnciphered(std::string_view bytes) {
        auto stream = this->GetWriteStream();
        stream->Write(bytes);
        stream->Close();
    }
};

const std::filesystem::path& DataFolder() {
    // Never destroyed, so the exit handler that removes it can still read it.
    static const std::filesystem::path* folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/rampart-save-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) abort();
        Platform::Application::SetPersistentDataPath(pattern);
        Platform::SystemInfo::SetDeviceUniqueIdentifier("fuzz-device");
        Platform::Log::SetEchoToStderr(false);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(DataFolder(), ignored);
        });
        return new std::filesystem::path(pattern);
    }();
    return *folder;
}

template <class T>
void PlaceFile(const char* base, std::string_view bytes, bool encipher, bool omit) {
    if (omit) return;
    if (encipher)
        RawSaver<T>(base).WriteEnciphered(bytes);
    else
        Platform::WriteFileAtomically(DataFolder() / base, bytes);
}

template <class T>
void ExpectOnDisk(const char* base, const T& inMemory) {
    std::optional<T> loaded;
    if (!Rampart::EncryptedJsonSaver<T>(base).Load(loaded) || !loaded) abort();
    if (Platform::ToJson(*loaded) != Platform::ToJson(inMemory)) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = DataFolder();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    Platform::Log::Clear();
    if (size < 3) return 0;

    const uint8_t flags = data[0];
    const std::size_t gameLength = std::min<std::size_t>(data[1] | (data[2] << 8), size - 3);
    const std::string_view game(reinterpret_cast<const char*>(data) + 3, gameLength);
    const std::string_view player(reinterpret_cast<const char*>(data) + 3 + gameLength,
                                  size - 3 - gameLength);
    PlaceFile<Rampart::GameDataStore>("save", game, flags & 1, flags & 4);
    PlaceFile<Rampart::PlayerDataStore>("psave", player, flags & 2, flags & 8);

    {
        Platform::World world;
        auto* manager = world.CreateObject("GameManager")->Add<Rampart::GameManager>();
        ExpectOnDisk("save", manager->dataStore());
        ExpectOnDisk("psave", manager->playerDataStore());
        world.Frame(0.02f);  // the first frame applies the volumes (no mixer here)
    }
    return 0;
}
