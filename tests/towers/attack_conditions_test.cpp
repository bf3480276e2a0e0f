// The attack affector's conditions set from code: the fire condition may veto a shot when one is
// due; the search condition is kept for content and never asked. A weapon with nothing to shoot
// at sleeps (its targetter without a turret and its attack) and, woken by a target entering,
// fires on the frames its timer gives, as a weapon that never slept would.

#include <gtest/gtest.h>

#include <functional>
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
// Counts the shots it is given, notes their frames (counted from the frame it was made in) and
// throws the attack object away.
class CountingLauncher : public Rampart::Launcher {
public:
    int shots = 0;
    std::vector<int> shotFrames;
    uint64_t madeAt = Platform::Time::frameCount();
    using Rampart::Launcher::Launch;
    void Launch(Rampart::Targetable*, Platform::SceneObject* attack, Platform::Transform*) override {
        ++shots;
        shotFrames.push_back(static_cast<int>(Platform::Time::frameCount() - madeAt));
        Platform::Destroy(attack);
    }
};
}  // namespace Testing

PLATFORM_REFLECT(Testing::CountingLauncher) {
    type.Base<Rampart::Launcher>();
}

namespace Rampart {
namespace {

using Platform::SceneObject;
using Platform::Vector3;
using Testing::CountingLauncher;
using Hook = Platform::Component::Hook;

constexpr float k_Frame = 0.125f;  // fire rate 2: a shot every fourth frame

class AttackConditionsTest : public Testing::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        projectile = SceneObject::CreateInert("bolt");
        projectile->Add<Damager>()->damage = 1.0f;
    }
    // A target in range of a weapon at the origin that fires twice a second.
    AttackAffector* Weapon() {
        Target("target", {3, 0, 0});
        return Weapon(false);
    }
    // A weapon at the origin with a 5 m reach that fires twice a second, with or without a turret.
    AttackAffector* Weapon(bool withTurret) {
        Platform::World::ConstructionScope scope(*world);
        SceneObject* o = At("weapon", Vector3(0.0f));
        targetter = o->Add<Targetter>();
        targetter->attachedCollider = Sphere(o, 5.0f, true);
        if (withTurret) targetter->turret = At("turret", Vector3(0.0f), o)->transform();
        launcher = o->Add<CountingLauncher>();
        auto* attack = o->Add<AttackAffector>();
        attack->towerTargetter = targetter;
        attack->projectile = projectile.get();
        attack->fireRate = 2.0f;
        attack->projectilePoints.emplace_back(o->transform());
        attack->Initialize(nullptr);
        return attack;
    }
    Targetable* Target(const char* name, const Vector3& at) {
        SceneObject* o = At(name, at);
        Box(o, Vector3(1.0f));
        Kinematic(o);
        return o->Add<Targetable>();
    }

    std::unique_ptr<SceneObject> projectile;
    Targetter* targetter = nullptr;
    CountingLauncher* launcher = nullptr;
};

TEST_F(AttackConditionsTest, TheFireConditionIsAskedWhenAShotIsDueAndMayVetoIt) {
    struct Case {
        const char* name;
        bool setFire;
        bool fireAnswer;
        bool setSearch;
        int shots;
    };
    const Case cases[] = {
        {"no conditions", false, false, false, 2},
        {"fire allowed", true, true, false, 2},
        {"fire vetoed", true, false, false, 0},
        {"search refused", false, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        AttackAffector* attack = Weapon();
        int fireAsked = 0, searchAsked = 0;
        if (c.setFire)
            attack->fireCondition = [&fireAsked, &c] {
                ++fireAsked;
                return c.fireAnswer;
            };
        if (c.setSearch)
            attack->searchCondition = [&searchAsked] {
                ++searchAsked;
                return false;
            };
        Frames(8, k_Frame);
        EXPECT_NE(attack->trackingEnemy(), nullptr);
        EXPECT_EQ(launcher->shots, c.shots);
        EXPECT_EQ(fireAsked, c.setFire ? 2 : 0) << "asked only when a shot is due";
        EXPECT_EQ(searchAsked, 0);
    }
}

TEST_F(AttackConditionsTest, AVetoedShotWaitsAFullPeriodOnceTheConditionAllowsIt) {
    AttackAffector* attack = Weapon();
    bool allowed = false;
    attack->fireCondition = [&allowed] { return allowed; };
    Frames(8, k_Frame);
    ASSERT_EQ(launcher->shots, 0);
    allowed = true;
    Frames(3, k_Frame);
    EXPECT_EQ(launcher->shots, 0) << "the vetoed shot is not made up at once";
    Frames(1, k_Frame);
    EXPECT_EQ(launcher->shots, 1);
    attack->fireCondition = nullptr;  // cleared: shots are no longer asked about
    Frames(4, k_Frame);
    EXPECT_EQ(launcher->shots, 2);
}

TEST_F(AttackConditionsTest, AnIdleWeaponSleepsAndOnceWokenFiresOnTheFramesItsTimerGives) {
    AttackAffector* attack = Weapon(false);
    Targetable* first = Target("first", {30, 0, 0});
    Targetable* second = Target("second", {30, 0, 0});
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

TEST_F(AttackConditionsTest, ATurretKeepsItsTargetterAwakeForTheIdleSweep) {
    AttackAffector* attack = Weapon(true);
    Frames(8, k_Frame);
    EXPECT_FALSE(attack->hookAwake(Hook::Update));
    EXPECT_TRUE(targetter->hookAwake(Hook::Update));
}

}  // namespace
}  // namespace Rampart
