/*
 * Covers the application-wide services: opening links, choosing the folder for persistent data,
 * and keeping requests such as quitting or the frame rate. Links are checked before any opener
 * sees them, first with a recording callback and then with a script that takes the place of the
 * desktop's opener. The folder tests change environment variables within scopes and look at the
 * paths and permissions that result. Refusals are also checked through the log.
 */
#include "platform/storage/application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/scene/log.h"
#include "platform/storage/url.h"
#include "storage_fixture.h"

namespace {

using Platform::Application;

class ApplicationTest : public Testing::StorageTest {};

using Testing::ScopedEnv;

TEST_F(ApplicationTest, OnlyWellFormedHttpAndHttpsUrlsReachTheOpener) {
    std::vector<std::string> opened;
    // Replaces the real opener, so nothing is launched and each URL that gets through is recorded.
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    const char* accepted[] = {
        "http://example.com",
        "HTTPS://Example.com/store/app?id=12&ref=menu#top",
        "https://example.com:8443/a%20b",
        "http://[::1]:8080/",
        "https://user@host.example/path;x=1",
        "https://example.com/$(id)';&",  // shell syntax is harmless without a shell
    };
    // Each entry breaks one rule, among them: another scheme, a missing host, a port that is no
    // number, an unclosed bracket, a space or control character, a broken percent escape, or text
    // before the scheme.
    const char* refused[] = {
        "",
        "ftp://example.com",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.com",
        "http:example.com",
        "http://",
        "http:///path",
        "https://:443/",
        "https://user@/x",
        "https://host:port/",
        "https://[::1/",
        " https://example.com",
        "https://example.com/with space",
        "https://example.com/\n--option",
        "https://example.com/\x7f",
        "https://example.com/%zz",
        "https://example.com/%4",
        "https://exämple.com/",
        "-https://example.com",
        "httpx://example.com",
    };
    for (const char* url : accepted)
        EXPECT_TRUE(Application::OpenURL(url)) << url;
    for (const char* url : refused)
        EXPECT_FALSE(Application::OpenURL(url)) << url;
    // Well formed but 8220 characters long, so only its length can be the reason for the refusal.
    EXPECT_FALSE(Application::OpenURL("https://example.com/" + std::string(8200, 'a')));
    // The length of 23 is given explicitly; without it the string would end at the zero byte and
    // become an acceptable URL ending in /a.
    EXPECT_FALSE(Application::OpenURL(std::string("https://example.com/a\0b", 23)));
    // The URLs arrive unchanged and in order, and no refused one is among them.
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(accepted), std::end(accepted)));
    // One warning per refusal: the table plus the two URLs tried after it.
    EXPECT_EQ(Platform::Log::Count(Platform::LogLevel::Warning), std::size(refused) + 2);
}

TEST_F(ApplicationTest, TheDesktopOpenerGetsTheUrlAsOneArgumentWithoutAShell) {
    // A stand-in opener on PATH that records how many arguments it got and the first one.
    auto record = data / "record";
    auto script = data / "xdg-open";
    {
        // The script writes to a temporary name and then renames it, so the record appears only
        // when complete. It calls mv by its full path because PATH will hold nothing but the test
        // folder. The block closes the file before it is run.
        std::ofstream out(script);
        out << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"" << record.string() << ".tmp\"\n/bin/mv \""
            << record.string() << ".tmp\" \"" << record.string() << "\"\n";
    }
    ::chmod(script.c_str(), 0700);
    ScopedEnv path("PATH", data.path().c_str());

    const std::string url = "https://example.com/a?b=1&c=$(touch%20pwned);d='x'";
    ASSERT_TRUE(Application::OpenURL(url));
    // The opener runs as a separate process, so its record may come later; the wait gives up after
    // 500 x 10 ms = 5 s.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A count of 1 shows that the spaces, quotes and semicolons a shell might act on did not split
    // the URL.
    EXPECT_EQ(Testing::Contents(record), "1\n" + url);
    EXPECT_FALSE(std::filesystem::exists(data / "pwned"));

    // Points PATH at a folder that does not exist, so the opener cannot be found and the call must
    // return false and log an error.
    ScopedEnv empty("PATH", (data / "nothing-here").c_str());
    EXPECT_FALSE(Application::OpenURL(url)) << "no opener installed";
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "xdg-open"));
}

TEST_F(ApplicationTest, TheDataFolderFollowsTheEnvironmentAndTheOverride) {
    // Clears the override, as the default folder is consulted only when none is set.
    Application::SetPersistentDataPath({});
    {
        ScopedEnv xdg("XDG_DATA_HOME", (data / "xdg").c_str());
        EXPECT_EQ(Application::DefaultPersistentDataPath(), data / "xdg" / "rampart");
    }
    {
        // A relative XDG_DATA_HOME is passed over in favour of .local/share under HOME, just like
        // one that is not set at all.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
        ScopedEnv home("HOME", (data / "home").c_str());
        EXPECT_EQ(Application::DefaultPersistentDataPath(), data / "home" / ".local" / "share" / "rampart");
        ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(Application::persistentDataPath(), data / "home" / ".local" / "share" / "rampart");
        EXPECT_TRUE(std::filesystem::is_directory(data / "home" / ".local" / "share" / "rampart"));
        // The parent folders made on the way get the private mode too, not just the last one.
        EXPECT_EQ(Testing::Mode(data / "home" / ".local"), 0700u);
    }

    Application::SetPersistentDataPath(data / "a" / "b");
    EXPECT_FALSE(std::filesystem::exists(data / "a")) << "made when first used";
    EXPECT_EQ(Application::persistentDataPath(), data / "a" / "b");
    EXPECT_EQ(Testing::Mode(data / "a" / "b"), 0700u);

    {
        // The working folder is changed only for the call that sets the path. The path is read
        // after it has been restored, so it must have been made absolute when set.
        Testing::ScopedWorkingFolder inData(data.path());
        Application::SetPersistentDataPath("relative");
    }
    EXPECT_EQ(Application::persistentDataPath(), data / "relative")
        << "taken from the folder current when set";

    // A plain file stands where a parent folder is needed, so the folder cannot be made. Asking
    // twice must still log a single error.
    std::ofstream(data / "file") << "x";
    Application::SetPersistentDataPath(data / "file" / "sub");
    Application::persistentDataPath();
    Application::persistentDataPath();
    EXPECT_EQ(Platform::Log::Count(Platform::LogLevel::Error), 1u) << "reported once";
}

TEST_F(ApplicationTest, RequestsForTheWindowAreKeptAndChecked) {
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit(3);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 3);

    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    // Zero is no usable rate and falls back to -1, the value reported before any rate was set.
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::targetFrameRate(), -1);

    EXPECT_EQ(Application::screenSleepTimeout(), Platform::SleepTimeout::k_SystemSetting);
    Application::SetScreenSleepTimeout(Platform::SleepTimeout::k_NeverSleep);
    // Zero is refused with an error, and the earlier setting stays in force.
    Application::SetScreenSleepTimeout(0);
    EXPECT_EQ(Application::screenSleepTimeout(), Platform::SleepTimeout::k_NeverSleep);
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "screen sleep timeout"));
}

}  // namespace
