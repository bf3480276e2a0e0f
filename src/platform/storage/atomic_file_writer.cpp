/*
 * Replaces files atomically and clears away temporary files that earlier runs left behind. The
 * constructor makes a hidden temporary file beside the target, Write collects bytes in a buffer
 * and passes them on, and Commit flushes, syncs, closes and renames. Errors in Write and Commit go
 * through Fail, which removes the temporary file before throwing. The name pattern built in the
 * constructor must match the one IsTemporaryOf looks for, or the sweep finds nothing.
 */
#include "platform/storage/atomic_file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <system_error>

#include "platform/scene/log.h"
#include "platform/storage/storage_errors.h"

namespace Platform {

namespace {

constexpr std::size_t k_BufferSize = 64 * 1024;
constexpr std::string_view k_TempMarker = ".tmp-";
constexpr std::size_t k_TempRandomLength = 6;  // the XXXXXX of mkostemp

AtomicFileWriter::FaultHook& Hook() {
    static AtomicFileWriter::FaultHook hook;
    return hook;
}

// Zero means no fault, which is also the answer when no hook is set.
int Injected(AtomicWriteStep step) {
    const auto& hook = Hook();
    return hook ? hook(step) : 0;
}

std::string Reason(int code) {
    return std::generic_category().message(code);
}

// A bare name such as "a.txt" has an empty parent path, which cannot be opened as a folder, so "."
// stands for it.
std::filesystem::path FolderOf(const std::filesystem::path& target) {
    std::filesystem::path dir = target.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

FileError MakeError(const std::filesystem::path& target, const char* what, int code) {
    return FileError("Could not write \"" + target.string() + "\": " + what + " (" + Reason(code) + ")",
                     target, code);
}

// ".NAME.tmp-" and six letters or digits, for one of the targets.
bool IsTemporaryOf(std::string_view name, std::span<const std::string_view> targets) {
    for (std::string_view target : targets) {
        // For the target "save.dat" the head is 1 + 8 + 5 = 14 characters, so only names of
        // exactly 20 match, such as ".save.dat.tmp-aB3xY9". The length is compared first, which
        // keeps the substr calls below in range.
        const std::size_t head = 1 + target.size() + k_TempMarker.size();
        if (name.size() != head + k_TempRandomLength || name[0] != '.' ||
            name.substr(1, target.size()) != target ||
            name.substr(1 + target.size(), k_TempMarker.size()) != k_TempMarker)
            continue;
        bool random = true;
        for (char c : name.substr(head))
            random = random && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
        if (random) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> SweepStaleTemporaryFiles(const std::filesystem::path& folder,
                                                  std::span<const std::string_view> targets,
                                                  std::chrono::seconds minAge) {
    std::vector<std::string> removed;
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return removed;
    // On success the stream owns dirFd and closedir closes it. If fdopendir fails, the descriptor
    // is still ours and is closed by hand.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(dirFd), &::closedir);
    if (!dir) {
        ::close(dirFd);
        return removed;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (!IsTemporaryOf(name, targets)) continue;
        struct stat st {};
        // Looked up relative to the open folder, so the entry judged belongs to the folder being
        // read even if its path is renamed meanwhile. A symbolic link is judged as itself and
        // fails the regular file test.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::getuid()) continue;
        // With minAge at 3600, a file changed 600 seconds ago stays. One dated in the future has a
        // negative age and stays too.
        if (now - st.st_mtime < minAge.count()) continue;
        if (::unlinkat(dirFd, entry->d_name, 0) != 0) {
            Log::Warning("[FILES] Could not remove the leftover \"" + (folder / name).string() + "\" (" +
                         Reason(errno) + ")");
            continue;
        }
        removed.emplace_back(name);
    }
    return removed;
}

void AtomicFileWriter::SetFaultHook(FaultHook hook) {
    Hook() = std::move(hook);
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target) : m_target(std::move(target)) {
    // A path such as "saves/" names a folder but no file.
    if (m_target.empty() || !m_target.has_filename())
        throw FileError("Could not write a file without a name", m_target, EINVAL);
    if (int code = Injected(AtomicWriteStep::Create)) throw MakeError(m_target, "no temporary file", code);
    // A hidden name next to the target, so the rename stays within one file system.
    std::string name(1, '.');
    name += m_target.filename().string();
    name += k_TempMarker;
    name += std::string(k_TempRandomLength, 'X');
    std::string pattern = (FolderOf(m_target) / name).string();
    // mkostemp writes the chosen letters over the X's in pattern, so it needs a writable string,
    // and afterwards pattern holds the real name. The file is created with mode 0600.
    int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) throw MakeError(m_target, "no temporary file", errno);
    m_fd = fd;
    m_temp = pattern;
    struct stat existing {};
    // The rename puts a new file in place, so the old mode has to be carried over by hand. If
    // fchmod fails, the file keeps 0600 and the write goes on.
    if (::stat(m_target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        (void)::fchmod(m_fd, existing.st_mode & 07777);
    m_buffer.reserve(k_BufferSize);
}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

// Can be called repeatedly, since each part is reset once released. After a commit m_temp is
// empty, so the finished file is not touched; before one, the missing descriptor makes later
// writes throw.
void AtomicFileWriter::Discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
    m_buffer.clear();
}

// The error code arrives as a value, so the close and unlink in Discard cannot change what is
// reported.
void AtomicFileWriter::Fail(const char* what, int code) {
    m_failed = true;
    Discard();
    throw MakeError(m_target, what, code);
}

void AtomicFileWriter::EnsureWritable() const {
    // Tested first, because a committed writer has no descriptor either and would be reported as
    // abandoned. Code 0 says that no system call failed.
    if (m_committed) throw FileError("\"" + m_target.string() + "\" was already written", m_target, 0);
    if (m_failed || m_fd < 0)
        throw FileError("Could not write \"" + m_target.string() + "\": the write was abandoned", m_target,
                        0);
}

void AtomicFileWriter::Write(std::string_view bytes) {
    Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

void AtomicFileWriter::Write(std::span<const uint8_t> bytes) {
    EnsureWritable();
    // With 60000 bytes waiting, 10000 more would pass 65536, so the old ones go out first. This
    // also keeps the order right for a large piece, which skips the buffer below.
    if (m_buffer.size() + bytes.size() > k_BufferSize) FlushBuffer();
    if (bytes.size() >= k_BufferSize)
        WriteOut(bytes.data(), bytes.size());
    else
        m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
}

void AtomicFileWriter::FlushBuffer() {
    if (m_buffer.empty()) return;
    WriteOut(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
}

void AtomicFileWriter::WriteOut(const uint8_t* data, std::size_t size) {
    if (int code = Injected(AtomicWriteStep::Write)) Fail("writing failed", code);
    // write may take only part of the data, so the loop goes on from where it stopped; a call
    // interrupted by a signal is repeated.
    while (size > 0) {
        ssize_t n = ::write(m_fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("writing failed", errno);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void AtomicFileWriter::Commit() {
    EnsureWritable();
    FlushBuffer();
    if (int code = Injected(AtomicWriteStep::Sync)) Fail("syncing failed", code);
    // The content must be on disk before the rename. Otherwise a crash could leave the target's
    // name on a file whose data never arrived.
    if (::fsync(m_fd) != 0) Fail("syncing failed", errno);
    int fd = m_fd;
    // Cleared before the close, so that Discard, called by Fail, does not close the same number
    // twice.
    m_fd = -1;
    // A failing close can report a write the file system deferred (network file systems).
    if (::close(fd) != 0 && errno != EINTR) Fail("closing failed", errno);
    if (int code = Injected(AtomicWriteStep::Rename)) Fail("replacing the old file failed", code);
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0) Fail("replacing the old file failed", errno);
    // The temporary name no longer exists; clearing it keeps the destructor from trying to unlink
    // it.
    m_temp.clear();
    m_committed = true;

    // Makes the rename itself durable.
    int code = Injected(AtomicWriteStep::SyncDirectory);
    if (code == 0) {
        int dir = ::open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) {
            code = errno;
        } else {
            // EINVAL is how some file systems say that they cannot sync a folder, so it does not
            // count as a failure.
            if (::fsync(dir) != 0 && errno != EINVAL) code = errno;
            ::close(dir);
        }
    }
    if (code != 0)
        Log::Warning("[FILES] Wrote \"" + m_target.string() + "\" but could not sync its folder (" +
                     Reason(code) + ")");
}

void WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> contents) {
    // If Write or Commit throws, the writer's destructor runs and the target keeps its old
    // content.
    AtomicFileWriter writer(target);
    writer.Write(contents);
    writer.Commit();
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view contents) {
    AtomicFileWriter writer(target);
    writer.Write(contents);
    writer.Commit();
}

}  // namespace Platform
