// 2,000, 4,000 and 8,000 units walking the Proving Ground's node graph at once: one frame split
// into navigation (the crowd's update), physics (the fixed steps with their contacts) and the
// game's own work (everything else: units' updates and node logic, home-base strikes, respawns
// through the pools, the engine's hook dispatch), and heap allocations per frame once the pools
// are warm. Each run builds its world from the same seeds and tears it down, so repetitions
// measure the same frames. The second argument turns off the separate broadphase trees of layers
// that never collide with themselves, to compare both in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <memory>
#include <string>

#include "actors/agent.h"
#include "actors/agent_configuration.h"
#include "actors/node.h"
#include "actors/player_home_base.h"
#include "alloc_counter.h"
#include "core/pool_manager.h"
#include "core/poolable.h"
#include "frame_split.h"
#include "level/level_manager.h"
#include "phase_probe.h"
#include "platform/frontend/world_setup.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/content.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

using namespace Platform;
using Bench::SteadyClock;

namespace {

constexpr float k_Frame = 1.0f / 60.0f;
// Warm: 15 s of play from the spread-out start (every unit on its way, the pools at their working
// size), then on until two seconds pass without a heap allocation, for at most 20 s in all. A
// unit's first arrival at a base still makes its charge timer; those that have not arrived yet by
// then show in the count. Longer runs jam the narrow ford and measure a queue, not a walk.
constexpr int k_MinWarmFrames = 15 * 60;
constexpr int k_MaxWarmFrames = 20 * 60;
constexpr int k_QuietFrames = 120;
constexpr int k_TimedFrames = 300;

// Keeps 2,000 units in play the way a wave spawns them: from the pools, at the spawn node.
class Respawner : public Component {
public:
    Rampart::LevelManager* level = nullptr;
    Rampart::Node* start = nullptr;
    const SceneObject* kinds[2] = {nullptr, nullptr};
    int next = 0;
    int units = 0;

    void OnUpdate() override {
        for (int n = 0; n < 64 && level->numberOfEnemies() < units; ++n)
            Spawn(start);
    }
    // Alternates the two kinds, taking the other when one has no copy waiting, so that the mix in
    // play stays as it is and the pools stop growing once warm.
    const SceneObject* NextKind() {
        const SceneObject* kind = kinds[next++ & 1];
        if (const Rampart::PoolManager* pools = Rampart::PoolManager::instance()) {
            const auto* pool = pools->FindPool(kind->Get<Rampart::Poolable>());
            if (pool && pool->available().empty()) kind = kinds[next & 1];
        }
        return kind;
    }
    Rampart::Agent* Spawn(Rampart::Node* node) {
        SceneObject* copy = Rampart::Poolable::TryGetPoolable(NextKind());
        Rampart::Agent* agent = copy ? copy->Get<Rampart::Agent>() : nullptr;
        if (!agent) return nullptr;
        agent->transform()->SetPosition(node->GetRandomPointInNodeArea());
        agent->Initialize();
        agent->SetNode(node);
        agent->transform()->SetRotation(node->transform()->rotation());
        return agent;
    }
};

struct Scenario {
    std::unique_ptr<World> world;
    Bench::PhaseClock clock;
    Rampart::LevelManager* level = nullptr;
    int warmFrames = 0;

