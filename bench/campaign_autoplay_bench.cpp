// Every tower level of the campaign played by its scripted player, headless and as fast as one
// core goes: how many times faster than real time each level plays to its end (processor time of
// the playing thread), and its result.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <time.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "level/level_manager.h"
#include "persistence/level_list.h"
#include "platform/frontend/world_setup.h"
#include "platform/input/autoplay.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/content.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/storage/application.h"
#include "platform/storage/device_id.h"

using namespace Platform;

namespace {

constexpr float k_Frame = 1.0f / 60.0f;
constexpr int k_MaxFrames = 30 * 60 * 60;  // half an hour of play at most

// Outcome of one level: seconds is simulated time, and speedup is that time divided by the
// processor time spent. A level that ended without a win is printed as lost; one that did not end
// is printed as unfinished.
struct Played {
    double speedup = 0.0;
    double seconds = 0.0;
    bool won = false;
    bool ended = false;
};

// This clock stands still while the thread is not running, and it leaves out work done on other
// threads.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Each level starts with a new world and the same random seed, so neither carries over from the
// level before.
Played PlayLevel(const std::string& scene) {
    Played result;
    Random::InitState(1);
    auto world = std::make_unique<World>();
    SetUpWorld(*world);
    auto& input = ScriptedInput::Install(*world);
    world->System<SceneManager>().LoadScene(scene);
    // The load completes during this frame, so the player is created after it. The frame is not in
    // the measured processor time.
    world->Frame(k_Frame);
    auto player = AutoplayRegistry::Create(*world, scene);
    // The thread's own processor time: what one core spends, however busy the machine is.
    const double t0 = ThreadSeconds();
    // Starts at 1 to count the loading frame above.
    int frames = 1;
    for (; frames < k_MaxFrames; ++frames) {
        // Fetched anew for each frame, since the manager may be gone after the previous one. With
        // no player or no manager the loop ends at once and the level is printed as unfinished.
        const Rampart::LevelManager* level = Rampart::LevelManager::instance();
        if (!player || !level || level->isGameOver()) break;
        player->BeforeFrame(*world, input);
        world->Frame(k_Frame);
    }
    const double wall = ThreadSeconds() - t0;
    if (const Rampart::LevelManager* level = Rampart::LevelManager::instance()) {
        result.ended = level->isGameOver();
        result.won = level->levelState() == Rampart::LevelState::Win;
    }
    // For example, 600 frames are 10 s of play; if they took 0.05 s of processor time, the speedup
    // is 200.
    result.seconds = frames * k_Frame;
    result.speedup = wall > 0.0 ? result.seconds / wall : 0.0;
    return result;
}

// The tower levels of the shipped level list (scenes with a tower level manager).
std::vector<std::string> TowerLevels() {
    std::vector<std::string> scenes;
    // Local on purpose: this world must be gone before PlayLevel builds its own.
    World world;
    SetUpWorld(world);
    auto* list = world.System<AssetLibrary>().Load<Rampart::LevelList>("levels/level_list");
    if (!list) return scenes;
    for (const auto& entry : list->levels) {
        const std::string path = std::string(RAMPART_CONTENT_DIR) + "/scenes/" + entry.sceneName + ".json";
        std::ifstream in(path);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        // A plain text search avoids loading the scene. The quotes make it match the whole type
        // name, and a file that can't be opened gives empty text and is left out.
        if (text.find("\"Rampart::LevelManager\"") != std::string::npos) scenes.push_back(entry.sceneName);
    }
    return scenes;
}

void BM_CampaignTowerLevels(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Content::SetDefaultRoot(RAMPART_CONTENT_DIR);
    // mkdtemp replaces the X's in place, so this has to be a writable array.
    char folder[] = "/tmp/rampart-campaign-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no data folder");
        return;
    }
    // Set before the first world is built. A new empty folder keeps progress saved by earlier runs
    // out of the result.
    Application::SetPersistentDataPath(folder);
    SystemInfo::SetDeviceUniqueIdentifier("campaign-bench");
    const std::vector<std::string> levels = TowerLevels();
    // Starts above any real speedup so that the first level replaces it; with no levels the
    // counter reports 0 instead.
    double slowest = 1e30;
    int won = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const Played p = PlayLevel(levels[i]);
            // Numbered by place in the list, from 1: levels[0] gives x_realtime_1 and s_played_1.
            state.counters["x_realtime_" + std::to_string(i + 1)] = p.speedup;
            state.counters["s_played_" + std::to_string(i + 1)] = p.seconds;
            slowest = std::min(slowest, p.speedup);
            won += p.won ? 1 : 0;
            std::printf("campaign: %-18s %s after %5.0f s of play, %6.0f times real time\n",
                        levels[i].c_str(),
                        p.won     ? "won"
                        : p.ended ? "lost"
                                  : "unfinished",
                        p.seconds, p.speedup);
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["won"] = won;
    state.counters["slowest_x_realtime"] = levels.empty() ? 0.0 : slowest;
    // These settings are global, so they are put back for benchmarks that run later, and the path
    // is cleared before its folder is deleted.
    Application::SetPersistentDataPath({});
    SystemInfo::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

// Fixed at one iteration, as won adds up over iterations and each one plays the whole list.
BENCHMARK(BM_CampaignTowerLevels)->Iterations(1)->Unit(benchmark::kSecond);
