/*
 * Puts the shipped level with its HUD under scripted control and offers shortcuts for finding
 * widgets, aiming at them and pressing things. Set-up looks up the objects that tests drive and
 * runs frames until the building phase. An action then goes into the scripted input, and the
 * frames run after it let the HUD react. Event listeners added by a test are kept as closures that
 * remove them at tear-down.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "hud/camera_rig.h"
#include "hud/game_ui.h"
#include "hud/input_controller.h"
#include "hud/rampart_keyboard_mouse_input.h"
#include "hud/rampart_touch_input.h"
#include "hud/scene_path.h"
#include "level/level_manager.h"
#include "platform/frontend/world_setup.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/content.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "support/shipped_level_fixture.h"
#include "towers/tower_placement_grid.h"

namespace Testing {

// The shipped test level with its HUD, played through scripted input on the default 1280 x 720
// screen, from the start of its building phase.
class HudSceneTest : public ShippedLevelTest {
protected:
    void BeforeLoad() override {
        input = &Platform::ScriptedInput::Install(*world);
        // The pointer starts at the middle of the screen, so its position is known before a test
        // moves it.
        input->MoveMouse({640, 360});
    }
    void SetUp() override {
        ShippedLevelTest::SetUp();
        // A failed ASSERT in the base set-up only returns from that function. Without this check
        // the lines below would go on without a loaded level.
        if (HasFatalFailure()) return;
        ui = Rampart::GameUI::instance();
        ASSERT_NE(ui, nullptr);
        controller = Rampart::InputController::instance();
        touch = ui->Get<Rampart::RampartTouchInput>();
        mouse = ui->Get<Rampart::RampartKeyboardMouseInput>();
        rig = world->FindFirst<Rampart::CameraRig>();
        grid = world->FindFirst<Rampart::TowerPlacementGrid>();
        // The tests use these pointers without checking them again, so a missing one has to stop
        // the test here.
        ASSERT_TRUE(controller && touch && mouse && rig && grid);
        // The intro takes 2 s; then the player builds.
        RunUntil([&] { return level->levelState() == Rampart::LevelState::Building; }, 240);
        // `RunUntil` gives up after 240 frames and its result is not used above, so this line is
        // what reports a level that never got there.
        ASSERT_EQ(level->levelState(), Rampart::LevelState::Building);
    }

    void TearDown() override {
        // Listeners capture the test's locals: they go before the world (whose teardown may
        // still raise events) outlives them.
        for (auto& stop : listeners)
            stop();
        // The closures hold references to events, so they are dropped before the base tear-down.
        listeners.clear();
        ShippedLevelTest::TearDown();
    }
    // Subscribes a callable for the rest of the test.
    template <class E, class F>
    void Listen(E& event, F&& callable) {
        const Platform::EventToken token = event.Subscribe(std::forward<F>(callable));
        // The event is captured by reference and the token by value: the event has to live until
        // `TearDown` runs this closure.
        listeners.push_back([&event, token] { event.Unsubscribe(token); });
    }

    void Run(int frames) { Frames(frames, k_Frame); }
    template <class F>
    bool RunUntil(F&& done, int maxFrames) {
        // The condition is tested before each frame, so one that already holds costs no frame.
        // With `maxFrames` at 240 there are up to 240 frames and 241 tests, the last one after the
        // loop.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            world->Frame(k_Frame);
        }
        return done();
    }

    Platform::SceneObject* Find(const std::string& path) const { return Rampart::FindByPath(*world, path); }
    // The screen centre of a widget.
    Platform::Vector2 ScreenOf(const std::string& path) const {
        Platform::SceneObject* o = Find(path);
        // ASSERT cannot be used in a function that returns a value, so a missing object is
        // recorded as a failure and the code carries on to return a zero point.
        EXPECT_NE(o, nullptr) << path;
        auto* rect = o ? o->Get<Platform::RectTransform>() : nullptr;
        if (!rect) return {};
        const Platform::Rect r = rect->screenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // Projects a world point through the rig's camera and drops the depth. The result depends on
    // where the camera is at the time of the call.
    Platform::Vector2 ScreenOf(const Platform::Vector3& point) const {
        const Platform::Vector3 s = rig->cachedCamera()->WorldToScreenPoint(point);
        return {s.x, s.y};
    }
    // The screen point over a grid cell of a 2 x 2 footprint.
    Platform::Vector2 ScreenOfCell(int x, int y) const { return ScreenOf(grid->GridToWorld({x, y}, {2, 2})); }
    // Buttons are taken in the order of the sidebar's children. The index must be 0 or more; one
    // past the end, or a missing sidebar, gives null.
    Platform::SceneObject* SpawnButton(int index) const {
        auto* sidebar = Find("HUD/Safe Area/Sidebar");
        return sidebar && index < static_cast<int>(sidebar->children().size())
                   ? sidebar->children()[static_cast<std::size_t>(index)].get()
                   : nullptr;
    }
    Platform::Vector2 ScreenOfSpawnButton(int index) const {
        auto* rect = SpawnButton(index)->Get<Platform::RectTransform>();
        const Platform::Rect r = rect->screenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }

    // A finger tapping: down in one frame, up in the next.
    void TouchTap(const Platform::Vector2& at, int finger = 0) {
        input->TouchTap(finger, at);
        Run(3);
    }
    void Click(const Platform::Vector2& at, int button = 0) {
        input->Click(at, button);
        // The extra frames after the click let the HUD act on it before the test reads any result.
        Run(3);
    }
    void PressKey(Platform::KeyCode key) {
        input->Tap(key);
        Run(3);
    }
    // A missing object or one without a `MovingCanvas` also gives false, so expecting false does
    // not prove that the path exists.
    bool Shown(const std::string& movingCanvas) const {
        auto* o = Find(movingCanvas);
        auto* panel = o ? o->Get<Rampart::MovingCanvas>() : nullptr;
        return panel && panel->canvasEnabled();
    }

    // Filled by `Listen`, one unsubscribing closure for each subscription, and run by `TearDown`.
    std::vector<std::function<void()>> listeners;
    // This pointer and those below are borrowed: they are set during set-up, and the fixture
    // deletes none of them.
    Platform::ScriptedInput* input = nullptr;
    Rampart::GameUI* ui = nullptr;
    Rampart::InputController* controller = nullptr;
    Rampart::RampartTouchInput* touch = nullptr;
    Rampart::RampartKeyboardMouseInput* mouse = nullptr;
    Rampart::CameraRig* rig = nullptr;
    Rampart::TowerPlacementGrid* grid = nullptr;
};

}  // namespace Testing
