/*
 * Leads a horse across a flat field to a point behind a wall, with real navigation and physics.
 * The fixture builds the map, then a guide with a NavAgent and a separate horse whose
 * HorseNavDriver is handed that agent. The test gives its destination to the driver alone; after
 * that the agent and the horse are compared frame by frame. Map, navigation data and actors are
 * set up in that order.
 */
#include <gtest/gtest.h>

#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_box_source.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/transform.h"
#include "platform/services/horse/horse_controller.h"
#include "platform/services/horse/horse_nav_driver.h"
#include "support/world_fixture.h"

using namespace Platform;

namespace {

// A horse led by a navigation agent round a wall on a flat field.
class HorseNavDriverTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        world->System<PhysicsWorld>();
        {
            World::ConstructionScope scope(*world);
            SceneObject* map = Make("Map");
            map->Add<NavSurface>();
            SceneObject* ground = Make("Ground", map);
            ground->layer = 11;
            // The slab is 0.5 thick and centred at -0.25, so its top lies at y = 0, the height of
            // the destination and of the wall's foot.
            ground->transform()->SetPosition({0, -0.25f, 0});
            // Navigation and physics each get their own box, so both sizes must be changed
            // together or the path and the collisions disagree.
            ground->Add<NavBoxSource>()->size = {80, 0.5f, 80};
            ground->Add<BoxCollider>()->SetSize({80, 0.5f, 80});
            SceneObject* wall = Make("Wall", map);
            // Covers x from -10 to 10 and z from 9.5 to 10.5, which blocks the straight line from
            // the origin to z = 25 but leaves the field open at both ends.
            wall->transform()->SetPosition({0, 1.5f, 10});
            wall->Add<NavBoxSource>()->size = {20, 3, 1};
            wall->Add<BoxCollider>()->SetSize({20, 3, 1});
        }
        // Must follow the map, since the ground and wall have to exist when the navigation data is
        // built.
        world->System<NavigationSystem>().EnsureBuilt();
        SceneObject* guide = Make("Guide");
        agent = guide->Add<NavAgent>();
        agent->speed = 6.0f;
        agent->radius = 0.8f;
        agent->stoppingDistance = 0.5f;
        SceneObject* h = Make("Horse");
        h->layer = 12;
        h->Add<RigidBody>()->SetMass(500.0f);
        auto* capsule = h->Add<CapsuleCollider>();
        capsule->SetCenter({0, 1.05f, 0});
        capsule->SetRadius(0.55f);
        capsule->SetHeight(2.3f);
        capsule->SetAxis(2);
        horse = h->Add<HorseController>();
        driver = h->Add<HorseNavDriver>();
        driver->agent = agent;
        Frames(2);
    }

    NavAgent* agent = nullptr;
    HorseController* horse = nullptr;
    HorseNavDriver* driver = nullptr;
};

TEST_F(HorseNavDriverTest, TheHorseFollowsItsGuideRoundAWallAndStopsThere) {
    ASSERT_TRUE(driver->SetDestination({0, 0, 25}));
    // 1500 frames of 0.02 s allow at most 30 s of travel; running out shows up as a failed
    // hasArrived below.
    for (int i = 0; i < 30 * 50 && !driver->hasArrived(); ++i) {
        world->Frame(0.02f);
        const Vector3 p = horse->transform()->position();
        EXPECT_LT(Math::Distance(p, agent->transform()->position()), driver->leash + 2.0f) << "never parted";
    }
    EXPECT_TRUE(driver->hasArrived());
    const Vector3 end = horse->transform()->position();
    EXPECT_LT(Math::Distance(end, Vector3(0, 0, 25)), 2.0f);
    // Two more seconds, so that a horse which arrives but drifts on is caught.
    Frames(100);
    EXPECT_NEAR(horse->forwardSpeed(), 0.0f, 0.1f) << "stands once there";
    EXPECT_EQ(horse->gait(), HorseGait::Stand);
}

}  // namespace
