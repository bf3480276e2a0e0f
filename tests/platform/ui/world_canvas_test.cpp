// Pointers on world-space canvases: a ray from the viewing camera into each element's plane.

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas_ray.h"
#include "ui_fixture.h"

using namespace Platform;

namespace {

class WorldCanvasTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* eye = Make("Camera");
        eye->tag = Camera::kMainCameraTag;
        camera = eye->Add<Camera>();
        eye->transform()->SetPosition({0, 1, -10});
        eye->transform()->LookAt({0, 1, 0});
    }
    // A world canvas of 200 x 100 units at 1 cm a unit (2 m x 1 m), centred on `at`, facing the
    // camera, its elements given like screen ones from its lower-left corner.
    Canvas* MakeWorldCanvas(const std::string& name, const Vector3& at) {
        auto* c = Make(name)->Add<Canvas>();
        c->SetRenderMode(CanvasRenderMode::WorldSpace);
        auto* r = c->sceneObject()->Add<RectTransform>();
        r->SetSizeDelta({200, 100});
        r->SetAnchoredPosition({at.x, at.y});
        c->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
        c->transform()->SetPosition({at.x, at.y, at.z});
        return c;
    }
    Vector2 ScreenOf(const Vector3& p) const { return Vector2(camera->WorldToScreenPoint(p)); }

    Camera* camera = nullptr;
};

TEST_F(WorldCanvasTest, TheRayMeetsARectangleInItsOwnPlane) {
    auto* canvas = MakeWorldCanvas("Plate", {0, 1, 0});
    const auto* rect = canvas->Get<RectTransform>();
    Vector2 local;
    float distance = 0.0f;
    ASSERT_TRUE(RayToRectLocal(*rect, Ray{{0.5f, 1.25f, -10.0f}, {0, 0, 1}}, local, distance));
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);  // half a metre right of the pivot: 50 units
    EXPECT_NEAR(local.y, 25.0f, 1e-3f);
    EXPECT_NEAR(distance, 10.0f, 1e-4f);
    EXPECT_TRUE(RayHitsRect(*rect, Ray{{0.9f, 1.4f, -10.0f}, {0, 0, 1}}));
    EXPECT_FALSE(RayHitsRect(*rect, Ray{{1.1f, 1.0f, -10.0f}, {0, 0, 1}})) << "beside it";
    EXPECT_FALSE(RayHitsRect(*rect, Ray{{0.0f, 1.0f, -10.0f}, {0, 0, -1}})) << "pointing away";
    EXPECT_FALSE(RayHitsRect(*rect, Ray{{0.0f, 1.0f, -10.0f}, {1, 0, 0}})) << "along its plane";

    // Turned a quarter about y, the plate spans z instead of x.
    canvas->transform()->SetRotation(Math::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_TRUE(RayHitsRect(*rect, Ray{{-10.0f, 1.0f, 0.8f}, {1, 0, 0}}));
    EXPECT_FALSE(RayHitsRect(*rect, Ray{{-10.0f, 1.0f, 1.2f}, {1, 0, 0}}));
}

TEST_F(WorldCanvasTest, AButtonOnAWorldCanvasTakesTheClickWhereTheCameraShowsIt) {
    auto* canvas = MakeWorldCanvas("Sign", {0, 1, 0});
    int clicks = 0;
    MakeButton("Go", canvas->sceneObject(), {100, 0, 100, 100}, &clicks);  // the right half
    const Vector2 right = ScreenOf({0.5f, 1.0f, 0.0f});
    const Vector2 left = ScreenOf({-0.5f, 1.0f, 0.0f});
    Frames(1);
    EXPECT_NE(events->Raycast(right), nullptr);
    EXPECT_EQ(events->Raycast(left), nullptr);
    Touch(0, right);
    EXPECT_TRUE(events->IsPointerOverUI(0)) << "a finger on a world button is over the interface";
    Lift(0);
    EXPECT_EQ(clicks, 1);
    Tap(left);
    EXPECT_EQ(clicks, 1);

    // Behind the camera the canvas takes nothing.
    camera->transform()->LookAt({0, 1, -20});
    EXPECT_EQ(events->Raycast(right), nullptr);
}

TEST_F(WorldCanvasTest, ScreenCanvasesComeFirstThenTheNearestWorldCanvas) {
    auto* far = MakeWorldCanvas("Far", {0, 1, 4});
    auto* near = MakeWorldCanvas("Near", {0, 1, 0});
    auto* farPanel = MakeImage("Far Panel", far->sceneObject(), {0, 0, 200, 100});
    auto* nearPanel = MakeImage("Near Panel", near->sceneObject(), {0, 0, 200, 100});
    const Vector2 middle = ScreenOf({0, 1, 0});
    EXPECT_EQ(events->Raycast(middle), nearPanel->sceneObject()) << "enabled later but farther";
    near->sceneObject()->SetActive(false);
    EXPECT_EQ(events->Raycast(middle), farPanel->sceneObject());
    near->sceneObject()->SetActive(true);

    auto* hud = MakeCanvas("HUD");
    auto* cover = MakeImage("Cover", hud->sceneObject(), {middle.x - 10, middle.y - 10, 20, 20});
    EXPECT_EQ(events->Raycast(middle), cover->sceneObject());
}

}  // namespace
