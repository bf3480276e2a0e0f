/*
 * Checks that a health bar follows a record of the character kit, whose hit points are counted in
 * whole hits. HitPointsBar turns the record into a share between 0 and 1 and hands it to the same
 * HealthVisualizer that scales the fill and the background. Damage and resets show on the bar at
 * once, without a frame in between.
 */
#include <gtest/gtest.h>

#include "actors/health_visualizer.h"
#include "actors/hit_points_bar.h"
#include "kit/damageable.h"
#include "platform/scene/transform.h"
#include "support/world_fixture.h"

namespace {

using namespace Rampart;
using Platform::Vector3;

// A creature of the character kit with four hit points and the health plate's bars.
class HitPointsBarTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Platform::SceneObject* wolf = Make("Wolf");
        // Kept inactive while the parts are added and linked, so that they start with the maximum,
        // the record and the visualizer already set.
        wolf->SetActive(false);
        record = wolf->Add<Fieldkit::Damageable>();
        record->maxHitPoints = 4;
        bar = Make("Health Bar", wolf);
        fill = Make("Fill", bar);
        back = Make("Back", bar);
        auto* visualizer = bar->Add<HealthVisualizer>();
        visualizer->healthBar = fill->transform();
        visualizer->backgroundBar = back->transform();
        hitPoints = wolf->Add<HitPointsBar>();
        hitPoints->damageable = record;
        hitPoints->visualizer = visualizer;
        wolf->SetActive(true);
        Frames(1);
    }

    Fieldkit::Damageable* record = nullptr;
    HitPointsBar* hitPoints = nullptr;
    Platform::SceneObject *bar = nullptr, *fill = nullptr, *back = nullptr;
};

TEST_F(HitPointsBarTest, TheBarFollowsHitsAndResetsAndHidesAtFullHealth) {
    EXPECT_FALSE(bar->activeSelf()) << "a creature at full health shows no bar";
    record->TakeDamage(1);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_EQ(fill->transform()->localScale(), Vector3(0.75f, 1, 1));
    EXPECT_EQ(back->transform()->localScale(), Vector3(0.25f, 1, 1));
    // Three points are left, so nine would overshoot; the share stops at 0 and never turns
    // negative.
    record->TakeDamage(9);
    EXPECT_EQ(fill->transform()->localScale(), Vector3(0.0f, 1, 1)) << "a killing hit empties it";
    record->ResetDamage();
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_EQ(fill->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(HitPointsBarTest, RecordsWithoutAMaximumReadAsFull) {
    // A maximum of zero would make the share a division by zero, so it reads as full, as does a
    // missing record.
    record->maxHitPoints = 0;
    EXPECT_EQ(hitPoints->share(), 1.0f);
    hitPoints->damageable = nullptr;
    EXPECT_EQ(hitPoints->share(), 1.0f);
}

}  // namespace
