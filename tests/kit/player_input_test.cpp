/*
 * Feeds a PlayerInput from scripted keys and mouse while the world advances in fixed steps.
 * Scripted events show in the getters only after the next Frame, whereas the two blocks,
 * ReleaseControl and playerControllerInputBlocked, act on the getters at once. The remaining tests
 * cover the attack pulse, a disabled component and the single registered instance.
 */
#include <gtest/gtest.h>

#include "kit/player_input.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "support/world_fixture.h"

namespace {

using namespace Platform;
using Fieldkit::PlayerInput;

// The unit the pulse tests count in: a pulse of 0.03 s lasts three of these frames.
constexpr float kDt = 0.01f;

class PlayerInputTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        // Installed before the component runs its first frame, so what it samples comes from the
        // script.
        script = &ScriptedInput::Install(*world);
        input = Make("Player")->Add<PlayerInput>();
        world->Frame(kDt);
    }
    void Frame() { world->Frame(kDt); }

    ScriptedInput* script = nullptr;
    PlayerInput* input = nullptr;
};

TEST_F(PlayerInputTest, GettersCarryTheSampledInputUntilEitherBlockMutesThem) {
    script->Press(KeyCode::RightArrow);
    script->Press(KeyCode::UpArrow);
    script->Press(KeyCode::Space);
    // Gives the mouse a known starting point and a frame to settle, so the later move to {130, 80}
    // is a difference between two chosen positions.
    script->MoveMouse({100, 100});
    Frame();
    script->MoveMouse({130, 80});
    for (int i = 0; i < 3; ++i)
        Frame();
    // The stored values are the axes exactly as the engine delivered them this frame.
    const Vector2 move(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
    const Vector2 look(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
    ASSERT_GT(move.x, 0.0f);
    ASSERT_NE(move.x, 1.0f);  // still gliding towards 1: no dead zone or rounding here
    EXPECT_EQ(input->MoveInput(), move);
    EXPECT_EQ(input->CameraInput(), look);
    EXPECT_TRUE(input->JumpInput());
    EXPECT_TRUE(input->HaveControl());

    // Outside block: gameplay input is muted, pause still comes through.
    input->ReleaseControl();
    script->Tap(KeyCode::Escape);
    // Tapped while control is released, so the Attack check below has a real press to mute.
    script->Tap(KeyCode::LeftControl);
    Frame();
    EXPECT_FALSE(input->HaveControl());
    EXPECT_EQ(input->MoveInput(), Vector2(0.0f));
    EXPECT_EQ(input->CameraInput(), Vector2(0.0f));
    EXPECT_FALSE(input->JumpInput());
    EXPECT_FALSE(input->Attack());
    EXPECT_TRUE(input->Pause());

    // Gaining control leaves the character's own block in force.
    input->playerControllerInputBlocked = true;
    input->GainControl();
    Frame();
    EXPECT_TRUE(input->HaveControl());
    EXPECT_FALSE(input->JumpInput());
    EXPECT_EQ(input->MoveInput(), Vector2(0.0f));
    EXPECT_TRUE(input->playerControllerInputBlocked);
    input->playerControllerInputBlocked = false;
    // No frame runs after the block is cleared, yet the held keys show at once: sampling goes on
    // during a block, and the block is applied only when a getter is called.
    EXPECT_TRUE(input->JumpInput());
    EXPECT_NE(input->MoveInput(), Vector2(0.0f));
    EXPECT_FALSE(input->Pause());  // a press, not a hold
}

TEST_F(PlayerInputTest, AttackPulseEndsThirtyMillisecondsAfterTheLastPress) {
    script->Tap(KeyCode::LeftControl);
    Frame();  // pressed at t
    EXPECT_TRUE(input->Attack());
    Frame();
    script->Tap(KeyCode::LeftControl);
    Frame();  // pressed again at t + 0.02: the pulse starts over
    Frame();
    Frame();
    // The time is now t + 0.04, between the first pulse's end at t + 0.03 and the second's at t +
    // 0.05, so only a restarted pulse is still on.
    EXPECT_TRUE(input->Attack()) << "the first pulse would have ended at t + 0.03";
    Frame();  // t + 0.05
    EXPECT_FALSE(input->Attack());
}

TEST_F(PlayerInputTest, AttackPulseWaitsWhileTimeStands) {
    script->Tap(KeyCode::Mouse0);
    Frame();
    Time::SetTimeScale(0.0f);
    // These twenty frames would outlast the pulse several times over, but at time scale 0 they add
    // nothing to it. Once time runs again, two frames bring it to 0.02, still on, and the third to
    // 0.03, where it ends.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_TRUE(input->Attack());
    Time::SetTimeScale(1.0f);
    Frame();
    Frame();
    EXPECT_TRUE(input->Attack());
    Frame();
    EXPECT_FALSE(input->Attack());
}

TEST_F(PlayerInputTest, DisabledComponentKeepsItsLastValues) {
    script->Press(KeyCode::Space);
    Frame();
    // Disabling comes before the release, so the component never samples the key going up and
    // keeps reporting the jump.
    input->SetEnabled(false);
    script->Release(KeyCode::Space);
    Frame();
    EXPECT_TRUE(input->JumpInput());
    // The block still works on a disabled component because the getter checks it, not the update.
    input->ReleaseControl();
    EXPECT_FALSE(input->JumpInput());
}

TEST_F(PlayerInputTest, OnlyOneLiveInstanceRegisters) {
    PlayerInput* second = Make("Intruder")->Add<PlayerInput>();
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error,
                      "There cannot be more than one PlayerInput script.  The instances are Player and "
                      "Intruder."));
    EXPECT_EQ(PlayerInput::Instance(), input);
    world->DestroyImmediate(second->sceneObject());

    // Once the first is gone (a scene change), a new one takes the slot quietly.
    world->DestroyImmediate(input->sceneObject());
    EXPECT_EQ(PlayerInput::Instance(), nullptr);
    // The log still holds the error about Intruder, which would spoil the count of zero below.
    Log::Clear();
    PlayerInput* next = Make("Next")->Add<PlayerInput>();
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_EQ(PlayerInput::Instance(), next);
}

}  // namespace
