#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/scene/log.h"
#include "platform/storage/application.h"
#include "platform/storage/atomic_file_writer.h"
#include "platform/storage/device_id.h"
#include "platform/storage/file_io.h"

namespace Testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/rampart-test-XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    // Names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path m_path;
};

inline std::string Contents(const std::filesystem::path& path) {
    return Platform::ReadFile(path).value_or("<none>");
}

inline unsigned Mode(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0u;
}

// Resets the process-wide storage state and points the data folder at the given path (empty:
// back to the default).
inline void ResetStorage(const std::filesystem::path& folder) {
    Platform::Application::Reset();
    Platform::SystemInfo::Reset();
    Platform::AtomicFileWriter::SetFaultHook({});
    if (!folder.empty()) Platform::Application::SetPersistentDataPath(folder);
}

// Process-wide storage state reset around each test, with the data folder in a temporary folder
// and no machine id, so the device id falls back to the kept one.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::Clear();
        ResetStorage(data.path());
        Platform::SystemInfo::SetMachineIdPath(data / "no-such-machine-id");
    }
    void TearDown() override { ResetStorage({}); }

    TempFolder data;
};

}  // namespace Testing
