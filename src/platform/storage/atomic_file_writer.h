#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The steps of an atomic write, in order (fault injection names them).
enum class AtomicWriteStep { Create, Write, Sync, Rename, SyncDirectory };

// Writes a file so that readers and a later start see either the old content or the new one,
// never a mixture: the bytes go to a temporary file in the target's folder, which is flushed,
// synced and renamed over the target, and then the folder itself is synced.
//
// Errors throw FileError. Whatever fails before the rename, the target is left exactly as it was
// and the temporary file is removed; once a step failed, further calls throw as well. A failed
// sync of the folder after the rename is only logged: the new file is in place by then.
//
// A new file gets mode 0600 (the data folder holds private progress); a replaced file keeps its
// permission bits. A writer that is destroyed without Commit() leaves the target untouched.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path target);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void Write(std::span<const uint8_t> bytes);
    void Write(std::string_view bytes);
    void Commit();
    // Drops what was written; the target stays as it was.
    void Discard();

    const std::filesystem::path& target() const { return m_target; }
    bool committed() const { return m_committed; }

    // For tests: asked before every step; a non-zero result fails that step with this errno
    // value, as if the system call had. An empty hook removes it.
    using FaultHook = std::function<int(AtomicWriteStep)>;
    static void SetFaultHook(FaultHook hook);

private:
    void FlushBuffer();
    void WriteOut(const uint8_t* data, std::size_t size);
    [[noreturn]] void Fail(const char* what, int code);
    void EnsureWritable() const;

    std::filesystem::path m_target;
    std::filesystem::path m_temp;
    std::vector<uint8_t> m_buffer;
    int m_fd = -1;
    bool m_committed = false;
    bool m_failed = false;
};

// One-call forms: the whole content replaces the target atomically.
void WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> contents);
void WriteFileAtomically(const std::filesystem::path& target, std::string_view contents);

// Removes the temporary files that interrupted atomic writes of these targets left in the folder
// (".NAME.tmp-XXXXXX", as the writer names them): regular files of this user, last changed at
// least minAge ago, so a write in progress is never touched and nothing else ever is. Returns the
// names removed; a file that cannot be removed is logged and skipped.
std::vector<std::string> SweepStaleTemporaryFiles(const std::filesystem::path& folder,
                                                  std::span<const std::string_view> targets,
                                                  std::chrono::seconds minAge);

}  // namespace Platform
