/*
 * Checks what units do once they meet something: charging and striking the home base, being
 * slowed, and attacking a tower that blocks the way, along with the weighted choice of audio
 * clips. For the base, a raider walks from `start` into the base's volume, charges there, strikes
 * with its damager and is removed, and the tests follow health, loot, enemy count and effects
 * along that path. The tower tests replace the real attack with a fake whose sight the test
 * controls. Several checks run with no frame in between, because the change they look for has to
 * happen inside the call itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/agent_slower.h"
#include "actors/attacking_agent.h"
#include "actors/damager.h"
#include "actors/flying_agent.h"
#include "actors/home_base_attacker.h"
#include "actors/loot_drop.h"
#include "actors/player_home_base.h"
#include "actors/random_audio_source.h"
#include "actors/simple_alignment.h"
#include "platform/render/particle_system.h"
#include "unit_fixture.h"

using namespace Rampart;
using Platform::Vector3;
using Testing::UnitTest;

namespace {

// Sets up one base with 100 health at x = 10 and a start node at x = -10 that leads to it. The
// three alignments are members of the fixture, and units and base refer to them by address, so
// they have to stay alive while those are in use.
class HomeBaseTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        player.SetAssetId("player");
        enemy.SetAssetId("enemy");
        neutral.SetAssetId("neutral");
        // `player` and `enemy` oppose each other, while `neutral` is given no opponents. That is
        // what makes it useful on the raider's damager.
        player.opponents = {&enemy};
        enemy.opponents = {&player};
        level = Level();
        Pools();  // removed units go back to their pools rather than being destroyed
        Platform::World::ConstructionScope scope(*world);
        // Starting from zero makes any currency seen later a loot payment.
        level->startingCurrency = 0;
        start = NodeAt("start", {-10, 0, 0}, 3);
        base = NodeAt("base", {10, 0, 0}, 3)->sceneObject()->Add<PlayerHomeBase>();
        base->configuration.SetMaxHealth(100);
        base->configuration.alignment.engineObjectReference = &player;
        charge = Make("charge", base->sceneObject())->Add<Platform::ParticleSystem>();
        struck = Make("struck", base->sceneObject())->Add<Platform::ParticleSystem>();
        base->chargePfx = charge;
        base->attackPfx = struck;
        // Both links lead to the base, so the route does not depend on how often the selector is
        // asked.
        Link(start, {base->Get<Node>(), base->Get<Node>()});
    }
    // A unit of the enemy side that strikes for 15; its damager's own alignment could not hurt the
    // base, so a strike shows that the unit's alignment is used.
    Platform::SceneObject* Raider(float chargeTime, bool withDamager = true) {
        // This is a template and not yet a unit: the alignment, attacker, damager and loot are put
        // on it before `Spawn`, so that units made from it start out with them.
        Platform::SceneObject* t = UnitTemplate<FlyingAgent>(8.0f);
        t->Get<FlyingAgent>()->configuration.alignment.engineObjectReference = &enemy;
        t->Add<HomeBaseAttacker>()->homeBaseAttackChargeTime = chargeTime;
        if (withDamager) {
            auto* d = t->Add<Damager>();
            d->damage = 15;
            d->alignment.engineObjectReference = &neutral;
        }
        // Any payment shows up as 5 against the starting currency of 0.
        t->Add<LootDrop>()->lootDropped = 5;
        return t;
    }

    SimpleAlignment player, enemy, neutral;
    LevelManager* level = nullptr;
    Node* start = nullptr;
    PlayerHomeBase* base = nullptr;
    Platform::ParticleSystem* charge = nullptr;
    Platform::ParticleSystem* struck = nullptr;
};

// Follows one raider through the whole attack. Removal and death are counted separately because
// loot hangs on the death: a unit that struck the base leaves with one removal, no death and no
// payment.
TEST_F(HomeBaseTest, AnArrivingUnitChargesStrikesWithItsOwnAlignmentAndLeavesWithoutLoot) {
    auto* unit = Spawn<FlyingAgent>(Raider(0.5f), start);
    auto* attacker = unit->Get<HomeBaseAttacker>();
    // Without a pool manager a removed unit is destroyed at the end of its frame.
    Platform::Ref<HomeBaseAttacker> attackerRef(attacker);
    // References are used next to the plain pointers because they can be tested for an object that
    // is gone, as the checks after the strike do.
    Platform::Ref<Platform::SceneObject> unitObject(unit->sceneObject());
    int deaths = 0, removals = 0;
    unit->died.Subscribe([&](DamageableBehaviour*) { ++deaths; });
    unit->removed.Subscribe([&](DamageableBehaviour*) { ++removals; });
    ASSERT_GT(RunUntil([&] { return attacker->isCharging(); }), 0);
    EXPECT_EQ(unit->state, Agent::State::PathComplete);
    EXPECT_TRUE(charge->isPlaying()) << "a unit charging inside the volume";
    EXPECT_EQ(base->currentAgentsInside().size(), 1u);
    const int chargeFrames = RunUntil([&] { return !attackerRef || !attackerRef->isCharging(); });
    // Half a second at 0.02 s a frame; the frame of the arrival (a contact, before the updates)
    // already counts.
    EXPECT_EQ(chargeFrames, 24);
    // The strike takes the damager's 15 from 100. Had the damager's own neutral alignment been
    // used, the base would still have 100.
    EXPECT_EQ(base->configuration.currentHealth(), 85.0f);
    EXPECT_TRUE(struck->isPlaying());
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(deaths, 0) << "a strike is no death";
    EXPECT_EQ(level->currency()->currentCurrency, 0) << "so no loot is paid";
    EXPECT_EQ(level->numberOfEnemies(), 0);
    EXPECT_FALSE(unitObject && unitObject->activeInHierarchy());
    EXPECT_TRUE(base->currentAgentsInside().empty());
    EXPECT_FALSE(charge->isPlaying());
}

// The attacker's update hook is awake just while there is a charge to count down. Starting the
// charge has to wake it, or the time would never run out, and the strike has to put it back to
// sleep.
TEST_F(HomeBaseTest, TheAttackerSleepsOnTheWayAndWakesOnlyForItsCharge) {
    auto* unit = Spawn<FlyingAgent>(Raider(0.5f), start);
    auto* attacker = unit->Get<HomeBaseAttacker>();
    const auto update = Platform::Component::Hook::Update;
    Frames(2);
    EXPECT_FALSE(attacker->hookAwake(update)) << "walking, with no charge to tick";
    ASSERT_GT(RunUntil([&] { return attacker->isCharging(); }), 0);
    EXPECT_TRUE(attacker->hookAwake(update));
    // The plain pointer can still be read after the strike because the fixture has pools, so the
    // unit is switched off and kept, not destroyed.
    RunUntil([&] { return !attacker->isCharging(); });
    EXPECT_FALSE(attacker->hookAwake(update)) << "struck and back in its pool";
}

// Fixes the order inside the strike: damage first, removal second. The handler reads the enemy
// count while the base is being damaged, so a unit removed too early would show up as "0 unit(s)".
TEST_F(HomeBaseTest, TheUnitStrikesWhileStillCountedAndOnlyThenLeaves) {
    auto* unit = Spawn<FlyingAgent>(Raider(0.5f), start);
    auto* attacker = unit->Get<HomeBaseAttacker>();
    Platform::Ref<HomeBaseAttacker> attackerRef(attacker);
    std::vector<std::string> order;
    base->configuration.damaged.Subscribe([&](HealthChangeInfo) {
        order.push_back("strike with " + std::to_string(level->numberOfEnemies()) + " unit(s) counted");
    });
    unit->removed.Subscribe([&](DamageableBehaviour*) { order.push_back("removed"); });
    ASSERT_GT(RunUntil([&] { return attacker->isCharging(); }), 0);
    RunUntil([&] { return !attackerRef || !attackerRef->isCharging(); });
    EXPECT_EQ(order, (std::vector<std::string>{"strike with 1 unit(s) counted", "removed"}));
}

// A charge that is cut short must not land later, and loot depends on how the unit died: damage
// with the player's alignment pays 5, while `Kill` names no attacker and pays nothing.
TEST_F(HomeBaseTest, AUnitKilledWhileChargingNeverStrikesAndKillsPayOnlyWithAnAlignment) {
    struct Case {
        const char* name;
        SimpleAlignment* killer;  // null: Kill()
        int loot;
    };
    const Case cases[] = {{"killed by the player", &player, 5}, {"Kill without an attacker", nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is shared by both cases, so the 5 earned in the first is still there in the
        // second. Comparing with the amount before keeps the cases apart.
        const int before = level->currency()->currentCurrency;
        auto* unit = Spawn<FlyingAgent>(Raider(1.0f), start);
        auto* attacker = unit->Get<HomeBaseAttacker>();
        ASSERT_GT(RunUntil([&] { return attacker->isCharging(); }), 0);
        if (c.killer)
            unit->TakeDamage(1000, unit->transform()->position(), c.killer);
        else
            unit->Kill();
        // No frame runs between the death and this check, so the charge has to be cancelled by the
        // removal itself.
        EXPECT_FALSE(attacker->isCharging());
        // The charge of 1 s takes about 50 frames of 0.02 s. Waiting 100 gives a charge that was
        // not cancelled ample time to strike.
        Frames(100);
        EXPECT_EQ(base->configuration.currentHealth(), 100.0f);
        EXPECT_EQ(level->currency()->currentCurrency - before, c.loot);
        EXPECT_FALSE(charge->isPlaying()) << "the removed unit left the volume's list";
    }
    EXPECT_EQ(level->numberOfEnemies(), 0);
}

// The effect belongs to the base and is shared by the units inside, so it may stop only when the
// last of them has left. The charge of 30 s keeps both from striking during the test.
TEST_F(HomeBaseTest, TwoChargingUnitsKeepTheEffectUntilBothAreGone) {
    Platform::SceneObject* raider = Raider(30.0f);
    auto* a = Spawn<FlyingAgent>(raider, start);
    Frames(10);
    auto* b = Spawn<FlyingAgent>(raider, start);
    ASSERT_GT(RunUntil([&] { return base->currentAgentsInside().size() == 2; }), 0);
    EXPECT_TRUE(charge->isPlaying());
    a->Remove();
    EXPECT_TRUE(charge->isPlaying());
    b->Remove();
    EXPECT_FALSE(charge->isPlaying());
}

// Leaving the volume without being removed has to undo what entering did: the unit drops off the
// list, the effect stops, and the base gives up its subscription to `removed`. A subscription left
// behind would still call the base when the unit is removed somewhere else.
TEST_F(HomeBaseTest, AUnitPushedOutOfTheVolumeIsForgotten) {
    auto* unit = Spawn<FlyingAgent>(Raider(30.0f), start);
    ASSERT_GT(RunUntil([&] { return base->currentAgentsInside().size() == 1; }), 0);
    // This is 10 m from the base, whose volume has a radius of 3 m. The frames after it let the
    // world notice that the contact has ended.
    unit->transform()->SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_TRUE(base->currentAgentsInside().empty());
    EXPECT_FALSE(charge->isPlaying());
    EXPECT_EQ(unit->removed.Count(), 0u) << "its removal is no longer watched";
}

// A missing damager costs the strike but not the removal, so the unit still leaves the enemy count
// instead of staying at the base.
TEST_F(HomeBaseTest, AUnitWithoutADamagerIsRemovedWithoutDamage) {
    Platform::Ref<Platform::SceneObject> unit(Spawn<FlyingAgent>(Raider(0.1f, false), start)->sceneObject());
    ASSERT_GT(RunUntil([&] { return !unit || !unit->activeInHierarchy(); }), 0);
    EXPECT_EQ(base->configuration.currentHealth(), 100.0f);
    EXPECT_EQ(level->numberOfEnemies(), 0);
}

class SlowTest : public UnitTest {};

// Slow factors multiply the original speed, so the smallest is the strongest: 4 * 0.5 = 2 wins
// over 4 * 0.8 = 3.2. The factors are neither multiplied together nor replaced by the latest.
TEST_F(SlowTest, TheStrongestSlowWinsUntilTheLastEnds) {
    Pools();
    auto fxTemplate = Platform::SceneObject::CreateInert("frost");
    fxTemplate->Add<Poolable>()->initialPoolCapacity = 1;
    Node* start = NodeAt("start", {0, 0, 0}, 0);
    auto* unit = Spawn<FlyingAgent>(UnitTemplate<FlyingAgent>(4.0f), start);
    EXPECT_EQ(unit->originalMovementSpeed, 4.0f);
    auto* slower = unit->sceneObject()->Add<AgentSlower>();
    slower->Initialize(0.5f, fxTemplate.get(), {0, 1, 0}, 2.0f);
    slower->Initialize(0.8f, fxTemplate.get(), {0, 1, 0}, 2.0f);
    EXPECT_FLOAT_EQ(unit->navAgent()->speed, 2.0f);
    Platform::SceneObject* fx = slower->slowFx();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform()->parent(), unit->transform());
    EXPECT_EQ(fx->transform()->localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(fx->transform()->localScale(), Vector3(2.0f)) << "one effect for both slows";

    // Removing a factor that is not in the list changes nothing, so 0.5 and 0.8 both remain.
    slower->RemoveSlow(0.3f);  // never added
    EXPECT_EQ(slower->currentEffects(), (std::vector<float>{0.5f, 0.8f}));
    // The remaining 0.8 would give 3.2, but the speed stays at 2 until the list is empty.
    slower->RemoveSlow(0.5f);
    EXPECT_FLOAT_EQ(unit->navAgent()->speed, 2.0f) << "not recomputed while a slow remains";
    // The component destroys itself after its last slow, so a reference is taken beforehand to see
    // it go. The plain pointer must not be used after the frame below.
    Platform::Ref<AgentSlower> gone = slower;
    slower->RemoveSlow(0.8f);
    EXPECT_FLOAT_EQ(unit->navAgent()->speed, 4.0f);
    EXPECT_FALSE(fx->activeSelf()) << "the effect went back to its pool";
    // The scale of 2 has to be undone before the effect is pooled, or its next user would get it
    // enlarged.
    EXPECT_EQ(fx->transform()->localScale(), Vector3(1.0f));
    Frames(1);
    EXPECT_FALSE(gone) << "the slower removed itself";
}

// Removing the unit ends the slow at once: 4 * 0.25 = 1 goes back to 4 before any frame runs.
// Otherwise a unit reused from a pool could start out slow. The null effect template also shows
// that a slow works without an effect.
TEST_F(SlowTest, ARemovedUnitDropsItsSlow) {
    Node* start = NodeAt("start", {0, 0, 0}, 0);
    auto* unit = Spawn<FlyingAgent>(UnitTemplate<FlyingAgent>(4.0f), start);
    auto* slower = unit->sceneObject()->Add<AgentSlower>();
    slower->Initialize(0.25f, nullptr, {0, 0, 0}, 1.0f);
    EXPECT_FLOAT_EQ(unit->navAgent()->speed, 1.0f);
    Platform::Ref<AgentSlower> gone = slower;
    unit->Remove();
    EXPECT_FLOAT_EQ(unit->navAgent()->speed, 4.0f);
    Frames(1);
    EXPECT_FALSE(gone);
}

// An attack that sees the tower when its targetter is within `sight` of it.
class FakeAttack : public Platform::Component, public IAgentAttack {
public:
    Targetable* tower = nullptr;
    // Held as a reference so that a destroyed tower reads as null in `GetTargetTower`.
    Platform::Ref<Targetable> towerRef;
    // The comparison is strict, so a sight of 0 finds no tower even at distance 0; one test uses
    // this to blind the unit.
    float sight = 4.0f;
    Vector3 targetter{0.0f};
    bool attackOn = true;
    const IAlignmentProvider* initializedWith = nullptr;
    int initializations = 0;

    void Initialize(const IAlignmentProvider* alignment) override {
        initializedWith = alignment;
        ++initializations;
    }
    bool isAttackEnabled() const override { return attackOn; }
    void SetAttackEnabled(bool enabled) override { attackOn = enabled; }
    void MoveTargetter(const Vector3& position) override { targetter = position; }
    float effectRadius() const override { return 3.0f; }
    // The distance is measured from the last position given to `MoveTargetter`, not from the unit.
    // If the unit stopped passing its position on, the tower would drop out of sight. A dead tower
    // is no target even while its object exists.
    Targetable* GetTargetTower() const override {
        Targetable* t = towerRef.Get();
        return t && !t->isDead() && Platform::Math::Distance(targetter, t->position()) < sight ? t : nullptr;
    }
};

// Puts a tower across the field between a start at x = -12 and a goal at x = 12, so that the
// unit's path to the goal can be partial at best.
class AttackingAgentTest : public UnitTest {
protected:
    // A tower that closes the field at x = 0.
    Targetable* Tower() {
        Platform::SceneObject* o = Make("tower");
        o->transform()->SetPosition({0, 0, 0});
        Platform::World::ConstructionScope scope(*world);
        auto* obstacle = o->Add<Platform::NavObstacle>();
        obstacle->shape = Platform::NavObstacleShape::Box;
        obstacle->size = {2, 2, 20};
        // Carving cuts the obstacle out of the navigation mesh, which is what makes the path end
        // in front of the tower.
        obstacle->carving = true;
        return o->Add<Targetable>();
    }
    // Returns a unit already heading for the goal, and hands its fake attack back through
    // `attack`. The alignment is set on the template before the spawn, since the attack is later
    // initialised with it.
    AttackingAgent* Attacker(Targetable* tower, FakeAttack*& attack) {
        Platform::SceneObject* t = UnitTemplate<AttackingAgent>();
        t->Get<AttackingAgent>()->configuration.alignment.engineObjectReference = &side;
        Node* start = NodeAt("start", {-12, 0, 0}, 0);
        Node* goal = NodeAt("goal", {12, 0, 0});
        auto* unit = Spawn<AttackingAgent>(t, start);
        // The attack is added after the spawn, so the unit has not seen it yet. `LazyLoad` and
        // `Initialize` run again to pick it up, and have to come before the unit is sent off.
        attack = unit->sceneObject()->Add<FakeAttack>();
        attack->towerRef = tower;
        unit->LazyLoad();
        unit->Initialize();
        unit->SetNode(goal);
        unit->MoveToNode();
        return unit;
    }
    SimpleAlignment side;
};

// Covers the way into the attack and out of it. On meeting the tower the unit stops and switches
// its attack on; when the tower leaves play it has to undo both, or it would stand still with its
// attack running.
TEST_F(AttackingAgentTest, ABlockedUnitAttacksTheTowerInItsWayAndWalksOnOnceItIsGone) {
    Targetable* tower = Tower();
    FakeAttack* attack = nullptr;
    AttackingAgent* unit = Attacker(tower, attack);
    EXPECT_EQ(attack->initializedWith, &side);
    EXPECT_FALSE(attack->attackOn) << "initialised switched off";

    ASSERT_GT(RunUntil([&] { return unit->state == Agent::State::Attacking; }), 0);
    EXPECT_EQ(unit->targetTower(), tower);
    EXPECT_TRUE(attack->attackOn);
    EXPECT_TRUE(unit->navAgent()->isStopped);
    EXPECT_LT(Platform::Math::Distance(unit->position(), tower->position()), 3.0f);
    EXPECT_EQ(attack->targetter, unit->transform()->position()) << "the targetter comes along";
    Frames(50);
    EXPECT_EQ(unit->state, Agent::State::Attacking) << "stays while the tower stands";

    // The tower is sold: it leaves play and stops carving.
    tower->Remove();
    tower->Get<Platform::NavObstacle>()->SetEnabled(false);
    // The target reads as null right after the removal, with no frame in between, while the unit's
    // state changes on the next one.
    EXPECT_EQ(unit->targetTower(), nullptr);
    Frames(1);
    EXPECT_NE(unit->state, Agent::State::Attacking) << "walks on the next frame";
    EXPECT_FALSE(attack->attackOn);
    EXPECT_FALSE(unit->navAgent()->isStopped);
    ASSERT_GT(RunUntil([&] { return unit->state == Agent::State::PathComplete; }), 0);
}

// Being blocked is not enough to attack: without a tower in sight the unit stays on its partial
// path and its nav agent is not stopped, so it can go on if the way opens.
TEST_F(AttackingAgentTest, ABlockedUnitThatSeesNoTowerKeepsToItsPartialPath) {
    Targetable* tower = Tower();
    FakeAttack* attack = nullptr;
    AttackingAgent* unit = Attacker(tower, attack);
    // Set before the first frame runs here, so the unit never sees the tower on its way.
    attack->sight = 0.0f;
    ASSERT_GT(RunUntil([&] { return unit->state == Agent::State::OnPartialPath; }), 0);
    Frames(300);
    EXPECT_EQ(unit->state, Agent::State::OnPartialPath);
    EXPECT_EQ(unit->targetTower(), nullptr);
    EXPECT_FALSE(unit->navAgent()->isStopped);
    EXPECT_LT(unit->transform()->position().x, -1.0f) << "waiting at the end of its partial path";

    // Removal switches the attack off whatever state the unit was in.
    unit->Remove();
    EXPECT_FALSE(attack->attackOn);
}

class RandomAudioTest : public Testing::WorldTest {};

// Weights of 3 and 1 give `low` three quarters of the 2000 plays, 1500. The spread is about 19, so
// the tolerance of 80 is some four times that.
TEST_F(RandomAudioTest, PlaysAClipChosenByWeightOrSaysWhatIsMissing) {
    std::unique_ptr<Platform::AudioClip> low = Platform::AudioClip::Create("low", 4410, 1, 44100);
    std::unique_ptr<Platform::AudioClip> high = Platform::AudioClip::Create("high", 4410, 1, 44100);
    Platform::SceneObject* o = Make("speaker");
    auto* source = o->Add<Platform::AudioSource>();
    // With this off, the check that the source is playing shows the effect of `PlayRandomClip` and
    // not of the source's own start.
    source->playOnCreate = false;
    auto* random = o->Add<RandomAudioSource>();
    random->clips.weightedItems = {{low.get(), 3}, {high.get(), 1}};
    int lows = 0;
    for (int i = 0; i < 2000; ++i) {
        random->PlayRandomClip();
        lows += source->clip.Get() == low.get();
    }
    EXPECT_NEAR(lows, 1500, 80);
    EXPECT_TRUE(source->isPlaying());

    // A selection from an empty list gives null instead of throwing, and `PlayRandomClip` turns
    // the empty list into a warning further down.
    WeightedAudioList empty;
    EXPECT_EQ(empty.WeightedSelection(), nullptr);
    // This object has neither a source nor clips, and the warning names the source.
    auto* silent = Make("silent")->Add<RandomAudioSource>();
    silent->PlayRandomClip();
    EXPECT_TRUE(
        Platform::Log::Contains(Platform::LogLevel::Warning, "[RANDOM AUDIO SOURCE] Missing audio source"));
    random->clips.weightedItems.clear();
    random->PlayRandomClip();
    EXPECT_TRUE(
        Platform::Log::Contains(Platform::LogLevel::Warning, "[RANDOM AUDIO SOURCE] Missing audio clips"));
    // A list that has clips but whose weights add up to 0 is a different case from an empty one:
    // no draw is possible, and it is logged as an error rather than a warning.
    auto* zero = o->Add<RandomAudioSource>();
    zero->clips.weightedItems = {{low.get(), 0}};
    zero->PlayRandomClip();
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "WeightSum should be a positive value"));
}

}  // namespace
