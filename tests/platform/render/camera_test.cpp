/*
 * Checks how a camera maps between world, screen and viewport, how it picks the main camera, culls
 * by layer and answers bad input, and how the screen size behind it behaves. The fixture gives its
 * tests an 800 by 400 screen and one untagged camera, and the expected pixel values are worked out
 * from that size. Tests that need a general pose call Place first, while the others count on the
 * default pose, at the origin looking along +z. Refused input is checked twice, by the value that
 * comes back and by the error in the log.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/log.h"
#include "support/world_fixture.h"

using namespace Platform;

namespace {

// Compares each axis on its own, so a failure shows which component is off. The tolerance is
// absolute, which is why callers loosen it for larger values.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because Make relies on what it prepares.
        WorldTest::SetUp();
        Screen::SetResolution(800, 400);
        camera = Make("camera")->Add<Camera>();
    }
    // A camera somewhere, turned, so that round trips exercise the whole placement.
    void Place() {
        camera->transform()->SetPosition({3, 4, -5});
        camera->transform()->SetRotation(Math::Euler(20, 35, 10));
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, PerspectiveProjectsKnownPoints) {
    camera->fieldOfView = 90.0f;  // half-height 1 at distance 1; aspect 2
    // A point on the view axis lands in the middle of the screen. The z that comes back is the
    // distance along the view, not a normalised depth.
    const Vector3 centre = camera->WorldToScreenPoint({0, 0, 10});
    ExpectNear(centre, {400, 200, 10}, 1e-4f);
    // At distance 10 the view is 10 high each way and 20 wide each way.
    ExpectNear(camera->WorldToScreenPoint({20, 10, 10}), {800, 400, 10}, 1e-3f);
    // Half way to the left and lower edges: x = (-10/20 * 0.5 + 0.5) * 800 = 200 and y = (-5/10 *
    // 0.5 + 0.5) * 400 = 100, so screen y counts up from the bottom.
    ExpectNear(camera->WorldToScreenPoint({-10, -5, 10}), {200, 100, 10}, 1e-3f);
    ExpectNear(camera->WorldToViewportPoint({10, 0, 10}), {0.75f, 0.5f, 10}, 1e-5f);
}

TEST_F(CameraTest, ProjectionsRoundTripAndAgreeWithTheMatrices) {
    Place();
    const std::vector<Vector3> points = {{0, 0, 0}, {3, 4, 5}, {-20, 7, 30}, {10, -3, 2}};
    int checked = 0;
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        camera->orthographicSize = 7.0f;
        // Taken after the projection settings are in place, since this is a copy that later
        // changes to the camera would not reach.
        const Matrix4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        for (const Vector3& p : points) {
            const Vector3 screen = camera->WorldToScreenPoint(p);
            if (screen.z <= camera->nearClipPlane) continue;  // behind the camera: no picture point
            ExpectNear(camera->ScreenToWorldPoint(screen), p, 1e-3f);
            // Dividing by w brings clip space to -1..1, and the 0.5 scale and offset bring that to
            // the viewport's 0..1. This ties the point functions to the matrices used for drawing.
            const Vector4 clip = viewProjection * Vector4(p, 1.0f);
            const Vector3 viewport = camera->WorldToViewportPoint(p);
            EXPECT_NEAR(viewport.x, clip.x / clip.w * 0.5f + 0.5f, 1e-4f) << "ortho " << ortho;
            EXPECT_NEAR(viewport.y, clip.y / clip.w * 0.5f + 0.5f, 1e-4f) << "ortho " << ortho;
            ++checked;
        }
    }
    // Four points under two projections make 8. Without this count, points skipped by the continue
    // above would let the test pass unchecked.
    EXPECT_EQ(checked, 8) << "every point lies in front of the camera";
}

TEST_F(CameraTest, RaysThroughAScreenPointHitWhatProjectsThere) {
    Place();
    const Vector3 target{-2, 6, 12};
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        const Vector3 screen = camera->WorldToScreenPoint(target);
        // Only x and y are handed over, so the ray has to find the target without being told its
        // depth.
        const Ray ray = camera->ScreenPointToRay(Vector2(screen));
        EXPECT_NEAR(Math::Magnitude(ray.direction), 1.0f, 1e-5f);
        // The ray starts on the near plane and passes through the target.
        EXPECT_NEAR(glm::dot(ray.origin - camera->transform()->position(), camera->transform()->forward()),
                    camera->nearClipPlane, 1e-4f);
        // The direction has unit length, so this dot product is the distance along the ray to the
        // point nearest the target.
        const float along = glm::dot(target - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), target, 1e-3f);
        if (ortho) ExpectNear(ray.direction, camera->transform()->forward(), 1e-5f);
    }
}

TEST_F(CameraTest, ViewportRectangleOffsetsScreenPoints) {
    // The right half of the screen: 0.5 * 800 = 400 pixels across and 400 high, hence an aspect of
    // 1 instead of 2.
    camera->rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
    EXPECT_EQ(camera->pixelRect(), Rect(400, 0, 400, 400));
    EXPECT_EQ(camera->aspect(), 1.0f);
    ExpectNear(camera->ViewportToScreenPoint({0, 0.5f, 3}), {400, 200, 3}, 1e-5f);
    // The rectangle's corner comes off first: (600 - 400) / 400 = 0.5 and 100 / 400 = 0.25. Depth
    // passes through unchanged.
    ExpectNear(camera->ScreenToViewportPoint({600, 100, 3}), {0.5f, 0.25f, 3}, 1e-5f);
    // An aspect set by hand overrides the one derived from the rectangle until ResetAspect.
    camera->SetAspect(3.0f);
    EXPECT_EQ(camera->aspect(), 3.0f);
    camera->ResetAspect();
    EXPECT_EQ(camera->aspect(), 1.0f);
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledTaggedOne) {
    EXPECT_EQ(Camera::main(), nullptr) << "untagged";
    auto* first = Make("first")->Add<Camera>();
    auto* second = Make("second")->Add<Camera>();
    first->sceneObject()->tag = Camera::kMainCameraTag;
    second->sceneObject()->tag = Camera::kMainCameraTag;
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->sceneObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    // The fixture's camera and first are counted; second is left out because its object is
    // inactive.
    EXPECT_EQ(Camera::allCameras().size(), 2u);
}

TEST_F(CameraTest, LayerCullDistancesPlanarAndSpherical) {
    // One entry per layer, with zero in those left unset.
    std::array<float, 32> d{};
    d[3] = 50.0f;
    camera->SetLayerCullDistances(d);
    EXPECT_EQ(camera->CullDistance(3), 50.0f);
    EXPECT_EQ(camera->CullDistance(4), camera->farClipPlane) << "0 means the far plane";
    // 40 ahead and 40 aside: within 50 along the view, about 56.6 away.
    const Vector3 p{40, 0, 40};
    EXPECT_TRUE(camera->IsWithinCullDistance(p, 3));
    camera->layerCullSpherical = true;
    EXPECT_FALSE(camera->IsWithinCullDistance(p, 3));
    // Layer 4 has no distance of its own, so the far plane still takes in the point that layer 3
    // now rejects.
    EXPECT_TRUE(camera->IsWithinCullDistance(p, 4));

    const std::vector<float> wrong(31, 5.0f);
    camera->SetLayerCullDistances(wrong);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "32 entries"));
    EXPECT_EQ(camera->CullDistance(3), 50.0f) << "a refused array changes nothing";
}

TEST_F(CameraTest, NonFiniteInputIsReportedNotPropagated) {
    const Vector3 out = camera->WorldToScreenPoint({NAN, 0, 1});
    // One bad component zeroes the whole result, not just x.
    EXPECT_EQ(out, Vector3(0.0f));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "must be finite"));
    const Ray ray = camera->ScreenPointToRay(Vector3(INFINITY, 0, 0));
    EXPECT_EQ(ray.direction, camera->transform()->forward());
}

TEST_F(CameraTest, ScreenSizeAndSleepSetting) {
    EXPECT_EQ(Screen::width(), 800);
    const auto version = Screen::version();
    Screen::SetResolution(0, 300);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Screen size"));
    // The size is refused as a whole: the valid height of 300 is not applied either, and the
    // version stays put.
    EXPECT_EQ(Screen::height(), 400);
    EXPECT_EQ(Screen::version(), version);
    Screen::SetResolution(1024, 768);
    EXPECT_NE(Screen::version(), version);
    EXPECT_EQ(camera->pixelWidth(), 1024);
    Screen::SetSleepTimeout(SleepTimeout::k_NeverSleep);
    EXPECT_EQ(Application::screenSleepTimeout(), SleepTimeout::k_NeverSleep)
        << "one setting, kept by the application";
    // The sleep timeout belongs to the application, not to the screen or camera, so it is put back
    // here.
    Application::Reset();
}

TEST(ScreenWithoutSystem, EachWorldStartsFromTheDefaults) {
    {
        World w;
        // The inner scope ends this world before the next is made, so a size of 10 by 10 that
        // outlived its world would show below.
        Screen::SetResolution(10, 10);
    }
    World w;
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
}

}  // namespace
