/*
 * Puts a camera rig behind a target and checks its yaw, pitch and position as look input arrives
 * and the target moves. Look input comes from an installed axis provider, or from the on-screen
 * axes when no living provider is set. The fixture turns smoothing off and starts at pitch 0, so
 * the expected angles are plain sums and the rig keeps exactly to its target; the smoothing test
 * turns it on again.
 */
#include "platform/services/follow_camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/math.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/services/axis_provider.h"
#include "platform/services/follow_camera_input.h"
#include "platform/services/touch_input_system.h"
#include "support/world_fixture.h"

namespace {

using namespace Platform;

// A look input that answers fixed values and writes down what it was asked.
class RecordingLook : public Component, public IAxisProvider {
public:
    float x = 0.0f, y = 0.0f;
    std::vector<std::string> asked;
    float GetAxis(std::string_view axisName) override {
        asked.emplace_back(axisName);
        return axisName == "Mouse X" ? x : axisName == "Mouse Y" ? y : 0.0f;
    }
};

class FollowCameraTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        horse = Make("Horse");
        horse->transform()->SetPosition({10, 0, 0});
        rig = Make("Rig")->Add<FollowCamera>();
        rig->target = horse->transform();
        rig->followSmoothTime = 0.0f;
        rig->startPitch = 0.0f;
    }
    // Worked out afresh on each call, because tests move the horse between frames.
    Vector3 Pivot() const { return horse->transform()->position() + rig->targetOffset; }

    SceneObject* horse = nullptr;
    FollowCamera* rig = nullptr;
};

TEST_F(FollowCameraTest, TheInstalledProviderIsAskedForBothLookAxesEveryFrame) {
    auto* look = Make("TouchLook")->Add<RecordingLook>();
    FollowCameraInput::SetAxisProvider(look);
    look->x = 10.0f;
    look->y = -4.0f;  // moving down looks down
    Frames(3);
    EXPECT_EQ(look->asked,
              (std::vector<std::string>{"Mouse X", "Mouse Y", "Mouse X", "Mouse Y", "Mouse X", "Mouse Y"}));
    EXPECT_FLOAT_EQ(rig->yaw(), 45.0f);  // 3 frames x 10 x 1.5 degrees
    // 3 frames x 4 x 1.5 degrees = 18. The sign flips: a negative y raises the pitch, and a higher
    // pitch looks further down.
    EXPECT_FLOAT_EQ(rig->pitch(), 18.0f);

    // Sitting `distance` behind the pivot and looking at it.
    Transform* t = rig->transform();
    EXPECT_TRUE(Math::Approximately(t->position() + t->forward() * rig->distance, Pivot()));

    // 100 x 1.5 would add 150 degrees, so the pitch has to stop at its upper limit. The x input is
    // still 10, so this frame also turns the yaw by 15, from 45 to the 60 checked at the end.
    look->y = -100.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(rig->pitch(), rig->maxPitch);

    // A paused game neither asks nor turns.
    look->asked.clear();
    Time::SetTimeScale(0.0f);
    Frames(2);
    EXPECT_TRUE(look->asked.empty());
    EXPECT_FLOAT_EQ(rig->yaw(), 60.0f);
}

TEST_F(FollowCameraTest, WithoutALiveProviderTheOnScreenControlsAnswer) {
    auto* look = Make("TouchLook")->Add<RecordingLook>();
    FollowCameraInput::SetAxisProvider(look);
    // The provider is destroyed while still installed; asking for it must then give null, not a
    // pointer to a dead component.
    world->DestroyImmediate(look->sceneObject());
    EXPECT_EQ(FollowCameraInput::axisProvider(), nullptr);

    world->System<TouchInputSystem>().SetAxis("Mouse X", 2.0f);
    Frames(2);  // an on-screen axis keeps its value: both frames turn
    // 2 frames x 2 x 1.5 degrees = 6.
    EXPECT_FLOAT_EQ(rig->yaw(), 6.0f);
}

TEST_F(FollowCameraTest, ThePivotIsFollowedWithSmoothing) {
    rig->followSmoothTime = 0.2f;
    // Gives the rig a frame at the first position, so that it has somewhere to lag from when the
    // horse jumps 20 units.
    Frames(1);
    horse->transform()->SetPosition({10, 0, 20});
    Frames(1);
    // Position plus forward times distance is the point the rig is really looking at; how far that
    // is from the pivot is the lag.
    const float lag =
        Math::Distance(rig->transform()->position() + rig->transform()->forward() * rig->distance, Pivot());
    EXPECT_GT(lag, 1.0f);
    Frames(200);
    EXPECT_LT(
        Math::Distance(rig->transform()->position() + rig->transform()->forward() * rig->distance, Pivot()),
        1e-3f);
}

}  // namespace
