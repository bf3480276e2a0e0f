// A slowing tower on its own: units in its range walk slower until they leave it or the tower
// goes.

#include "towers/slow_affector.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/agent.h"
#include "actors/agent_slower.h"
#include "actors/simple_alignment.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/physics_fixture.h"
#include "platform/render/particle_system.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/reflection.h"
#include "towers/targetter.h"
#include "towers/tower.h"
#include "towers/tower_level.h"
#include "towers/tower_level_data.h"

namespace Testing {
// A unit that stands where the test puts it.
class StandingUnit : public Rampart::Agent {
public:
    // Both overrides are empty so that no path logic moves the unit; its place changes when a test
    // calls SetPosition.
    void PathUpdate() override {}
    void OnPartialPathUpdate() override {}
};
}  // namespace Testing

PLATFORM_REFLECT(Testing::StandingUnit) {
    type.Base<Rampart::Agent>();
}

namespace Rampart {
namespace {

using Platform::SceneObject;
using Platform::Vector3;
using Testing::StandingUnit;

constexpr float k_Speed = 4.0f;
// The slow multiplies the unit's speed: 4 * 0.5 gives 2, and the harder factor 0.25 used further
// down gives 1.
constexpr float k_SlowFactor = 0.5f;

class SlowAffectorTest : public Testing::PhysicsTest {
protected:
    // A slowing tower at `at` with a 5 m range.
    SlowAffector* SlowTower(const Vector3& at, const IAlignmentProvider* alignment = nullptr) {
        // The scope holds back enabling until the function returns, so the components start with
        // their range, factor and targetter already set.
        Platform::World::ConstructionScope scope(*world);
        SceneObject* o = At("frost", at);
        auto* targetter = o->Add<Targetter>();
        targetter->attachedCollider = Sphere(o, 5.0f, true);
        auto* slow = o->Add<SlowAffector>();
        slow->slowFactor = k_SlowFactor;
        slow->towerTargetter = targetter;
        auto* burst = Make("burst", o)->Add<Platform::ParticleSystem>();
        // With play on awake off, a playing burst can be taken as the answer to a unit entering
        // the range.
        burst->main.playOnAwake = false;
        slow->enterParticleSystem = burst;
        slow->Initialize(alignment);
        return slow;
    }
    StandingUnit* Unit(const Vector3& at, SimpleAlignment* alignment = nullptr) {
        Platform::World::ConstructionScope scope(*world);
        SceneObject* o = At("unit", at);
        o->Add<Platform::NavAgent>()->speed = k_Speed;
        auto* unit = o->Add<StandingUnit>();
        if (alignment) unit->configuration.alignment.engineObjectReference = alignment;
        // The collider is what the tower's trigger meets. With a radius of 0.4, a unit at x = 3
        // spans 2.6 to 3.4 and lies inside the 5 m range, while one at z = 8 spans 7.6 to 8.4 and
        // lies clear of it.
        Sphere(o, 0.4f);
        Kinematic(o);
        return unit;
    }
    static float Speed(const StandingUnit* unit) { return unit->navAgent()->speed; }
    // The slow is a component on the unit, so its absence shows that the effect was taken away,
    // which a restored speed alone would not prove.
    static bool Slowed(const StandingUnit* unit) { return unit->Get<AgentSlower>() != nullptr; }

