// Navigation on a 200 m x 200 m map with 100 carving towers: one crowd update through the engine
// layer (World::Frame with NavAgents) beside DetourCrowd's bare update of the same agents with
// the same settings, and the cost of carving one tower in or out.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <chrono>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_box_source.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_neighbour_grid.h"
#include "platform/nav/nav_obstacle.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/navigation_system.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

using namespace Platform;

namespace {

constexpr float k_Dt = 0.02f;
constexpr int k_WarmFrames = 100;
constexpr int k_TimedFrames = 200;
constexpr float k_Half = 100.0f;

struct AgentSettings {
    const char* name;
    ObstacleAvoidanceType avoidance;
    float neighbourRange;
    float lookAhead;
    float radius;
};
// The defaults, and the cheap settings the tower levels' units use (they walk in swarms along
// the same lanes, so they need only their nearest neighbours, coarse avoidance and no per-frame
// shortcut search; their radius is 0.4 m).
const AgentSettings k_Settings[] = {
    {"high-quality", ObstacleAvoidanceType::HighQualityObstacleAvoidance, 6.0f, 15.0f, 0.5f},
    {"tower-units", ObstacleAvoidanceType::LowQualityObstacleAvoidance, 2.0f, 0.0f, 0.4f},
    {"low-quality, shortcuts on", ObstacleAvoidanceType::LowQualityObstacleAvoidance, 2.0f, 15.0f, 0.4f},
};

Vector3 RandomPoint(RandomGenerator& rng, float margin) {
    return {rng.Range(-k_Half + margin, k_Half - margin), 0.0f, rng.Range(-k_Half + margin, k_Half - margin)};
}

// One world with the map, the towers and the agents, plus a bare crowd that started from the
// same agents and targets. Kept between the benchmarks of one configuration.
struct Scenario {
    int agents = 0;
    int settings = 0;
    bool ford = false;
    std::unique_ptr<World> world;
    dtCrowd* bare = nullptr;
    std::vector<NavObstacle*> spareTowers;
    std::vector<NavAgent*> units;
    std::vector<Vector3> goals;

    // The open map with towers, or (ford) a 60 m x 30 m field split by a wall with one 4 m gap that
    // every agent has to squeeze through, as a wave does at a tower level's river.
    Scenario(int agentCount, int settingsIndex, bool throughFord)
        : agents(agentCount), settings(settingsIndex), ford(throughFord) {
        Random::InitState(7);
        world = std::make_unique<World>();
        RandomGenerator rng(99);
        SceneObject* map = world->CreateObject("map");
        {
            World::ConstructionScope scope(*world);
            map->Add<NavSurface>();
            SceneObject* ground = world->CreateObject("ground", map->transform());
            ground->transform()->SetPosition({0, -0.25f, 0});
            if (ford) {
                ground->Add<NavBoxSource>()->size = {60.0f, 0.5f, 30.0f};
                for (float side : {-1.0f, 1.0f}) {
                    SceneObject* wall = world->CreateObject("wall", map->transform());
                    wall->transform()->SetPosition({0, 1, side * 8.5f});
                    wall->Add<NavBoxSource>()->size = {1.0f, 2.0f, 13.0f};
                }
            } else {
                ground->Add<NavBoxSource>()->size = {2 * k_Half, 0.5f, 2 * k_Half};
                for (int i = 0; i < 100; ++i)
                    AddTower(RandomPoint(rng, 5.0f), rng, true);
                for (int i = 0; i < 16; ++i)
                    spareTowers.push_back(AddTower(RandomPoint(rng, 5.0f), rng, false));
            }
        }
        NavigationSystem& nav = world->System<NavigationSystem>();
        nav.EnsureBuilt();
        nav.UpdateObstacles();
        const AgentSettings& s = k_Settings[settings];
        for (int placed = 0; placed < agents;) {
            NavMeshHit start, goal;
            const Vector3 a = ford ? Vector3(rng.Range(-29.0f, -3.0f), 0, rng.Range(-14.0f, 14.0f))
                                   : RandomPoint(rng, 2.0f);
            const Vector3 b =
                ford ? Vector3(rng.Range(3.0f, 29.0f), 0, rng.Range(-14.0f, 14.0f)) : RandomPoint(rng, 2.0f);
            if ((!ford && Math::Distance(a, b) < 80.0f) || !NavMesh::SamplePosition(a, start, 0.2f) ||
                !NavMesh::SamplePosition(b, goal, 0.2f))
                continue;
            SceneObject* o = world->CreateObject("unit");
            o->transform()->SetPosition(start.position);
            NavAgent* agent = o->Add<NavAgent>();
            agent->obstacleAvoidanceType = s.avoidance;
            agent->neighbourQueryRange = s.neighbourRange;
            agent->pathOptimizationRange = s.lookAhead;
            agent->radius = s.radius;
            agent->stoppingDistance = 0.5f;
            agent->SetDestination(goal.position);
            units.push_back(agent);
            goals.push_back(goal.position);
            ++placed;
        }
        world->Frame(k_Dt);  // applies the settings; the bare crowd copies the crowd from here
        MakeBareCrowd(nav);
        for (int i = 0; i < k_WarmFrames; ++i) {
            world->Frame(k_Dt);
            bare->update(k_Dt, nullptr);
        }
    }
    ~Scenario() {
        dtFreeCrowd(bare);
        world.reset();
    }

