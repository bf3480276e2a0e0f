/*
 * Times whole frames of a World under two loads, particle emitters and animators, and reports the
 * heap allocations per frame beside the time. Both benchmarks build their world and run it before
 * the timed loop, so neither figure includes setup. Allocations are counted around the Frame call
 * alone, while the time also covers the parameter writes that drive the animators.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "platform/anim/animator.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

using namespace Platform;

namespace {

// 100 looping emitters holding about 200 particles each, stepped a frame at a time.
void BM_ParticleFrames(benchmark::State& state) {
    auto world = std::make_unique<World>();
    for (int i = 0; i < 100; ++i) {
        SceneObject* o = world->CreateObject("fx");
        World::ConstructionScope scope(*world);
        auto* ps = o->Add<ParticleSystem>();
        ps->main.startLifetime = 2.0f;
        ps->main.gravityModifier = 0.5f;
        // 100 a second, each living 2 seconds, levels out at 200 particles per emitter.
        ps->emission.rateOverTime = 100.0f;
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.end = Color(1, 1, 1, 0);
    }
    // 120 steps of 1/60 s make 2 seconds, one full particle lifetime.
    for (int i = 0; i < 120; ++i)
        world->Frame(1.0f / 60.0f);  // warm: full particle counts
    uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        world->Frame(1.0f / 60.0f);
        allocations += scope.Count();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / state.iterations());
    // Worked out from the settings above, not measured: change it with the emitter count, rate or
    // lifetime.
    state.counters["particles"] = 100 * 200;
}
BENCHMARK(BM_ParticleFrames)->Unit(benchmark::kMicrosecond);

// 500 animators cycling through three states on parameters, triggers and exit times.
void BM_AnimatorFrames(benchmark::State& state) {
    auto world = std::make_unique<World>();
    AnimationClip loop("loop", 1.0f, WrapMode::Loop), once("once", 0.5f);
    AnimatorController c("bench");
    c.AddParameter("Speed", AnimatorParameterType::Float);
    c.AddParameter("Hit", AnimatorParameterType::Trigger);
    c.AddState("Idle", &loop);
    c.AddState("Run", &loop);
    c.AddState("Hit", &once);
    c.AddTransition("Idle", "Run").conditions = {{AnimatorConditionMode::Greater, "Speed", 0.5f}};
    c.AddTransition("Run", "Idle").conditions = {{AnimatorConditionMode::Less, "Speed", 0.5f}};
    c.AddAnyStateTransition("Hit").conditions = {{AnimatorConditionMode::If, "Hit", 0.0f}};
    auto& back = c.AddTransition("Hit", "Idle");
    // No condition is set on this way back, so the end of the clip, not Speed, leads out of Hit.
    back.hasExitTime = true;
    std::vector<Animator*> animators;
    for (int i = 0; i < 500; ++i) {
        auto* a = world->CreateObject("unit")->Add<Animator>();
        a->SetController(&c);
        animators.push_back(a);
    }
    const int speed = Animator::StringToHash("Speed"), hit = Animator::StringToHash("Hit");
    world->Frame(1.0f / 60.0f);
    uint64_t allocations = 0, frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < animators.size(); ++i) {
            // Speed flips every 30 frames, and adding i staggers the animators: in frame 1, i = 28
            // gives 29 / 30 = 0 and i = 29 gives 1.
            animators[i]->SetFloat(speed, ((frame + i) / 30) % 2 ? 1.0f : 0.0f);
            // Each animator is hit once in 97 frames, so 5 or 6 of the 500 in any one frame.
            if ((frame + i) % 97 == 0) animators[i]->SetTrigger(hit);
        }
        Bench::AllocationScope scope;
        world->Frame(1.0f / 60.0f);
        allocations += scope.Count();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / state.iterations());
}
BENCHMARK(BM_AnimatorFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
