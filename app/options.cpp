/*
 * Turns command-line words into an Options value and provides the strict number parsing that other
 * commands share. Parse walks the words from left to right, lets an option take the word after it
 * as its value, and stops at the first problem, leaving a message in error. It changes no global
 * state; ApplyCommonOptions does that afterwards, and must run before anything uses the data
 * folder or the device identifier.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include "app/validate.h"
#include "platform/storage/application.h"
#include "platform/storage/device_id.h"

namespace Rampart::App {

namespace {

// The longest run --seconds may ask for (a year of frames still fits a frame count).
constexpr double k_MaxSeconds = 365.0 * 24.0 * 3600.0;

// Accepts digits and, if allowed, a single point, with at least one digit: "1.5", ".5" and "5."
// pass, while "", "." and "1.2.3" do not. It runs ahead of from_chars, which by itself would also
// take a minus sign, or words such as "inf" for a floating-point value.
bool AllDigits(const std::string& text, bool allowPoint) {
    if (text.empty()) return false;
    int points = 0, digits = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (allowPoint && c == '.')
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

// Plain decimal digits and at most `max`: no sign, space, base prefix or exponent.
template <class T>
bool ParseWhole(const std::string& text, T max, T& out) {
    if (!AllDigits(text, false)) return false;
    T v{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
    // A number too large for the type comes back as an error, and one that fits the type is still
    // held to max: with a limit of 4294967295, the text 4294967296 is refused. On failure out
    // keeps its old value, so an option keeps its default.
    if (error != std::errc() || end != text.data() + text.size() || v > max) return false;
    out = v;
    return true;
}

}  // namespace

// Gives other files the unsigned long case of the template, which is itself local to this file.
bool ParseWholeNumber(const std::string& text, unsigned long max, unsigned long& out) {
    return ParseWhole(text, max, out);
}

bool ParseDecimalNumber(const std::string& text, double max, double& out) {
    if (!AllDigits(text, true)) return false;
    double v = 0;
    // from_chars reads the point the same way in every locale, and the fixed format takes no
    // exponent. No lower bound is tested, because the digit check has already ruled out a sign. As
    // with whole numbers, out is written only on success.
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v > max)
        return false;
    out = v;
    return true;
}

// The defaults quoted in this text (600 frames, seed 1, 1280x720, 1 second) are typed by hand and
// repeat the initial values in Options, so a change to one needs the other.
void PrintHelp() {
    std::puts(
        "Rampart: a horse-riding game of towers, rides, quests and races.\n"
        "\n"
        "Usage:\n"
        "  rampart [window options]        open the game in a window (headless without a display)\n"
        "  rampart --headless [options]    run the world without a window at a fixed frame time\n"
        "  rampart validate [DIR]          check every scene, template and asset of the content folder\n"
        "  rampart types [NAME]            list the types content can use, with their fields\n"
        "  rampart saves show|reset        print or start afresh the saved progress\n"
        "  rampart sfx render R.json O.wav render a synth recipe to a WAV file\n"
        "  rampart --help                  show this text\n"
        "\n"
        "Headless options:\n"
        "  --frames N      run N frames (default 600)\n"
        "  --seconds S     run S seconds of frames instead\n"
        "  --seed N        seed the random source (default 1)\n"
        "  --scene NAME    scene to start in (default: the first of the build list)\n"
        "  --content DIR   the content folder (default: the one the game was built with)\n"
        "  --autoplay      let the scripted player play the scene\n"
        "  --data-dir DIR  where progress and settings are kept\n"
        "  --device-id ID  use this device identifier (support and tests)\n"
        "  --record FILE   write the session's input to FILE (played back with --replay)\n"
        "  --replay FILE   play a recording back from its start; prints the same state hash\n"
        "\n"
        "Window options:\n"
        "  --window WxH          open the window at this size (default 1280x720)\n"
        "  --fullscreen          open fullscreen (F11 or Alt+Enter toggles)\n"
        "  --screenshot FILE     write a PNG of the window and exit\n"
        "  --after SECONDS       ...after this many seconds of play (default 1)\n"
        "  In the window: F1 opens the inspector, F2 the debug view of physics and navigation.\n");
}

// If an option is repeated, the later value replaces the earlier one. Giving both --frames and
// --seconds is accepted and both are stored; the headless run then prefers the seconds.
Options Parse(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the word after the current option and moves i onto it, so the loop's own step
        // goes past both: for "--frames 10" at index 0, i becomes 1 here and 2 on the next round.
        // A missing or empty value sets the error and returns nothing.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                o.error = std::string(a) + " needs " + what;
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            auto v = value("a number of frames");
            // The test of v comes first so that a missing value keeps the message already set.
            // ParseWhole writes o.frames directly, and only if the number is valid.
            if (v && !ParseWhole(*v, std::numeric_limits<long>::max(), o.frames))
                o.error = "--frames needs a whole number from 0 to " +
                          std::to_string(std::numeric_limits<long>::max());
        } else if (a == "--seconds") {
            auto v = value("a number of seconds");
            double s = 0;
            // The limit is 31,536,000 seconds, which at 60 frames a second makes 1,892,160,000
            // frames. When the value is missing neither branch runs and the earlier message stays.
            if (v && ParseDecimalNumber(*v, k_MaxSeconds, s))
                o.seconds = s;
            else if (v)
                o.error = "--seconds needs a decimal number from 0 to " +
                          std::to_string(static_cast<long>(k_MaxSeconds));
        } else if (a == "--seed") {
            auto v = value("a number");
            // Held to 32 bits because the headless run narrows the seed to uint32_t.
            if (v &&
                !ParseWhole(*v, static_cast<unsigned long>(std::numeric_limits<uint32_t>::max()), o.seed))
                o.error = "--seed needs a whole number from 0 to 4294967295";
        } else if (a == "--scene") {
            if (auto v = value("a scene name")) o.scene = *v;
        } else if (a == "--content") {
            std::error_code ec;
            if (auto v = value("a directory")) o.contentDir = *v;
            // The error-code form makes a path that cannot be examined count as not a folder
            // instead of throwing. The check is skipped if the value was missing, to keep that
            // message.
            if (o.error.empty() && !std::filesystem::is_directory(o.contentDir, ec))
                o.error = "--content: " + o.contentDir + " is not a folder";
        } else if (a == "--data-dir") {
            if (auto v = value("a directory")) o.dataDir = *v;
        } else if (a == "--device-id") {
            if (auto v = value("an identifier")) o.deviceId = *v;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--record") {
            if (auto v = value("a file to write")) o.record = *v;
            if (o.error.empty() && o.record.empty()) o.error = "--record needs a file name";
        } else if (a == "--replay") {
            if (auto v = value("a recording")) o.replay = *v;
            if (o.error.empty() && o.replay.empty()) o.error = "--replay needs a file name";
        } else if (a == "--window") {
            if (auto v = value("a size like 1280x720")) {
                int w = 0, h = 0;
                char tail = 0;
                // The trailing %c catches leftover text: "800x600" converts two items and passes,
                // "800x600px" converts three and "800" only one, so both are refused.
                if (std::sscanf(v->c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 16384 ||
                    h > 16384)
                    o.error = "--window needs a size like 1280x720 (64 to 16384 pixels each way)";
                o.windowWidth = w;
                o.windowHeight = h;
            }
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--screenshot") {
            if (auto v = value("a file name")) o.screenshot = *v;
        } else if (a == "--after") {
            if (auto v = value("a number of seconds")) {
                char* end = nullptr;
                const double s = std::strtod(v->c_str(), &end);
                // Text left after the number is refused. Writing !(s >= 0) instead of s < 0 also
                // refuses NaN, for which every such comparison is false. The upper limit is one
                // day.
                if (*end != '\0' || !(s >= 0) || s > 86400) o.error = "--after needs a number of seconds";
                o.screenshotAfter = s;
            }
        } else {
            // Plain words land here too, since Parse knows no positional arguments.
            o.error = "unknown option " + a;
        }
        // Stopping here keeps the first message from being overwritten by a later one.
        if (!o.error.empty()) break;
    }
    return o;
}

// Settings every mode shares: where data lives and who the device is.
bool ApplyCommonOptions(const Options& o) {
    // An empty string means the option was not given, and the platform's own setting is then left
    // alone.
    if (!o.dataDir.empty()) Platform::Application::SetPersistentDataPath(o.dataDir);
    if (!o.deviceId.empty()) {
        try {
            // The setter reports an identifier it does not accept by throwing; that becomes a
            // message and false here, so callers need no handler of their own.
            Platform::SystemInfo::SetDeviceUniqueIdentifier(o.deviceId);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "rampart: --device-id: %s\n", e.what());
            return false;
        }
    }
    return true;
}

}  // namespace Rampart::App