    NavObstacle* AddTower(const Vector3& at, RandomGenerator& rng, bool enabled) {
        SceneObject* o = world->CreateObject("tower");
        o->transform()->SetPosition(at + Vector3(0, 1, 0));
        o->transform()->SetEulerAngles({0, rng.Range(0.0f, 90.0f), 0});
        NavObstacle* ob = o->Add<NavObstacle>();
        ob->size = {rng.Range(1.5f, 3.0f), 2.0f, rng.Range(1.5f, 3.0f)};
        ob->carving = true;
        ob->SetEnabled(enabled);
        return ob;
    }

    void MakeBareCrowd(NavigationSystem& nav) {
        NavCrowd* ours = nav.crowd();
        bare = dtAllocCrowd();
        bare->init(nav.crowdCapacity(), std::max(nav.data()->settings().agentRadius, 0.1f),
                   &nav.data()->mesh());
        for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i)
            bare->setObstacleAvoidanceParams(i, ours->obstacleAvoidanceParams(i));
        for (int i = 0; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i)
            *bare->getEditableFilter(i) = *ours->filter(i);
        for (int i = 0; i < nav.crowdCapacity(); ++i) {
            const dtCrowdAgent* ag = ours->agent(i);
            if (!ag->active) continue;
            const int idx = bare->addAgent(ag->npos, &ag->params);
            if (idx >= 0 && ag->targetRef) bare->requestMoveTarget(idx, ag->targetRef, ag->targetPos);
        }
    }
};

// How well a crowd flows: the mean distance its agents still have to go (straight line) and the
// pairs standing deep inside each other (closer than half their radii together).
struct Flow {
    double left = 0.0;
    int overlaps = 0;
};

Flow MeasureFlow(const std::vector<Vector3>& positions, const std::vector<Vector3>& goals, float radius) {
    Flow f;
    NavNeighbourGrid grid;
    grid.Begin(2.0f * radius, 1 << 16);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        f.left += Math::Distance(positions[i], goals[i]) / static_cast<double>(positions.size());
        grid.Add(static_cast<int>(i), positions[i].x, positions[i].z);
    }
    grid.Finish();
    for (std::size_t i = 0; i < positions.size(); ++i)
        grid.ForEachNear(positions[i].x, positions[i].z, radius, [&](const NavNeighbourGrid::Item& it) {
            f.overlaps += it.id > static_cast<int>(i) ? 1 : 0;
        });
    return f;
}

Flow OursFlow(const Scenario& s) {
    std::vector<Vector3> at;
    for (const NavAgent* a : s.units)
        at.push_back(a->transform()->position());
    return MeasureFlow(at, s.goals, s.units.empty() ? 0.5f : s.units[0]->radius);
}

