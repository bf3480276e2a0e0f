/*
 * Checks how the loading page takes the player from the main menu into another scene, and how a
 * level restarts. The fixture opens the main menu and holds on to its loading page and slider;
 * LoadAndWatch starts a load and steps frames until the active scene changes. Tests that need to
 * see a load in progress limit it to one object a frame, as it could otherwise be over before the
 * slider moves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "level/thing_monitor.h"
#include "menus/loading_menu.h"
#include "menus/menu_scene_fixture.h"
#include "menus/rampart_main_menu.h"
#include "menus/scene_loader.h"
#include "platform/scene/log.h"
#include "platform/ui/slider.h"

namespace {

using namespace Rampart;

class LoadingTest : public Testing::MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        Load("MainMenu");
        // Lets the menu settle before its parts are looked up. If a lookup fails, the assertion in
        // SetUp keeps the test body from running.
        Run(0.5f);
        loading = Get<LoadingMenu>("Menu/Loading");
        ASSERT_NE(loading, nullptr);
        slider = loading->loadingSlider.Get();
        ASSERT_NE(slider, nullptr);
    }
    // Frames until the scene changes (at most `limit`), noting the slider in each.
    std::vector<float> LoadAndWatch(const std::string& scene, int limit = 2000) {
        std::vector<float> shown;
        loading->Load(scene);
        // The limit ends the loop for a scene that never arrives. The slider is read before the
        // frame runs, so it is not touched again once a frame has changed the scene.
        for (int i = 0; i < limit && activeScene() == "MainMenu"; ++i) {
            shown.push_back(slider->value());
            world->Frame(k_Frame);
        }
        return shown;
    }
    LoadingMenu* loading = nullptr;
    Platform::Slider* slider = nullptr;
};

TEST_F(LoadingTest, TheSliderFollowsASlowLoadTenTimesASecondOverTheCurrentPage) {
    scenes().SetAsyncObjectsPerFrame(1);
    const std::vector<float> shown = LoadAndWatch("Meadow Ride");
    ASSERT_EQ(activeScene(), "Meadow Ride");
    ASSERT_GT(shown.size(), 60u) << "one object a frame takes a while";
    int changes = 0;
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i], shown[i - 1]) << "progress never goes back";
        if (shown[i] != shown[i - 1]) ++changes;
    }
    // Counts one update per six frames, with some slack at both ends. For 120 frames, 120 / 6 =
    // 20, so 18 to 21 changes pass.
    EXPECT_GE(changes, static_cast<int>(shown.size()) / 6 - 2) << "about every 0.1 s";
    EXPECT_LE(changes, static_cast<int>(shown.size()) / 6 + 1) << "no more than ten times a second";
    EXPECT_LT(shown.back(), 1.0f) << "the routine ends when the load is done, before showing 1";
    EXPECT_TRUE(Platform::Log::Contains("0.")) << "progress goes to the log";
}

TEST_F(LoadingTest, ShowsItselfWithoutLeavingThePageStack) {
    auto* menu = world->FindFirst<RampartMainMenu>();
    // Keeps the load running past the single frame below, so the menu is still there to be
    // examined.
    scenes().SetAsyncObjectsPerFrame(1);
    loading->Load("Meadow Ride");
    world->Frame(k_Frame);
    EXPECT_TRUE(loading->isShown());
    // The page interface has no name of its own, so the page is cast across to the component that
    // implements it.
    EXPECT_EQ(dynamic_cast<Platform::Component*>(menu->currentPage())->name(), "Title");
    EXPECT_TRUE(Get<Platform::Canvas>("Menu/Title")->enabled()) << "the current page is not hidden";
}

TEST_F(LoadingTest, AFastLoadLeavesTheSliderWhereItWas) {
    const std::vector<float> shown = LoadAndWatch("Sandbox");
    EXPECT_EQ(activeScene(), "Sandbox");
    for (float v : shown)
        EXPECT_EQ(v, 0.0f);
}

TEST_F(LoadingTest, WithoutASliderTheSceneStillLoads) {
    loading->loadingSlider = nullptr;
    loading->Load("Sandbox");
    Run(0.5f);
    EXPECT_EQ(activeScene(), "Sandbox");
}

TEST_F(LoadingTest, AnUnknownSceneLoadsNothingAndThePageStays) {
    loading->Load("Atlantis");
    Run(1.0f);
    EXPECT_EQ(activeScene(), "MainMenu");
    EXPECT_TRUE(loading->isShown());
    EXPECT_GT(Platform::Log::Count(Platform::LogLevel::Error), 0u);
    // The progress object outlives the failed load, which lets a caller tell failure from a load
    // still running.
    ASSERT_NE(loading->progress(), nullptr);
    EXPECT_TRUE(loading->progress()->failed());
}

TEST_F(LoadingTest, RestartingALevelStartsItAgain) {
    Load("Meadow Ride");
    // The level has to run long enough for its counter to leave 0; otherwise the 0 checked after
    // the restart would prove nothing.
    Run(8.0f);
    ThingMonitor* before = world->FindFirst<ThingMonitor>();
    ASSERT_NE(before, nullptr);
    EXPECT_GT(before->totalSeconds, 0);
    Platform::SceneObject* o = world->CreateObject("Restart");
    o->Add<SceneLoader>()->RestartCurrentScene();
    world->Frame(k_Frame);
    EXPECT_EQ(activeScene(), "Meadow Ride");
    ThingMonitor* after = world->FindFirst<ThingMonitor>();
    ASSERT_NE(after, nullptr);
    // The old pointer is only compared here and not followed, because the restart has replaced the
    // scene it belonged to.
    EXPECT_NE(after, before);
    EXPECT_EQ(after->totalSeconds, 0);
    EXPECT_EQ(after->Set->Items.size(), 5u) << "every hay bale is back";
}

}  // namespace
