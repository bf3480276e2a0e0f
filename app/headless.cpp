#include "app/headless.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/saves_command.h"
#include "app/sfx_command.h"
#include "app/type_listing.h"
#include "app/validate.h"
#include "platform/frontend/world_setup.h"
#include "platform/scene/content.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/storage/application.h"
#include "platform/storage/device_id.h"

namespace Rampart::App {

namespace {

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

void PrintHelp() {
    std::puts(
        "Rampart: a horse-riding game of towers, rides, quests and races.\n"
        "\n"
        "Usage:\n"
        "  rampart                         open the game (headless until the window exists)\n"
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
        "  --autoplay      let the scripted player play (once it exists)\n"
        "  --data-dir DIR  where progress and settings are kept\n"
        "  --device-id ID  use this device identifier (support and tests)\n");
}

struct Options {
    bool help = false;
    bool headless = false;
    long frames = 600;
    std::optional<double> seconds;
    unsigned long seed = 1;
    std::string scene;
    std::string contentDir = DefaultContentDir();
    bool autoplay = false;
    std::string dataDir;
    std::string deviceId;
    std::string error;
};

bool ParseNumber(const std::string& text, long& out) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0) return false;
    out = v;
    return true;
}

Options Parse(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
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
            if (v && !ParseNumber(*v, o.frames)) o.error = "--frames needs a non-negative whole number";
        } else if (a == "--seconds") {
            auto v = value("a number of seconds");
            if (v) {
                char* end = nullptr;
                double s = std::strtod(v->c_str(), &end);
                if (*end != '\0' || !(s >= 0)) o.error = "--seconds needs a non-negative number";
                o.seconds = s;
            }
        } else if (a == "--seed") {
            auto v = value("a number");
            long s = 0;
            if (v && !ParseNumber(*v, s)) o.error = "--seed needs a non-negative whole number";
            o.seed = static_cast<unsigned long>(s);
        } else if (a == "--scene") {
            if (auto v = value("a scene name")) o.scene = *v;
        } else if (a == "--content") {
            if (auto v = value("a directory")) o.contentDir = *v;
        } else if (a == "--data-dir") {
            if (auto v = value("a directory")) o.dataDir = *v;
        } else if (a == "--device-id") {
            if (auto v = value("an identifier")) o.deviceId = *v;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else {
            o.error = "unknown option " + a;
        }
        if (!o.error.empty()) break;
    }
    return o;
}

// Settings every mode shares: where data lives and who the device is.
bool ApplyCommonOptions(const Options& o) {
    if (!o.dataDir.empty()) Platform::Application::SetPersistentDataPath(o.dataDir);
    if (!o.deviceId.empty()) {
        try {
            Platform::SystemInfo::SetDeviceUniqueIdentifier(o.deviceId);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "rampart: --device-id: %s\n", e.what());
            return false;
        }
    }
    return true;
}

int RunHeadless(const Options& o) {
    // Nothing opens a browser without a window; the request is only reported.
    Platform::Application::SetUrlOpener(
        [](const std::string&) { std::puts("headless: a web page was requested"); });
    Platform::Random::InitState(static_cast<uint32_t>(o.seed));
    Platform::Content::SetDefaultRoot(o.contentDir);
    Platform::World world;
    Platform::SetUpWorld(world);
    auto& scenes = world.System<Platform::SceneManager>();
    const std::string* first = scenes.buildList().NameAt(0);
    const std::string scene = !o.scene.empty() ? o.scene : first ? *first : std::string();
    if (!scene.empty()) {
        if (scenes.buildList().IndexOf(scene) < 0) {
            std::fprintf(stderr, "rampart: the scene \"%s\" is not in the build list of %s\n", scene.c_str(),
                         o.contentDir.c_str());
            return 1;
        }
        scenes.LoadScene(scene);  // completes at the end of the first frame
    }
    long frames = o.seconds ? static_cast<long>(*o.seconds / kHeadlessFrameTime + 0.5) : o.frames;
    for (long i = 0; i < frames; ++i) {
        world.Frame(kHeadlessFrameTime);
        if (i == 0 && !scene.empty() && scenes.activeScene().name != scene) {
            std::fprintf(stderr, "rampart: the scene \"%s\" did not load (see the log above)\n",
                         scene.c_str());
            return 1;
        }
    }
    std::printf("headless: %ld frames, %.3f s scaled, %.3f s real, %zu root objects, seed %lu, scene %s\n",
                frames, Platform::Time::timeAsDouble(), Platform::Time::realtimeAsDouble(),
                world.roots().size(), o.seed,
                scenes.activeScene().IsValid() ? scenes.activeScene().name.c_str() : "(none)");
    return 0;
}

}  // namespace

int Run(const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "sfx") return RunSfxCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "saves")
        return RunSavesCommand({args.begin() + 1, args.end()}, [](const std::vector<std::string>& options) {
            Options o = Parse(options);
            if (!o.error.empty()) std::fprintf(stderr, "rampart: %s\n", o.error.c_str());
            return o.error.empty() && ApplyCommonOptions(o);
        });
    if (!args.empty() && args[0] == "validate") {
        if (args.size() > 2) {
            std::fprintf(stderr, "rampart: validate takes at most one folder (see rampart --help)\n");
            return 2;
        }
        return RunValidate(args.size() == 2 ? args[1] : DefaultContentDir());
    }
    if (!args.empty() && args[0] == "types") {
        if (args.size() > 2) {
            std::fprintf(stderr, "rampart: types takes at most one name (see rampart --help)\n");
            return 2;
        }
        return RunTypes(args.size() == 2 ? args[1] : std::string());
    }
    Options o = Parse(args);
    if (!o.error.empty()) {
        std::fprintf(stderr, "rampart: %s (see rampart --help)\n", o.error.c_str());
        return 2;
    }
    if (o.help) {
        PrintHelp();
        return 0;
    }
    if (!ApplyCommonOptions(o)) return 2;
    // The window arrives with the front end; until then the game runs headless.
    return RunHeadless(o);
}

}  // namespace Rampart::App