    Scenario(int units, bool layerTrees) {
        Random::InitState(11);
        Log::SetEchoToStderr(false);
        Content::SetDefaultRoot(RAMPART_CONTENT_DIR);
        world = std::make_unique<World>();
        SetUpWorld(*world);
        world->System<PhysicsWorld>().SetSeparateLayerTrees(layerTrees);
        world->System<SceneManager>().LoadScene("Proving Ground");
        // The scene arrives at the end of the first frame; the pool manager makes its pools on the
        // next (and forgets any made before).
        world->Frame(k_Frame);
        world->Frame(k_Frame);
        level = Rampart::LevelManager::instance();
        if (!level) return;
        // The bases hold out for the whole run; every strike still lands.
        for (Rampart::PlayerHomeBase* base : world->FindAll<Rampart::PlayerHomeBase>()) {
            base->configuration.SetMaxHealth(1e12f);
            base->configuration.Init();
        }
        auto& assets = world->System<AssetLibrary>();
        auto* respawner = world->CreateObject("respawner")->Add<Respawner>();
        respawner->level = level;
        respawner->units = units;
        respawner->kinds[0] =
            assets.Load<Rampart::AgentConfiguration>("units/grunt")->agentPrefab->sceneObject();
        respawner->kinds[1] =
            assets.Load<Rampart::AgentConfiguration>("units/wisp")->agentPrefab->sceneObject();
        Rampart::Node* spawn = world->Find("Graph/Spawn")->Get<Rampart::Node>();
        Rampart::Node* ford = world->Find("Graph/Ford")->Get<Rampart::Node>();
        Rampart::Node* homes[2] = {world->Find("Graph/Home West")->Get<Rampart::Node>(),
                                   world->Find("Graph/Home East")->Get<Rampart::Node>()};
        respawner->start = spawn;
        // Spread the first units along the whole route, each heading for the node ahead of it.
        RandomGenerator rng(5);
        for (int i = 0; i < units; ++i) {
            const float x = rng.Range(-26.0f, 17.0f), z = rng.Range(-14.0f, 14.0f);
            Rampart::Node* ahead = x < -2.0f ? ford : homes[i & 1];
            Rampart::Agent* unit = respawner->Spawn(spawn);
            unit->transform()->SetPosition({x, 0, z});
            unit->navAgent()->Warp({x, 0, z});
            unit->SetNode(ahead);
            unit->MoveToNode();
        }
        Bench::AttachProbes(*world, clock);
        int quiet = 0;
        for (warmFrames = 0;
             warmFrames < k_MaxWarmFrames && (warmFrames < k_MinWarmFrames || quiet < k_QuietFrames);
             ++warmFrames) {
            Bench::AllocationScope scope;
            world->Frame(k_Frame);
            quiet = scope.Count() == 0 ? quiet + 1 : 0;
        }
    }
};

void BM_TowerLevelFrame(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    const bool layerTrees = state.range(1) != 0;
    auto s = std::make_unique<Scenario>(units, layerTrees);
    if (!s->level) {
        state.SkipWithError("the Proving Ground did not load");
        return;
    }
    Bench::FrameSplit split(k_TimedFrames, 1.0, "us");
    uint64_t allocations = 0;
    long unitsSeen = 0;
    double frameSum = 0.0;
    double neighbours = 0, searches = 0, samplerRuns = 0, samplerReuses = 0, corners = 0;
    const NavCrowd* crowd = s->world->System<NavigationSystem>().crowd();
    Bench::TraceAllocations(Bench::TraceRequestedFromEnvironment());
    for (auto _ : state) {
        for (int i = 0; i < k_TimedFrames; ++i) {
            s->clock.Reset();
            Bench::AllocationScope scope;
            const SteadyClock::time_point t0 = SteadyClock::now();
            s->world->Frame(k_Frame);
            const SteadyClock::duration frame = SteadyClock::now() - t0;
            allocations += scope.Count();
            split.Add(frame, s->clock);
            frameSum += std::chrono::duration<double, std::micro>(frame).count();
            unitsSeen += s->level->numberOfEnemies();
            if (crowd) {
                const NavCrowd::Stats& st = crowd->stats();
                neighbours += st.neighbours;
                searches += st.neighbourSearches;
                samplerRuns += st.avoidanceRuns;
                samplerReuses += st.avoidanceReuses;
                corners += st.cornerSearches;
            }
        }
    }
    Bench::TraceAllocations(0);
    split.Report(state);
    state.counters["game_us/unit"] =
        split.gameMean() / (static_cast<double>(unitsSeen) / static_cast<double>(k_TimedFrames));
    state.counters["units"] = static_cast<double>(unitsSeen) / k_TimedFrames;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / k_TimedFrames;
    // The crowd's work per frame: neighbours listed, searches, sampler runs, velocities kept from the
    // last sample in a jam, corner pulls.
    state.counters["nav_neighbours"] = neighbours / k_TimedFrames;
    state.counters["nav_searches"] = searches / k_TimedFrames;
    state.counters["nav_sampler_runs"] = samplerRuns / k_TimedFrames;
    state.counters["nav_sampler_reuses"] = samplerReuses / k_TimedFrames;
    state.counters["nav_corner_pulls"] = corners / k_TimedFrames;
    // The mean frame as a multiple of the 2,000-unit frame with layer trees measured earlier in the
    // same run, so that the growth with the number of units reads off one run.
    static double s_frame2000 = 0.0;
    const double frameMean =
        frameSum / (static_cast<double>(k_TimedFrames) * static_cast<double>(state.iterations()));
    if (units == 2000 && layerTrees) s_frame2000 = frameMean;
    if (layerTrees && s_frame2000 > 0.0) state.counters["frame_x_2000"] = frameMean / s_frame2000;
    state.counters["warm_s"] = s->warmFrames * k_Frame;
    state.counters["touching_pairs"] = s->world->System<PhysicsWorld>().touchingPairCount();
    state.counters["broadphase_pairs"] = s->world->System<PhysicsWorld>().broadphasePairCount();
    state.SetLabel(std::to_string(units) + " units, " + std::to_string(k_TimedFrames) + " frames of 1/60 s" +
                   (layerTrees ? "" : ", one broadphase tree"));
}

}  // namespace

BENCHMARK(BM_TowerLevelFrame)
    ->ArgNames({"units", "layer_trees"})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Args({4000, 1})
    ->Args({8000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
