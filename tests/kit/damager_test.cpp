/*
 * Swings a sword near three targets and checks who loses hit points. A strike is open from
 * BeginStrike to EndStrike, and frames must run in between for damage to land; the hit event
 * counts the blows.
 */
#include <gtest/gtest.h>

#include "kit/damageable.h"
#include "kit/damager.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/transform.h"
#include "support/world_fixture.h"

using Fieldkit::Damageable;
using Fieldkit::Damager;

namespace {

class DamagerTest : public Testing::WorldTest {
protected:
    Damageable* Target(const char* name, const Platform::Vector3& at,
                       Platform::SceneObject* parent = nullptr) {
        Platform::SceneObject* o = Make(name, parent);
        o->transform()->SetPosition(at);
        o->Add<Platform::BoxCollider>();
        auto* d = o->Add<Damageable>();
        d->maxHitPoints = 5;
        d->currentHitPoints = 5;
        return d;
    }
};

TEST_F(DamagerTest, AStrikeHurtsEachTargetInReachOnceAndNeverItsOwnSide) {
    Platform::SceneObject* rider = Make("Rider");
    // Self hangs under the same Rider as the sword, which is what spares it although it stands
    // right at the sword.
    Damageable* self = Target("Self", {0, 0, 0}, rider);
    Platform::SceneObject* sword = Make("Sword", rider);
    auto* damager = sword->Add<Damager>();
    damager->damage = 2;
    damager->radius = 1.0f;
    damager->tip = {0, 0, 1};
    // Near is about 0.71 from the tip at (0, 0, 1), inside the radius of 1; Far is 4 away.
    Damageable* nearPost = Target("Near", {0.5f, 0, 1.5f});
    Damageable* farPost = Target("Far", {0, 0, 5});
    int hits = 0;
    damager->hit.Subscribe([&](Damageable*) { ++hits; });

    Frames(1);
    EXPECT_EQ(nearPost->currentHitPoints, 5) << "nothing before a strike";
    damager->BeginStrike();
    Frames(5);
    damager->EndStrike();
    EXPECT_EQ(nearPost->currentHitPoints, 3) << "once per strike, however long it lasts";
    EXPECT_EQ(farPost->currentHitPoints, 5);
    EXPECT_EQ(self->currentHitPoints, 5);
    EXPECT_EQ(hits, 1);

    damager->BeginStrike();
    Frames(1);
    EXPECT_EQ(nearPost->currentHitPoints, 1) << "a new strike hits again";
    damager->EndStrike();
    Frames(1);
    // The third blow finds 1 hit point left and deals 2, so the count stops at 0 instead of going
    // to -1.
    damager->BeginStrike();
    Frames(1);
    EXPECT_EQ(nearPost->currentHitPoints, 0);
    EXPECT_EQ(hits, 3);
}

}  // namespace
