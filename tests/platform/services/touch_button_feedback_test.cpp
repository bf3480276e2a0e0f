/*
 * Checks how an on-screen button shows that it is pressed. Touches go in through the simulated
 * input, the button turns them into a held state, and the feedback component eases the image's
 * colour and scale towards the pressed look and back. Values are read after a known number of
 * frames, so the expected amounts follow from the frame time and the transition time.
 */
#include <gtest/gtest.h>

#include "../ui/ui_fixture.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/services/touch_button.h"
#include "platform/services/touch_button_feedback.h"
#include "platform/ui/image.h"

namespace {

using namespace Platform;

// An on-screen button with its pressed look, pressed by a finger; frames of 0.02 s.
class TouchButtonFeedbackTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneObject* canvas = MakeCanvas("Controls")->sceneObject();
        // Spans x 700 to 780 and y 50 to 130, so the touches at (740, 90) land in its middle.
        image = MakeImage("Jump", canvas, Rect(700, 50, 80, 80));
        image->color = k_Rest;
        button = image->sceneObject()->Add<TouchButton>();
        feedback = image->sceneObject()->Add<TouchButtonFeedback>();
        feedback->pressedColor = k_Pressed;
        feedback->pressedScale = 0.9f;
        feedback->transitionTime = 0.1f;
        Frames(1);
    }
    float Scale() const { return image->transform()->localScale().x; }

    const Color k_Rest{0.1f, 0.1f, 0.2f, 0.5f};
    const Color k_Pressed{0.3f, 0.5f, 0.9f, 0.9f};
    Image* image = nullptr;
    TouchButton* button = nullptr;
    TouchButtonFeedback* feedback = nullptr;
};

TEST_F(TouchButtonFeedbackTest, APressEasesInAndAReleaseEasesBack) {
    input->TouchDown(0, {740, 90});
    Frames(1);
    ASSERT_TRUE(button->isHeld());
    Frames(1);
    // Two frames of 0.02 s into a 0.1 s transition.
    EXPECT_NEAR(feedback->pressedAmount(), 0.4f, 1e-4f);
    // At 0.4 of the way from 1 to 0.9 the scale is 0.96.
    EXPECT_NEAR(Scale(), 1.0f - 0.1f * 0.4f, 1e-4f);
    // Ten frames are 0.2 s, twice the transition, so the amount must stop at 1 and not run past
    // it.
    Frames(10);
    EXPECT_FLOAT_EQ(feedback->pressedAmount(), 1.0f);
    EXPECT_EQ(image->color, k_Pressed);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);

    input->TouchUp(0);
    Frames(10);
    EXPECT_FLOAT_EQ(feedback->pressedAmount(), 0.0f);
    EXPECT_EQ(image->color, k_Rest);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(TouchButtonFeedbackTest, TheLookAnswersWhilePausedAndRestsWhenSwitchedOff) {
    // With game time stopped, the look can only move if it is driven by real time.
    Time::SetTimeScale(0.0f);
    input->TouchDown(0, {740, 90});
    Frames(10);
    EXPECT_FLOAT_EQ(feedback->pressedAmount(), 1.0f) << "real time, not the game's";
    // No frame runs before the checks, so the resting look has to be back at once and not eased.
    feedback->SetEnabled(false);
    EXPECT_EQ(image->color, k_Rest);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // The time scale is set through a static call, so it is put back for whatever runs next.
    Time::SetTimeScale(1.0f);
}

}  // namespace
