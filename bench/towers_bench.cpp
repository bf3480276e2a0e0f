// A stress frame of a tower level: 2,000 live units walking a 200 m map on the navigation mesh,
// 200 towers of mixed kinds (hitscan, homing missiles, ballistic shells, slows) and 1,000 missiles
// in flight. The frame is split with probes around the engine systems: physics (the fixed steps
// with their contacts and callbacks), navigation (the crowd's update) and the rest, the game's own
// work (towers, affectors, targetters, projectiles, the units' bookkeeping and the engine's hook
// dispatch).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "actors/damager.h"
#include "actors/targetable.h"
#include "alloc_counter.h"
#include "core/pool_manager.h"
#include "core/poolable.h"
#include "frame_split.h"
#include "phase_probe.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_box_source.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_obstacle.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "towers/attack_affector.h"
#include "towers/ballistic_launcher.h"
#include "towers/ballistic_projectile.h"
#include "towers/contact_destroyer.h"
#include "towers/hitscan_attack.h"
#include "towers/hitscan_launcher.h"
#include "towers/homing_launcher.h"
#include "towers/homing_linear_projectile.h"
#include "towers/splash_damager.h"
#include "towers/targetter.h"

using namespace Platform;
using namespace Rampart;

namespace {

// Fixed simulated step, passed to every timed frame. However long a frame really takes, the world
// advances by the same sixtieth of a second.
constexpr float k_Dt = 1.0f / 60.0f;
// Half the side of the square map, which is centred on the origin, so x and z run from -100 to
// 100.
constexpr float k_Half = 100.0f;
constexpr int k_Units = 2000;
constexpr int k_Towers = 200;
// The set-up aims missile i at unit 2 * i, so this may be at most half of k_Units.
constexpr int k_Missiles = 1000;
// This value and the two below it are layer numbers, not counts like the three above.
constexpr int k_Enemies = 8;
constexpr int k_Towers_Layer = 9;
constexpr int k_Projectiles = 13;

// Draws x first and then z, as a braced list is evaluated left to right, so a given seed yields
// the same points. A margin of 2 keeps both within -98 to 98; y is 0, the top of the ground box.
Vector3 RandomPoint(RandomGenerator& rng, float margin) {
    return {rng.Range(-k_Half + margin, k_Half - margin), 0.0f, rng.Range(-k_Half + margin, k_Half - margin)};
}

// Owns the world and the projectile templates, and keeps plain pointers to the units and their
// agents, which the world owns. The constructor builds and warms the whole scene, so a finished
// Stress is ready to be timed through Frame().
struct Stress {
    std::unique_ptr<World> world;
    std::vector<std::unique_ptr<SceneObject>> templates;
    std::vector<NavAgent*> agents;
    std::vector<Targetable*> units;
    std::vector<Vector3> goals;
    RandomGenerator rng{99};
    Bench::PhaseClock clock;

    // Makes an object outside the world for the towers to fire copies of. The returned pointer
    // stays valid when the vector grows, because growth moves the unique_ptr and not the object it
    // owns.
    SceneObject* Template(const char* name) {
        templates.push_back(SceneObject::CreateInert(name));
        templates.back()->layer = k_Projectiles;
        templates.back()->Add<Poolable>()->initialPoolCapacity = 64;
        return templates.back().get();
    }

