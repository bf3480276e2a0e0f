// The attack affector's conditions set from code: the fire condition may veto a shot when one is
// due; the search condition is kept for content and never asked.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "actors/damager.h"
#include "actors/targetable.h"
#include "platform/physics/physics_fixture.h"
#include "platform/scene/reflection.h"
#include "platform/scene/world.h"
#include "towers/attack_affector.h"
#include "towers/launcher.h"
#include "towers/targetter.h"

namespace Testing {
// Counts the shots it is given and throws the attack object away.
class CountingLauncher : public Rampart::Launcher {
public:
    int shots = 0;
    using Rampart::Launcher::Launch;
    void Launch(Rampart::Targetable*, Platform::SceneObject* attack, Platform::Transform*) override {
        ++shots;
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
        SceneObject* target = At("target", {3, 0, 0});
        Box(target, Vector3(1.0f));
        Kinematic(target);
        target->Add<Targetable>();

        Platform::World::ConstructionScope scope(*world);
        SceneObject* o = At("weapon", Vector3(0.0f));
        auto* targetter = o->Add<Targetter>();
        targetter->attachedCollider = Sphere(o, 5.0f, true);
        launcher = o->Add<CountingLauncher>();
        auto* attack = o->Add<AttackAffector>();
        attack->towerTargetter = targetter;
        attack->projectile = projectile.get();
        attack->fireRate = 2.0f;
        attack->projectilePoints.emplace_back(o->transform());
        attack->Initialize(nullptr);
        return attack;
    }

    std::unique_ptr<SceneObject> projectile;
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

}  // namespace
}  // namespace Rampart
