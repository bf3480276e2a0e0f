/*
 * Measures the frame cost of horses in three settings: one ridden in the Paddock, the same scene
 * without it, and a hundred steered by navigation agents. Each benchmark prepares a world and
 * hands it to MeasureFrames, which warms it up, times World::Frame and uses the probes to split
 * the time into physics, navigation and the rest. A callback passed along feeds input or new
 * destinations before each frame, outside the measured part. The first two share LoadPaddock, so
 * the gap between their game figures is roughly the price of the horse with its rider and camera.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "kit/player_controller.h"
#include "phase_probe.h"
#include "platform/frontend/world_setup.h"
#include "platform/input/scripted_input.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_box_source.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/content.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/services/horse/horse_controller.h"
#include "platform/services/horse/horse_gait_animator.h"
#include "platform/services/horse/horse_model.h"
#include "platform/services/horse/horse_nav_driver.h"

using namespace Platform;

namespace {

constexpr float k_Frame = 1.0f / 60.0f;

// Times frames and splits off the physics step and the navigation crowd: what is left is the
// game's own work (the horses' probes and steering, the animators, the player, the camera).
template <class F>
void MeasureFrames(benchmark::State& state, World& world, int warmFrames, F&& eachFrame) {
    Bench::PhaseClock clock;
    Bench::AttachProbes(world, clock);
    // The number runs on from the warm-up into the timed frames, so a callback that acts on every
    // 30th frame keeps its rhythm.
    int frame = 0;
    for (; frame < warmFrames; ++frame) {
        eachFrame(frame);
        world.Frame(k_Frame);
    }
    // Drops the phase times gathered during warm-up. Left in, they would be subtracted from a
    // total that doesn't contain them and make game_us too small.
    clock.Reset();
    // Armed after the warm-up, so the traces aren't used up by one-time allocations.
    Bench::TraceAllocations(Bench::TraceRequestedFromEnvironment());
    uint64_t allocations = 0;
    Bench::SteadyClock::duration total{};
    for (auto _ : state) {
        // Runs before the allocation scope opens and the clock starts, so the callback's own cost
        // stays out of the counters.
        eachFrame(frame++);
        Bench::AllocationScope scope;
        const auto start = Bench::SteadyClock::now();
        world.Frame(k_Frame);
        total += Bench::SteadyClock::now() - start;
        allocations += scope.Count();
    }
    Bench::TraceAllocations(0);
    // Read after the loop, when it equals the number of timed frames.
    const double n = static_cast<double>(state.iterations());
    const double physics = Bench::Microseconds(clock.fixed) / n;
    const double nav = Bench::Microseconds(clock.afterUpdate) / n;
    state.counters["frame_us"] = Bench::Microseconds(total) / n;
    state.counters["physics_us"] = physics;
    state.counters["nav_us"] = nav;
    // What the probes don't claim: a 200 us frame with 60 us of physics and 30 us of navigation
    // leaves 110 us.
    state.counters["game_us"] = Bench::Microseconds(total) / n - physics - nav;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / n;
}

// The Paddock, ridden in a wide galloping circle in the open field with a strike every half
// second: one horse with its rider, controller, animator and camera.
std::unique_ptr<World> LoadPaddock(ScriptedInput*& input) {
    // Seed and content root are set before the world is built, so its setup already works with
    // them.
    Random::InitState(3);
    Log::SetEchoToStderr(false);
    Content::SetDefaultRoot(RAMPART_CONTENT_DIR);
    auto world = std::make_unique<World>();
    SetUpWorld(*world);
    input = &ScriptedInput::Install(*world);
    world->System<SceneManager>().LoadScene("Paddock");
    // The first frame completes the load; the second runs the loaded scene once before the caller
    // looks for its objects.
    world->Frame(k_Frame);
    world->Frame(k_Frame);
    return world;
}

void BM_RiddenHorseFrame(benchmark::State& state) {
    ScriptedInput* input = nullptr;
    auto world = LoadPaddock(input);
    auto* player = Fieldkit::PlayerController::instance();
    if (!player) {
        state.SkipWithError("the Paddock has no player");
        return;
    }
    player->Get<HorseController>()->Teleport({0, 0, -35}, 0);
    // Pressed once and not released, so the three keys stay held through the warm-up and the timed
    // frames.
    input->Press(KeyCode::W);
    input->Press(KeyCode::LeftShift);
    input->Press(KeyCode::D);
    // 600 frames are 10 s of riding, enough for 20 strikes, before anything is measured.
    MeasureFrames(state, *world, 600, [&](int frame) {
        if (frame % 30 == 0) input->Tap(KeyCode::LeftControl);
    });
}
BENCHMARK(BM_RiddenHorseFrame)->Unit(benchmark::kMicrosecond);

// The same scene with the player taken out: what the Paddock costs without any horse.
void BM_PaddockWithoutHorseFrame(benchmark::State& state) {
    ScriptedInput* input = nullptr;
    auto world = LoadPaddock(input);
    // Destroyed at once rather than at the end of a frame, so neither takes part in the warm-up. A
    // name that isn't found is skipped.
    for (const char* name : {"Player", "Camera"})
        if (SceneObject* o = world->Find(name)) DestroyImmediate(o);
    MeasureFrames(state, *world, 60, [](int) {});
}
BENCHMARK(BM_PaddockWithoutHorseFrame)->Unit(benchmark::kMicrosecond);

// 100 horses with riderless models and animators, each following a navigation agent of its own
// to random points of a 160 m field, as the open world's and the race's horses do.
void BM_HundredNavHorses(benchmark::State& state) {
    constexpr int k_Horses = 100;
    constexpr float k_Half = 80.0f;
    Random::InitState(5);
    Log::SetEchoToStderr(false);
    Content::SetDefaultRoot(RAMPART_CONTENT_DIR);  // the horse's model
    auto world = std::make_unique<World>();
    // This world does not go through SetUpWorld, so the physics system is asked for here, before
    // the first collider is added.
    world->System<PhysicsWorld>();
    // Goals come from a generator of their own, so other draws from the shared random state don't
    // change them.
    RandomGenerator rng(17);
    {
        World::ConstructionScope scope(*world);
        SceneObject* map = world->CreateObject("map");
        map->Add<NavSurface>();
        SceneObject* ground = world->CreateObject("ground", map->transform());
        ground->layer = 11;
        // The slab is 0.5 m thick and centred at -0.25, which puts its top at y = 0, the height of
        // the goals and the starting points. Navigation source and collider get the same size, so
        // paths stay on solid ground.
        ground->transform()->SetPosition({0, -0.25f, 0});
        ground->Add<NavBoxSource>()->size = {2 * k_Half, 0.5f, 2 * k_Half};
        ground->Add<BoxCollider>()->SetSize({2 * k_Half, 0.5f, 2 * k_Half});
    }
    // Comes after the construction scope has closed, so the ground is in place when the navigation
    // mesh is built.
    world->System<NavigationSystem>().EnsureBuilt();
    std::vector<Vector3> goals(256);
    // Kept 5 m inside the edge, so both coordinates lie between -75 and 75.
    for (Vector3& g : goals)
        g = {rng.Range(-k_Half + 5, k_Half - 5), 0, rng.Range(-k_Half + 5, k_Half - 5)};
    std::vector<HorseNavDriver*> drivers;
    for (int i = 0; i < k_Horses; ++i) {
        // A grid of 10 by 10, 14 m apart, from -63 to 63: horse 37 has column 7 and row 3 and
        // starts at x = 35, z = -21.
        const Vector3 at(static_cast<float>(i % 10) * 14.0f - 63.0f, 0,
                         static_cast<float>(i / 10) * 14.0f - 63.0f);
        // The agent sits on an object of its own, beside the horse and not on it, because the
        // horse has a rigid body and a controller. The driver set up below links the two.
        SceneObject* guide = world->CreateObject("guide");
        guide->transform()->SetPosition(at);
        NavAgent* agent = guide->Add<NavAgent>();
        agent->speed = 7.0f;
        agent->acceleration = 20.0f;
        agent->radius = 0.8f;
        agent->height = 2.0f;
        agent->stoppingDistance = 1.0f;
        agent->neighbourQueryRange = 4.0f;
        agent->pathOptimizationRange = 0.0f;
        agent->obstacleAvoidanceType = ObstacleAvoidanceType::LowQualityObstacleAvoidance;
        SceneObject* horse = world->CreateObject("horse");
        horse->layer = 12;
        horse->transform()->SetPosition(at);
        RigidBody* body = horse->Add<RigidBody>();
        body->SetMass(500.0f);
        CapsuleCollider* capsule = horse->Add<CapsuleCollider>();
        capsule->SetCenter({0, 1.05f, 0});
        capsule->SetRadius(0.55f);
        capsule->SetHeight(2.3f);
        capsule->SetAxis(2);
        horse->Add<HorseController>();
        horse->Add<HorseModel>();
        horse->Add<HorseGaitAnimator>();
        HorseNavDriver* driver = horse->Add<HorseNavDriver>();
        driver->agent = agent;
        // Horses 0, 4, 8 and so on may sprint, 25 of the 100.
        driver->allowSprint = (i % 4) == 0;
        drivers.push_back(driver);
    }
    // Gives the new components a frame to start before they are sent anywhere.
    world->Frame(k_Frame);
    // Shared with the callback below: the first round hands out goals 0 to 99, the first horse to
    // arrive gets goal 100, and after 255 the list begins again.
    int next = 0;
    for (HorseNavDriver* d : drivers)
        d->SetDestination(goals[static_cast<std::size_t>(next++ % 256)]);
    // 1800 frames are 30 s, time for the horses to leave the starting grid and mix. Horses that
    // have arrived are sent on before the next frame, so the herd keeps moving while it is
    // measured.
    MeasureFrames(state, *world, 30 * 60, [&](int) {
        for (HorseNavDriver* d : drivers)
            if (d->hasArrived()) d->SetDestination(goals[static_cast<std::size_t>(next++ % 256)]);
    });
    state.counters["horses"] = k_Horses;
}
BENCHMARK(BM_HundredNavHorses)->Unit(benchmark::kMicrosecond);

}  // namespace