    Stress() {
        // Seeds the engine's shared generator. The member rng has its own fixed seed and serves
        // the placement and goals, so draws made elsewhere do not shift them.
        Random::InitState(7);
        world = std::make_unique<World>();
        SceneObject* map = world->CreateObject("map");
        {
            World::ConstructionScope scope(*world);
            map->Add<NavSurface>();
            SceneObject* ground = world->CreateObject("ground", map->transform());
            // The box is 0.5 high and centred at -0.25, which puts its top face at y = 0.
            ground->transform()->SetPosition({0, -0.25f, 0});
            ground->Add<NavBoxSource>()->size = {2 * k_Half, 0.5f, 2 * k_Half};
        }
        world->CreateObject("pools")->Add<PoolManager>();
        // The shipped project's collision matrix.
        PhysicsWorld& physics = world->System<PhysicsWorld>();
        // Units may overlap without making contacts with each other. Enemy-tower and
        // enemy-projectile pairs are not switched off here: the range triggers and the missile
        // hits depend on them.
        physics.SetLayerCollision(k_Enemies, k_Enemies, false);
        physics.SetLayerCollision(k_Projectiles, k_Projectiles, false);
        physics.SetLayerCollision(k_Projectiles, k_Towers_Layer, false);

        SceneObject* hitscan = Template("hitscan");
        hitscan->Add<Damager>()->damage = 1.0f;
        hitscan->Add<HitscanAttack>()->delay = 0.1f;

        SceneObject* missile = Template("missile");
        missile->Add<SphereCollider>()->SetRadius(0.1f);
        // Without gravity the missile's path is left to its homing component. The shell below
        // keeps gravity, which its arc needs.
        missile->Add<RigidBody>()->SetUseGravity(false);
        missile->Add<Damager>()->damage = 1.0f;
        missile->Add<HomingLinearProjectile>()->startSpeed = 12.0f;
        missile->Add<ContactDestroyer>();

        SceneObject* shell = Template("shell");
        shell->Add<SphereCollider>()->SetRadius(0.15f);
        shell->Add<RigidBody>();
        // A direct hit by a shell deals nothing; its damage comes from the SplashDamager below.
        shell->Add<Damager>()->damage = 0.0f;
        auto* shellBody = shell->Add<BallisticProjectile>();
        shellBody->startSpeed = 20.0f;
        shell->Add<SplashDamager>()->damageAmount = 1.0f;
        shell->Add<ContactDestroyer>();

        // Towers on a grid, each with a range trigger, a targetter, a launcher and an attack.
        for (int i = 0; i < k_Towers; ++i) {
            // Twenty columns 9.5 apart and ten rows 19 apart. Tower 45 is in column 5, row 2, so x
            // = -90 + 47.5 = -42.5 and z = -90 + 38 = -52.
            const float x = -90.0f + static_cast<float>(i % 20) * 9.5f;
            const float z = -90.0f + static_cast<float>(i / 20) * 19.0f;
            World::ConstructionScope scope(*world);
            SceneObject* tower = world->CreateObject("tower");
            tower->layer = k_Towers_Layer;
            tower->transform()->SetPosition({x, 0, z});
            auto* obstacle = tower->Add<NavObstacle>();
            obstacle->size = {1.5f, 2.0f, 1.5f};
            obstacle->carving = true;
            auto* range = tower->Add<SphereCollider>();
            // Ranges of 8 overlap between neighbours in a row, 9.5 apart, but not between rows, 19
            // apart. A unit can therefore be in reach of several towers at once.
            range->SetRadius(8.0f);
            range->SetTrigger(true);
            auto* targetter = tower->Add<Targetter>();
            targetter->attachedCollider = range;
            targetter->searchRate = 0.2f;
            SceneObject* projectile = nullptr;
            // The launcher and the template must be of the same kind, so they are chosen together.
            // Over 200 towers this gives 67 hitscan, 67 homing and 66 ballistic.
            switch (i % 3) {
                case 0:
                    tower->Add<HitscanLauncher>();
                    projectile = hitscan;
                    break;
                case 1:
                    tower->Add<HomingLauncher>();
                    projectile = missile;
                    break;
                default:
                    tower->Add<BallisticLauncher>();
                    projectile = shell;
                    break;
            }
            auto* attack = tower->Add<AttackAffector>();
            attack->towerTargetter = targetter;
            attack->projectile = projectile;
            attack->fireRate = 1.0f;
            SceneObject* muzzle = world->CreateObject("muzzle", tower->transform());
            muzzle->transform()->SetLocalPosition({0, 2.5f, 0});
            attack->projectilePoints.emplace_back(muzzle->transform());
        }
        NavigationSystem& nav = world->System<NavigationSystem>();
        // The mesh is built and the towers' obstacles are applied before units are placed, since
        // the sampling below queries that mesh.
        nav.EnsureBuilt();
        nav.UpdateObstacles();

        // The counter moves only when a unit is really placed. A rejected pair of points is
        // dropped and a new one drawn, so the loop ends with exactly k_Units units, provided the
        // mesh accepts some points.
        for (int placed = 0; placed < k_Units;) {
            NavMeshHit start, goal;
            const Vector3 a = RandomPoint(rng, 2.0f), b = RandomPoint(rng, 2.0f);
            if (!NavMesh::SamplePosition(a, start, 0.5f) || !NavMesh::SamplePosition(b, goal, 0.5f)) continue;
            SceneObject* o = world->CreateObject("unit");
            o->layer = k_Enemies;
            o->transform()->SetPosition(start.position);
            o->Add<BoxCollider>()->SetSize({0.6f, 1.0f, 0.6f});
            // Kinematic, so that forces and contacts do not push the unit off the way its agent
            // takes.
            o->Add<RigidBody>()->SetKinematic(true);
            auto* unit = o->Add<Targetable>();
            // Hits take about 1 each, so this much health keeps the units alive for the whole run.
            // The saved pointers in agents and units rely on that.
            unit->configuration.SetMaxHealth(1e9f);
            unit->configuration.Init();
            NavAgent* agent = o->Add<NavAgent>();
            agent->obstacleAvoidanceType = ObstacleAvoidanceType::LowQualityObstacleAvoidance;
            agent->neighbourQueryRange = 2.0f;
            agent->pathOptimizationRange = 0.0f;
            agent->SetDestination(goal.position);
            agents.push_back(agent);
            units.push_back(unit);
            ++placed;
        }
        // Missiles cruising after units, on triggers so that they stay in flight.
        for (int i = 0; i < k_Missiles; ++i) {
            SceneObject* o = world->CreateObject("cruiser");
            o->layer = k_Projectiles;
            auto* sphere = o->Add<SphereCollider>();
            sphere->SetRadius(0.1f);
            sphere->SetTrigger(true);
            o->Add<RigidBody>()->SetUseGravity(false);
            auto* homing = o->Add<HomingLinearProjectile>();
            homing->startSpeed = 3.0f;
            // Runs a frame with no elapsed time between adding the components and aiming them. It
            // happens once per missile, all before the probes are attached.
            world->Frame(0.0f);
            // Every second unit gets a follower: missile 0 takes unit 0 and missile 999 takes unit
            // 1998.
            homing->SetHomingTarget(units[static_cast<size_t>(i * 2)]);
            // Starts 3 to the side of the unit and 10 above it, aimed at where the unit stands
            // now.
            homing->FireAtPoint(units[static_cast<size_t>(i * 2)]->position() + Vector3(3, 10, 0),
                                units[static_cast<size_t>(i * 2)]->position());
        }
        Bench::AttachProbes(*world, clock);
        // 900 steps are 15 simulated seconds.
        for (int i = 0; i < 900; ++i)
            Frame();  // warm: pools filled, paths found
    }

