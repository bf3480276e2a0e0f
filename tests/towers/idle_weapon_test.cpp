// A weapon with nothing to shoot at sleeps (its targetter without a turret and its attack) and
// wakes when a target enters, firing on the frames its timer gives, as a weapon that never
// slept would.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/damager.h"
#include "actors/targetable.h"
#include "platform/physics/physics_fixture.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "towers/attack_affector.h"
#include "towers/launcher.h"
#include "towers/targetter.h"

namespace Testing {
// Notes the frame of each shot it is given (counted from the frame it was made in) and throws
// the attack object away.
class FrameNotingLauncher : public Rampart::Launcher {
public:
    std::vector<int> shotFrames;
    uint64_t madeAt = Platform::Time::frameCount();
    using Rampart::Launcher::Launch;
    void Launch(Rampart::Targetable*, Platform::SceneObject* attack, Platform::Transform*) override {
        shotFrames.push_back(static_cast<int>(Platform::Time::frameCount() - madeAt));
        Platform::Destroy(attack);
    }
};
}  // namespace Testing

PLATFORM_REFLECT(Testing::FrameNotingLauncher) {
    type.Base<Rampart::Launcher>();
}

namespace Rampart {
namespace {

using Platform::SceneObject;
using Platform::Vector3;
using Hook = Platform::Component::Hook;

constexpr float k_Frame = 0.125f;  // fire rate 2: a shot every fourth frame

class IdleWeaponTest : public Testing::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        projectile = SceneObject::CreateInert("bolt");
        projectile->Add<Damager>()->damage = 1.0f;
    }
    // A weapon at the origin with a 5 m reach, firing twice a second, with or without a turret.
    AttackAffector* Weapon(bool withTurret) {
        Platform::World::ConstructionScope scope(*world);
        SceneObject* o = At("weapon", Vector3(0.0f));
        targetter = o->Add<Targetter>();
        targetter->attachedCollider = Sphere(o, 5.0f, true);
        if (withTurret) targetter->turret = At("turret", Vector3(0.0f), o)->transform();
        launcher = o->Add<Testing::FrameNotingLauncher>();
        auto* attack = o->Add<AttackAffector>();
        attack->towerTargetter = targetter;
        attack->projectile = projectile.get();
        attack->fireRate = 2.0f;
        attack->projectilePoints.emplace_back(o->transform());
        attack->Initialize(nullptr);
        return attack;
    }
    // Out of reach until moved in.
    Targetable* Target(const char* name) {
        SceneObject* o = At(name, {30, 0, 0});
        Box(o, Vector3(1.0f));
        Kinematic(o);
        return o->Add<Targetable>();
    }

    std::unique_ptr<SceneObject> projectile;
    Targetter* targetter = nullptr;
    Testing::FrameNotingLauncher* launcher = nullptr;
};

TEST_F(IdleWeaponTest, SleepsWhileIdleAndFiresOnTheSameFramesOnceWoken) {
    AttackAffector* attack = Weapon(false);
    Targetable* first = Target("first");
    Targetable* second = Target("second");
    Frames(8, k_Frame);  // the timer runs out at frame 4
    EXPECT_FALSE(attack->hookAwake(Hook::Update));
    EXPECT_FALSE(targetter->hookAwake(Hook::Update));

    first->transform()->SetPosition({3, 0, 0});
    Frames(5, k_Frame);  // acquired at frame 9, with the timer run out: a shot at once, then every fourth
    EXPECT_EQ(launcher->shotFrames, (std::vector<int>{9, 13}));
    EXPECT_TRUE(attack->hookAwake(Hook::Update));

    // Lost with the timer running: it keeps counting, so a target back before it ran out gets
    // its shot when the period ends, not a period after it came.
    first->Remove();
    Frames(2, k_Frame);
    second->transform()->SetPosition({-3, 0, 0});
    Frames(2, k_Frame);
    EXPECT_EQ(launcher->shotFrames, (std::vector<int>{9, 13, 17}));

    second->Remove();
    Frames(6, k_Frame);
    EXPECT_FALSE(attack->hookAwake(Hook::Update));
    EXPECT_FALSE(targetter->hookAwake(Hook::Update));
    EXPECT_EQ(launcher->shotFrames.size(), 3u);
}

TEST_F(IdleWeaponTest, ATurretKeepsItsTargetterAwakeForTheIdleSweep) {
    AttackAffector* attack = Weapon(true);
    Frames(8, k_Frame);
    EXPECT_FALSE(attack->hookAwake(Hook::Update));
    EXPECT_TRUE(targetter->hookAwake(Hook::Update));
}

}  // namespace
}  // namespace Rampart
