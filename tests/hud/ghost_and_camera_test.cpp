// The placement ghost's motion and the camera rig, on bare objects.

#include <gtest/gtest.h>

#include "hud/camera_rig.h"
#include "hud/tower_placement_ghost.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "support/world_fixture.h"

using namespace Rampart;

namespace {

// Steps the placement ghost and the camera rig by hand through frames of 0.02 s and compares
// positions with expected values. The ghost test takes one ghost through hide, show and move
// calls. The rig tests share a fixture that builds a rig with a camera under it and narrow map
// bounds. Values are mostly read after 120 frames, 2.4 s, when damped motion has settled.
class GhostAndCameraTest : public Testing::WorldTest {};

TEST_F(GhostAndCameraTest, GhostSnapsOnItsFirstMoveThenGlidesAndSettles) {
    auto* ghost = Make("Ghost")->Add<TowerPlacementGhost>();
    ghost->dampSpeed = 0.1f;
    ghost->Initialize(nullptr);
    ghost->Hide();
    ghost->Show();
    const Platform::Quaternion none(1, 0, 0, 0);
    ghost->Move({4, 0, 0}, none, true);
    EXPECT_EQ(ghost->transform()->position(), Platform::Vector3(4, 0, 0));
    ghost->Move({10, 0, 0}, none, true);
    Frames(1, 0.02f);
    const float x = ghost->transform()->position().x;
    // One frame in, the ghost must lie strictly between the two targets, which rules out both a
    // snap and no movement.
    EXPECT_GT(x, 4.0f);
    EXPECT_LT(x, 10.0f);
    Frames(120, 0.02f);
    const float gap = 10.0f - ghost->transform()->position().x;
    EXPECT_GT(gap, 0.0f) << "it stops correcting close to the target";
    // The squared gap of at most 0.01 allows 0.1 units, so the ghost may rest slightly short of 10
    // but not past it.
    EXPECT_LE(gap * gap, 0.01f);
    EXPECT_EQ(ghost->moveVelocity(), Platform::Vector3(0.0f));

    // Shown again after hiding, it snaps once more.
    ghost->Hide();
    ghost->Show();
    // The last argument is false here and was true before, yet the snap is expected all the same.
    ghost->Move({-3, 0, 2}, none, false);
    EXPECT_EQ(ghost->transform()->position(), Platform::Vector3(-3, 0, 2));
}

class CameraRigTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        auto* root = Make("Rig");
        Make("Camera", root)->Add<Platform::Camera>();
        rig = root->Add<CameraRig>();
        // The second components bound z, not y: the tracking test reads -5 back from
        // `lookPosition().z`.
        rig->mapMin = {-10, -5};
        rig->mapMax = {10, 5};
    }
    CameraRig* rig = nullptr;
};

TEST_F(CameraRigTest, FollowsATrackedObjectWithinTheMapAndLooksAtIt) {
    auto* target = Make("Rider");
    target->transform()->SetPosition({3, 0, 2});
    rig->TrackObject(target->transform());
    Frames(120, 0.02f);
    EXPECT_NEAR(rig->lookPosition().x, 3.0f, 1e-3f);
    EXPECT_NEAR(rig->lookPosition().z, 2.0f, 1e-3f);
    // The camera looks at the look point from `zoom` metres back.
    Platform::Camera* camera = rig->cachedCamera();
    EXPECT_NEAR(Platform::Math::Distance(camera->transform()->position(), rig->lookPosition()), rig->zoom(),
                1e-3f);
    const Platform::Vector3 screen = camera->WorldToScreenPoint(rig->lookPosition());
    // A point the camera looks straight at lands in the middle of the 1280 x 720 screen, at 640
    // and 360.
    EXPECT_NEAR(screen.x, 640.0f, 0.5f);
    EXPECT_NEAR(screen.y, 360.0f, 0.5f);

    // Both coordinates lie outside the map, so the look point stops at its corner: 50 becomes 10
    // and -50 becomes -5.
    target->transform()->SetPosition({50, 0, -50});
    Frames(120, 0.02f);
    EXPECT_NEAR(rig->lookPosition().x, 10.0f, 1e-3f);
    EXPECT_NEAR(rig->lookPosition().z, -5.0f, 1e-3f);
    rig->PanCamera({-1, 0, 0});
    EXPECT_FALSE(rig->isTracking()) << "a pan takes over from tracking";
}

TEST_F(CameraRigTest, ZoomOvershootsALittleAndRecovers) {
    rig->SetZoom(1000.0f);
    EXPECT_FLOAT_EQ(rig->targetZoom(), rig->furthestZoom + rig->zoomOvershoot);
    // `ZoomRecovery` is called directly, without frames, so only the recovery acts on the target
    // zoom.
    for (int i = 0; i < 120; ++i)
        rig->ZoomRecovery(0.02f);
    EXPECT_FLOAT_EQ(rig->targetZoom(), rig->furthestZoom);
    rig->SetZoom(-5.0f);
    EXPECT_FLOAT_EQ(rig->targetZoom(), rig->nearestZoom - rig->zoomOvershoot);
    // NaN fails every ordered comparison, so a plain range check might let it through. The target
    // has to keep the value from the call before.
    rig->SetZoom(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(rig->targetZoom(), rig->nearestZoom - rig->zoomOvershoot) << "a broken zoom is ignored";
}

}  // namespace
