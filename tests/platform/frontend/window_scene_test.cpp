// The window draws the world: shapes where the camera puts them, lit by the scene's light.

#include <gtest/gtest.h>

#include <memory>

#include "platform/frontend/window_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"

namespace {

using Platform::Color;
using Platform::Vector2;
using Platform::Vector3;

// Sets up one red cube to the right of the origin, seen from slightly above and lit by a
// directional sun. The tests move, hide or relight it and read the pixels back.
class WindowSceneTest : public Testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (!window) return;
        camera = MakeCamera({0.0f, 2.0f, -8.0f}, Vector3(0.0f));
        auto* sunObject = Make("Sun");
        sun = sunObject->Add<Platform::Light>();
        sun->type = Platform::LightType::Directional;
        // Pitched down by 40 degrees and turned by 20, the sun shines mostly away from the camera,
        // so the faces the camera sees are lit.
        sunObject->transform()->SetEulerAngles({40.0f, 20.0f, 0.0f});
        red = std::make_unique<Platform::Material>("Red");
        red->SetColor(Color(0.9f, 0.1f, 0.1f, 1.0f));
        box = Platform::MeshPrimitives::CreateObject(Platform::PrimitiveType::Cube);
        box->transform()->SetPosition({2.0f, 0.0f, 0.0f});
        box->transform()->SetLocalScale(Vector3(1.5f));
        box->Get<Platform::MeshRenderer>()->SetSharedMaterial(red.get());
    }
    void TearDown() override {
        // The material is released after the base class has torn down, because the box's renderer
        // was given a bare pointer to it.
        WindowTest::TearDown();
        red.reset();
    }
    // Gives the pixel position of a world point and drops the depth.
    Vector2 OnScreen(const Vector3& p) const { return Vector2(camera->WorldToScreenPoint(p)); }

    Platform::Camera* camera = nullptr;
    Platform::Light* sun = nullptr;
    Platform::SceneObject* box = nullptr;
    std::unique_ptr<Platform::Material> red;
};

TEST_F(WindowSceneTest, BoxIsDrawnWhereTheCameraPutsIt) {
    Frame();

    const Vector2 at = OnScreen(box->transform()->position());
    // The same place mirrored to the left of centre: empty at first, then the box's target when it
    // jumps.
    const Vector2 mirrored = OnScreen({-2.0f, 0.0f, 0.0f});
    ASSERT_GT(at.x, static_cast<float>(kWidth) / 2);  // right of centre: x is right
    EXPECT_GT(Share(at, 6, Testing::Reddish), 0.95);
    EXPECT_LT(Share(mirrored, 6, Testing::Reddish), 0.05);
    // A corner far from the box, to rule out a picture that is red all over.
    EXPECT_LT(Share({10, 10}, 4, Testing::Reddish), 0.05);

    // Drawing lags the simulation by up to one step (it blends the last two): a jump shows fully
    // one step later.
    box->transform()->SetPosition({-2.0f, 0.0f, 0.0f});
    Frame();
    Frame();
    EXPECT_GT(Share(mirrored, 6, Testing::Reddish), 0.95);
    EXPECT_LT(Share(at, 6, Testing::Reddish), 0.05);
}

TEST_F(WindowSceneTest, TheLightBrightensWhatItFaces) {
    // The cube's face towards the camera (-z): lit by a sun shining along +z, in shade when the
    // sun shines from behind the cube.
    Frame();
    // The cube is scaled to 1.5, so its near face lies 0.75 in front of its centre.
    const Vector2 face = OnScreen(box->transform()->position() + Vector3(0.0f, 0.0f, -0.75f));
    const float lit = At(static_cast<int>(face.x), static_cast<int>(face.y)).r;
    // 200 degrees is the first heading of 20 turned by 180: the same pitch, but shining back
    // towards the camera.
    sun->transform()->SetEulerAngles({40.0f, 200.0f, 0.0f});
    Frame();
    Frame();
    const Color shaded = At(static_cast<int>(face.x), static_cast<int>(face.y));
    // Comparing two brightnesses of the same pixel keeps the test free of exact shading values.
    EXPECT_GT(lit, shaded.r + 0.15f);
    // The sky's ambient still shows the colour in the shade: never black.
    EXPECT_GT(shaded.r, 0.1f);
    EXPECT_TRUE(Testing::Reddish(shaded));
}