Flow BareFlow(const Scenario& s) {
    std::vector<Vector3> at;
    for (int i = 0; i < s.bare->getAgentCount() && at.size() < s.goals.size(); ++i) {
        const dtCrowdAgent* ag = s.bare->getAgent(i);
        if (ag->active && ag->params.maxSpeed > 0.0f) at.emplace_back(ag->npos[0], ag->npos[1], ag->npos[2]);
    }
    return MeasureFlow(at, s.goals, s.units.empty() ? 0.5f : s.units[0]->radius);
}

// Every run builds its scenario from the same seeds and tears it down, so repetitions start from
// the same state and the benchmarks after it can make worlds of their own.
std::unique_ptr<Scenario> Make(int agents, int settings, bool ford = false) {
    return std::make_unique<Scenario>(agents, settings, ford);
}

void Label(benchmark::State& state, const Scenario& s) {
    state.SetLabel(std::to_string(s.agents) + " agents, " + k_Settings[s.settings].name +
                   (s.ford ? ", through a ford" : ""));
}

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One frame through the engine layer (World::Frame: obstacles, settings, the crowd update,
// transforms) against the bare crowd's update. The machine is shared, so the two run in
// alternating blocks of frames and the fastest block of each is compared.
void BM_NavCrowdFrame(benchmark::State& state) {
    const auto owned =
        Make(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    Scenario& s = *owned;
    constexpr int k_Blocks = 10, k_BlockFrames = k_TimedFrames / k_Blocks;
    double oursBest = 1e30, bareBest = 1e30, oursTotal = 0.0, bareTotal = 0.0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        for (int b = 0; b < k_Blocks; ++b) {
            Bench::AllocationScope scope;
            auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < k_BlockFrames; ++i)
                s.world->Frame(k_Dt);
            auto t1 = std::chrono::steady_clock::now();
            allocations += scope.Count();
            for (int i = 0; i < k_BlockFrames; ++i)
                s.bare->update(k_Dt, nullptr);
            auto t2 = std::chrono::steady_clock::now();
            const double ours = Ms(t1 - t0) / k_BlockFrames, bare = Ms(t2 - t1) / k_BlockFrames;
            oursBest = std::min(oursBest, ours);
            bareBest = std::min(bareBest, bare);
            oursTotal += ours;
            bareTotal += bare;
        }
    }
    state.counters["ours_ms"] = oursBest;
    state.counters["bare_ms"] = bareBest;
    state.counters["ours/bare"] = oursBest / bareBest;
    state.counters["mean_ratio"] = oursTotal / bareTotal;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / k_TimedFrames;
    // The two crowds walked the same frames from the same start: compare how far they got.
    const Flow ours = OursFlow(s), bare = BareFlow(s);
    state.counters["ours_left_m"] = ours.left;
    state.counters["bare_left_m"] = bare.left;
    state.counters["ours_overlaps"] = ours.overlaps;
    state.counters["bare_overlaps"] = bare.overlaps;
    Label(state, s);
}

