/*
 * Checks the health record, the component around it, the alignments that decide who may hurt whom,
 * and the velocity that a target reports. EventLog subscribes to a record or a component and keeps
 * the events as words, so a test can compare their whole order in one line. Damage first asks the
 * attacker's alignment, then changes the health within its limits, then raises the events; the
 * component adds the hit, its own death and the removal. A record must have gone through Init,
 * directly or by the component's creation, before its health means anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/damageable.h"
#include "actors/damageable_behaviour.h"
#include "actors/simple_alignment.h"
#include "actors/targetable.h"
#include "platform/scene/errors.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "support/world_fixture.h"

using namespace Rampart;
using Platform::Log;

namespace {

// Writes every event of a record (and of its component, if given) as one word, in order.
struct EventLog {
    std::vector<std::string> lines;
    // Holds entries only for events that carry a change. Events that add just a word, such as the
    // component's death, leave no entry, so an index here can be lower than the one in lines.
    std::vector<HealthChangeInfo> infos;

    // The handlers capture this log by pointer, so it must stay alive and in place while the
    // record can still raise events.
    void Watch(Damageable& d) {
        d.healthChanged.Subscribe([this](HealthChangeInfo i) { Add("healthChanged", i); });
        d.damaged.Subscribe([this](HealthChangeInfo i) { Add("damaged", i); });
        d.healed.Subscribe([this](HealthChangeInfo i) { Add("healed", i); });
        d.died.Subscribe([this](HealthChangeInfo i) { Add("died", i); });
        d.reachedMaxHealth.Subscribe([this] { lines.push_back("reachedMaxHealth"); });
    }
    void Watch(DamageableBehaviour& b) {
        // The record is watched before the component's own events, so one log shows both
        // interleaved.
        Watch(b.configuration);
        b.hit.Subscribe([this](HitInfo h) { Add("hit", h.healthChangeInfo()); });
        b.died.Subscribe([this](DamageableBehaviour*) { lines.push_back("component died"); });
        b.removed.Subscribe([this](DamageableBehaviour*) { lines.push_back("removed"); });
    }
    void Add(const char* what, const HealthChangeInfo& i) {
        lines.push_back(what);
        infos.push_back(i);
    }
};

using Lines = std::vector<std::string>;

class HealthTest : public Testing::WorldTest {
protected:
    SimpleAlignment* Alignment(const char* name) {
        auto a = std::make_unique<SimpleAlignment>();
        a->SetAssetId(name);
        // The list owns the alignments through pointers, so the raw pointers handed out stay valid
        // when the list grows.
        alignments.push_back(std::move(a));
        return alignments.back().get();
    }
    static void SetAlignment(Damageable& d, SimpleAlignment* a) { d.alignment.engineObjectReference = a; }

    std::vector<std::unique_ptr<SimpleAlignment>> alignments;
};

TEST_F(HealthTest, AlignmentsDecideWhoMayHurtWhom) {
    SimpleAlignment* player = Alignment("player");
    SimpleAlignment* enemy = Alignment("enemy");
    SimpleAlignment* neutral = Alignment("neutral");
    player->opponents = {enemy};
    enemy->opponents = {player};
    neutral->opponents = {player};  // the question is asked of the attacker, never the victim

    struct Case {
        const char* name;
        SimpleAlignment* attacker;
        SimpleAlignment* victim;
        bool hurts;
    };
    const Case cases[] = {
        {"opponent", player, enemy, true},
        {"same side", enemy, enemy, false},
        {"victim lists the attacker, not the other way", player, neutral, false},
        {"no attacker alignment", nullptr, player, true},
        {"no victim alignment", player, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Damageable victim;
        SetAlignment(victim, c.victim);
        // Init fills the live health from the starting health, here 100.
        victim.Init();
        HealthChangeInfo out;
        EXPECT_EQ(victim.TakeDamage(10, c.attacker, out), c.hurts);
        EXPECT_EQ(victim.currentHealth(), c.hurts ? 90.0f : 100.0f);
        // The attacker's alignment is reported even when the damage is refused.
        EXPECT_EQ(out.damageAlignment, c.attacker);
    }
    // A target without an alignment can be harmed by anyone, even by an alignment that has a list
    // of opponents.
    EXPECT_TRUE(player->CanHarm(nullptr));
}

TEST_F(HealthTest, DamageAndHealingStayWithinZeroAndTheMaximum) {
    Damageable d;
    d.maxHealth = 50;
    d.startingHealth = 30;
    d.Init();
    EventLog log;
    log.Watch(d);
    HealthChangeInfo out;

    // 30 minus 45 would be -15; the health stops at 0 and the record dies in the same call.
    ASSERT_TRUE(d.TakeDamage(45, nullptr, out));
    EXPECT_EQ(d.currentHealth(), 0.0f);
    EXPECT_EQ(log.lines, (Lines{"healthChanged", "damaged", "died"}));
    // Only healthChanged carries the change; damaged and died see the health before the hit.
    EXPECT_EQ(log.infos[0].oldHealth, 30.0f);
    EXPECT_EQ(log.infos[0].newHealth, 0.0f);
    for (const HealthChangeInfo* i : {&log.infos[1], &log.infos[2], &out}) {
        EXPECT_EQ(i->oldHealth, 30.0f);
        EXPECT_EQ(i->healthDifference(), 0.0f);
        EXPECT_EQ(i->damageable, &d);
    }

    // Only the words are cleared. The infos from the first hit stay, so later indices into them
    // would count on from there.
    log.lines.clear();
    EXPECT_FALSE(d.TakeDamage(5, nullptr, out)) << "a dead record refuses damage";
    EXPECT_TRUE(log.lines.empty());

    // A dead record can still be healed: 0 plus 80 is cut to the maximum of 50.
    HealthChangeInfo healed = d.IncreaseHealth(80);
    EXPECT_EQ(d.currentHealth(), 50.0f);
    EXPECT_EQ(log.lines, (Lines{"healthChanged", "healed", "reachedMaxHealth"}));
    // Like damaged and died, the returned change holds the health from before the increase on both
    // sides.
    EXPECT_EQ(healed.oldHealth, 0.0f);
    EXPECT_EQ(healed.newHealth, 0.0f);

    log.lines.clear();
    // The health is already at its maximum of 50, so the 10 points are cut off. The events are
    // still those of damage, with neither healed nor reachedMaxHealth.
    ASSERT_TRUE(d.TakeDamage(-10, nullptr, out)) << "negative damage heals through the same path";
    EXPECT_EQ(d.currentHealth(), 50.0f);
    EXPECT_EQ(log.lines, (Lines{"healthChanged", "damaged"}));

    d.SetHealth(-7);
    EXPECT_EQ(d.currentHealth(), -7.0f);
    d.SetHealth(500);
    EXPECT_EQ(d.currentHealth(), 500.0f) << "SetHealth does not clamp";
}

TEST_F(HealthTest, MaximumsAndBadValues) {
    Damageable d;
    d.Init();
    // Zero and negative maximums are refused and leave the record as it was.
    d.SetMaxHealth(0);
    d.SetMaxHealth(-3, 5);
    EXPECT_EQ(d.maxHealth, 100.0f);
    // With one argument the starting health follows the maximum; the second argument sets it
    // apart.
    d.SetMaxHealth(40);
    EXPECT_EQ(d.startingHealth, 40.0f);
    EXPECT_EQ(d.currentHealth(), 100.0f) << "the live health is left alone";
    d.SetMaxHealth(60, 20);
    EXPECT_EQ(d.maxHealth, 60.0f);
    EXPECT_EQ(d.startingHealth, 20.0f);

    // Written straight to the field, since SetMaxHealth would refuse it. Reading the normalised
    // health then logs an error and repairs the maximum to 1, so 0.5 of 1 gives 0.5 instead of a
    // division by zero.
    d.maxHealth = 0;
    d.SetHealth(0.5f);
    EXPECT_EQ(d.normalisedHealth(), 0.5f);
    EXPECT_TRUE(Log::Contains(Platform::LogLevel::Error, "Max Health is 0"));
    EXPECT_EQ(d.maxHealth, 1.0f);

    EventLog log;
    log.Watch(d);
    HealthChangeInfo out;
    // Not-a-number must be stopped at each entry: it compares false with everything, so a clamp or
    // a death check could not catch it later.
    EXPECT_FALSE(d.TakeDamage(std::nanf(""), nullptr, out));
    d.SetHealth(std::nanf(""));
    d.IncreaseHealth(std::nanf(""));
    EXPECT_EQ(d.currentHealth(), 0.5f);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(Log::Count(Platform::LogLevel::Error), 4u);
}

TEST_F(HealthTest, AnAlignmentReferenceThatIsNoAlignmentIsDropped) {
    SimpleAlignment* enemy = Alignment("enemy");
    auto* victim = Make("victim")->Add<DamageableBehaviour>();
    // The component was created on the line before, without a scope, so the wrong reference
    // escapes the check at creation and shows up as a throw from GetInterface.
    victim->configuration.alignment.engineObjectReference = victim->sceneObject();
    EXPECT_THROW(victim->configuration.alignment.GetInterface(), Platform::InvalidCastError);
    // Creation reports it once and the record is left without an alignment.
    auto* other = Make("other");
    {
        Platform::World::ConstructionScope scope(*world);
        auto* b = other->Add<DamageableBehaviour>();
        b->configuration.alignment.engineObjectReference = other;
    }
    EXPECT_TRUE(Log::Contains(Platform::LogLevel::Error, "is not an alignment"));
    auto* b = other->Get<DamageableBehaviour>();
    EXPECT_EQ(b->configuration.alignmentProvider(), nullptr);
    // With its alignment dropped the victim has no side, so any attacker may hurt it and 100 goes
    // to 90.
    b->TakeDamage(10, {0, 0, 0}, enemy);
    EXPECT_EQ(b->configuration.currentHealth(), 90.0f);
}

TEST_F(HealthTest, KillRaisesDeathThenRemovalInOrder) {
    // Listening from before the component's creation sees the record's own order.
    EventLog log;
    DamageableBehaviour* b;
    {
        Platform::World::ConstructionScope scope(*world);
        b = Make("unit")->Add<DamageableBehaviour>();
        log.Watch(*b);
    }
    EXPECT_EQ(b->configuration.currentHealth(), 100.0f) << "created at its starting health";
    b->Kill();
    EXPECT_EQ(log.lines,
              (Lines{"healthChanged", "damaged", "died", "component died", "healthChanged", "removed"}));
    // Entry 3 belongs to the second healthChanged, the one raised by the removal: the component's
    // death before it added a word but no entry. The health was 0 already, so nothing changes.
    EXPECT_EQ(log.infos[3].oldHealth, 0.0f);
    EXPECT_EQ(log.infos[3].newHealth, 0.0f);

    log.lines.clear();
    b->Kill();
    EXPECT_TRUE(log.lines.empty()) << "a dead object cannot be killed again";
    b->TakeDamage(3, {1, 2, 3}, nullptr);
    // The hit is raised even though the dead record refuses the damage, and its change is empty.
    ASSERT_EQ(log.lines, (Lines{"hit"}));
    EXPECT_EQ(log.infos.back().oldHealth, log.infos.back().newHealth);
}

TEST_F(HealthTest, HitsCarryTheirPointAndDeathByDamageRemoves) {
    auto* b = Make("unit")->Add<DamageableBehaviour>();
    b->configuration.SetMaxHealth(20);
    // SetMaxHealth leaves the live health at 100. Init must run again to bring it down to 20, or
    // two hits of 15 would not kill.
    b->configuration.Init();
    std::vector<Platform::Vector3> points;
    b->hit.Subscribe([&](HitInfo h) { points.push_back(h.damagePoint()); });
    int removals = 0;
    b->removed.Subscribe([&](DamageableBehaviour* which) { removals += which == b; });
    b->TakeDamage(15, {1, 0, 0}, nullptr);
    EXPECT_EQ(removals, 0);
    // The first hit left 5, so this one kills, and the removal follows within the call.
    b->TakeDamage(15, {2, 0, 0}, nullptr);
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(points, (std::vector<Platform::Vector3>{{1, 0, 0}, {2, 0, 0}}));
    EXPECT_TRUE(b->isDead());
}

TEST_F(HealthTest, TargetablesMeasureTheirVelocityAtPhysicsSteps) {
    Platform::SceneObject* o = Make("target");
    o->transform()->SetPosition({5, 0, 0});
    auto* t = o->Add<Targetable>();
    Platform::SceneObject* aim = Make("aim", o);
    aim->transform()->SetLocalPosition({0, 2, 0});
    t->targetTransform = aim->transform();
    EXPECT_EQ(t->position(), Platform::Vector3(5, 2, 0));
    // Starts the measurement afresh from the current aim point. The target was placed and given
    // its aim by hand, and such a jump must not count as speed.
    t->ResetPositionData();
    Frames(1);
    EXPECT_EQ(t->velocity(), Platform::Vector3(0.0f)) << "starts at rest";
    o->transform()->SetPosition({5.1f, 0, 0});
    Frames(1);
    // Distance over one physics step: 0.1 m in a step of 0.02 s would be 5 m/s.
    EXPECT_NEAR(t->velocity().x, 0.1f / Platform::Time::fixedDeltaTime(), 1e-3f);
    EXPECT_NEAR(t->velocity().y, 0.0f, 1e-3f);
    Frames(1);
    // The velocity covers the last step alone, with no smoothing, so one step without movement
    // brings it to zero.
    EXPECT_EQ(t->velocity(), Platform::Vector3(0.0f));
}

}  // namespace
