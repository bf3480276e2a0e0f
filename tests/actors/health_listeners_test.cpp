/*
 * Checks the components that react to a unit's health: a listener that forwards events, a bar that
 * shows the share left, and an effect played at death. Each test wires one of them to a
 * DamageableBehaviour, changes the health through TakeDamage, Kill or the record itself, and reads
 * the result at once. Only the bar's turn towards the camera needs a frame to pass. The exact
 * order of events matters, because the listener hears them in the order in which it and the
 * component subscribed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/damageable_behaviour.h"
#include "actors/damageable_listener.h"
#include "actors/death_effect.h"
#include "actors/health_visualizer.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "support/world_fixture.h"

using namespace Rampart;
using Platform::Vector3;

namespace {

using Lines = std::vector<std::string>;

class HealthListenersTest : public Testing::WorldTest {};

TEST_F(HealthListenersTest, ListenerForwardsEveryHealthEventWhileEnabled) {
    Platform::SceneObject* unit = Make("unit");
    auto* b = unit->Add<DamageableBehaviour>();
    auto* listener = unit->Add<DamageableListener>();  // finds the behaviour on its own object
    Lines heard;
    listener->died.AddListener([&] { heard.push_back("died"); });
    listener->reachedMaxHealth.AddListener([&] { heard.push_back("max"); });
    listener->healed.AddListener([&](HealthChangeInfo) { heard.push_back("healed"); });
    listener->damaged.AddListener([&](HealthChangeInfo) { heard.push_back("damaged"); });
    listener->healthChanged.AddListener([&](HealthChangeInfo i) {
        heard.push_back("changed " + std::to_string(static_cast<int>(i.newHealth)));
    });
    listener->hit.AddListener([&](HitInfo) { heard.push_back("hit"); });

    b->TakeDamage(30, {0, 0, 0}, nullptr);
    // From 70, an increase of 50 stops at 100, which is why the maximum is reported as well as the
    // healing.
    b->configuration.IncreaseHealth(50);
    EXPECT_EQ(heard, (Lines{"changed 70", "damaged", "hit", "changed 100", "healed", "max"}));

    heard.clear();
    // Disabling drops the listener's subscriptions and enabling makes them anew, which moves the
    // listener behind the component in the order of calls.
    listener->SetEnabled(false);
    b->Kill();
    EXPECT_TRUE(heard.empty());
    listener->SetEnabled(true);
    // The record died while the listener was off. SetHealth gives it health again, without which
    // the next Kill would do nothing, and raises only the change event.
    b->configuration.SetHealth(10);
    b->Kill();
    // Subscribed again after the component, the listener hears of the death after the removal
    // that the death caused.
    EXPECT_EQ(heard, (Lines{"changed 10", "changed 0", "damaged", "changed 0", "died"}));
}

TEST_F(HealthListenersTest, HealthBarFollowsTheRecordAndHidesWhenFull) {
    Platform::SceneObject* cameraObject = Make("camera");
    cameraObject->tag = Platform::Camera::kMainCameraTag;
    cameraObject->Add<Platform::Camera>();
    // A quarter turn about y points the camera along +x, so a bar that faces it looks along -x.
    cameraObject->transform()->SetEulerAngles({0, 90, 0});

    auto* b = Make("unit")->Add<DamageableBehaviour>();
    Platform::SceneObject* bar = Make("bar", b->sceneObject());
    Platform::SceneObject* fill = Make("fill", bar);
    Platform::SceneObject* back = Make("back", bar);
    auto* visualizer = bar->Add<HealthVisualizer>();
    visualizer->healthBar = fill->transform();
    visualizer->backgroundBar = back->transform();
    visualizer->AssignDamageable(b);
    Frames(1);
    EXPECT_LT(Platform::Math::Distance(bar->transform()->forward(), {-1, 0, 0}), 1e-5f)
        << "the bar turns to face the camera";

    // 25 of 100 health is lost: the fill scales to 0.75 and the background takes the remaining
    // 0.25.
    b->TakeDamage(25, {0, 0, 0}, nullptr);
    EXPECT_EQ(fill->transform()->localScale(), Vector3(0.75f, 1, 1));
    EXPECT_EQ(back->transform()->localScale(), Vector3(0.25f, 1, 1));
    EXPECT_TRUE(bar->activeSelf());
    b->configuration.IncreaseHealth(100);
    EXPECT_FALSE(bar->activeSelf()) << "hidden at full health";
    visualizer->showWhenFull = true;
    // The health is already 100. Setting it again raises a change event, and that makes the bar
    // apply the new flag.
    b->configuration.SetHealth(100);
    EXPECT_TRUE(bar->activeSelf());

    // Watching another record stops following the first.
    auto* other = Make("other")->Add<DamageableBehaviour>();
    visualizer->AssignDamageable(other);
    // If the bar still followed the first record, this hit would shrink the fill to 0.5.
    b->TakeDamage(50, {0, 0, 0}, nullptr);
    EXPECT_EQ(fill->transform()->localScale(), Vector3(1, 1, 1));
    other->TakeDamage(90, {0, 0, 0}, nullptr);
    EXPECT_NEAR(fill->transform()->localScale().x, 0.1f, 1e-6f);
}

TEST_F(HealthListenersTest, DeathEffectPlaysAtTheObjectWithItsOffset) {
    auto effect = Platform::SceneObject::CreateInert("smoke");
    auto* particles = effect->Add<Platform::ParticleSystem>();
    Platform::SceneObject* unit = Make("unit");
    unit->transform()->SetPosition({3, 0, 4});
    auto* b = unit->Add<DamageableBehaviour>();
    Platform::SceneObject* fx = Make("fx", unit);
    DeathEffect* death;
    {
        // The scope holds back the component's creation until its fields are set, so that it
        // starts with its record, prefab and offset in place.
        Platform::World::ConstructionScope scope(*world);
        death = fx->Add<DeathEffect>();
        death->damageableBehaviour = b;
        death->deathParticleSystemPrefab = particles;
        death->deathEffectOffset = {0, 1, 0};
    }
    b->TakeDamage(10, {0, 0, 0}, nullptr);
    EXPECT_TRUE(world->FindAll<Platform::ParticleSystem>().empty()) << "only death plays it";
    b->Kill();
    auto copies = world->FindAll<Platform::ParticleSystem>();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0]->isPlaying());
    // The unit's position (3, 0, 4) plus the offset (0, 1, 0).
    EXPECT_EQ(copies[0]->transform()->position(), Vector3(3, 1, 4));
}

}  // namespace
