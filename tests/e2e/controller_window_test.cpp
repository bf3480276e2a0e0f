// A game controller in the window: SDL's virtual joystick, attached as a game controller, drives
// the shipped menus and a ride level through the window's own event handling.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "hud/game_ui.h"
#include "hud/scene_path.h"
#include "kit/player_controller.h"
#include "level/level_manager.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/horse/horse_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "support/shipped_window_fixture.h"
#include "towers/tower.h"

namespace {

// Fixture that plugs a virtual controller into SDL for each test. Input is set as state on the
// joystick, Pump turns it into SDL events and hands them to the window, and the next window step
// acts on them.
class ControllerWindowTest : public Testing::ShippedWindowTest {
protected:
    void SetUp() override {
        ShippedWindowTest::SetUp();
        // A skip or fatal failure in the base set-up returns from that function alone, so it has
        // to be checked here before the window is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Other test windows on the display may hold the focus; SDL drops a controller's events
        // for an unfocused window unless told otherwise.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // The axis and button counts cover SDL's whole game controller enums, so the
        // SDL_CONTROLLER_* values can be used directly as indices on the virtual joystick. The
        // last argument asks for no hats.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(index)) << "the virtual stick counts as a game controller";
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        deviceIndex = index;
        Pump();  // the window opens the controller when it hears of it
    }
    void TearDown() override {
        // GoogleTest runs this even when SetUp ended early, hence the two guards. The joystick is
        // closed before its device is detached, and the window goes last.
        if (joystick) SDL_JoystickClose(joystick);
        if (deviceIndex >= 0) SDL_JoystickDetachVirtual(deviceIndex);
        ShippedWindowTest::TearDown();
    }

    // The controller's events go to the window; the display's own (the pointer) are dropped.
    void Pump() {
        // Queues events for whatever state was set on the virtual joystick since the previous
        // call, ready for the loop below to drain.
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type >= SDL_CONTROLLERAXISMOTION && e.type <= SDL_CONTROLLERDEVICEREMAPPED) {
                Push(e);
                // Counts device events, such as the controller being added, as well as buttons and
                // axes.
                ++controllerEvents;
            }
    }
    // Pumps before each step, so input set just before the call already reaches the first step.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            Pump();
            window->Step();
        }
    }
    // Holds the button for two steps and releases it for two, so press and release fall in
    // different steps and a following Press of the same button is a new one.
    void Press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick, button, SDL_PRESSED);
        Steps(2);
        SDL_JoystickSetVirtualButton(joystick, button, SDL_RELEASED);
        Steps(2);
    }
    void Load(const std::string& scene, int steps) {
        world->System<Platform::SceneManager>().LoadScene(scene);
        Steps(steps);
        ASSERT_EQ(world->System<Platform::SceneManager>().activeScene().name, scene);
    }
    // Builds the path from the selected object up to its root, putting each parent's name in
    // front: "Play", "Panel/Play", "Title/Panel/Play", "Menu/Title/Panel/Play".
    std::string SelectedPath() const {
        const Platform::Selectable* s = Platform::EventSystem::Current().selected();
        if (!s) return "<none>";
        std::string path;
        for (const Platform::SceneObject* o = s->sceneObject(); o; o = o->parent())
            path = o->name + (path.empty() ? "" : "/") + path;
        return path;
    }

    SDL_Joystick* joystick = nullptr;
    int deviceIndex = -1;
    int controllerEvents = 0;
};