TEST_F(WindowSceneTest, DisabledRenderersAndOtherLayersAreNotDrawn) {
    // Worked out once, as neither the box nor the camera moves in this test.
    const Vector2 at = OnScreen(box->transform()->position());
    box->Get<Platform::MeshRenderer>()->SetEnabled(false);
    Frame();
    EXPECT_LT(Share(at, 6, Testing::Reddish), 0.05);

    box->Get<Platform::MeshRenderer>()->SetEnabled(true);
    box->layer = 9;
    // Clears bit 9 alone, so the camera still draws all layers but the box's.
    camera->cullingMask = Platform::LayerMask{~(1u << 9)};
    Frame();
    EXPECT_LT(Share(at, 6, Testing::Reddish), 0.05);

    // Within the layer's draw distance it shows; past it, it does not.
    camera->cullingMask = Platform::LayerMask::Everything();
    std::array<float, 32> distances{};
    // The camera at (0, 2, -8) is about 8.5 units from the box at (2, 0, 0), since 4 + 4 + 64 =
    // 72. That is past a limit of 3 and well within one of 30.
    distances[9] = 3.0f;
    camera->SetLayerCullDistances(distances);
    Frame();
    EXPECT_LT(Share(at, 6, Testing::Reddish), 0.05);
    distances[9] = 30.0f;
    camera->SetLayerCullDistances(distances);
    Frame();
    EXPECT_GT(Share(at, 6, Testing::Reddish), 0.95);
}

TEST_F(WindowSceneTest, RepeatedMeshesDrawInOneInstancedCall) {
    for (int i = 0; i < 50; ++i) {
        auto* copy = Platform::MeshPrimitives::CreateObject(Platform::PrimitiveType::Cube);
        // The copies run from x = -3 to x = 2.88 in steps of 0.12, and at a size of 0.1 they do
        // not touch.
        copy->transform()->SetPosition({-3.0f + 0.12f * static_cast<float>(i), -1.0f, 2.0f});
        copy->transform()->SetLocalScale(Vector3(0.1f));
        // Sharing both the cube mesh and this one material is what lets the copies join a single
        // batch; a material for each would split it.
        copy->Get<Platform::MeshRenderer>()->SetSharedMaterial(red.get());
    }
    Frame();
    // The 50 copies and the fixture's own box.
    EXPECT_EQ(window->renderer().stats().surfacesDrawn, 51);
    EXPECT_EQ(window->renderer().stats().batches, 1);
}

TEST_F(WindowSceneTest, ParticlesAndTrailsAreDrawnWhereTheyAre) {
    box->SetActive(false);
    auto* sparks = Make("Sparks");
    sparks->transform()->SetPosition({-2.0f, 1.0f, 0.0f});
    auto* particles = sparks->Add<Platform::ParticleSystem>();
    // With no speed and a point as the shape, the particle stays at the emitter, where the test
    // looks for it.
    particles->main.startSpeed = 0.0f;
    particles->main.startSize = 1.2f;
    particles->main.startColor = Color(1.0f, 0.85f, 0.1f, 1.0f);
    // No steady emission: the single particle comes from the Emit call below.
    particles->emission.rateOverTime = 0.0f;
    particles->shape.type = Platform::ParticleShapeType::Point;
    particles->Play();
    particles->Emit(1);

    auto* runner = Make("Runner");
    runner->transform()->SetPosition({0.5f, -1.0f, 0.0f});
    auto* trail = runner->Add<Platform::TrailRenderer>();
    trail->startColor = trail->endColor = Color(0.1f, 0.3f, 1.0f, 1.0f);
    trail->startWidth = trail->endWidth = 0.5f;
    // Eleven positions from x = 0.5 to x = 3, with a frame after each so the trail can follow the
    // movement. The point checked below, x = 1.5, is reached at i = 4.
    for (int i = 0; i <= 10; ++i) {
        runner->transform()->SetPosition({0.5f + 0.25f * static_cast<float>(i), -1.0f, 0.0f});
        Frame();
    }
    auto yellowish = [](const Color& c) { return c.r > 0.6f && c.g > 0.5f && c.b < 0.35f; };
    auto bluish = [](const Color& c) { return c.b > 0.6f && c.b > c.r * 2.0f; };
    EXPECT_GT(Share(OnScreen({-2.0f, 1.0f, 0.0f}), 3, yellowish), 0.9);
    EXPECT_LT(Share(OnScreen({2.0f, 1.0f, 0.0f}), 3, yellowish), 0.1);
    // The ribbon lies along the way the runner went, not elsewhere.
    EXPECT_GT(Share(OnScreen({1.5f, -1.0f, 0.0f}), 2, bluish), 0.9);
    // One unit above the path, well clear of a ribbon that reaches 0.25 to either side.
    EXPECT_LT(Share(OnScreen({1.5f, 0.0f, 0.0f}), 2, bluish), 0.1);
}

}  // namespace
