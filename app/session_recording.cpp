/*
 * Captures what a run starts from, and sets it up again for a replay. MakeRecordingHeader stores
 * the build, seed, scene, device check and start files; ReplayFolder::Create compares the device
 * check and writes those files into a temporary folder. Both sides use the same short list of file
 * names, so a file added to it is recorded and restored alike.
 */
#include "app/session_recording.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "persistence/game_manager_base.h"
#include "platform/storage/atomic_file_writer.h"
#include "platform/storage/device_id.h"
#include "platform/storage/file_io.h"
#include "platform/storage/prefs_store.h"

namespace Rampart::App {

namespace {

// The files a run starts from, in the data folder.
constexpr const char* k_StartFiles[] = {"save", "psave", Platform::PrefsStore::k_FileName};

}  // namespace

// The hash is computed on the first call and kept for the life of the process, so later calls do
// not read the executable again.
const std::string& BuildId() {
    static const std::string id = [] {
        std::ifstream self("/proc/self/exe", std::ios::binary);
        uint64_t h = 0xcbf29ce484222325ull;
        char buffer[1 << 16];
        // The last block is usually short, which makes read fail although bytes did arrive; gcount
        // lets them be hashed too. A file of 100,000 bytes gives 65,536, then 34,464 with a failed
        // read, then 0, which ends the loop.
        while (self.read(buffer, sizeof buffer) || self.gcount() > 0) {
            for (std::streamsize i = 0; i < self.gcount(); ++i) {
                h ^= static_cast<unsigned char>(buffer[i]);
                h *= 0x100000001b3ull;
            }
        }
        // Sixteen hex digits and the terminating zero; the padding gives every id the same length.
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
        return std::string(text);
    }();
    return id;
}

Platform::InputRecordingHeader MakeRecordingHeader(const std::filesystem::path& dataFolder, uint32_t seed,
                                                   const std::string& scene, float frameTime) {
    Platform::InputRecordingHeader header;
    header.build = BuildId();
    header.seed = seed;
    header.scene = scene;
    header.frameTime = frameTime;
    header.deviceCheck = Platform::DeviceCheck(Platform::SystemInfo::deviceUniqueIdentifier());
    for (const char* name : k_StartFiles) {
        try {
            // A file that does not exist gets no entry, so the replay starts without it as well.
            // One that cannot be read is reported and left out, and the recording goes on.
            if (auto bytes = Platform::ReadFile(dataFolder / name, Platform::k_SaveReadLimit))
                header.startFiles[name] = std::move(*bytes);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "rampart: %s is left out of the recording: %s\n", name, e.what());
        }
    }
    return header;
}

ReplayFolder::~ReplayFolder() {
    std::error_code ignored;
    // The path is empty if Create never got as far as making a folder. The error code keeps a
    // failed removal from throwing out of the destructor.
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

bool ReplayFolder::Create(const Platform::InputRecordingHeader& header, std::string& error) {
    if (header.deviceCheck != Platform::DeviceCheck(Platform::SystemInfo::deviceUniqueIdentifier())) {
        error = "it was recorded on another device, whose saved progress cannot be read here";
        return false;
    }
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR is treated like an unset one.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/rampart-replay-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs the writable buffer, and pattern
    // holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data())) {
        error = "no folder could be made for the replay under " + pattern;
        return false;
    }
    // Set before any file is written, so that the destructor removes the folder even when a write
    // below fails.
    m_path = pattern;
    for (const auto& [name, bytes] : header.startFiles) {
        bool known = false;
        for (const char* allowed : k_StartFiles)
            known = known || name == allowed;
        if (!known) continue;  // only our own files, never a path of the recording's choosing
        try {
            Platform::AtomicFileWriter writer(m_path / name);
            writer.Write(bytes);
            writer.Commit();
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }
    return true;
}

}  // namespace Rampart::App
