// The window's own overlays: the inspector (F1) and the debug view of physics shapes (F2).

#include <gtest/gtest.h>

#include "platform/frontend/window_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"

namespace {

using Platform::Color;
using Platform::Vector2;
using Platform::Vector3;

// Keeps the camera level with the origin and six units in front of it, so that shapes placed
// around the origin fill the middle of the picture.
class WindowOverlaysTest : public Testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (!window) return;
        camera = MakeCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    }
    // Sends the press and its release as a pair, so one call is one complete tap and no key stays
    // held between two toggles.
    void PressKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
        e.type = SDL_KEYUP;
        Push(e);
    }
    Platform::Camera* camera = nullptr;
};

// Green must be strong and also half as much again as red and blue. White at 0.9 in all channels
// fails, since 0.9 is not above 1.35.
bool Greenish(const Color& c) {
    return c.g > 0.6f && c.g > c.r * 1.5f && c.g > c.b * 1.5f;
}

TEST_F(WindowOverlaysTest, DebugViewDrawsColliderOutlinesOnlyWhenToggled) {
    // The wall has a collider but no renderer, so green pixels at its edge can come only from the
    // debug view.
    auto* wall = Make("Wall");
    wall->Add<Platform::BoxCollider>()->SetSize({2.0f, 2.0f, 2.0f});
    // The box's front edge, a line across the screen at the height of its top.
    const Vector2 edge = Vector2(camera->WorldToScreenPoint({0.0f, 1.0f, -1.0f}));
    // Counts green pixels in a column of five around the edge, because rounding to whole pixels
    // may miss a thin line by one or two.
    auto greenOnEdge = [&] {
        int hits = 0;
        for (int dy = -2; dy <= 2; ++dy)
            hits += Greenish(At(static_cast<int>(edge.x), static_cast<int>(edge.y) + dy)) ? 1 : 0;
        return hits;
    };
    Frame();
    EXPECT_EQ(greenOnEdge(), 0);
    PressKey(SDLK_F2);
    Frame();
    EXPECT_GT(greenOnEdge(), 0);
    PressKey(SDLK_F2);
    Frame();
    EXPECT_EQ(greenOnEdge(), 0);
}

TEST_F(WindowOverlaysTest, InspectorShowsFieldsWithoutTouchingThem) {
    auto white = std::make_unique<Platform::Material>("White");
    auto* box = Platform::MeshPrimitives::CreateObject(Platform::PrimitiveType::Cube);
    auto* renderer = box->Get<Platform::MeshRenderer>();
    renderer->SetSharedMaterial(white.get());
    auto* light = box->Add<Platform::Light>();
    light->intensity = 1.25f;
    Frame();
    // Read after a first frame, so that changes made while the scene is first drawn do not count
    // against the inspector.
    const uint64_t version = renderer->materialsVersion();
    PressKey(SDLK_F1);
    window->inspector().Select(box);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_TRUE(window->inspector().open);
    // Drawing the fields reads them: no setter runs, nothing changes.
    EXPECT_EQ(renderer->materialsVersion(), version);
    EXPECT_EQ(renderer->sharedMaterial(), white.get());
    EXPECT_FLOAT_EQ(light->intensity, 1.25f);
    PressKey(SDLK_F1);
    Frame();
    EXPECT_FALSE(window->inspector().open);
}

}  // namespace
