/*
 * Checks TargetScanner's Detect, which gives back the player's controller when a watcher can see
 * it and null otherwise. The tests take its conditions in turn: distance, cone and height, the
 * watcher's own placement, the state of the player, and walls in between. The player is not passed
 * in, so Detect has to find it by itself. Moving the player or the watcher counts at once, while a
 * change to an existing wall needs a frame before the next query.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit/player_controller.h"
#include "kit/target_scanner.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "support/world_fixture.h"

namespace {

using namespace Platform;
using Fieldkit::PlayerController;
using Fieldkit::TargetScanner;

constexpr int kWallLayer = 8;

class TargetScannerTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        world->System<PhysicsWorld>();
        watcher = Make("Watcher")->transform();
        player = Make("Player")->Add<PlayerController>();
        scanner.viewBlockerLayerMask = LayerMask::Of(kWallLayer);
    }
    void PlayerAt(const Vector3& p) { player->transform()->SetPosition(p); }
    BoxCollider* Wall(const Vector3& center, const Vector3& size, int layer = kWallLayer) {
        SceneObject* o = Make("Wall");
        o->layer = layer;
        o->transform()->SetPosition(center);
        auto* box = o->Add<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    // Degrees from the watcher's forward (+z), on the ground at a distance.
    static Vector3 Bearing(float degrees, float distance) {
        // Sine goes to x and cosine to z, so 0 degrees is straight ahead and positive angles turn
        // towards +x: Bearing(90, 5) is about (5, 0, 0).
        const float r = degrees * Math::kDeg2Rad;
        return {std::sin(r) * distance, 0.0f, std::cos(r) * distance};
    }

    Transform* watcher = nullptr;
    PlayerController* player = nullptr;
    TargetScanner scanner;
};

TEST_F(TargetScannerTest, RangeConeAndHeightEdges) {
    struct Case {
        const char* name;
        Vector3 player;
        float heightOffset;
        float angle;
        bool useHeight;
        bool seen;
    };
    // The angle is the whole cone, split evenly about forward: 90 reaches 45 to each side, so 44
    // is seen and -46 is not, while 270 reaches 135 and leaves a wedge of 90 behind. A player
    // straight above has no horizontal direction and is expected to count as inside the wide cone
    // but outside the narrow one.
    const Case cases[] = {
        {"on the radius", {0, 0, 10}, 0, 270, false, true},
        {"just beyond the radius", {0, 0, 10.01f}, 0, 270, false, false},
        {"radius is horizontal only", {0, 30, 10}, 0, 270, false, true},
        {"inside a narrow cone", Bearing(44, 5), 0, 90, false, true},
        {"outside a narrow cone", Bearing(-46, 5), 0, 90, false, false},
        {"beside, wide cone", Bearing(90, 5), 0, 270, false, true},
        {"in the blind wedge behind", Bearing(180, 5), 0, 270, false, false},
        {"at the wedge's edge", Bearing(134, 5), 0, 270, false, true},
        {"straight above, wide cone", {0, 3, 0}, 0, 270, false, true},
        {"straight above, narrow cone", {0, 3, 0}, 0, 90, false, false},
        {"level with the detector, eyes higher", {0, 0, 5}, 1, 270, true, true},
        {"at the height limit", {0, 1, 5}, 1, 270, true, true},
        {"above the height limit", {0, 1.01f, 5}, 1, 270, true, false},
        {"below the height limit", {0, -1.01f, 5}, 0, 270, true, false},
        {"height ignored", {0, 1.01f, 5}, 1, 270, false, true},
    };
    for (const Case& c : cases) {
        // The offset raises the eyes but not the height check: with offset 1, a player at 1.01 is
        // refused though only 0.01 above the eyes, because height is measured from the watcher's
        // position.
        scanner.heightOffset = c.heightOffset;
        scanner.detectionAngle = c.angle;
        PlayerAt(c.player);
        EXPECT_EQ(scanner.Detect(*watcher, c.useHeight) == player, c.seen) << c.name;
    }
}

TEST_F(TargetScannerTest, FollowsTheWatchersPlacement) {
    scanner.detectionAngle = 90;
    watcher->SetPosition({100, 5, 100});
    watcher->SetEulerAngles({0, 90, 0});  // facing +x
    PlayerAt({105, 5, 100});
    EXPECT_EQ(scanner.Detect(*watcher, true), player);
    // World +z is now 90 degrees to the watcher's side, beyond the 45 that a cone of 90 allows; a
    // scanner using world axes would get both checks wrong.
    PlayerAt({100, 5, 105});
    EXPECT_EQ(scanner.Detect(*watcher, true), nullptr);
}

TEST_F(TargetScannerTest, RespawningOrAbsentPlayerIsNeverSeen) {
    PlayerAt({0, 0, 3});
    player->respawning = true;
    EXPECT_EQ(scanner.Detect(*watcher, false), nullptr);
    player->respawning = false;
    EXPECT_EQ(scanner.Detect(*watcher, false), player);
    // From here on player points to a destroyed object, so the only check left is for null.
    world->DestroyImmediate(player->sceneObject());
    EXPECT_EQ(scanner.Detect(*watcher, false), nullptr);
}

TEST_F(TargetScannerTest, SightNeedsOneOfTheTwoRaysClear) {
    scanner.heightOffset = 1.0f;
    PlayerAt({0, 0, 6});
    // A low wall half-way: the ray to the feet meets it, the ray to 1.5 above them passes.
    BoxCollider* low = Wall({0, 0.4f, 3}, {4, 0.8f, 0.2f});
    RaycastHit hit;
    // Makes sure the low wall really blocks the lower ray, which is 0.5 high half-way while the
    // wall reaches 0.8. Without this, the next check could pass on that ray alone and say nothing
    // about the upper one, which crosses at 1.25.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Math::Normalize(Vector3(0, -1, 6)), hit, 10.0f,
                                 scanner.viewBlockerLayerMask.value));
    EXPECT_EQ(scanner.Detect(*watcher, false), player);

    // The box grows about its centre at 0.4, so its top rises to 1.9 and covers both rays.
    low->SetSize(Vector3(4, 3, 0.2f));
    Frames(1);  // queries take changed colliders from the next frame phase on
    EXPECT_EQ(scanner.Detect(*watcher, false), nullptr) << "a tall wall hides both";

    low->SetTrigger(true);
    Frames(1);
    EXPECT_EQ(scanner.Detect(*watcher, false), player) << "trigger volumes do not block sight";
    // Made solid again before the layer changes, so that the layer alone explains why the tall
    // wall no longer hides the player.
    low->SetTrigger(false);
    low->sceneObject()->layer = 0;
    Frames(1);
    EXPECT_EQ(scanner.Detect(*watcher, false), player) << "only the blocker layers count";
}

}  // namespace
