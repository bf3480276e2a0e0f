// A race frame at top speed on the shipped HorseRace: 30 road pieces recycled and dressed again
// ahead of the rider (coins and obstacles from the road's pool), 200 coins spinning and bobbing,
// the rider scoring by distance and taking the coins in its way. One frame is split into physics
// (the fixed steps with their contacts) and the rest (the game's own work and the engine's hook
// dispatch, effects and audio), with the heap allocations per frame once warm.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "alloc_counter.h"
#include "phase_probe.h"
#include "platform/frontend/world_setup.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/content.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"
#include "platform/scene/world.h"
#include "race/daily_reward_screen.h"
#include "race/part_of_road_manager.h"
#include "race/race_game_manager.h"
#include "race/race_player_controller.h"
#include "race/road_item_pool.h"
#include "race/road_manager.h"

using namespace Platform;
using Bench::SteadyClock;

namespace {

constexpr float k_Frame = 1.0f / 60.0f;
constexpr int k_Coins = 200;
// Warm: on until four seconds pass without a heap allocation (the road's pool has parked copies of
// every kind it needs), for at most three minutes.
constexpr int k_MaxWarmFrames = 180 * 60;
constexpr int k_QuietFrames = 240;
constexpr int k_TimedFrames = 600;

// Keeps a field of coins beside the road level with the rider, so that all of them stay in play.
class CoinField : public Component {
public:
    Ref<Transform> rider;
    void OnUpdate() override {
        if (const Transform* r = rider.Get()) transform()->SetPosition({0.0f, 0.0f, r->position().z});
    }
};

struct Scenario {
    std::unique_ptr<World> world;
    Bench::PhaseClock clock;
    Runway::PlayerController* rider = nullptr;
    int pieces = 0;
    int warmFrames = 0;
    int coins = 0;
    float startZ = 0.0f;

    Scenario() {
        Random::InitState(7);
        Log::SetEchoToStderr(false);
        Content::SetDefaultRoot(RAMPART_CONTENT_DIR);
        world = std::make_unique<World>();
        SetUpWorld(*world);
        world->System<SceneManager>().LoadScene("HorseRace");
        world->Frame(k_Frame);
        world->Frame(k_Frame);
        if (auto* daily = world->FindFirst<Runway::DailyRewardScreen>()) daily->Close();
        Runway::GameManager* game = Runway::GameManager::Instance();
        rider = Runway::PlayerController::Instance();
        if (!game || !rider) return;
        // Top speed from the start, and a rider that passes through obstacles instead of crashing.
        game->minMoveSpeed = game->maxMoveSpeed;
        for (auto* box : rider->sceneObject()->GetAll<BoxCollider>())
            if (!box->isTrigger()) box->SetEnabled(false);
        pieces = static_cast<int>(Runway::RoadManager::Instance()
                                      ->sceneObject()
                                      ->GetAllInChildren<Runway::PartOfRoadManager>()
                                      .size());
        const SceneObject* coin = world->System<TemplateLibrary>().Load("race/coin");
        SceneObject* field = world->CreateObject("Coin Field");
        field->Add<CoinField>()->rider = rider->transform();
        for (int i = 0; i < k_Coins && coin; ++i) {
            const float side = (i & 1) ? 1.0f : -1.0f;
            const Vector3 at(side * (3.0f + static_cast<float>(i % 10)), -1.0f,
                             static_cast<float>(i / 10) * 2.0f);
            Instantiate(coin, at, Quaternion(1, 0, 0, 0), field->transform());
            ++coins;
        }
        Bench::AttachProbes(*world, clock);
        startZ = rider->transform()->position().z;
        int quiet = 0;
        for (warmFrames = 0; warmFrames < k_MaxWarmFrames && quiet < k_QuietFrames; ++warmFrames) {
            Bench::AllocationScope scope;
            world->Frame(k_Frame);
            quiet = scope.Count() == 0 ? quiet + 1 : 0;
        }
    }
};

void BM_RaceFrame(benchmark::State& state) {
    // Each repetition builds the race from the same seed and tears it down.
    const auto scenario = std::make_unique<Scenario>();
    Scenario& s = *scenario;
    if (!s.rider || !Runway::PlayerController::Instance()) {
        state.SkipWithError("the race did not load, or the rider crashed");
        return;
    }
    double total = 0.0, physics = 0.0, best = 1e30;
    uint64_t allocations = 0;
    int frames = 0;
    const float z0 = s.rider->transform()->position().z;
    Bench::TraceAllocations(Bench::TraceRequestedFromEnvironment());
    for (auto _ : state) {
        for (int i = 0; i < k_TimedFrames; ++i) {
            s.clock.Reset();
            Bench::AllocationScope scope;
            const SteadyClock::time_point t0 = SteadyClock::now();
            s.world->Frame(k_Frame);
            const double frame = Bench::Microseconds(SteadyClock::now() - t0);
            allocations += scope.Count();
            total += frame;
            best = std::min(best, frame);
            physics += Bench::Microseconds(s.clock.fixed);
            ++frames;
        }
    }
    Bench::TraceAllocations(0);
    const float ridden = s.rider->transform()->position().z - z0;
    state.counters["frame_us"] = total / frames;
    state.counters["best_frame_us"] = best;
    state.counters["physics_us"] = physics / frames;
    state.counters["game_us"] = (total - physics) / frames;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["pieces"] = s.pieces;
    state.counters["warm_s"] = s.warmFrames * k_Frame;
    state.counters["coins"] = s.coins;
    state.counters["speed"] = s.rider->speed;
    state.counters["pieces_recycled"] = ridden / Runway::RoadManager::k_RecycleSpacing;
    state.SetLabel(std::to_string(s.pieces) + " pieces, " + std::to_string(s.coins) + " coins, " +
                   std::to_string(k_TimedFrames) + " frames of 1/60 s");
}

}  // namespace

BENCHMARK(BM_RaceFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
