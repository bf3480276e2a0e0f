// The frame loop's own cost: per-component dispatch, steady-state allocations, and object churn.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

using namespace Platform;

namespace {

// Does as little as possible, so the measured time is the dispatch itself. ClobberMemory keeps the
// compiler from treating the update as empty.
class EmptyUpdate : public Component {
public:
    void OnUpdate() override { benchmark::ClobberMemory(); }
};

void BM_FrameLoop10kComponents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    for (int i = 0; i < count; ++i)
        world.CreateObject("o")->Add<EmptyUpdate>();
    for (int i = 0; i < 3; ++i)
        world.Frame(0.02f);  // starts and warm-up
    // Only the frames count: the harness and the counters below allocate too.
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = Bench::AllocationCount();
        world.Frame(0.02f);
        allocations += Bench::AllocationCount() - before;
        ++frames;
    }
    // Inverted rate, so it reads as time per component: 100 frames of 10000 components in 5 ms
    // give 5 ns.
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(frames) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameLoop10kComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same loop with all but every n-th component's update asleep: what an idle component costs.
void BM_FrameLoopSleepers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int awakeEvery = static_cast<int>(state.range(1));
    World world;
    for (int i = 0; i < count; ++i) {
        auto* c = world.CreateObject("o")->Add<EmptyUpdate>();
        // With awake_every 4, components 0, 4, 8 and so on stay awake, 2500 of 10000; with 64 it
        // is 157, and with 1 nothing sleeps.
        if (i % awakeEvery != 0) c->SetHookAwake(Component::Hook::Update, false);
    }
    for (int i = 0; i < 3; ++i)
        world.Frame(0.02f);
    int64_t frames = 0;
    for (auto _ : state) {
        world.Frame(0.02f);
        ++frames;
    }
    // Divides by the whole population, sleepers included, so the three runs compare at the same
    // number of components.
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(frames) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Shows how many updates really ran, as a check on the share put to sleep.
    state.counters["running"] = static_cast<double>(world.runningUpdateCount());
}
BENCHMARK(BM_FrameLoopSleepers)
    ->ArgsProduct({{10000}, {1, 4, 64}})
    ->ArgNames({"components", "awake_every"})
    ->Unit(benchmark::kMicrosecond);

void BM_CreateDestroyHierarchy10(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        SceneObject* root = world.CreateObject("root");
        SceneObject* parent = root;
        for (int i = 1; i < 10; ++i) {
            // Every third object hangs from the root and the others from the one before: 1-2,
            // 3-4-5, 6-7-8 and 9. This makes ten objects with the root, in branches at most three
            // deep.
            SceneObject* o = world.CreateObject("child", (i % 3 == 0 ? root : parent)->transform());
            o->Add<EmptyUpdate>();
            parent = o;
        }
        // Removing the root in each iteration keeps the world from growing, so later iterations
        // cost the same as early ones.
        world.DestroyImmediate(root);
        world.Frame(0.0f);  // frees the destroyed objects
    }
}
BENCHMARK(BM_CreateDestroyHierarchy10)->Unit(benchmark::kMicrosecond);

}  // namespace
