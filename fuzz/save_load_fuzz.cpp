// Arbitrary bytes as the two save files, then the game manager's start-up load, with an I/O
// error injected at one of its reads or writes. Whatever the files hold and whichever call
// fails, the load must not crash, and:
// - a record whose file read is never lost: it is the record in memory, and its file is either
//   unchanged or holds the same record;
// - no file is overwritten unless its content read or was set aside first: the bytes of every
//   file that did not read are still in the folder, under its name or set aside;
// - without a write error both records are on disk, readable again with this device's key, and
//   equal to the records in memory.
//
// Input: one byte of flags, one byte naming the fault, two bytes (little-endian) giving the
// length of the game file's bytes, then the game file's bytes and the player file's bytes.
// Flag 1 (2) enciphers the game (player) bytes with this device's key, so the JSON reader sees
// them; flag 4 (8) leaves the game (player) file out. Fault: the low three bits pick the step
// (0 none, 1 to 5 the atomic writer's create, write, sync, rename and folder sync, 6 a read),
// the next four which call of that kind fails (0 the first), the top bit EIO or ENOSPC.

#include <stdlib.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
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
#include "platform/storage/data_folder_lock.h"
#include "platform/storage/device_id.h"
#include "platform/storage/file_io.h"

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

// What a file gives when read as the game reads it: whether it read, and the record as JSON
// text when it holds one (an empty text reads as no record).
struct Reading {
    bool read = false;
    std::optional<std::string> record;
    bool operator==(const Reading&) const = default;
};

template <class T>
Reading RecordIn(const char* base) {
    Reading r;
    try {
        std::optional<T> loaded;
        r.read = Rampart::EncryptedJsonSaver<T>(base).Load(loaded);
        if (loaded) r.record = Platform::ToJson(*loaded);
    } catch (const std::exception&) {
        r = Reading{};
    }
    return r;
}

// The bytes of every file in the folder, by name.
std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = Platform::ReadFile(entry.path()).value();
    return files;
}

bool Holds(const std::map<std::string, std::string>& files, const std::string& bytes) {
    for (const auto& [name, content] : files)
        if (content == bytes && name.find(".tmp-") == std::string::npos) return true;
    return false;
}

// What one run's fault is: which step, which call of it, which error.
struct Fault {
    int step = 0;  // 0 none, 1..5 writer steps, 6 reads
    int call = 0;
    int code = EIO;
    int seen = 0;
    bool fired = false;

    int Ask(int stepOfCall) {
        if (step == 0 || stepOfCall != step || fired) return 0;
        if (seen++ != call) return 0;
        fired = true;
        return code;
    }
};

template <class T>
void CheckRecord(const char* base, const Reading& before, const std::string& bytesBefore, bool existed,
                 const T& inMemory, const std::map<std::string, std::string>& after, bool readFailed) {
    if (before.read && !readFailed) {
        if (!before.record) return;  // an empty record: made fresh, as a missing one
        // A record that read is never lost.
        if (Platform::ToJson(inMemory) != *before.record) abort();
        const auto file = after.find(base);
        if (file == after.end()) abort();
        if (file->second != bytesBefore && RecordIn<T>(base).record != before.record) abort();
    } else if (existed) {
        // Not read (damaged, or the read failed): its bytes are kept, here or set aside.
        if (!Holds(after, bytesBefore)) abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = DataFolder();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    Platform::Log::Clear();
    Platform::DataFolderLock::ReleaseAll();
    if (size < 4) return 0;

    const uint8_t flags = data[0];
    Fault fault;
    fault.step = data[1] & 7;
    fault.call = (data[1] >> 3) & 15;
    fault.code = data[1] & 0x80 ? ENOSPC : EIO;
    const std::size_t gameLength = std::min<std::size_t>(data[2] | (data[3] << 8), size - 4);
    const std::string_view game(reinterpret_cast<const char*>(data) + 4, gameLength);
    const std::string_view player(reinterpret_cast<const char*>(data) + 4 + gameLength,
                                  size - 4 - gameLength);
    PlaceFile<Rampart::GameDataStore>("save", game, flags & 1, flags & 4);
    PlaceFile<Rampart::PlayerDataStore>("psave", player, flags & 2, flags & 8);

    const std::map<std::string, std::string> before = Files();
    const auto gameBefore = RecordIn<Rampart::GameDataStore>("save");
    const auto playerBefore = RecordIn<Rampart::PlayerDataStore>("psave");
    const bool gameExisted = before.count("save") != 0, playerExisted = before.count("psave") != 0;

    std::map<std::string, bool> readFailed;
    Platform::SetReadFaultHook([&](const std::filesystem::path& path) {
        const int code = fault.Ask(6);
        if (code) readFailed[path.filename().string()] = true;
        return code;
    });
    Platform::AtomicFileWriter::SetFaultHook(
        [&](Platform::AtomicWriteStep step) { return fault.Ask(static_cast<int>(step) + 1); });
    {
        Platform::World world;
        auto* manager = world.CreateObject("GameManager")->Add<Rampart::GameManager>();
        Platform::SetReadFaultHook({});
        Platform::AtomicFileWriter::SetFaultHook({});
        const std::map<std::string, std::string> after = Files();
        CheckRecord("save", gameBefore, gameExisted ? before.at("save") : std::string(), gameExisted,
                    manager->dataStore(), after, readFailed["save"]);
        CheckRecord("psave", playerBefore, playerExisted ? before.at("psave") : std::string(), playerExisted,
                    manager->playerDataStore(), after, readFailed["psave"]);
        const bool writeFailed = fault.fired && fault.step >= 1 && fault.step <= 4;
        if (!writeFailed) {
            ExpectOnDisk("save", manager->dataStore());
            ExpectOnDisk("psave", manager->playerDataStore());
        }
        world.Frame(0.02f);  // the first frame applies the volumes (no mixer here)
    }
    return 0;
}
