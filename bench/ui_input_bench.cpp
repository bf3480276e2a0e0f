// The interface's per-frame cost: sampling scripted input, laying out a menu and handing touches
// to its widgets, and the pointer-over test. Steady state must not allocate.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/input/scripted_input.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace Platform;

namespace {

// A level map: `count` buttons with a label each in a grid filling a 1280 x 720 screen.
struct Menu {
    // Builds the widgets inside the given world, which owns them. The click listeners hold this
    // Menu's address, so it must not be moved and must live as long as the world still runs
    // frames.
    explicit Menu(World& world, int count) {
        Screen::SetResolution(1280, 720);
        events = &world.System<EventSystem>();
        input = &ScriptedInput::Install(world);
        SceneObject* canvas = world.CreateObject("canvas");
        canvas->Add<Canvas>();
        SceneObject* grid = world.CreateObject("grid", canvas->transform());
        auto* area = grid->Add<RectTransform>();
        // Anchors at opposite corners with no extra size stretch the grid over the whole canvas.
        area->SetAnchors({0, 0}, {1, 1});
        area->SetSizeDelta({0, 0});
        auto* layout = grid->Add<GridLayoutGroup>();
        // With the spacing, cells repeat every 64 across and 44 down. Twenty fit in 1280, so 200
        // buttons make ten rows.
        layout->cellSize = {60, 40};
        layout->spacing = {4, 4};
        for (int i = 0; i < count; ++i) {
            SceneObject* b = world.CreateObject("button", grid->transform());
            b->Add<RectTransform>();
            b->Add<Image>();
            b->Add<Button>()->onClick.AddListener([this] { ++clicks; });
            SceneObject* label = world.CreateObject("label", b->transform());
            auto* r = label->Add<RectTransform>();
            r->SetAnchors({0, 0}, {1, 1});
            r->SetSizeDelta({0, 0});
            // The label covers its whole button, so it must not take the touches meant for it.
            label->Add<Text>()->raycastTarget = false;
        }
    }
    // One step of an eight-frame cycle: a finger goes down, drags a little, lifts, rests.
    void Drive(int64_t frame) {
        // Frame 26 has phase 2 in cycle 3: the finger is at x = 30 + 3 * 64 = 222, the middle of
        // column 3, dragged to 224. The longest drag is 5, which stays inside the 60 wide cell.
        // After 20 cycles the columns repeat.
        const int phase = static_cast<int>(frame % 8);
        const Vector2 at(30.0f + static_cast<float>((frame / 8) % 20) * 64.0f, 700.0f);
        if (phase == 0)
            input->TouchDown(0, at);
        else if (phase < 6)
            input->TouchMove(0, at + Vector2(static_cast<float>(phase), 0.0f));
        else if (phase == 6)
            input->TouchUp(0);
        input->MoveMouse(at);
    }
    EventSystem* events = nullptr;
    ScriptedInput* input = nullptr;
    int64_t clicks = 0;
};

void BM_MenuFrameWithTouches(benchmark::State& state) {
    World world;
    Menu menu(world, static_cast<int>(state.range(0)));
    int64_t frame = 0;
    // 64 frames are eight whole cycles, and the timed loop carries on from the same counter, so it
    // starts with a fresh touch.
    for (; frame < 64; ++frame) {  // warm-up: every buffer at its size
        menu.Drive(frame);
        world.Frame(1.0f / 60.0f);
    }
    Bench::AllocationScope allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        menu.Drive(frame++);
        world.Frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(frames);
    // Includes the clicks of the warm-up, unlike the allocation figure, whose scope opens after
    // it.
    state.counters["clicks"] = static_cast<double>(menu.clicks);
}
BENCHMARK(BM_MenuFrameWithTouches)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_PointerOverTest(benchmark::State& state) {
    World world;
    Menu menu(world, static_cast<int>(state.range(0)));
    // The finger stays down for the whole benchmark. The one frame after it lets the event system
    // take the touch in before it is asked about it.
    menu.input->TouchDown(0, {640, 360});
    world.Frame(1.0f / 60.0f);
    Bench::AllocationScope allocations;
    int64_t n = 0;
    for (auto _ : state) {
        // No frame runs in the loop, so each call answers for the same state. DoNotOptimize keeps
        // the compiler from dropping the unused result.
        benchmark::DoNotOptimize(menu.events->IsPointerOverUI(0));
        ++n;
    }
    state.counters["allocs_per_test"] = static_cast<double>(allocations.Count()) / static_cast<double>(n);
}
BENCHMARK(BM_PointerOverTest)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