// Each check starts from the selection the previous press left behind, so the order of the presses
// matters.
TEST_F(ControllerWindowTest, TheDPadMovesTheMenuSelectionAndAPressesIt) {
    Load("MainMenu", 30);
    EXPECT_EQ(SelectedPath(), "<none>") << "no highlight before the controller is used";
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_GT(controllerEvents, 0) << "the virtual controller's events reach the window";
    EXPECT_EQ(SelectedPath(), "Menu/Title/Panel/Play") << "the first press selects the page's first button";
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(SelectedPath(), "Menu/Title/Panel/Modes");
    auto* modes = Rampart::FindByPath(*world, "Menu/Title/Panel/Modes")->Get<Platform::Button>();
    int clicks = 0;
    // The listener holds a reference to the local count, which stays valid for the rest of the
    // test body.
    modes->onClick.AddListener([&] { ++clicks; });
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicks, 1) << "A presses the selected button";
    // Gives the new page time to open and take the selection; the same wait follows B below.
    Steps(20);
    EXPECT_EQ(SelectedPath(), "Menu/Mode Selection/Panel/Open World")
        << "the page that opened has its first button selected at once";
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(SelectedPath(), "Menu/Mode Selection/Panel/Horse Race") << "navigation stays on the shown page";
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(SelectedPath(), "Menu/Mode Selection/Panel/Back");
    Press(SDL_CONTROLLER_BUTTON_B);
    Steps(20);
    EXPECT_EQ(SelectedPath(), "Menu/Title/Panel/Play") << "B goes back, and the title page has its selection";
}

TEST_F(ControllerWindowTest, TheLeftStickRidesTheHorse) {
    Load("Meadow Ride", 250);  // past the count-in
    auto* player = Fieldkit::PlayerController::instance();
    ASSERT_NE(player, nullptr);
    auto* horse = player->Get<Platform::HorseController>();
    const Platform::Vector3 start = horse->transform()->position();
    // SDL's vertical stick axis is negative upwards, so this is practically full deflection
    // forward.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed forward
    Steps(120);
    EXPECT_GT(Platform::Math::Distance(horse->transform()->position(), start), 3.0f);
    EXPECT_EQ(SelectedPath(), "<none>") << "the stick rides; the riding HUD's buttons keep no focus";
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    // Leaves the horse a second's worth of steps to slow down. The drift is then measured over 30
    // further steps, which tells a horse at rest from one that is still slowing.
    Steps(60);
    const Platform::Vector3 stopped = horse->transform()->position();
    Steps(30);
    EXPECT_LT(Platform::Math::Distance(horse->transform()->position(), stopped), 1.0f) << "let go, it stops";
}

TEST_F(ControllerWindowTest, TheDPadAndAPlaceATowerOnTheGrid) {
    Load("Proving Ground", 200);  // past the level's intro
    auto* level = Rampart::LevelManager::instance();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->levelState(), Rampart::LevelState::Building);
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // the controller takes the focus
    auto* sidebar = Rampart::FindByPath(*world, "HUD/Safe Area/Sidebar");
    ASSERT_TRUE(sidebar && !sidebar->children().empty());
    // Selects the first tower button directly instead of steering to it, so the test does not
    // depend on how the D-pad travels through the HUD.
    Platform::EventSystem::Current().SetSelected(sidebar->children()[0]->Get<Platform::Button>());
    // Read before the placement starts, so the last check sees the whole price whenever it is
    // taken.
    const int coins = level->currency()->currentCurrency;
    Press(SDL_CONTROLLER_BUTTON_A);
    Rampart::GameUI* ui = Rampart::GameUI::instance();
    ASSERT_TRUE(ui && ui->isBuilding()) << "A on the sidebar's tower starts a placement";
    const Rampart::IntVector2 before = ui->gridPosition();
    Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_NE(ui->gridPosition(), before) << "the D-pad moves the ghost a cell";
    // Read back after the move instead of worked out, because the direction of "up" on the grid
    // depends on the view. The tower must then stand on exactly this cell.
    const Rampart::IntVector2 cell = ui->gridPosition();
    Press(SDL_CONTROLLER_BUTTON_A);
    auto towers = world->FindAll<Rampart::Tower>();
    ASSERT_EQ(towers.size(), 1u) << "A places the tower";
    EXPECT_EQ(towers[0]->gridPosition, cell);
    EXPECT_LT(level->currency()->currentCurrency, coins);
}

}  // namespace
