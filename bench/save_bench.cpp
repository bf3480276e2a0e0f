// What one saved change costs the game: both files rewritten (two key derivations, two
// enciphered atomic writes), the frame cost of coin pickups saved at once or after the frame, and
// the start-up load of both files.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "persistence/game_manager.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/storage/application.h"
#include "platform/storage/device_id.h"

namespace {

// A data folder of its own and a fixed device for the life of one benchmark.
class SaveBenchFolder {
public:
    SaveBenchFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/rampart-save-bench-XXXXXX";
        if (::mkdtemp(pattern.data())) m_path = pattern;
        Platform::Application::SetPersistentDataPath(m_path);
        Platform::SystemInfo::SetDeviceUniqueIdentifier("bench-device");
    }
    ~SaveBenchFolder() {
        Platform::SystemInfo::Reset();
        Platform::Application::SetPersistentDataPath({});
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }

private:
    std::filesystem::path m_path;
};

// A player some way into the game: twenty levels completed.
Rampart::GameManager* StartWithProgress(Platform::World& world, Rampart::LevelList& levels) {
    for (int i = 0; i < 20; ++i)
        levels.levels.push_back(
            {std::to_string(i), "Level " + std::to_string(i), "", "Level" + std::to_string(i)});
    levels.OnAfterLoad();
    auto* manager = world.CreateObject("GameManager")->Add<Rampart::GameManager>();
    manager->levelList = &levels;
    for (int i = 0; i < 20; ++i)
        manager->CompleteLevel(std::to_string(i), i % 4);
    return manager;
}

void BM_SaveOneChange(benchmark::State& state) {
    SaveBenchFolder folder;
    Platform::World world;
    Rampart::LevelList levels;
    Rampart::GameManager* manager = StartWithProgress(world, levels);
    for (auto _ : state)
        manager->AddCurrency(1);
    state.SetLabel("both files, two key derivations");
}
BENCHMARK(BM_SaveOneChange)->Unit(benchmark::kMillisecond);

// One frame of the open world with coin pickups in it, on the main thread: each pickup saved at
// once (AddCurrency, as pickups did), against pickups saved after the frame (CollectCurrency: the
// frame's end serialises both records, a background writer writes them).
void CoinPickupFrames(benchmark::State& state, bool background) {
    SaveBenchFolder folder;
    Platform::World world;
    Rampart::LevelList levels;
    Rampart::GameManager* manager = StartWithProgress(world, levels);
    const int pickups = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < pickups; ++i) {
            if (background)
                manager->CollectCurrency(1);
            else
                manager->AddCurrency(1);
        }
        world.Frame(1.0f / 60.0f);
    }
    manager->FlushSaves();  // after the timed loop
    state.counters["writes_per_frame"] =
        background ? static_cast<double>(manager->backgroundSaves()) / static_cast<double>(state.iterations())
                   : static_cast<double>(pickups);
}
void BM_CoinPickupFrameSavedAtOnce(benchmark::State& state) {
    CoinPickupFrames(state, false);
}
void BM_CoinPickupFrameSavedAfter(benchmark::State& state) {
    CoinPickupFrames(state, true);
}
BENCHMARK(BM_CoinPickupFrameSavedAtOnce)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoinPickupFrameSavedAfter)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_LoadAtStartUp(benchmark::State& state) {
    SaveBenchFolder folder;
    Platform::World world;
    Rampart::LevelList levels;
    world.DestroyImmediate(StartWithProgress(world, levels)->sceneObject());
    for (auto _ : state) {
        auto* manager = world.CreateObject("GameManager")->Add<Rampart::GameManager>();
        benchmark::DoNotOptimize(manager->GetCurrency());
        state.PauseTiming();
        world.DestroyImmediate(manager->sceneObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAtStartUp)->Unit(benchmark::kMillisecond);

}  // namespace
