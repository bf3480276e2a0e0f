// Every scene of the build list in a real window: it loads and runs; a riding scene has its
// on-screen stick and buttons on the screen; in each ride level a finger on the stick rides the
// horse, and in the race a finger's swipe steers.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/player_controller.h"
#include "kit/player_input.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/horse/horse_controller.h"
#include "platform/services/touch_button.h"
#include "platform/services/touch_joystick.h"
#include "platform/ui/rect_transform.h"
#include "race/race_input_manager.h"
#include "support/shipped_window_fixture.h"

namespace {

using Platform::Vector2;

// Fixture for driving the shipped window with made-up touch events. Its helpers work in engine
// screen points, so a test can aim a finger straight at a rectangle read from the interface.
class BuildListWindowTest : public Testing::ShippedWindowTest {
protected:
    Platform::SceneManager& scenes() { return world->System<Platform::SceneManager>(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            window->Step();
    }
    // A finger event at an engine screen point, as SDL reports it (normalised, origin top left).
    void Finger(Uint32 type, Vector2 p) {
        SDL_Event e{};
        e.type = type;
        // Down, motion and up events carry the same finger id, so together they read as one
        // continuous touch.
        e.tfinger.fingerId = 7;
        e.tfinger.x = p.x / static_cast<float>(window->width());
        // The y axis is flipped because engine points count up from the bottom while SDL counts
        // down from the top: in a window 720 high, p.y = 180 becomes 0.75.
        e.tfinger.y = 1.0f - p.y / static_cast<float>(window->height());
        Push(e);
    }
    static Vector2 Centre(const Platform::Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
    // The rectangle must lie wholly inside the window; touching an edge still passes. The width
    // test rejects a rectangle that has collapsed to nothing, which would otherwise pass at any
    // point inside.
    bool OnScreen(const Platform::Rect& r) const {
        return r.width > 0.0f && r.x >= 0.0f && r.y >= 0.0f &&
               r.x + r.width <= static_cast<float>(window->width()) &&
               r.y + r.height <= static_cast<float>(window->height());
    }
};

// All scenes load one after another into the same world, so this also covers what one scene leaves
// behind for the next.
TEST_F(BuildListWindowTest, EverySceneLoadsAndEveryRidingSceneRidesByTouch) {
    const std::vector<std::string> rideLevels = {"Meadow Ride", "Orchard Ride", "Dune Ride"};
    // Counts the ride levels met, so that a renamed or dropped level fails at the end of the test
    // instead of silently skipping its checks.
    int ridden = 0;
    for (int i = 0; i < scenes().buildList().size(); ++i) {
        const std::string scene = *scenes().buildList().NameAt(i);
        SCOPED_TRACE(scene);
        scenes().LoadScene(scene);
        // Gives the load time to complete before the active scene's name is read.
        Steps(5);
        ASSERT_EQ(scenes().activeScene().name, scene) << "the scene loads";
        window->Draw();
        window->Present();

        const auto sticks = world->FindAll<Platform::TouchJoystick>(/*includeInactive=*/true);
        // A live player input marks a riding scene, so new ones are covered without being named
        // here.
        const bool rides = Fieldkit::PlayerInput::Instance() != nullptr;
        if (rides) {
            EXPECT_EQ(sticks.size(), 1u) << "a riding scene has its stick";
        }
        for (const auto* stick : sticks)
            EXPECT_TRUE(OnScreen(stick->Get<Platform::RectTransform>()->screenRect()))
                << "the stick is on screen";
        for (const auto* button : world->FindAll<Platform::TouchButton>(/*includeInactive=*/true))
            EXPECT_TRUE(OnScreen(button->Get<Platform::RectTransform>()->screenRect()))
                << button->sceneObject()->name << " is on screen";

        if (std::find(rideLevels.begin(), rideLevels.end(), scene) != rideLevels.end()) {
            ++ridden;
            EXPECT_FALSE(world->FindAll<Platform::TouchButton>().empty()) << "a ride level has its buttons";
            // With the five steps after loading this makes 250.
            Steps(245);  // past the count-in
            auto* horse = Fieldkit::PlayerController::instance()->Get<Platform::HorseController>();
            const Platform::Vector3 start = horse->transform()->position();
            const Vector2 centre = Centre(sticks.front()->Get<Platform::RectTransform>()->screenRect());
            Finger(SDL_FINGERDOWN, centre);
            // Lets the finger's landing be handled on its own before it starts to move.
            Steps(3);
            Finger(SDL_FINGERMOTION, centre + Vector2(0.0f, 80.0f));  // pushed forward, past the radius
            Steps(120);
            // Straight-line distance from the start, so jitter on the spot does not count as
            // riding.
            EXPECT_GT(Platform::Math::Distance(horse->transform()->position(), start), 3.0f)
                << "a finger on the stick rides the horse";
            Finger(SDL_FINGERUP, centre + Vector2(0.0f, 80.0f));
            Steps(3);
            EXPECT_NEAR(Fieldkit::PlayerInput::Instance()->MoveInput().y, 0.0f, 0.01f) << "and lets go";
        }
        if (scene == "HorseRace") {
            Steps(60);
            auto* steering = Runway::InputManager::Instance();
            ASSERT_NE(steering, nullptr);
            const Vector2 from(static_cast<float>(window->width()) * 0.5f,
                               static_cast<float>(window->height()) * 0.4f);
            Finger(SDL_FINGERDOWN, from);
            Steps(2);
            float most = 0.0f;
            for (int step = 1; step <= 6; ++step) {
                // Moves 12 pixels further right on each step, from 12 up to 72.
                Finger(SDL_FINGERMOTION, from + Vector2(12.0f * static_cast<float>(step), 0.0f));
                Steps(1);
                // Keeps the peak, because the steering value is read after every step and need not
                // still be at its highest when the swipe ends.
                most = std::max(most, steering->touchX);
            }
            // Lifts where the last motion ended, so the lift adds no movement of its own.
            Finger(SDL_FINGERUP, from + Vector2(72.0f, 0.0f));
            Steps(2);
            EXPECT_GT(most, 0.2f) << "a finger swiping right steers the race rider right "
                                  << "(after the tower levels, whose pointer handling leaves with them)";
        }
    }
    EXPECT_EQ(ridden, 3);
}

}  // namespace
