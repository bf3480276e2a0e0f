/*
 * Keeps one process-wide log behind a single mutex. Info, Warning and Error all go through Write,
 * which passes a line to stderr, to the file if one is open, and to a bounded list in memory; the
 * queries and setters take the same lock. The echo settings affect stderr only.
 */
#include "platform/scene/log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

#include "platform/scene/object.h"

namespace Platform {
namespace {

struct LogState {
    std::mutex mutex;  // guards everything below
    std::vector<LogLine> lines;
    std::size_t capacity = 4096;
    bool echo = true;
    LogLevel minimumEcho = LogLevel::Info;
    std::ofstream file;
};

// A local static is built on first use, and thread-safely, so code that logs during static
// initialization finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value cast from outside the enum.
    return "?";
}

void Log::Info(std::string_view text, const Object* context) {
    Write(LogLevel::Info, text, context);
}
void Log::Warning(std::string_view text, const Object* context) {
    Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) {
    Write(LogLevel::Error, text, context);
}

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    LogState& s = State();
    // Built before locking, so DisplayName runs without the mutex held; the mutex is not
    // recursive, and logging from inside it would deadlock.
    LogLine line{level, std::string(text), context ? context->DisplayName() : std::string()};
    const std::lock_guard lock(s.mutex);
    if (s.echo && level >= s.minimumEcho) {
        std::fprintf(stderr, "%s: %s%s%s\n", ToString(level), line.text.c_str(),
                     line.context.empty() ? "" : " (",
                     line.context.empty() ? "" : (line.context + ")").c_str());
    }
    if (s.file.is_open()) {
        s.file << ToString(level) << ": " << line.text << '\n';
        // Flushed per line so that the text has left the stream's buffer if the process then dies.
        s.file.flush();
    }
    if (s.lines.size() >= s.capacity) s.lines.erase(s.lines.begin(), s.lines.begin() + s.capacity / 4 + 1);
    s.lines.push_back(std::move(line));
}

std::vector<LogLine> Log::Lines() {
    LogState& s = State();
    const std::lock_guard lock(s.mutex);
    return s.lines;
}
void Log::Clear() {
    LogState& s = State();
    const std::lock_guard lock(s.mutex);
    s.lines.clear();
}

// Searches only the lines still kept; an empty text matches as soon as there is one.
bool Log::Contains(std::string_view text) {
    LogState& s = State();
    const std::lock_guard lock(s.mutex);
    for (const LogLine& l : s.lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

bool Log::Contains(LogLevel level, std::string_view text) {
    LogState& s = State();
    const std::lock_guard lock(s.mutex);
    for (const LogLine& l : s.lines)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

std::size_t Log::Count(LogLevel level) {
    LogState& s = State();
    const std::lock_guard lock(s.mutex);
    std::size_t n = 0;
    for (const LogLine& l : s.lines)
        n += l.level == level ? 1 : 0;
    return n;
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    const std::lock_guard lock(s.mutex);
    s.echo = echo;
}
void Log::SetMinimumEchoLevel(LogLevel level) {
    LogState& s = State();
    const std::lock_guard lock(s.mutex);
    s.minimumEcho = level;
}
void Log::SetCapacity(std::size_t lines) {
    LogState& s = State();
    const std::lock_guard lock(s.mutex);
    // The floor of 16 keeps the batch dropped by Write (5 lines there) smaller than the list.
    // Lowering the capacity removes nothing by itself; later writes shrink the list step by step.
    s.capacity = lines < 16 ? 16 : lines;
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    const std::lock_guard lock(s.mutex);
    // An ofstream that is already open refuses another open, so the old file is closed first. An
    // empty path just stops file output.
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

}  // namespace Platform
