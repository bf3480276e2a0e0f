/*
 * Flies a kinematic shell into a victim box one physics step at a time and checks what the touch
 * does to the victim's health, to the events on both sides and to the particle effect. Victim and
 * Shell build the two sides and leave the zone and the shell in the fixture. Fly moves whatever
 * the shell field points to, so that field must be set first, by Shell or by hand. The tests
 * subscribe before they fly and read the results afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/damage_collider.h"
#include "actors/damage_trigger.h"
#include "actors/damageable_behaviour.h"
#include "actors/damager.h"
#include "actors/simple_alignment.h"
#include "platform/physics/physics_fixture.h"
#include "platform/scene/reflection.h"

using namespace Rampart;
using Platform::Vector3;

namespace {

class DamageZoneTest : public Testing::PhysicsTest {
protected:
    // A 2 m victim box at the origin (a trigger or solid) with 100 health.
    DamageableBehaviour* Victim(bool trigger) {
        Platform::SceneObject* o = At("victim", Vector3(0.0f));
        Box(o, Vector3(2.0f), trigger);
        auto* b = o->Add<DamageableBehaviour>();
        if (trigger)
            zone = o->Add<DamageTrigger>();
        else
            zone = o->Add<DamageCollider>();
        // Half of the shell's damage arrives: 40 becomes 20, so 100 health ends at 80.
        zone->damageScale = 0.5f;
        return b;
    }
    // A kinematic shell with a damager, 3 m along -x, moved 0.25 m a step towards the victim.
    Damager* Shell(float damage) {
        shell = At("shell", Vector3(-3.0f, 0, 0));
        Sphere(shell, 0.25f);
        Kinematic(shell);
        auto* d = shell->Add<Damager>();
        d->SetDamage(damage);
        d->SetDamage(-5);  // ignored
        return d;
    }
    void Fly(int steps) {
        for (int i = 0; i < steps; ++i) {
            // One physics step follows each small move, so the contact is found on the way in.
            // Twelve steps cover 3 m and end at the victim's centre: the shell enters the box and
            // never leaves it, which makes one touch.
            shell->transform()->Translate(Vector3(0.25f, 0, 0), Platform::Space::World);
            Steps(1);
        }
    }

    DamageZone* zone = nullptr;
    Platform::SceneObject* shell = nullptr;
};

TEST_F(DamageZoneTest, ZonesApplyScaledDamageOncePerTouchAndTellTheDamager) {
    for (bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "trigger" : "collider");
        // Both passes build the same objects at the same places, so the second must begin in a new
        // world.
        Restart();
        DamageableBehaviour* victim = Victim(trigger);
        Damager* damager = Shell(40);
        EXPECT_EQ(damager->damage, 40.0f);
        std::vector<Vector3> told, hits;
        float shellAtHit = 0.0f;
        damager->hasDamaged.Subscribe([&](Vector3 p) { told.push_back(p); });
        victim->hit.Subscribe([&](HitInfo h) {
            hits.push_back(h.damagePoint());
            // Read inside the event, because the shell flies on after the hit and its final
            // position would be wrong.
            shellAtHit = shell->transform()->position().x;
        });
        Fly(12);
        // A second application during the same touch would leave 60.
        EXPECT_EQ(victim->configuration.currentHealth(), 80.0f);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(told, hits);
        if (trigger)
            // The entering collider's point nearest the damager: its own centre.
            EXPECT_NEAR(hits[0].x, shellAtHit, 1e-4f);
        else
            EXPECT_NEAR(hits[0].x, -1.0f, 0.05f) << "the contacts lie on the victim's face";
    }
}

TEST_F(DamageZoneTest, AlignmentsAndMissingPartsStopTheDamage) {
    SimpleAlignment friendly, foe;
    friendly.opponents = {};
    DamageableBehaviour* victim = Victim(true);
    // The victim needs an alignment of its own here: without one, the damage would be let through
    // whatever the attacker's list says.
    victim->configuration.alignment.engineObjectReference = &foe;
    Damager* damager = Shell(40);
    damager->alignment.engineObjectReference = &friendly;
    int hits = 0;
    victim->hit.Subscribe([&](HitInfo) { ++hits; });
    Fly(12);
    EXPECT_EQ(hits, 1) << "the hit is reported";
    EXPECT_EQ(victim->configuration.currentHealth(), 100.0f) << "but its alignment may not hurt this one";

    // Something without a damager passes through unnoticed.
    Restart();
    victim = Victim(true);
    // Set by hand instead of through Shell, so that Fly moves an object that has a collider and a
    // body but no damager.
    shell = At("stone", Vector3(-3.0f, 0, 0));
    Sphere(shell, 0.25f);
    Kinematic(shell);
    Fly(12);
    EXPECT_EQ(victim->configuration.currentHealth(), 100.0f);
}

TEST_F(DamageZoneTest, CollisionsPlayThePooledEffectAtTheDamager) {
    // The template is inert and FindAll does not count it, so what is found later are copies. It
    // must outlive both flights, as the damager keeps a plain pointer to its particle system.
    auto effect = Platform::SceneObject::CreateInert("spark");
    auto* particles = effect->Add<Platform::ParticleSystem>();
    Victim(false);
    Damager* damager = Shell(1);
    damager->collisionParticles = particles;
    Fly(12);
    std::vector<Platform::ParticleSystem*> played;
    for (auto* p : world->FindAll<Platform::ParticleSystem>())
        if (p->isPlaying()) played.push_back(p);
    ASSERT_EQ(played.size(), 1u);
    // The shell's centre is at -1.25 when its 0.25 m radius reaches the face at -1. The tolerance
    // leaves room for one 0.25 m step.
    EXPECT_NEAR(played[0]->transform()->position().x, -1.25f, 0.3f);

    damager->chanceToSpawnCollisionPrefab = -1.0f;  // never
    // Back to the start, so that the second flight makes a new touch.
    shell->transform()->SetPosition({-3, 0, 0});
    Fly(12);
    EXPECT_EQ(world->FindAll<Platform::ParticleSystem>().size(), 1u);
}

}  // namespace
