/*
 * Sends the command line to the right mode and runs the windowless one. A first word of sfx,
 * saves, validate or types goes to its own tool; anything else is parsed as options and leads to
 * the window or to RunHeadless. The headless run sets the data folder and the random seed, builds
 * a world, puts the input sources in place, and only then steps frames, because what happens in
 * the frames depends on all of these. It ends with a summary and a state hash by which two runs
 * can be compared. Misuse gives status 2 and a failed run 1.
 */
#include "app/headless.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/options.h"
#include "app/saves_command.h"
#include "app/session_recording.h"
#include "app/sfx_command.h"
#include "app/type_listing.h"
#include "app/validate.h"
#include "app/window_main.h"
#include "platform/frontend/world_setup.h"
#include "platform/input/autoplay.h"
#include "platform/input/input_recording.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/content.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/state_hash.h"
#include "platform/scene/world.h"
#include "platform/storage/application.h"
#include "platform/storage/device_id.h"

namespace Rampart::App {

namespace {

// The step is fixed and not measured from a clock, so the frame count alone decides how much time
// is simulated: the default 600 frames make 10 seconds however long they take to compute.
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

int RunHeadless(const Options& o) {
    // Nothing opens a browser without a window; the request is only reported.
    Platform::Application::SetUrlOpener(
        [](const std::string&) { std::puts("headless: a web page was requested"); });
    if (!o.record.empty() && !o.replay.empty()) {
        std::fprintf(stderr, "rampart: --record and --replay cannot be used together\n");
        return 2;
    }
    // A replay runs the recorded scene from the recorded seed and start files, in a folder of its own.
    std::unique_ptr<Platform::InputReplay> replay;
    // Declared before the world, so it is destroyed after it: the folder stays on disk until the
    // world that uses it is gone.
    ReplayFolder replayFolder;
    if (!o.replay.empty()) {
        std::string error;
        replay = Platform::InputReplay::Load(o.replay, BuildId(), error);
        // Create is reached only when Load returned a replay; whichever of the two fails leaves
        // its reason in error.
        if (!replay || !replayFolder.Create(replay->header(), error)) {
            std::fprintf(stderr, "rampart: the recording %s cannot be played: %s\n", o.replay.c_str(),
                         error.c_str());
            return 1;
        }
        // Replaces a folder given with --data-dir, which was applied before this function ran, and
        // has to come before the world is set up.
        Platform::Application::SetPersistentDataPath(replayFolder.path());
    }
    // The recorded seed wins over --seed. The cast loses nothing, since Parse refuses seeds above
    // 4294967295.
    const uint32_t seed = replay ? replay->header().seed : static_cast<uint32_t>(o.seed);
    Platform::Random::InitState(seed);
    Platform::Content::SetDefaultRoot(o.contentDir);
    std::unique_ptr<Platform::InputRecordingHeader> recordingHeader;
    Platform::World world;
    Platform::SetUpWorld(world);
    auto& scenes = world.System<Platform::SceneManager>();
    const std::string* first = scenes.buildList().NameAt(0);
    // The recording decides first, then --scene, then the first entry of the build list. If all
    // three give nothing the name is empty, no scene is requested and the frames still run.
    const std::string scene = replay             ? replay->header().scene
                              : !o.scene.empty() ? o.scene
                              : first            ? *first
                                                 : std::string();
    if (!scene.empty()) {
        if (scenes.buildList().IndexOf(scene) < 0) {
            std::fprintf(stderr, "rampart: the scene \"%s\" is not in the build list of %s\n", scene.c_str(),
                         o.contentDir.c_str());
            return 1;
        }
        scenes.LoadScene(scene);  // completes at the end of the first frame
    }
    // A replay brings its own input, so --autoplay is ignored with it. A null pointer here also
    // keeps the loop below from creating a player.
    Platform::ScriptedInput* input =
        o.autoplay && !replay ? &Platform::ScriptedInput::Install(world) : nullptr;
    Platform::InputRecorder* recorder = nullptr;
    auto& inputSystem = world.System<Platform::InputSystem>();
    if (!o.record.empty()) {
        // The header is made before the first frame, so it holds the start files as they are
        // before any frame can change them.
        auto header =
            MakeRecordingHeader(Platform::Application::persistentDataPath(), seed, scene, kHeadlessFrameTime);
        // The recorder wraps the source the input system had until now and takes its place. The
        // input system then owns it, and the raw pointer is kept for saving after the loop.
        auto wrapped = std::make_unique<Platform::InputRecorder>(std::move(header), inputSystem.TakeSource());
        recorder = wrapped.get();
        inputSystem.SetSource(std::move(wrapped));
    }
    // The count must be read before the next line moves the replay away; nothing may use the
    // replay pointer after that.
    const std::size_t replayFrames = replay ? replay->frameCount() : 0;
    if (replay) inputSystem.SetSource(std::move(replay));
    std::unique_ptr<Platform::IAutoplayer> player;
    std::string playedScene;
    // A replay runs for its recorded length, then --seconds counts, then --frames. Adding 0.5
    // rounds to the nearest frame: 1 second divided by the float step is about 59.999997, which
    // plain truncation would turn into 59 frames instead of 60.
    long frames = replayFrames ? static_cast<long>(replayFrames)
                  : o.seconds  ? static_cast<long>(*o.seconds / kHeadlessFrameTime + 0.5)
                               : o.frames;
    long ran = 0;
    for (; ran < frames; ++ran) {
        // A change of the active scene's name starts a new player, after the old one's result is
        // printed. The requested scene becomes active at the end of the first frame, so its player
        // starts with the second.
        if (input && scenes.activeScene().IsValid() && scenes.activeScene().name != playedScene) {
            playedScene = scenes.activeScene().name;
            if (player && !player->Result().empty()) std::printf("autoplay: %s\n", player->Result().c_str());
            // Create may return null for a scene without a player; the frames then go on unplayed
            // until the scene changes or the count is reached.
            player = Platform::AutoplayRegistry::Create(world, playedScene);
            std::printf("autoplay: scene %s, %s\n", playedScene.c_str(),
                        player ? "playing" : "no scripted player for it");
        }
        if (player) {
            // A finished player ends the run early, so ran can be smaller than frames, and the
            // summary prints ran.
            if (player->finished()) break;
            player->BeforeFrame(world, *input);
        }
        world.Frame(kHeadlessFrameTime);
        // Loading completes within the first frame, so this one check is enough to tell whether
        // the requested scene came up. It stops the run from spending the remaining frames on the
        // wrong scene.
        if (ran == 0 && !scene.empty() && scenes.activeScene().name != scene) {
            std::fprintf(stderr, "rampart: the scene \"%s\" did not load (see the log above)\n",
                         scene.c_str());
            return 1;
        }
    }
    // Results of earlier scenes were printed when the scene changed; this prints the last one.
    if (player && !player->Result().empty()) std::printf("autoplay: %s\n", player->Result().c_str());
    std::printf("headless: %ld frames, %.3f s scaled, %.3f s real, %zu root objects, seed %u, scene %s\n",
                ran, Platform::Time::timeAsDouble(), Platform::Time::realtimeAsDouble(), world.roots().size(),
                seed, scenes.activeScene().IsValid() ? scenes.activeScene().name.c_str() : "(none)");
    std::printf("state hash: %s\n", Platform::StateHashText(world).c_str());
    // The recording is written only here, so a run that returned early because its scene did not
    // load leaves no file.
    if (recorder) {
        std::string error;
        if (!recorder->Save(o.record, error)) {
            std::fprintf(stderr, "rampart: the recording %s could not be written: %s\n", o.record.c_str(),
                         error.c_str());
            return 1;
        }
        std::printf("recorded: %s (%zu frames)\n", o.record.c_str(), recorder->frameCount());
    }
    return 0;
}

}  // namespace

int Run(const std::vector<std::string>& args) {
    // Tool names count only as the first word and are tested before Parse, which would refuse them
    // as unknown options. Each tool gets the words after its name.
    if (!args.empty() && args[0] == "sfx") return RunSfxCommand({args.begin() + 1, args.end()});
    // The saves tool borrows the shared option parsing through this callback, which prints a parse
    // problem itself and reports failure as false.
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
    // A problem is reported before help is considered, so --help together with an unknown option
    // prints the error and returns 2.
    if (!o.error.empty()) {
        std::fprintf(stderr, "rampart: %s (see rampart --help)\n", o.error.c_str());
        return 2;
    }
    if (o.help) {
        PrintHelp();
        return 0;
    }
    // Applied before choosing between window and headless, since both use the data folder and
    // device identifier. The reason for a failure has already been printed.
    if (!ApplyCommonOptions(o)) return 2;
    if (!o.headless) {
        bool noDisplay = false;
        const int status = RunWindowed(o, noDisplay);
        // The status counts only if there was a display; otherwise the same options go on to the
        // headless run. A screenshot request cannot be met that way, so it fails below.
        if (!noDisplay) return status;
        std::puts("rampart: no display here; running headless (use --headless to say so)");
        if (!o.screenshot.empty()) {
            std::fprintf(stderr, "rampart: --screenshot needs a display\n");
            return 1;
        }
    }
    return RunHeadless(o);
}

}  // namespace Rampart::App
