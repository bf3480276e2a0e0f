/*
 * Times World::Frame for two scenes built in code and counts heap allocations beside the time.
 * Each benchmark builds a World, fills it and hands it with a per-frame callback to a shared loop,
 * which runs warm-up frames and then one frame per benchmark iteration. The callback acts for the
 * outside world, moving the player or tapping a key before the frame is stepped. The scene has to
 * be complete before that loop starts, since the warm-up already runs its components.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "kit/foot_step_effect.h"
#include "kit/player_controller.h"
#include "kit/player_input.h"
#include "kit/target_scanner.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "worldbuilding/smart_object.h"

using namespace Platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A watcher that looks for the player every frame.
class Watcher : public Component {
public:
    Fieldkit::TargetScanner scanner;
    int sightings = 0;
    // The comparison converts to 0 or 1, so sightings grows by at most one per watcher and frame.
    void OnUpdate() override { sightings += scanner.Detect(*transform(), true) != nullptr; }
};

// Runs 60 warm-up frames, numbered 0 to 59, and goes on from 60 in the timed loop, so a callback
// that derives its action from the frame number sees no break.
template <class F>
void MeasureFrames(benchmark::State& state, World& world, F&& eachFrame) {
    for (int i = 0; i < 60; ++i) {
        eachFrame(i);
        world.Frame(kDt);
    }
    uint64_t allocations = 0;
    int frame = 60;
    for (auto _ : state) {
        eachFrame(frame++);
        // Opened after the callback, so that what the callback allocates stays out of the count,
        // although its time is part of the measured iteration.
        Bench::AllocationScope scope;
        world.Frame(kDt);
        allocations += scope.Count();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / state.iterations());
}

// 25 rings of four boxed children settling on a floor every frame (16 probes and 8 collider
// switches per ring).
void BM_SmartObjectRings(benchmark::State& state) {
    auto world = std::make_unique<World>();
    world->System<PhysicsWorld>();
    SceneObject* floor = world->CreateObject("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->Add<BoxCollider>()->SetSize(Vector3(400, 1, 400));
    for (int r = 0; r < 25; ++r) {
        SceneObject* ring = world->CreateObject("Ring");
        // Five rings to a row, 30 apart, with integer division picking the row: ring 7 stands at x
        // = 60, z = 30.
        ring->transform()->SetPosition(
            {static_cast<float>(r % 5) * 30.0f, 3, static_cast<float>(r / 5) * 30.0f});
        ring->Add<Rampart::SmartObject>()->distance = 8.0f;
        for (int c = 0; c < 4; ++c)
            world->CreateObject("Stone", ring->transform())->Add<BoxCollider>();
    }
    MeasureFrames(state, *world, [](int) {});
    state.counters["children"] = 100;
}
BENCHMARK(BM_SmartObjectRings)->Unit(benchmark::kMicrosecond);

// The kit's per-frame work for one character: input with a tap every 10 frames, dust on a painted
// floor, and 50 watchers scanning for it past a wall.
void BM_KitCharacterFrame(benchmark::State& state) {
    auto world = std::make_unique<World>();
    world->System<PhysicsWorld>();
    ScriptedInput& script = ScriptedInput::Install(*world);
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    // Both triangles share vertex 0, the one with zero alpha, so the colour varies across the
    // whole floor.
    mesh->colors = {Color(1, 1, 1, 0), Color::White(), Color::White(), Color::White()};
    world->CreateObject("Floor")->Add<MeshCollider>()->SetMesh(mesh);
    SceneObject* wall = world->CreateObject("Wall");
    // The same layer as in the watchers' viewBlockerLayerMask below; change both together, or the
    // wall drops out of that mask.
    wall->layer = 8;
    wall->transform()->SetPosition({0, 0.5f, 5});
    wall->Add<BoxCollider>()->SetSize(Vector3(4, 1, 0.2f));

    SceneObject* player = world->CreateObject("Player");
    player->Add<Fieldkit::PlayerController>();
    player->Add<Fieldkit::PlayerInput>();
    SceneObject* start = world->CreateObject("RayStart", player->transform());
    start->transform()->SetLocalPosition({0, 1, 0});
    SceneObject* offset = world->CreateObject("Offset", player->transform());
    auto* dust = world->CreateObject("Dust", offset->transform())->Add<ParticleSystem>();
    auto* steps = player->Add<Fieldkit::FootStepEffect>();
    steps->rayStart = start->transform();
    steps->particleOffset = offset->transform();
    steps->PS = dust;

    for (int i = 0; i < 50; ++i) {
        SceneObject* o = world->CreateObject("Watcher");
        o->transform()->SetPosition(
            {static_cast<float>(i % 10) - 5.0f, 0, 10.0f + static_cast<float>(i / 10)});
        o->transform()->SetEulerAngles({0, 180, 0});
        auto* w = o->Add<Watcher>();
        w->scanner.heightOffset = 1.5f;
        w->scanner.detectionRadius = 20.0f;
        w->scanner.viewBlockerLayerMask = LayerMask::Of(8);
    }
    MeasureFrames(state, *world, [&](int frame) {
        // One unit a frame from x = -20 to 19, then a jump back to -20: frame 60 puts the player
        // at x = 0.
        player->transform()->SetPosition({static_cast<float>(frame % 40) - 20.0f, 0, -10});
        if (frame % 10 == 0) script.Tap(KeyCode::LeftControl);
    });
}
BENCHMARK(BM_KitCharacterFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
