// One frame of the tower level's HUD while the player places a tower: the sidebar's six buttons,
// a ghost following the mouse over a 20 x 20 placement grid, the menu of a selected tower open,
// the money display changing every frame and the wave bar. The frame is split as in the tower
// level benchmark (physics, navigation and the rest, the game's own work), with heap allocations
// per frame once warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "alloc_counter.h"
#include "hud/game_ui.h"
#include "hud/tower_ui.h"
#include "level/level_manager.h"
#include "phase_probe.h"
#include "platform/frontend/world_setup.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/content.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "towers/tower.h"
#include "towers/tower_library.h"
#include "towers/tower_placement_grid.h"

using namespace Platform;
using Bench::SteadyClock;

namespace {

constexpr float k_Frame = 1.0f / 60.0f;
constexpr int k_Cells = 20;
constexpr int k_WarmFrames = 600;
constexpr int k_TimedFrames = 600;

struct Scenario {
    std::unique_ptr<World> world;
    ScriptedInput* input = nullptr;
    Rampart::GameUI* ui = nullptr;
    Rampart::LevelManager* level = nullptr;
    Rampart::TowerPlacementGrid* grid = nullptr;
    Bench::PhaseClock clock;
    int64_t frame = 0;

    Scenario() {
        Log::SetEchoToStderr(false);
        Content::SetDefaultRoot(RAMPART_CONTENT_DIR);
        world = std::make_unique<World>();
        SetUpWorld(*world);
        input = &ScriptedInput::Install(*world);
        input->MoveMouse({640, 360});
        world->System<SceneManager>().LoadScene("Proving Ground");
        world->Frame(k_Frame);
        level = Rampart::LevelManager::instance();
        ui = Rampart::GameUI::instance();
        if (!level || !ui) return;
        // A 20 x 20 grid of 1 m cells in front of the camera.
        SceneObject* area = world->CreateObject("Bench Grid");
        area->SetActive(false);
        area->layer = 10;  // PlacementAreas
        area->transform()->SetPosition({0, 0.01f, 0});
        area->Add<BoxCollider>()->SetTrigger(true);
        grid = area->Add<Rampart::TowerPlacementGrid>();
        grid->dimensions = {k_Cells, k_Cells};
        grid->gridSize = 1.0f;
        area->SetActive(true);
        for (int i = 0; i < 180 && level->levelState() != Rampart::LevelState::Building; ++i)
            world->Frame(k_Frame);
        level->currency()->AddCurrency(100000);
        // A tower stands selected with its menu open; then key 1 starts placing another.
        Rampart::Tower* tower = Platform::Instantiate((*level->towerLibrary)[0]);
        tower->Initialize(grid, {0, 0});
        world->Frame(k_Frame);
        ui->SelectTower(tower);
        // The mouse moves first, so that the mouse and keyboard scheme takes over.
        input->MoveMouse({600, 300});
        world->Frame(k_Frame);
        world->Frame(k_Frame);
        input->Tap(KeyCode::Alpha1);
        Bench::AttachProbes(*world, clock);
        for (int i = 0; i < k_WarmFrames; ++i)
            Step();
    }

    // The mouse sweeps the grid row by row, a cell every other frame; the money changes.
    void Step() {
        const int cell = static_cast<int>((frame / 2) % (k_Cells * k_Cells));
        const Vector3 point = grid->GridToWorld({cell % k_Cells, cell / k_Cells}, {1, 1});
        const Vector3 screen = ui->gameCamera()->WorldToScreenPoint(point);
        input->MoveMouse({screen.x, screen.y});
        level->currency()->AddCurrency(frame % 2 == 0 ? 1 : -1);
        world->Frame(k_Frame);
        ++frame;
    }
};

void BM_HudFrame(benchmark::State& state) {
    // Each repetition builds its world from the same start and tears it down: only one world may
    // exist in a process, and the benchmarks after this one build their own.
    auto s = std::make_unique<Scenario>();
    if (!s->ui || !s->grid || !s->ui->isBuilding() || !s->ui->towerUI->shownTower()) {
        state.SkipWithError("the HUD did not reach its placing state with the tower menu open");
        return;
    }
    double total = 0.0, game = 0.0, best = 1e30;
    uint64_t allocations = 0;
    int frames = 0;
    Bench::TraceAllocations(Bench::TraceRequestedFromEnvironment());
    for (auto _ : state) {
        for (int i = 0; i < k_TimedFrames; ++i) {
            s->clock.Reset();
            Bench::AllocationScope scope;
            const SteadyClock::time_point t0 = SteadyClock::now();
            s->Step();
            const double frame = Bench::Microseconds(SteadyClock::now() - t0);
            allocations += scope.Count();
            total += frame;
            const double own =
                frame - Bench::Microseconds(s->clock.fixed) - Bench::Microseconds(s->clock.afterUpdate);
            game += own;
            best = std::min(best, own);
            ++frames;
        }
    }
    Bench::TraceAllocations(0);
    state.counters["frame_us"] = total / frames;
    state.counters["game_us"] = game / frames;
    state.counters["game_best_us"] = best;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["ghost_cell_x"] = s->ui->gridPosition().x;
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