    // These own the assets and level templates for the whole test; a tower level holds only a
    // plain pointer to its data, which has to stay valid while copies of the tower use it.
    std::vector<std::unique_ptr<TowerLevelData>> levelData;
    std::vector<std::unique_ptr<SceneObject>> templates;
};

TEST_F(SlowAffectorTest, AUnitIsSlowedWhileInRangeAndOnlyUnits) {
    SlowAffector* slow = SlowTower({0, 0, 0});
    StandingUnit* unit = Unit({20, 0, 0});
    SceneObject* crate = At("crate", {2, 0, 0});  // a targetable that is no unit
    Box(crate, Vector3(1.0f));
    Kinematic(crate);
    auto* crateTarget = crate->Add<Targetable>();
    Steps(2);
    EXPECT_FALSE(crate->Get<AgentSlower>());
    EXPECT_EQ(Speed(unit), k_Speed);

    // The second visit shows that the slow can be applied afresh and does not build up: the speed
    // goes 4, 2, 4, 2, 4.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        unit->transform()->SetPosition({3, 0, 0});
        Steps(2);
        EXPECT_TRUE(Slowed(unit));
        EXPECT_FLOAT_EQ(Speed(unit), k_Speed * k_SlowFactor);
        EXPECT_TRUE(slow->enterParticleSystem->isPlaying());
        // Stopped by hand, so that on the next visit a playing burst must come from the new entry
        // and not from this one.
        slow->enterParticleSystem->Stop();

        unit->transform()->SetPosition({0, 0, 8});
        Steps(2);
        EXPECT_FALSE(Slowed(unit)) << "the slow lifts as the unit leaves";
        EXPECT_FLOAT_EQ(Speed(unit), k_Speed);
    }
    // The crate has stood in range throughout, so it holds the targetter's single target while the
    // unit comes and goes.
    EXPECT_EQ(slow->targetter()->GetTarget(), crateTarget) << "the unit was slowed without being the target";
}

TEST_F(SlowAffectorTest, AUnitSteppingFromOneTowersRangeIntoAnothersKeepsOnlyTheSecondSlow) {
    // The ranges cover x from -15 to -5 and from 5 to 15 and do not touch. The unit starts 2 m
    // from the first tower and ends 2 m from the second.
    SlowTower({-10, 0, 0});
    SlowAffector* second = SlowTower({10, 0, 0});
    second->slowFactor = 0.25f;
    StandingUnit* unit = Unit({-8, 0, 0});
    Steps(2);
    ASSERT_FLOAT_EQ(Speed(unit), k_Speed * k_SlowFactor);
    unit->transform()->SetPosition({8, 0, 0});  // leaves one and enters the other in one step
    // Checked after each single step, because the leave and the enter fall together: whichever is
    // handled first, the unit must never be seen without a slow or with both. A leftover first
    // slow would show as a second entry in the effects.
    for (int frame = 0; frame < 3; ++frame) {
        Steps(1);
        ASSERT_TRUE(Slowed(unit)) << "frame " << frame;
        EXPECT_EQ(unit->Get<AgentSlower>()->currentEffects(), std::vector<float>{0.25f});
        EXPECT_FLOAT_EQ(Speed(unit), k_Speed * 0.25f);
    }
    unit->transform()->SetPosition({0, 0, 20});
    Steps(2);
    EXPECT_FALSE(Slowed(unit));
    EXPECT_FLOAT_EQ(Speed(unit), k_Speed);
}

TEST_F(SlowAffectorTest, OnlyUnitsTheTowersSideMayHarmAreSlowed) {
    SimpleAlignment player, enemy, ally;
    // Harm is decided by the tower side's list of opponents. The ally is not on it and is spared,
    // while a missing side on either end lets the slow through.
    player.opponents = {&enemy};
    struct Case {
        const char* name;
        SimpleAlignment* tower;
        SimpleAlignment* unit;
        bool slowed;
    };
    const Case cases[] = {
        {"an enemy", &player, &enemy, true},
        {"an ally", &player, &ally, false},
        {"a unit of no side", &player, nullptr, true},
        {"a tower of no side", nullptr, &ally, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps the previous tower and unit from taking part in this
        // one.
        Restart();
        SlowTower({0, 0, 0}, c.tower);
        StandingUnit* unit = Unit({2, 0, 0}, c.unit);
        Steps(2);
        EXPECT_EQ(Slowed(unit), c.slowed);
        EXPECT_FLOAT_EQ(Speed(unit), c.slowed ? k_Speed * k_SlowFactor : k_Speed);
    }
}

TEST_F(SlowAffectorTest, TheSlowOfATowerThatGoesFromUnderAUnitIsLifted) {
    // A frost tower whose second level slows harder.
    auto root = SceneObject::CreateInert("frost");
    auto* tower = root->Add<Tower>();
    for (float factor : {0.5f, 0.25f}) {
        auto data = std::make_unique<TowerLevelData>();
        auto level = SceneObject::CreateInert("frost level");
        auto* towerLevel = level->Add<TowerLevel>();
        // The plain pointer stays good when the data is moved into levelData below, since moving a
        // unique_ptr does not move the object it owns.
        towerLevel->levelData = data.get();
        SceneObject* weapon = level->AddInertChild("weapon");
        auto* range = weapon->Add<Platform::SphereCollider>();
        range->SetRadius(5.0f);
        range->SetTrigger(true);
        auto* targetter = weapon->Add<Targetter>();
        targetter->attachedCollider = range;
        // No particle system is given here, so this slow also has to work without one.
        auto* slow = weapon->Add<SlowAffector>();
        slow->slowFactor = factor;
        slow->towerTargetter = targetter;
        tower->levels.emplace_back(towerLevel);
        levelData.push_back(std::move(data));
        templates.push_back(std::move(level));
    }

    for (bool sold : {true, false}) {
        SCOPED_TRACE(sold ? "sold" : "upgraded");
        Restart();
        // The unit stays at 2 m while the tower goes, so it never walks out of the range; the slow
        // has to be lifted by the tower's own removal.
        StandingUnit* unit = Unit({2, 0, 0});
        Tower* built = Platform::Instantiate(tower);
        built->Initialize(nullptr, {});
        Steps(2);
        ASSERT_FLOAT_EQ(Speed(unit), k_Speed * 0.5f);
        if (sold) {
            built->Sell();
            Steps(2);
            EXPECT_FALSE(Slowed(unit));
            EXPECT_FLOAT_EQ(Speed(unit), k_Speed);
        } else {
            ASSERT_TRUE(built->UpgradeTower());
            Steps(2);
            ASSERT_TRUE(Slowed(unit));
            // The list must hold the one factor 0.25, for a speed of 4 * 0.25 = 1. Had the first
            // level's 0.5 stayed behind, there would be two entries.
            EXPECT_EQ(unit->Get<AgentSlower>()->currentEffects(), std::vector<float>{0.25f})
                << "only the new level's";
            EXPECT_FLOAT_EQ(Speed(unit), k_Speed * 0.25f);
            unit->transform()->SetPosition({0, 0, 8});
            Steps(2);
            EXPECT_FALSE(Slowed(unit));
            EXPECT_FLOAT_EQ(Speed(unit), k_Speed);
        }
    }
}

}  // namespace
}  // namespace Rampart
