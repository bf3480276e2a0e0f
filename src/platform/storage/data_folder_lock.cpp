/*
 * Holds one advisory flock per data folder by keeping the lock file's descriptor open in a static
 * map. Acquire adds an entry once the lock is taken, Held looks it up, and ReleaseAll closes the
 * descriptors. All folder paths go through Key, so "data" and "./data" mean the same entry.
 */
#include "platform/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <system_error>

namespace Platform {

namespace {

// Folder (normalised) to the descriptor whose open file holds the lock.
std::map<std::filesystem::path, int>& Locks() {
    static std::map<std::filesystem::path, int> locks;
    return locks;
}

std::filesystem::path Key(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ignored);
    return (absolute.empty() ? folder : absolute).lexically_normal();
}

}  // namespace

bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& why) {
    const std::filesystem::path key = Key(folder);
    // flock belongs to the open file, not the process, so opening the file again here would be
    // refused by our own lock.
    if (Locks().count(key)) return true;
    const std::filesystem::path file = key / k_FileName;
    // O_CLOEXEC keeps programs started by the game from inheriting the descriptor, which would
    // hold the lock after the game ends. The folder must already exist.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        why = "Could not open the lock file \"" + file.string() + "\" (" +
              std::generic_category().message(errno) + ")";
        return false;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved before close, which may change errno.
        const int code = errno;
        ::close(fd);
        why = code == EWOULDBLOCK
                  ? "The data folder \"" + key.string() + "\" is in use by another running game"
                  : "Could not lock the data folder \"" + key.string() + "\" (" +
                        std::generic_category().message(code) + ")";
        return false;
    }
    Locks().emplace(key, fd);
    return true;
}

bool DataFolderLock::Held(const std::filesystem::path& folder) {
    return Locks().count(Key(folder)) != 0;
}

// Closing the descriptors gives up the locks; the lock files stay on disk.
void DataFolderLock::ReleaseAll() {
    for (const auto& [folder, fd] : Locks())
        ::close(fd);
    Locks().clear();
}

}  // namespace Platform
