#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/input/input_recording.h"

namespace Platform {
class World;
}

namespace Rampart::App {

// This executable's own identity: a hash of its file, so that a recording plays back only on the
// build that made it (a different build may simulate differently).
const std::string& BuildId();

// The start of a recorded run: the saved progress and settings it begins from, with the seed and
// scene, and this device's fingerprint.
Platform::InputRecordingHeader MakeRecordingHeader(const std::filesystem::path& dataFolder, uint32_t seed,
                                                   const std::string& scene, float frameTime);

// A replay's own data folder: a fresh folder under TMPDIR holding the recording's start files, so
// that playing a recording never touches the player's progress. Removed when destroyed.
class ReplayFolder {
public:
    ReplayFolder() = default;
    ~ReplayFolder();
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;

    bool Create(const Platform::InputRecordingHeader& header, std::string& error);
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace Rampart::App
