/*
 * Reads whole files under a size cap, appends single lines and renames files out of the way,
 * turning system call failures into FileError through MakeError. ReadFile and AppendLine hand the
 * raw descriptor to a Descriptor at once, so each later throw still closes it. MoveAside tries one
 * name after another through RenameNoReplace. The only state kept between calls is the read fault
 * hook.
 */
#include "platform/storage/file_io.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/scene/errors.h"
#include "platform/storage/storage_errors.h"

namespace Platform {

namespace {

// Counts the unnumbered name too, so the last one tried ends in ".999".
constexpr int k_MaxAsideCandidates = 1000;

// Callers pass errno as an argument, so it is read before the message is built and cannot be
// changed by that work.
FileError MakeError(const std::string& verb, const std::filesystem::path& path, int code) {
    return FileError(
        "Could not " + verb + " \"" + path.string() + "\" (" + std::generic_category().message(code) + ")",
        path, code);
}

// Sole owner of an open descriptor. Copying is deleted because two owners would close the same
// number twice, and by then it could belong to another file.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// A function-local static is built on first use, so setting the hook during static initialisation
// works too.
ReadFaultHook& ReadHook() {
    static ReadFaultHook hook;
    return hook;
}

// Only asked about modes that are not regular files. Symbolic links need no case, since fstat on
// an opened path describes the target.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

// Renames without replacing; false when the destination exists.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    // These codes mean that the kernel or file system lacks the flag; any other failure is real
    // and ends the attempt.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) throw MakeError("set aside", from, errno);
    // File systems without no-replace renames: a hard link fails on an existing name too.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) return false;
    if (::rename(from.c_str(), to.c_str()) != 0) throw MakeError("set aside", from, errno);
    return true;
}

}  // namespace

void SetReadFaultHook(ReadFaultHook hook) {
    ReadHook() = std::move(hook);
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Without O_NONBLOCK opening a FIFO waits for a writer that may never come.
    int raw = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (raw < 0) {
        // A missing parent folder gives ENOENT as well and so counts as no file.
        if (errno == ENOENT) return std::nullopt;
        throw MakeError("read", path, errno);
    }
    Descriptor fd(raw);
    // Runs after the open, so a missing file never reaches the hook and a simulated failure also
    // goes through the descriptor's cleanup.
    if (const ReadFaultHook& hook = ReadHook())
        if (int code = hook(path)) throw MakeError("read", path, code);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) throw MakeError("read", path, errno);
    if (!S_ISREG(st.st_mode))
        throw FileError(
            "Could not read \"" + path.string() + "\" (" + KindOf(st.st_mode) + ", not a regular file)", path,
            S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    // O_NONBLOCK was needed only for the open; a regular file is read with ordinary blocking
    // reads.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw MakeError("read", path, errno);
    // Checked before the reserve below, so an oversized file costs no memory.
    if (static_cast<uint64_t>(st.st_size) > maxBytes)
        throw FileError(
            "Could not read \"" + path.string() + "\" (larger than " + std::to_string(maxBytes) + " bytes)",
            path, EFBIG);
    std::string content;
    content.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[16 * 1024];
    // The loop runs to end of file and does not rely on st_size, which may be out of date if the
    // file changes during the read.
    for (;;) {
        ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw MakeError("read", path, errno);
        }
        if (n == 0) break;
        if (content.size() + static_cast<std::size_t>(n) > maxBytes)
            throw FileError("Could not read \"" + path.string() + "\" (it grew beyond the limit)", path,
                            EFBIG);
        content.append(chunk, static_cast<std::size_t>(n));
    }
    return content;
}

void AppendLine(const std::filesystem::path& path, std::string_view line) {
    // Refused before the open, so a bad line does not create the file.
    if (line.find('\n') != std::string_view::npos)
        throw ArgumentError("A line must not contain a line break", "line");
    // Read access is needed for the pread of the last byte; O_APPEND puts each write at the
    // current end.
    int raw = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (raw < 0) throw MakeError("append to", path, errno);
    Descriptor fd(raw);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) throw MakeError("append to", path, errno);
    std::string record;
    record.reserve(line.size() + 2);
    // A file holding "ab" that gets the line "cd" receives "\ncd\n" and becomes "ab\ncd\n". An
    // empty file needs no repair.
    if (st.st_size > 0) {
        char last = '\n';
        if (::pread(fd.get(), &last, 1, st.st_size - 1) != 1) throw MakeError("append to", path, errno);
        if (last != '\n') record.push_back('\n');
    }
    record.append(line);
    record.push_back('\n');
    const char* data = record.data();
    std::size_t left = record.size();
    // write may accept only part of the record, so the rest is sent until nothing is left.
    while (left > 0) {
        ssize_t n = ::write(fd.get(), data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw MakeError("append to", path, errno);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view suffix) {
    std::string base = path.string() + std::string(suffix);
    for (int i = 0; i < k_MaxAsideCandidates; ++i) {
        std::filesystem::path candidate = i == 0 ? base : base + "." + std::to_string(i);
        // False means only that the name is taken, so the next number is tried; other failures
        // throw out of the loop.
        if (RenameNoReplace(path, candidate)) return candidate;
    }
    throw FileError("Could not set aside \"" + path.string() + "\" (too many earlier copies)", path, EEXIST);
}

}  // namespace Platform
