// Core utilities on their hot paths: a warm pool's hand-out and return, and a timer walk.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "core/pool.h"
#include "core/pool_manager.h"
#include "core/poolable.h"
#include "core/timed_behaviour.h"
#include "platform/scene/world.h"

using namespace Rampart;

namespace {

void BM_WarmPoolGetReturn(benchmark::State& state) {
    Platform::World world;
    auto* manager = world.CreateObject("pools")->Add<PoolManager>();
    auto prefab = Platform::SceneObject::CreateInert("shot");
    prefab->Add<Poolable>()->initialPoolCapacity = 8;
    // The list is filled before the first frame, so the template is already there when the manager
    // starts.
    manager->poolables.push_back(prefab->Get<Poolable>());
    world.Frame(0.02f);
    Poolable::TryPool(Poolable::TryGetPoolable(prefab.get()));  // warm
    // Opened after the warm-up pair, so allocations made for the first hand-out are left out of
    // the count.
    Bench::AllocationScope allocations;
    int64_t pairs = 0;
    for (auto _ : state) {
        Platform::SceneObject* copy = Poolable::TryGetPoolable(prefab.get());
        benchmark::DoNotOptimize(copy);
        Poolable::TryPool(copy);
        ++pairs;
    }
    state.counters["allocs_per_pair"] = static_cast<double>(allocations.Count()) / static_cast<double>(pairs);
}
BENCHMARK(BM_WarmPoolGetReturn);

void BM_GenericPoolGetReturn(benchmark::State& state) {
    int next = 0;
    // Items are plain ints, which cost next to nothing to make, so the time is mostly the pool's
    // own bookkeeping.
    Pool<int> pool([&] { return ++next; }, 8);
    for (auto _ : state) {
        int v = pool.Get();
        benchmark::DoNotOptimize(v);
        pool.Return(v);
    }
}
BENCHMARK(BM_GenericPoolGetReturn);

class ManyTimers : public TimedBehaviour {
public:
    // Held by pointer because StartTimer is given a reference: the timers must keep their
    // addresses while the vector grows.
    std::vector<std::unique_ptr<RepeatingTimer>> timers;
    int fired = 0;
    void Fill(int n) {
        for (int i = 0; i < n; ++i) {
            // The intervals differ by a millisecond, from 0.5 s to 1.499 s for 1000 timers, so
            // they don't all share one period.
            timers.push_back(std::make_unique<RepeatingTimer>(0.5f + 0.001f * i, [this] { ++fired; }));
            StartTimer(*timers.back());
        }
    }
};

void BM_TimedBehaviourWalk1000(benchmark::State& state) {
    Platform::World world;
    auto* host = world.CreateObject("timers")->Add<ManyTimers>();
    host->Fill(1000);
    world.Frame(0.02f);
    for (auto _ : state)
        host->OnUpdate();
    // Rate and invert together give time per timer: 2000 walks are 2,000,000 timers, and over 0.01
    // s that makes 5 ns each.
    state.counters["ns_per_timer"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TimedBehaviourWalk1000)->Unit(benchmark::kMicrosecond);

}  // namespace
