/*
 * Tests how on-screen controls become the named buttons and axes that TouchInput reports. Buttons,
 * a joystick, a look pad and free fingers all feed the TouchInputSystem, and the game reads the
 * result by name. Input given between frames shows up only once a frame has run, so each test
 * alternates simulated touches with frames. Keyboard input serves the same names, but only while
 * the screen is untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "platform/input/key_code.h"
#include "platform/services/touch_button.h"
#include "platform/services/touch_input.h"
#include "platform/services/touch_input_system.h"
#include "platform/services/touch_joystick.h"
#include "platform/services/touch_look_area.h"

namespace {

using namespace Platform;

class TouchControlsTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Controls")->sceneObject();
        touch = &world->System<TouchInputSystem>();
    }
    // Places a control of the given type on the shared canvas; the rectangle decides which touches
    // it receives.
    template <class T>
    T* MakeControl(const std::string& name, const Rect& r) {
        return MakeRect(name, canvas, r)->sceneObject()->Add<T>();
    }
    // Down, held, up as TouchInput reports "Fire2" in this frame.
    std::string Fire2() {
        std::string s;
        s += TouchInput::GetButtonDown("Fire2") ? "D" : "-";
        s += TouchInput::GetButton("Fire2") ? "H" : "-";
        s += TouchInput::GetButtonUp("Fire2") ? "U" : "-";
        return s;
    }

    SceneObject* canvas = nullptr;
    TouchInputSystem* touch = nullptr;
};

TEST_F(TouchControlsTest, AnOnScreenButtonGoesDownHoldsAndComesUpOneFrameEach) {
    auto* button = MakeControl<TouchButton>("Interact", Rect(700, 50, 80, 80));
    button->buttonName = "Fire2";
    std::vector<std::string> frames;
    // Runs one frame and records it, so each entry shows the state after the input given just
    // before the call.
    auto frame = [&] {
        Frames(1);
        frames.push_back(Fire2());
    };

    frame();
    input->TouchDown(0, {740, 90});
    frame();
    frame();
    input->TouchDown(1, {710, 60});  // a second finger on the same button
    frame();
    // The second finger still rests on the button, so lifting the first gives no up; that comes
    // only with the last finger.
    input->TouchUp(0);
    frame();
    input->TouchUp(1);
    frame();
    frame();
    input->TouchDown(2, {400, 300});  // elsewhere
    frame();
    EXPECT_EQ(frames, (std::vector<std::string>{"---", "DH-", "-H-", "-H-", "-H-", "--U", "---", "---"}));

    // A widget switched off lets go of its button.
    input->TouchUp(2);
    input->TouchDown(3, {740, 90});
    Frames(1);
    // The finger stays down here. Without the release, a disabled widget would leave its button
    // held for good.
    button->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Fire2(), "--U");
}

TEST_F(TouchControlsTest, APressAndReleaseBetweenTwoFramesStillShowsOneFrameDown) {
    // Both calls happen before any frame. The press is kept for one full frame and the release
    // shows in the next, so a quick tap is not lost.
    touch->PressButton("Jump");
    touch->ReleaseButton("Jump");
    Frames(1);
    EXPECT_TRUE(TouchInput::GetButtonDown("Jump"));
    Frames(1);
    EXPECT_FALSE(TouchInput::GetButton("Jump"));
    EXPECT_TRUE(TouchInput::GetButtonUp("Jump"));
}

TEST_F(TouchControlsTest, TheDeviceCountsOnlyWhileNoFingerIsOnTheScreen) {
    input->Press(KeyCode::LeftAlt);  // the device's "Fire2"
    Frames(1);
    EXPECT_EQ(Fire2(), "DH-");
    input->Release(KeyCode::LeftAlt);
    Frames(1);
    // This finger is on no control, yet touching the screen anywhere is enough to silence the key
    // pressed next.
    input->TouchDown(0, {400, 300});
    input->Press(KeyCode::LeftAlt);
    Frames(1);
    EXPECT_EQ(Fire2(), "---") << "a finger on the glass silences the device";
    EXPECT_EQ(TouchInput::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(TouchInput::GetButton("No such input")) << "unknown names read nothing";
}

TEST_F(TouchControlsTest, AJoystickSetsItsAxesFromTheFingersOffsetWithinTheUnitCircle) {
    auto* stick = MakeControl<TouchJoystick>("Stick", Rect(0, 0, 300, 300));
    auto* knob = MakeRect("Knob", stick->sceneObject(), Rect(100, 100, 50, 50));
    stick->handle = knob;
    // Landing exactly on the knob's resting place gives no offset, so the axis starts at 0.
    input->TouchDown(0, {100, 100});
    Frames(1);
    EXPECT_EQ(TouchInput::GetAxis("Horizontal"), 0.0f);
    // 50 px to the right reads 0.5 and takes the knob from x = 100 to 150.
    input->TouchMove(0, {150, 100});
    Frames(1);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(knob->anchoredPosition().x, 150.0f);
    // An offset of (300, 300) is cut to length 1 but keeps its direction, which gives 0.7071 on
    // both axes and not 1 on each.
    input->TouchMove(0, {400, 400});  // beyond the radius, towards the upper right
    Frames(1);
    EXPECT_NEAR(TouchInput::GetAxis("Horizontal"), 0.7071f, 1e-4f);
    EXPECT_NEAR(TouchInput::GetAxis("Vertical"), 0.7071f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(TouchInput::GetAxis("Vertical"), 0.7071f, 1e-4f) << "a held stick keeps its value";
    input->TouchUp(0);
    Frames(1);
    EXPECT_EQ(TouchInput::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(TouchInput::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(knob->anchoredPosition(), Vector2(100, 100));
}

TEST_F(TouchControlsTest, FingersDraggingOnNoWidgetOrOnALookPadMoveTheLookAxesForThatFrame) {
    MakeControl<TouchButton>("Fire", Rect(700, 50, 80, 80));
    auto* pad = MakeControl<TouchLookArea>("Pad", Rect(0, 400, 200, 200));
    pad->sensitivity = 0.5f;

    input->TouchDown(0, {400, 300});  // free
    input->TouchDown(1, {740, 90});   // on the button: never looks
    Frames(1);
    input->TouchMove(0, {420, 290});
    // Moves off the button's rectangle, but the finger began there and still does not look. Had it
    // counted, it would have added 50 px to each axis.
    input->TouchMove(1, {790, 140});
    Frames(1);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse X"), 2.0f);  // 20 px x 0.1
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse Y"), -1.0f);
    Frames(1);
    EXPECT_EQ(TouchInput::GetAxis("Mouse X"), 0.0f) << "a finger at rest turns nothing";
    input->TouchUp(0);
    input->TouchUp(1);
    Frames(1);

    input->TouchDown(2, {100, 500});
    Frames(1);
    input->TouchMove(2, {110, 500});
    Frames(1);
    // 10 px x 0.5 = 5. If the same finger also counted as a free one, the result would be 6.
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse X"), 5.0f) << "the pad's own sensitivity, counted once";
}

}  // namespace
