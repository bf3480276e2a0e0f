// Gestures from raw touches and mouse buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/input_controller.h"
#include "platform/input/input.h"
#include "platform/input/input_settings.h"
#include "platform/input/scripted_input.h"
#include "support/world_fixture.h"

using namespace Rampart;

namespace {

// Checks how raw touches, mouse buttons and wheel turns become gesture events. A test changes the
// scripted input, runs frames of 1/60 s, and compares the names that the fixture's subscriptions
// have appended to `events`, so both the kind and the order of events count. Wheel amounts go into
// a list of their own. An input change is only seen by a frame that runs after it, which is why
// each step is followed by `Run`.
class InputControllerTest : public Testing::WorldTest {
protected:
    static constexpr float k_Frame = 1.0f / 60.0f;

    void SetUp() override {
        WorldTest::SetUp();
        // The settings are static state, so they go back to the defaults before each test reads
        // any input.
        Platform::Input::SetSettings(Platform::InputSettings::Defaults());
        input = &Platform::ScriptedInput::Install(*world);
        input->MoveMouse({300, 300});
        world->Frame(k_Frame);  // the first sample: the mouse is there when the controller comes
        controller = Make("Input")->Add<InputController>();
        Record(controller->pressed, "press");
        Record(controller->released, "release");
        Record(controller->tapped, "tap");
        Record(controller->startedDrag, "drag start");
        Record(controller->startedHold, "hold");
        controller->pinched.Subscribe([this](PinchInfo) { events.push_back("pinch"); });
        controller->spunWheel.Subscribe([this](WheelInfo w) { wheel.push_back(w.zoomAmount); });
    }
    void Record(Platform::Event<PointerActionInfo&>& e, std::string name) {
        // The name is captured by value because the subscription outlives this call and its
        // parameter.
        e.Subscribe([this, name](PointerActionInfo& p) {
            events.push_back(name);
            last = &p;
            // Copied during the event, because the object behind `last` can change in later
            // frames.
            lastWasHold = p.wasHold;
        });
    }
    void Run(int frames) { Frames(frames, k_Frame); }

    Platform::ScriptedInput* input = nullptr;
    InputController* controller = nullptr;
    std::vector<std::string> events;
    std::vector<float> wheel;
    // Not owned by the fixture. The mouse test reads it while the button is still down, before the
    // release.
    PointerActionInfo* last = nullptr;
    bool lastWasHold = false;
};

TEST_F(InputControllerTest, TouchGesturesByMovementAndTime) {
    struct Case {
        const char* name;
        float move;      // pixels moved in the second frame
        int heldFrames;  // frames between down and up
        std::vector<std::string> expected;
    };
    // With the first frame included, the touches last about 0.05 s, 0.35 s and 1 s. So 0.35 s is
    // too long for a tap but too short for a hold, and letting go after a hold brings no tap.
    const std::vector<Case> cases = {
        {"quick still touch is a tap", 0.0f, 2, {"press", "tap", "release"}},
        {"4 px stays a tap", 4.0f, 2, {"press", "tap", "release"}},
        {"5 px reaches the drag threshold", 5.0f, 2, {"press", "drag start", "release"}},
        {"slow release is no tap", 0.0f, 20, {"press", "release"}},
        {"long press becomes a hold", 0.0f, 60, {"press", "hold", "release"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one controller, so the events of the case before have to go.
        events.clear();
        input->TouchDown(0, {100, 100});
        Run(1);
        input->TouchMove(0, {100 + c.move, 100});
        Run(c.heldFrames);
        input->TouchUp(0);
        Run(2);
        EXPECT_EQ(events, c.expected);
        // The next case uses finger 0 again, so no touch may be left over from this one.
        EXPECT_EQ(controller->activeTouchCount(), 0);
    }
}

TEST_F(InputControllerTest, MouseDragNeedsMovementPastItsThresholdAndHoldsTurnIntoDrags) {
    // The mouse has to move further than its threshold, while a touch already drags on reaching
    // its own: 303 - 300 is exactly 3 and stays a tap, but the 5 px touch above became a drag.
    controller->dragThresholdMouse = 3.0f;
    input->PressMouse(0);
    Run(1);
    input->MoveMouse({303, 300});  // exactly the threshold: not past it
    Run(1);
    input->ReleaseMouse(0);
    Run(1);
    EXPECT_EQ(events, (std::vector<std::string>{"press", "tap", "release"}));

    events.clear();
    input->PressMouse(0);
    // 55 frames are about 0.92 s.
    Run(55);  // beyond the hold time
    input->MoveMouse({320, 300});
    Run(1);
    EXPECT_EQ(events, (std::vector<std::string>{"press", "hold", "drag start"}));
    // `wasHold` remembers that the drag grew out of a hold, while `isHold` is cleared as `isDrag`
    // is set.
    EXPECT_TRUE(lastWasHold);
    EXPECT_TRUE(last->isDrag);
    EXPECT_FALSE(last->isHold);
    input->ReleaseMouse(0);
    Run(1);
}

TEST_F(InputControllerTest, FlickVelocityFollowsFastMovesAndDropsOnSlowOnes) {
    // An id other than 0 shows that `FindTouch` looks a finger up by its id and not by its place
    // in a list.
    input->TouchDown(3, {100, 100});
    Run(1);
    for (int i = 1; i <= 5; ++i) {
        input->TouchMove(3, {100.0f + 10.0f * static_cast<float>(i), 100});
        Run(1);
    }
    const TouchInfo* t = controller->FindTouch(3);
    ASSERT_NE(t, nullptr);
    // Five 10 px steps, each weighing 0.8 against the velocity so far: 8, 9.6, 9.92, 9.984, 9.9968.
    EXPECT_NEAR(t->flickVelocity.x, 10.0f * (1.0f - 0.2f * 0.2f * 0.2f * 0.2f * 0.2f), 1e-3f);
    input->TouchMove(3, {151, 100});  // 1 px: under the flick threshold
    Run(1);
    // The slow step resets the velocity outright. Blending it in as before would leave about 0.2 *
    // 9.9968 + 0.8 * 1 = 2.8.
    EXPECT_EQ(t->flickVelocity, Platform::Vector2(0.0f));
    input->TouchUp(3);
    Run(1);
}

TEST_F(InputControllerTest, TwoFingersPinchOnceOneDrags) {
    input->TouchDown(0, {100, 100});
    input->TouchDown(1, {300, 100});
    // Two resting fingers are no pinch, even over two frames.
    Run(2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "pinch"), 0);
    // Moving one finger is enough: the distance between the two falls from 200 to 180 px.
    input->TouchMove(1, {280, 100});
    Run(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "pinch"), 1);
    input->TouchUp(0);
    input->TouchUp(1);
    Run(2);
}

TEST_F(InputControllerTest, WheelIsScaledAndPausedGesturesKeepRealTime) {
    controller->mouseWheelSensitivity = 2.0f;
    input->Scroll({0, 1});
    Run(1);
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_FLOAT_EQ(wheel[0], 0.1f * 2.0f);  // the wheel axis reads 0.1 a notch

    // Scaled time now stands still, so the hold below can only come from unscaled frame time: 60
    // frames of 1/60 s make 1 s.
    Platform::Time::SetTimeScale(0.0f);
    events.clear();
    input->TouchDown(0, {50, 50});
    Run(60);
    EXPECT_EQ(events, (std::vector<std::string>{"press", "hold"})) << "holds count real time";
    input->TouchUp(0);
    Run(1);
    // The scale is static state and has to be back at 1 for the tests that follow.
    Platform::Time::SetTimeScale(1.0f);
}

}  // namespace
