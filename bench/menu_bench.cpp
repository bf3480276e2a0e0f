// The menus' per-frame cost: the level map with 40 levels in a scroll view while a finger drags
// it (steady state must not allocate), and the loading page while a 5,000-object scene loads
// asynchronously (the load's progress must move every frame).

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "alloc_counter.h"
#include "menus/level_select_screen.h"
#include "menus/loading_menu.h"
#include "menus/rampart_main_menu.h"
#include "persistence/game_manager.h"
#include "persistence/level_list.h"
#include "platform/frontend/world_setup.h"
#include "platform/input/scripted_input.h"
#include "platform/render/screen.h"
#include "platform/scene/content.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/storage/application.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace fs = std::filesystem;

namespace {

constexpr float k_Frame = 1.0f / 60.0f;

// A data folder of its own, so that the game manager's saves go nowhere else.
struct TempFolder {
    // mkdtemp overwrites the XXXXXX in place, hence the writable string. An unset or empty TMPDIR
    // falls back to /tmp, and path stays empty if no folder could be made.
    TempFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/rampart-menu-bench-XXXXXX";
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string path;
};

// One allocation scope spans all timed frames, so the scripted touches are counted along with the
// frames themselves. The world lives in an inner block: it is destroyed before the data path is
// reset, and before the folder and the level list go, to which the game manager holds a plain
// pointer.
void BM_LevelMapFrameWhileDragging(benchmark::State& state) {
    TempFolder data;
    Platform::Log::SetEchoToStderr(false);
    Platform::Application::SetPersistentDataPath(data.path);
    Platform::Content::SetDefaultRoot(RAMPART_CONTENT_DIR);
    Rampart::LevelList levels;
    for (int i = 0; i < state.range(0); ++i)
        levels.levels.push_back({std::to_string(i + 1), "Level " + std::to_string(i + 1), "", "Meadow Ride"});
    levels.OnAfterLoad();
    {
        Platform::World world;
        Platform::SetUpWorld(world);
        Platform::Screen::SetResolution(1920, 1080);
        auto& input = Platform::ScriptedInput::Install(world);
        world.System<Platform::SceneManager>().LoadScene("MainMenu");
        world.Frame(k_Frame);  // the scene is in; the pages build their buttons in the next frame
        // Set between the two frames, so that these levels are in place when the pages build their
        // buttons. CompleteLevel refers to the id "1" pushed above.
        Rampart::GameManager::instance()->levelList = &levels;
        Rampart::GameManager::instance()->CompleteLevel("1", 3);
        world.Frame(k_Frame);
        auto* menu = world.FindFirst<Rampart::RampartMainMenu>();
        menu->ShowLevelSelectMenu();
        auto* map = world.FindFirst<Rampart::LevelSelectScreen>();
        auto* view = world.FindFirst<Platform::ScrollView>();
        // Room for every button in the row, so there is something to scroll.
        view->content->SetSizeDelta({static_cast<float>(state.range(0)) * 340.0f + 80.0f, 420.0f});
        const Platform::Rect area = view->Get<Platform::RectTransform>()->screenRect();
        const Platform::Vector2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
        int64_t frame = 0;
        // A finger down on the list, dragging it left and right and lifting every 40 frames.
        auto drive = [&] {
            const int phase = static_cast<int>(frame % 40);
            // A triangle wave of 15 pixels a frame: phase 0 gives centre - 150, phase 10 the
            // centre, phase 20 centre + 150, and phase 37, the last move, centre - 105. The finger
            // lifts at 38, phase 39 sends nothing, and the next touch lands at centre - 150 again.
            const float x = centre.x + 300.0f * (phase < 20 ? phase : 40 - phase) / 20.0f - 150.0f;
            if (phase == 0)
                input.TouchDown(0, {x, centre.y});
            else if (phase < 38)
                input.TouchMove(0, {x, centre.y});
            else if (phase == 38)
                input.TouchUp(0);
            ++frame;
        };
        // 200 frames are five whole drag cycles, so the timed loop starts with a fresh touch at
        // phase 0.
        for (int i = 0; i < 200; ++i) {  // warm-up: every buffer at its size
            drive();
            world.Frame(k_Frame);
        }
        const int traced = Bench::TraceRequestedFromEnvironment();
        if (traced) Bench::TraceAllocations(traced);
        Bench::AllocationScope allocations;
        int64_t frames = 0, scrolledFrames = 0;
        float position = view->normalizedPosition().x;
        for (auto _ : state) {
            drive();
            world.Frame(k_Frame);
            ++frames;
            const float now = view->normalizedPosition().x;
            if (now != position) ++scrolledFrames;
            position = now;
        }
        if (traced) Bench::TraceAllocations(0);
        // Has to stay ahead of the other counters: the scope is still open, and each new counter
        // entry allocates.
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocations.Count()) / static_cast<double>(frames);
        state.counters["buttons"] = static_cast<double>(map->buttons().size());
        // The share of frames in which the drag moved the list.
        state.counters["scrolling"] = static_cast<double>(scrolledFrames) / static_cast<double>(frames);
    }
    Platform::Application::SetPersistentDataPath({});
}
BENCHMARK(BM_LevelMapFrameWhileDragging)->Arg(40)->Unit(benchmark::kMicrosecond);