    void Frame() {
        world->Frame(k_Dt);
        // Units that arrive walk on, so the count of live walkers stays the same.
        for (NavAgent* agent : agents) {
            // While a path is pending the remaining distance says nothing about the new goal, so
            // such agents are left alone. If the sampling below fails, the agent keeps its old
            // goal and is tried again on the next frame.
            if (agent->remainingDistance() < 1.0f && !agent->pathPending()) {
                NavMeshHit goal;
                if (NavMesh::SamplePosition(RandomPoint(rng, 2.0f), goal, 0.5f))
                    agent->SetDestination(goal.position);
            }
        }
    }
};

// Each run builds its own world from the same seeds and tears it down: repetitions measure the
// same frames, and the benchmarks after this one can make their worlds.
void BM_TowerStressFrame(benchmark::State& state) {
    auto s = std::make_unique<Stress>();
    Bench::FrameSplit split(4096, 0.001, "ms");
    uint64_t allocations = 0;
    Bench::TraceAllocations(Bench::TraceRequestedFromEnvironment());
    for (auto _ : state) {
        // Clears what the probes gathered in the previous frame, or in the warm-up, so that the
        // split covers this frame only.
        s->clock.Reset();
        Bench::AllocationScope scope;
        const auto t0 = Bench::SteadyClock::now();
        s->Frame();
        // The end time is taken before the allocation count is read and the sample stored, so this
        // bookkeeping is in neither figure.
        const Bench::SteadyClock::duration frame = Bench::SteadyClock::now() - t0;
        allocations += scope.Count();
        split.Add(frame, s->clock);
    }
    Bench::TraceAllocations(0);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(split.frames());
    split.Report(state);
    // A snapshot after the last frame. It looks at active root objects only, so idle pooled ones
    // are left out, and it includes the cruisers, which also carry HomingLinearProjectile. Hitscan
    // shots are not counted.
    int flying = 0;
    for (const auto& root : s->world->roots())
        if (root->activeInHierarchy() &&
            (root->Get<HomingLinearProjectile>() || root->Get<BallisticProjectile>()))
            ++flying;
    state.counters["projectiles_in_flight"] = flying;
}

// The fixed count makes every run time the same 600 frames, 10 simulated seconds after the
// warm-up, instead of a number picked by the library.
BENCHMARK(BM_TowerStressFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
