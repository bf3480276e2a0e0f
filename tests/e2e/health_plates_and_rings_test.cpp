// The shipped interface pieces in play: the units' health plates on the test level and the ride
// level's clock ring.

#include <gtest/gtest.h>

#include "actors/agent.h"
#include "level/level_manager.h"
#include "level/thing_monitor.h"
#include "level/time_left_ring.h"
#include "platform/render/camera.h"
#include "platform/scene/math.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "support/shipped_level_fixture.h"

using namespace Rampart;

namespace {

using HealthPlatesTest = Testing::ShippedLevelTest;

// No tower is built, so the damage dealt below is the one hit the plate is expected to show.
TEST_F(HealthPlatesTest, AUnitsPlateShowsOnlyOnceHurtAndFacesTheCamera) {
    // Waits for the intro to end, for at most 200 frames, because the building phase is closed by
    // hand on the next line to bring on the first wave.
    for (int i = 0; i < 200 && level->levelState() == LevelState::Intro; ++i)
        world->Frame(k_Frame);
    level->BuildingCompleted();
    Agent* unit = nullptr;
    for (int i = 0; i < 180 && !unit; ++i) {
        world->Frame(k_Frame);
        unit = world->FindFirst<Agent>();
    }
    ASSERT_NE(unit, nullptr) << "the first wave spawned nothing";
    Platform::Transform* bar = unit->transform()->Find("Health Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->sceneObject()->activeSelf()) << "hidden at full health";

    // A quarter of full health is taken, which leaves the unit alive with 0.75 of it. The fill is
    // scaled to that share and the back to the rest, 1 - 0.75 = 0.25.
    unit->TakeDamage(unit->configuration.maxHealth * 0.25f, unit->position(), nullptr);
    // The plate is switched on, scaled and turned within this one frame.
    world->Frame(k_Frame);
    ASSERT_TRUE(bar->sceneObject()->activeInHierarchy());
    Platform::Transform* fill = bar->Find("Plate/Canvas/Fill");
    Platform::Transform* back = bar->Find("Plate/Canvas/Back");
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(fill->localScale().x, 0.75f, 1e-5f);
    EXPECT_NEAR(back->localScale().x, 0.25f, 1e-5f);
    EXPECT_NE(fill->sceneObject()->Get<Platform::Image>(), nullptr);
    const auto* canvas = bar->Find("Plate/Canvas")->sceneObject()->Get<Platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), Platform::CanvasRenderMode::WorldSpace);
    // Its readable side is seen from behind its forward: it looks the way the camera looks.
    const Platform::Camera* camera = Platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    // For unit vectors the dot product is the cosine of the angle between them, so 0.999 allows
    // about 2.6 degrees.
    EXPECT_GT(glm::dot(canvas->transform()->forward(), camera->transform()->forward()), 0.999f);
}

class RideRingTest : public Testing::ShippedSceneTest {};

TEST_F(RideRingTest, TheClockRingEmptiesWithTheRideLevelsTime) {
    world->System<Platform::SceneManager>().LoadScene("Meadow Ride");
    world->Frame(1.0f / 60.0f);  // the load completes at the frame's end
    auto* ring = world->FindFirst<TimeLeftRing>();
    auto* monitor = world->FindFirst<ThingMonitor>();
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(monitor, nullptr);
    Platform::Image* fill = ring->fill.Get();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->imageType, Platform::ImageType::Filled);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f) << "full as loaded";
    for (int i = 0; i < 60; ++i)
        world->Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f) << "full while the start count runs";
    // Twelve more seconds, enough to outlast the start count and let the clock run for a while.
    for (int i = 0; i < 60 * 12; ++i)
        world->Frame(1.0f / 60.0f);
    ASSERT_GT(monitor->totalSeconds, 0) << "the clock runs after the start count";
    const float level = static_cast<float>(monitor->levelTime);
    // The monitor counts whole seconds gone, while the ring may move smoothly between them, so the
    // ring can be up to one second further on. With a level time of 60 and 9 seconds counted,
    // stepped is 51 / 60 = 0.85 and the fill must lie between 0.8333 and 0.85. The 1e-5 absorbs
    // rounding.
    const float stepped = (level - static_cast<float>(monitor->totalSeconds)) / level;
    EXPECT_LE(fill->fillAmount(), stepped + 1e-5f);
    EXPECT_GE(fill->fillAmount(), stepped - 1.0f / level - 1e-5f);
}

}  // namespace
