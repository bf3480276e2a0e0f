/*
 * Checks in a single test that a PlayerController with a rider and a saddle makes the rider a
 * child of the saddle and moves it there within one frame, and that it goes on running after its
 * warning.
 */
#include <gtest/gtest.h>

#include "kit/player_controller.h"
#include "platform/scene/log.h"
#include "platform/scene/transform.h"
#include "support/world_fixture.h"

using Fieldkit::PlayerController;
using Platform::Vector3;

namespace {

class PlayerControllerTest : public Testing::WorldTest {};

TEST_F(PlayerControllerTest, MountingSeatsTheRiderInTheSaddle) {
    Platform::SceneObject* horse = Make("Horse");
    horse->transform()->SetPosition({3, 0, 4});
    Platform::SceneObject* saddle = Make("Saddle", horse);
    saddle->transform()->SetLocalPosition({0, 1.8f, 0});
    Platform::SceneObject* rider = Make("Rider");
    rider->transform()->SetPosition({-10, 0, 0});
    auto* player = horse->Add<PlayerController>();
    player->rider = rider->transform();
    player->saddle = saddle->transform();
    Frames(1);
    EXPECT_EQ(rider->transform()->parent(), saddle->transform());
    // The horse at (3, 0, 4) plus the saddle's local height of 1.8 gives (3, 1.8, 4). The rider
    // began at x = -10, so changing the parent without moving it would fail.
    EXPECT_TRUE(Platform::Math::Approximately(rider->transform()->position(), Vector3(3, 1.8f, 4)));
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Warning, "no horse")) << "said once, not a crash";
    Frames(5);
    EXPECT_FALSE(player->respawning);
}

}  // namespace
