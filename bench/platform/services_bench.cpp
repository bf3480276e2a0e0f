/*
 * Times two service paths: one message sent to many listeners, and a frame with touch controls and
 * a follow camera running. The message benchmark fails on any allocation, while the frame
 * benchmark only reports its average. Worlds, listeners and first touches are set up before the
 * timed loops.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "alloc_counter.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/services/follow_camera.h"
#include "platform/services/message_system.h"
#include "platform/services/quest.h"
#include "platform/services/quest_journal.h"
#include "platform/services/touch_input_system.h"

using namespace Platform;

namespace {

// Adds up the first integer of each message it hears; a message without one counts as a single
// coin.
class CoinCounter : public Component {
public:
    int coins = 0;
    void OnMessage(const MessageArgs& args) { coins += args.firstIntValue().value_or(1); }
};

// 20 characters with journals (a long quest each) and 100 coin listeners hearing "Get Coin"
// messages, as an open world's pick-ups send them.
void BM_QuestMessages(benchmark::State& state) {
    auto world = std::make_unique<World>();
    Quest quest;
    quest.title = "Long road";
    for (int i = 0; i < 8; ++i) {
        QuestNode n;
        n.internalName = "Get Coin";
        n.condition = {"Get", "Coin", 1000000, false};
        quest.nodes.push_back(n);
    }
    for (int i = 0; i < 20; ++i)
        world->CreateObject("Rider")->Add<QuestJournal>()->AddQuest(quest);
    for (int i = 0; i < 100; ++i) {
        auto* c = world->CreateObject("Purse")->Add<CoinCounter>();
        MessageSystem::AddListener(c, "Get", "Coin", &CoinCounter::OnMessage);
    }
    SceneObject* sender = world->CreateObject("Coin");
    for (auto _ : state) {
        Bench::AllocationScope scope;
        MessageSystem::Send(sender, "Get", "Coin", {5});
        // No message is sent before the loop, so the very first send must be free of allocations
        // too.
        if (scope.Count() != 0) state.SkipWithError("a message allocated");
    }
    // The 20 journals plus the 100 purses.
    state.counters["listeners"] = 120;
}
BENCHMARK(BM_QuestMessages)->Unit(benchmark::kMicrosecond);

// A frame of a play scene's controls: two fingers (one dragging free to look), on-screen
// buttons and axes, and a follow camera reading the look axes.
void BM_TouchAndCameraFrame(benchmark::State& state) {
    auto world = std::make_unique<World>();
    ScriptedInput& input = ScriptedInput::Install(*world);
    TouchInputSystem& touch = world->System<TouchInputSystem>();
    SceneObject* horse = world->CreateObject("Horse");
    auto* rig = world->CreateObject("Rig")->Add<FollowCamera>();
    rig->target = horse->transform();
    input.TouchDown(0, {400, 300});
    input.TouchDown(1, {700, 100});
    // The frames run here take in both new touches, so the timed ones see fingers already down.
    for (int i = 0; i < 10; ++i)
        world->Frame(1.0f / 60.0f);
    float x = 400.0f;
    uint64_t allocations = 0;
    for (auto _ : state) {
        // The finger moves 3 a frame from 400 up to 703, since 700 is not yet past the limit, then
        // jumps back to 400.
        x = x > 700.0f ? 400.0f : x + 3.0f;
        input.TouchMove(0, {x, 300});
        // Pressed before the frame and released after it, so that every timed frame sees the
        // button held from a new press.
        touch.PressButton("Fire2");
        touch.SetAxis("Horizontal", 0.5f);
        // Opened after the input calls, so allocations they make are left out of the count, though
        // their time is measured.
        Bench::AllocationScope scope;
        world->Frame(1.0f / 60.0f);
        allocations += scope.Count();
        touch.ReleaseButton("Fire2");
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / state.iterations());
}
BENCHMARK(BM_TouchAndCameraFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