// A content folder with a loading page and a scene of 5,000 objects (1,000 groups of five, each
// object with a collider so that the load builds components too).
struct LoadingContent {
    // Fills the folder with a build list and two scenes. Their names have to agree: build.json
    // lists the scenes that the benchmark loads, and the slider reference "Loading/Bar" is the
    // path of the Bar object under Loading in the same scene.
    LoadingContent() {
        root = folder.path;
        Write("build.json", R"({"scenes": ["Menu", "Big"]})");
        Write("scenes/Menu.json", R"({"objects": [{"name": "Loading", "components": [
            {"type": "Platform::Canvas"},
            {"type": "Rampart::LoadingMenu", "loadingSlider": {"object": "Loading/Bar", "component": "Platform::Slider"}}],
            "children": [{"name": "Bar", "components": [{"type": "Platform::RectTransform"}, {"type": "Platform::Slider"}]}]}]})");
        // The scene text is joined by hand, with a comma before every entry but the first. Group 7
        // gets position [7, 0, 0] and four children, so each group adds five objects and five
        // colliders.
        std::string objects;
        for (int g = 0; g < 1000; ++g) {
            std::string children;
            for (int c = 0; c < 4; ++c)
                children +=
                    std::string(c ? "," : "") + R"({"name": "Part )" + std::to_string(c) +
                    R"(", "transform": {"position": [1, 0, 0]}, "components": [{"type": "Platform::BoxCollider"}]})";
            objects += std::string(g ? "," : "") + R"({"name": "Group )" + std::to_string(g) +
                       R"(", "transform": {"position": [)" + std::to_string(g) +
                       R"(, 0, 0]}, "components": [{"type": "Platform::BoxCollider"}], "children": [)" +
                       children + "]}";
        }
        Write("scenes/Big.json", R"({"objects": [)" + objects + "]}");
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::path p = fs::path(root) / rel;
        fs::create_directories(p.parent_path());
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a load can read it.
        std::ofstream(p) << text;
    }
    TempFolder folder;
    std::string root;
};

// Each iteration loads the big scene in a fresh world and steps frames until the operation is
// done, comparing progress and slider value with the last ones seen. Manual time covers only the
// stretch from Load to completion, so setting up the world and the menu scene stays out of it.
void BM_LoadingPageDuringAsyncLoad(benchmark::State& state) {
    LoadingContent content;
    TempFolder data;
    Platform::Log::SetEchoToStderr(false);
    Platform::Application::SetPersistentDataPath(data.path);
    Platform::Content::SetDefaultRoot(content.root);
    int64_t frames = 0, moved = 0, sliderMoves = 0, loads = 0;
    for (auto _ : state) {
        Platform::World world;
        Platform::SetUpWorld(world);
        auto& scenes = world.System<Platform::SceneManager>();
        scenes.LoadScene("Menu");
        world.Frame(k_Frame);
        auto* page = world.FindFirst<Rampart::LoadingMenu>();
        Platform::Slider* slider = page->loadingSlider.Get();
        const auto start = std::chrono::steady_clock::now();
        page->Load("Big");
        const auto operation = page->progress();
        float last = operation->progress();
        float shown = slider->value();
        while (!operation->isDone()) {
            world.Frame(k_Frame);
            ++frames;
            if (operation->progress() > last) ++moved;
            last = operation->progress();
            // isDone is tested first because the slider belongs to the menu scene, which may be
            // gone once the load has finished.
            if (!operation->isDone() && slider->value() != shown) {
                ++sliderMoves;
                shown = slider->value();
            }
        }
        ++loads;
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["frames_per_load"] = static_cast<double>(frames) / static_cast<double>(loads);
    // Only a strict rise was counted, so 1.0 means that progress went up in every frame.
    state.counters["progress_moves_per_frame"] = static_cast<double>(moved) / static_cast<double>(frames);
    state.counters["slider_moves_per_load"] = static_cast<double>(sliderMoves) / static_cast<double>(loads);
    // Back to the default root before content deletes its folder at the end of the function; the
    // worlds are gone by then.
    Platform::Content::SetDefaultRoot(RAMPART_CONTENT_DIR);
    Platform::Application::SetPersistentDataPath({});
}
BENCHMARK(BM_LoadingPageDuringAsyncLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
