/*
 * Keeps the settings and requests of the process in one static AppState, which the static methods
 * of Application read and change. The data folder is worked out anew on each request, from the
 * override or else the environment, and its missing folders are made on the way. Quit, frame rate
 * and sleep timeout are only stored here for others to read. Links are checked first and then go
 * to the installed opener or to the desktop's.
 */
#include "platform/storage/application.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/scene/log.h"
#include "platform/storage/data_folder_lock.h"
#include "platform/storage/url.h"

namespace Platform {

namespace {

struct AppState {
    std::filesystem::path dataPathOverride;
    // The folder whose failure was logged last, so that repeated requests for it do not log again.
    std::filesystem::path lastFailedFolder;
    bool quitRequested = false;
    int exitCode = 0;
    int targetFrameRate = -1;
    int sleepTimeout = SleepTimeout::k_SystemSetting;
    Application::UrlOpener urlOpener;
    bool warnedAboutHome = false;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
AppState& State() {
    static AppState state;
    return state;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may return -1 when there is no fixed limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with a null result when the user has no entry, so both are tested.
    // pw_dir points into buffer, and the returned string copies it in time.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

// Makes every missing folder on the way, private to the user as the XDG layout asks.
int MakeFolders(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    // For "/home/a/data" this tries "/", "/home", "/home/a" and the whole path in turn; those that
    // exist give EEXIST and are passed over.
    for (const auto& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    // EEXIST is also given for a plain file, so the end result must be checked to be a folder.
    // stat follows links, so a link to a folder will do.
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

}  // namespace

std::filesystem::path Application::DefaultPersistentDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "rampart";
    std::string home = HomeFolder();
    if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / "rampart";
    AppState& s = State();
    if (!s.warnedAboutHome) {
        s.warnedAboutHome = true;
        Log::Error(
            "[APP] No home folder is known; keeping data in the current folder under \"rampart-data\"");
    }
    // If the current folder cannot be read, the path is empty and the result is the relative
    // "rampart-data".
    std::error_code ignored;
    return std::filesystem::current_path(ignored) / "rampart-data";
}

std::filesystem::path Application::persistentDataPath() {
    AppState& s = State();
    std::filesystem::path folder =
        s.dataPathOverride.empty() ? DefaultPersistentDataPath() : s.dataPathOverride;
    if (int code = MakeFolders(folder)) {
        if (s.lastFailedFolder != folder) {
            s.lastFailedFolder = folder;
            Log::Error("[APP] Could not make the data folder \"" + folder.string() + "\" (" +
                       std::generic_category().message(code) + ")");
        }
    } else if (s.lastFailedFolder == folder) {
        // A success forgets the failure, so the same folder failing again later is logged again.
        s.lastFailedFolder.clear();
    }
    return folder;
}

void Application::SetPersistentDataPath(const std::filesystem::path& folder) {
    if (folder.empty()) {
        State().dataPathOverride.clear();
        return;
    }
    // Made absolute now, so a later change of the current folder does not move the data. From
    // "/work", "a/../saves" becomes "/work/saves". If that fails, the path is kept as given.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    State().dataPathOverride = (error ? folder : absolute).lexically_normal();
}

void Application::Quit(int exitCode) {
    State().quitRequested = true;
    State().exitCode = exitCode;
}
bool Application::quitRequested() {
    return State().quitRequested;
}
int Application::exitCode() {
    return State().exitCode;
}
void Application::CancelQuit() {
    State().quitRequested = false;
    State().exitCode = 0;
}

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond >= 1 ? framesPerSecond : -1;
}

int Application::screenSleepTimeout() {
    return State().sleepTimeout;
}
void Application::SetScreenSleepTimeout(int timeout) {
    // 0 and -3 are refused and leave the earlier setting in place; -1 and -2 are the two named
    // settings.
    if (timeout < 1 && timeout != SleepTimeout::k_NeverSleep && timeout != SleepTimeout::k_SystemSetting) {
        Log::Error("[APP] The screen sleep timeout must be positive, NeverSleep or SystemSetting; " +
                   std::to_string(timeout) + " was ignored");
        return;
    }
    State().sleepTimeout = timeout;
}

bool Application::OpenURL(std::string_view url) {
    // Checked before the choice of opener, so an installed opener gets only URLs that passed.
    if (!IsOpenableUrl(url)) {
        Log::Warning("[APP] Refused to open a link that is not a well-formed http or https URL");
        return false;
    }
    std::string text(url);
    if (const UrlOpener& opener = State().urlOpener) {
        opener(text);
        return true;
    }
    if (!LaunchDesktopOpener(text)) {
        Log::Error("[APP] Could not start the desktop's opener (xdg-open) for a link");
        return false;
    }
    return true;
}

void Application::SetUrlOpener(UrlOpener opener) {
    State().urlOpener = std::move(opener);
}

// Assigning a fresh AppState also drops the URL opener and the record of what was logged.
void Application::Reset() {
    DataFolderLock::ReleaseAll();
    AppState& s = State();
    s = AppState{};
}

}  // namespace Platform
