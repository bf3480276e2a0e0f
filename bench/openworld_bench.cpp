// The open world as it plays: the wanderer doing its quests, thirty wolves about their dens and
// the scripted rider questing and fighting among them. One frame split into physics, navigation
// and the game's own work, with heap allocations per frame once warm.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "kit/creature.h"
#include "phase_probe.h"
#include "platform/frontend/world_setup.h"
#include "platform/input/autoplay.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/content.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/storage/application.h"
#include "platform/storage/device_id.h"

using namespace Platform;
using Bench::SteadyClock;

namespace {

constexpr float k_Frame = 1.0f / 60.0f;
// 30 s at 60 frames a second gives 1,800 frames that run before the timed loop and enter no total.
constexpr int k_WarmFrames = 30 * 60;
constexpr int k_TimedFrames = 600;

// Builds the world in a temporary data folder, plays it warm, then sums times and allocations over
// the timed frames and divides by their number at the end.
void BM_OpenWorldFrame(benchmark::State& state) {
    Random::InitState(3);
    Log::SetEchoToStderr(false);
    Content::SetDefaultRoot(RAMPART_CONTENT_DIR);
    // mkdtemp writes the unique suffix over the X's in place, so this has to be a writable array.
    char folder[] = "/tmp/rampart-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no data folder");
        return;
    }
    Application::SetPersistentDataPath(folder);
    SystemInfo::SetDeviceUniqueIdentifier("open-world-bench");
    double total = 0.0, physics = 0.0, navigation = 0.0, worst = 0.0;
    uint64_t allocations = 0;
    int frames = 0, creatures = 0;
    {
        // The enclosing block destroys the world before the data path is reset and the folder
        // removed.
        auto world = std::make_unique<World>();
        SetUpWorld(*world);
        world->System<SceneManager>().LoadScene("OpenWorld");
        world->Frame(k_Frame);
        auto& input = ScriptedInput::Install(*world);
        auto rider = AutoplayRegistry::Create(*world, "OpenWorld");
        if (!rider) {
            state.SkipWithError("the open world did not load");
            return;
        }
        // The probes keep a bare pointer to this clock, so it must live until the last
        // world->Frame.
        Bench::PhaseClock clock;
        Bench::AttachProbes(*world, clock);
        for (int i = 0; i < k_WarmFrames; ++i) {
            rider->BeforeFrame(*world, input);
            world->Frame(k_Frame);
        }
        // Counted once, between warm-up and timing; each creature not in the Dead state adds 1.
        for (auto* c : world->FindAll<Fieldkit::Creature>())
            creatures += c->state() != Fieldkit::Creature::State::Dead;
        Bench::TraceAllocations(Bench::TraceRequestedFromEnvironment());
        for (auto _ : state) {
            for (int i = 0; i < k_TimedFrames; ++i) {
                // The rider chooses its input before the timer and the allocation scope start, so
                // that work is in neither figure.
                rider->BeforeFrame(*world, input);
                // The probes add to the clock at each step; without a reset, earlier frames would
                // be counted again.
                clock.Reset();
                Bench::AllocationScope scope;
                const SteadyClock::time_point t0 = SteadyClock::now();
                world->Frame(k_Frame);
                const double frame = Bench::Microseconds(SteadyClock::now() - t0);
                allocations += scope.Count();
                total += frame;
                worst = std::max(worst, frame);
                physics += Bench::Microseconds(clock.fixed);
                navigation += Bench::Microseconds(clock.afterUpdate);
                ++frames;
            }
        }
        Bench::TraceAllocations(0);
    }
    Application::SetPersistentDataPath({});
    SystemInfo::Reset();
    // With an error_code, a failed removal is ignored instead of throwing.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    state.counters["frame_us"] = total / frames;
    state.counters["worst_us"] = worst;
    state.counters["physics_us"] = physics / frames;
    state.counters["nav_us"] = navigation / frames;
    // What the probes did not claim: a 900 us frame with 300 us physics and 100 us navigation
    // leaves 500 us.
    state.counters["game_us"] = (total - physics - navigation) / frames;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["creatures"] = creatures;
    state.SetLabel(std::to_string(k_TimedFrames) + " frames of 1/60 s after 30 s of play");
}

}  // namespace

// One iteration already holds 600 frames, so the milliseconds reported cover them all; frame_us is
// the figure per frame.
BENCHMARK(BM_OpenWorldFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
