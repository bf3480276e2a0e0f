// The turret's recoil answering the attack affector's shots.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/damage_collider.h"
#include "actors/damager.h"
#include "actors/targetable.h"
#include "core/poolable.h"
#include "platform/physics/physics_fixture.h"
#include "towers/attack_affector.h"
#include "towers/hitscan_attack.h"
#include "towers/hitscan_launcher.h"
#include "towers/recoil.h"
#include "towers/targetter.h"

namespace Rampart {
namespace {

using Platform::SceneObject;
using Platform::Vector3;

// Frames of 1/32 s add up exactly, so the shots fall on known frames.
constexpr float k_Frame = 1.0f / 32.0f;

class RecoilTest : public Testing::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        SceneObject* target = At("target", {3, 0, 0});
        Box(target, Vector3(1.0f));
        Kinematic(target);
        auto* t = target->Add<Targetable>();
        t->configuration.SetMaxHealth(1000.0f);
        t->configuration.Init();
        target->Add<DamageCollider>();

        shot = SceneObject::CreateInert("shot");
        shot->Add<Poolable>();
        shot->Add<Damager>()->damage = 1.0f;
        shot->Add<HitscanAttack>()->delay = 0.0f;
    }

    // A weapon at the origin firing twice a second, and a barrel on its turret with the recoil.
    Recoil* Weapon(float kick, float returnTime) {
        Platform::World::ConstructionScope scope(*world);
        SceneObject* o = At("weapon", Vector3(0.0f));
        auto* targetter = o->Add<Targetter>();
        targetter->attachedCollider = Sphere(o, 5.0f, true);
        o->Add<HitscanLauncher>();
        auto* attack = o->Add<AttackAffector>();
        attack->towerTargetter = targetter;
        attack->projectile = shot.get();
        attack->fireRate = 2.0f;
        attack->projectilePoints.emplace_back(At("muzzle", Vector3(0, 1, 0), o)->transform());
        attack->Initialize(nullptr);

        SceneObject* barrel = At("barrel", Vector3(0.0f), o);
        barrel->transform()->SetLocalPosition({0.0f, 1.5f, 0.2f});
        auto* recoil = barrel->Add<Recoil>();
        recoil->affector = attack;
        recoil->kick = kick;
        recoil->returnTime = returnTime;
        return recoil;
    }

    std::unique_ptr<SceneObject> shot;
};

TEST_F(RecoilTest, EachShotKicksTheBarrelBackAndItEasesHomeBeforeTheNext) {
    Recoil* recoil = Weapon(0.3f, 8 * k_Frame);
    const Vector3 rest{0.0f, 1.5f, 0.2f};
    std::vector<int> kicked;
    float previousZ = rest.z;
    for (int frame = 1; frame <= 40; ++frame) {
        Frames(1, k_Frame);
        const Vector3 p = recoil->transform()->localPosition();
        EXPECT_FLOAT_EQ(p.x, rest.x);
        EXPECT_FLOAT_EQ(p.y, rest.y);
        EXPECT_LE(p.z, rest.z);
        if (p.z < previousZ - 0.1f)
            kicked.push_back(frame);
        else
            EXPECT_GE(p.z, previousZ - 1e-6f) << "moves back only at a shot, frame " << frame;
        previousZ = p.z;
    }
    // The first shot once the half-second period ran down, the second a period later.
    EXPECT_EQ(kicked, (std::vector<int>{16, 32}));
    // Eight frames after a shot the barrel is home exactly.
    Frames(2, k_Frame);
    EXPECT_FLOAT_EQ(recoil->offset(), 0.0f);
    EXPECT_EQ(recoil->transform()->localPosition(), rest);
}

}  // namespace
}  // namespace Rampart