// What each of the crowd's savings is worth: the same world stepped with the savings switched off,
// each alone, and all together (and with other corner refresh intervals), in alternating blocks
// of frames so that every variant sees the same mix of walking and arrived agents. Times are per
// World::Frame; the work counters are per frame for the variant with everything on.
void BM_NavCrowdSavings(benchmark::State& state) {
    const auto owned = Make(static_cast<int>(state.range(0)), 1);
    Scenario& s = *owned;
    NavCrowd& crowd = *s.world->System<NavigationSystem>().crowd();
    const NavCrowd::Options all = crowd.options();
    struct Variant {
        const char* name;
        NavCrowd::Options options;
    };
    std::vector<Variant> variants;
    NavCrowd::Options none = all;
    none.cacheCorners = false;
    none.quietAvoidance = false;
    none.validityOnTileChange = false;
    none.neighbourInterval = 1;
    none.crowdedSampleInterval = 1;
    variants.push_back({"none_ms", none});
    NavCrowd::Options o = none;
    o.cacheCorners = true;
    variants.push_back({"corners_ms", o});
    o = none;
    o.quietAvoidance = true;
    variants.push_back({"quiet_avoidance_ms", o});
    o = none;
    o.validityOnTileChange = true;
    variants.push_back({"validity_ms", o});
    o = none;
    o.neighbourInterval = all.neighbourInterval;
    variants.push_back({"neighbour_interval_ms", o});
    o = none;
    o.crowdedSampleInterval = all.crowdedSampleInterval;
    variants.push_back({"jam_sample_reuse_ms", o});
    variants.push_back({"all_ms", all});
    o = all;
    o.wallAvoidance = false;
    variants.push_back({"all_no_walls_ms", o});
    o = all;
    o.cornerRefreshInterval = 4;
    variants.push_back({"all_refresh4_ms", o});
    o = all;
    o.cornerRefreshInterval = 16;
    variants.push_back({"all_refresh16_ms", o});

    constexpr int k_Rounds = 6, k_BlockFrames = 10;
    constexpr std::size_t k_All = 6;
    std::vector<double> best(variants.size(), 1e30);
    double corners = 0, avoidance = 0, reuses = 0, boundaries = 0, searches = 0, frames = 0;
    for (auto _ : state) {
        for (int r = 0; r < k_Rounds; ++r) {
            for (std::size_t v = 0; v < variants.size(); ++v) {
                crowd.SetOptions(variants[v].options);
                s.world->Frame(k_Dt);  // settle the switch outside the timing
                auto t0 = std::chrono::steady_clock::now();
                for (int i = 0; i < k_BlockFrames; ++i) {
                    s.world->Frame(k_Dt);
                    if (v == k_All) {
                        corners += crowd.stats().cornerSearches;
                        avoidance += crowd.stats().avoidanceRuns;
                        reuses += crowd.stats().avoidanceReuses;
                        boundaries += crowd.stats().boundaryUpdates;
                        searches += crowd.stats().neighbourSearches;
                        frames += 1;
                    }
                }
                auto t1 = std::chrono::steady_clock::now();
                best[v] = std::min(best[v], Ms(t1 - t0) / k_BlockFrames);
            }
        }
    }
    crowd.SetOptions(all);
    for (std::size_t v = 0; v < variants.size(); ++v)
        state.counters[variants[v].name] = best[v];
    state.counters["corner_searches"] = corners / frames;
    state.counters["avoidance_runs"] = avoidance / frames;
    state.counters["avoidance_reuses"] = reuses / frames;
    state.counters["boundary_updates"] = boundaries / frames;
    state.counters["neighbour_searches"] = searches / frames;
    state.SetLabel(std::to_string(s.agents) + " agents, tower-units, fastest block per variant");
}

// Carving one tower in (or out) with its tile rebuild and the re-planning it triggers.
void BM_NavObstacle(benchmark::State& state) {
    const auto owned = Make(1000, 1);
    Scenario& s = *owned;
    const bool adding = state.range(0) == 1;
    NavigationSystem& nav = s.world->System<NavigationSystem>();
    std::size_t next = 0;
    for (auto _ : state) {
        NavObstacle* tower = s.spareTowers[next++ % s.spareTowers.size()];
        if (!adding) {
            state.PauseTiming();
            tower->SetEnabled(true);
            nav.UpdateObstacles();
            state.ResumeTiming();
        }
        tower->SetEnabled(!adding ? false : true);
        nav.UpdateObstacles();
        if (adding) {
            state.PauseTiming();
            tower->SetEnabled(false);
            nav.UpdateObstacles();
            state.ResumeTiming();
        }
    }
    state.SetLabel(adding ? "add one tower" : "remove one tower");
}

}  // namespace

BENCHMARK(BM_NavCrowdFrame)->Args({1000, 0, 0})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavCrowdFrame)->Args({1000, 1, 0})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavObstacle)->Arg(1)->Iterations(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavObstacle)->Arg(0)->Iterations(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavCrowdFrame)->Args({2000, 1, 0})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavCrowdFrame)->Args({2000, 2, 0})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavCrowdFrame)->Args({1000, 1, 1})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavCrowdSavings)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);
