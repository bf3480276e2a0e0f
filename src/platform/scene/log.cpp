#include "platform/scene/log.h"

#include <cstdio>
#include <deque>
#include <fstream>

#include "platform/scene/object.h"

namespace Platform {
namespace {

struct LogState {
    std::vector<LogLine> lines;
    std::size_t capacity = 4096;
    bool echo = true;
    LogLevel minimumEcho = LogLevel::Info;
    std::ofstream file;
};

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
    LogLine line{level, std::string(text), context ? context->DisplayName() : std::string()};
    if (s.echo && level >= s.minimumEcho) {
        std::fprintf(stderr, "%s: %s%s%s\n", ToString(level), line.text.c_str(),
                     line.context.empty() ? "" : " (",
                     line.context.empty() ? "" : (line.context + ")").c_str());
    }
    if (s.file.is_open()) {
        s.file << ToString(level) << ": " << line.text << '\n';
        s.file.flush();
    }
    if (s.lines.size() >= s.capacity) s.lines.erase(s.lines.begin(), s.lines.begin() + s.capacity / 4 + 1);
    s.lines.push_back(std::move(line));
}

const std::vector<LogLine>& Log::Lines() {
    return State().lines;
}
void Log::Clear() {
    State().lines.clear();
}

bool Log::Contains(std::string_view text) {
    for (const LogLine& l : State().lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

bool Log::Contains(LogLevel level, std::string_view text) {
    for (const LogLine& l : State().lines)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

std::size_t Log::Count(LogLevel level) {
    std::size_t n = 0;
    for (const LogLine& l : State().lines)
        n += l.level == level ? 1 : 0;
    return n;
}

void Log::SetEchoToStderr(bool echo) {
    State().echo = echo;
}
void Log::SetMinimumEchoLevel(LogLevel level) {
    State().minimumEcho = level;
}
void Log::SetCapacity(std::size_t lines) {
    State().capacity = lines < 16 ? 16 : lines;
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

}  // namespace Platform
