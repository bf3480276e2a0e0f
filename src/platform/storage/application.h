#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

// Screen sleep settings: a positive number of idle seconds, or one of these.
struct SleepTimeout {
    static constexpr int k_NeverSleep = -1;
    static constexpr int k_SystemSetting = -2;
};

// Facts and requests of the running application, shared by the whole process (they outlive any
// one world). The window and the headless runner read the requests; nothing here acts on them.
class Application {
public:
    // Where progress, settings and logs are kept: the override if one is set, else
    // $XDG_DATA_HOME/rampart (when that is an absolute path), else ~/.local/share/rampart.
    // Missing folders are made on each call (mode 0700); failing that is logged and the path is
    // returned anyway, so that the write that follows reports the error.
    static std::filesystem::path persistentDataPath();
    // The --data-dir option and tests. A relative path is taken from the current folder now;
    // an empty path returns to the default.
    static void SetPersistentDataPath(const std::filesystem::path& folder);
    // The default, from the environment, without making it.
    static std::filesystem::path DefaultPersistentDataPath();

    // A request to end the run after the current frame; the main loop reads it.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();
    static void CancelQuit();

    // Frames per second the window should aim for; -1 is the platform's default (any value
    // below 1 becomes -1).
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Whether the screen may dim while nobody touches it (see SleepTimeout). Other values below
    // 1 are refused with a logged error.
    static int screenSleepTimeout();
    static void SetScreenSleepTimeout(int timeout);

    // Opens an http or https URL in the desktop's browser. Anything else (another scheme,
    // spaces, control characters, an empty host) is refused with a logged warning. The URL
    // reaches the opener as a single program argument, never through a shell. Returns whether
    // the URL was handed over.
    static bool OpenURL(std::string_view url);
    // Headless runs and tests take the validated URLs themselves instead; empty restores the
    // desktop opener.
    using UrlOpener = std::function<void(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);

    // Back to the state at start-up (tests); also gives up the data folder locks.
    static void Reset();
};

}  // namespace Platform
