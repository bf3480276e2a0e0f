#pragma once

#include <filesystem>
#include <string>

namespace Platform {

// One writer per data folder: an advisory lock (flock) on "rampart.lock" in the folder, held by
// the process until it ends or releases it. A second game on the same folder is refused and must
// not write there, so files that belong together never come from different writers. The lock
// goes with the process, so a crashed game leaves nothing that blocks the next start.
class DataFolderLock {
public:
    static constexpr const char* k_FileName = "rampart.lock";

    // Takes the folder's lock for this process, or confirms it already holds it. False, with the
    // reason (naming the folder) in `why`, when another process holds it or the lock file cannot
    // be opened.
    static bool Acquire(const std::filesystem::path& folder, std::string& why);
    // Whether this process holds the folder's lock.
    static bool Held(const std::filesystem::path& folder);
    // Gives up every lock this process holds (tests; the end of a run).
    static void ReleaseAll();
};

}  // namespace Platform
