// The world-space health plate shipped for the game, copied from its template as scenes copy it.

#include <gtest/gtest.h>

#include "platform/scene/instantiate.h"
#include "platform/scene/template_library.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/shipped_scene_fixture.h"

namespace {

using HudTemplatesTest = Testing::ShippedSceneTest;

TEST_F(HudTemplatesTest, TheHealthPlateKeepsItsWorldPlacementWhenCopiedIntoTheScene) {
    Platform::SceneObject* prototype = world->System<Platform::TemplateLibrary>().Load("hud/health_plate");
    ASSERT_NE(prototype, nullptr);
    Platform::SceneObject* plate = Platform::Instantiate(prototype);
    plate->transform()->SetPosition({0, 2, 0});
    auto* canvas = plate->GetInChildren<Platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), Platform::CanvasRenderMode::WorldSpace);
    // 150 units at a centimetre each, turned to read from behind the object's forward (the way a
    // health visualiser turns the bar), two metres up.
    const auto corners = canvas->Get<Platform::RectTransform>()->worldCorners();
    EXPECT_NEAR(corners[0].x, 0.75f, 1e-4f);
    EXPECT_NEAR(corners[3].x, -0.75f, 1e-4f);
    EXPECT_NEAR(corners[1].y - corners[0].y, 0.2f, 1e-4f);
    EXPECT_NEAR(corners[0].y, 1.9f, 1e-4f);

    // The fill shrinks towards its left end as the health visualiser scales it.
    Platform::SceneObject* fill = plate->transform()->Find("Canvas/Fill")->sceneObject();
    fill->transform()->SetLocalScale({0.25f, 1, 1});
    const Platform::Rect whole = canvas->Get<Platform::RectTransform>()->rect();
    const auto fillCorners = fill->Get<Platform::RectTransform>()->worldCorners();
    EXPECT_NEAR(fillCorners[0].x, 0.75f, 1e-4f);
    EXPECT_NEAR(fillCorners[3].x, 0.75f - 0.25f * whole.width * 0.01f, 1e-4f);
}

}  // namespace
