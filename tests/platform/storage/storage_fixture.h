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
#include "support/temp_folder.h"

namespace Testing {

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
