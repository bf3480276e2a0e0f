#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string context;  // name of the context object, if any
};

// The engine log. Keeps the most recent lines in memory for tests and writes to stderr
// (and to a file once one is set). Lines keep their texts verbatim. Any thread may write (the save
// writer warns from its own): each line is kept and written whole, in one order for all outputs.
class Log {
public:
    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

    // A copy of the kept lines, so that other threads may go on writing.
    static std::vector<LogLine> Lines();
    static void Clear();
    // True when a kept line contains the given text (at the given level, if any).
    static bool Contains(std::string_view text);
    static bool Contains(LogLevel level, std::string_view text);
    static std::size_t Count(LogLevel level);

    // stderr echo can be silenced (tests keep it quiet); the file is the window build's log.
    static void SetEchoToStderr(bool echo);
    static void SetMinimumEchoLevel(LogLevel level);
    static void SetFile(const std::string& path);
    static void SetCapacity(std::size_t lines);
};

const char* ToString(LogLevel level);

}  // namespace Platform
