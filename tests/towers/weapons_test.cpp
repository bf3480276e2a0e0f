// Targetter, attack affector, launchers and projectiles working together in a physics world.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "actors/damage_collider.h"
#include "actors/damager.h"
#include "actors/random_audio_source.h"
#include "actors/simple_alignment.h"
#include "actors/targetable.h"
#include "core/poolable.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/instantiate.h"
#include "target_fixture.h"
#include "towers/attack_affector.h"
#include "towers/ballistic_launcher.h"
#include "towers/ballistic_projectile.h"
#include "towers/contact_destroyer.h"
#include "towers/hitscan_attack.h"
#include "towers/hitscan_launcher.h"
#include "towers/homing_launcher.h"
#include "towers/homing_linear_projectile.h"
#include "towers/splash_damager.h"
#include "towers/super_tower_launcher.h"
#include "towers/targetter.h"

namespace Rampart {
namespace {

using Platform::SceneObject;
using Platform::Vector3;

// Base for the weapon tests: it builds targets, armed weapons and projectile templates. Judging by
// the 15 steps counted as 0.3 s below, one physics step lasts 0.02 s.
class WeaponsTest : public Testing::TargetTest {
protected:
    // A unit-like target: a kinematic 1 m box with health that takes hits through a damage
    // collider.
    Targetable* Target(const char* name, const Vector3& at, float health = 100.0f) {
        return TargetTest::Target(name, at, 1.0f, health);
    }

    // A weapon at the origin: a 5 m trigger range, an attack affector and the launcher.
    template <class L>
    AttackAffector* Weapon(SceneObject* projectileTemplate, float fireRate) {
        // The scope spans the whole assembly, so the collider, targetter, launcher and affector
        // are all wired up before it closes.
        Platform::World::ConstructionScope scope(*world);
        SceneObject* o = At("weapon", Vector3(0.0f));
        auto* range = Sphere(o, 5.0f, true);
        auto* targetter = o->Add<Targetter>();
        targetter->attachedCollider = range;
        o->Add<L>();
        auto* attack = o->Add<AttackAffector>();
        attack->towerTargetter = targetter;
        attack->projectile = projectileTemplate;
        attack->fireRate = fireRate;
        attack->projectilePoints.emplace_back(At("muzzle", Vector3(0, 1, 0), o)->transform());
        // With no alignment given, the weapon takes targets of any side. A test that needs sides
        // calls Initialize again with its own.
        attack->Initialize(nullptr);
        return attack;
    }

    SceneObject* HitscanTemplate(float damage) {
        // An inert template is not among the world's roots, so the tests that count shots there
        // see launched copies only.
        auto root = SceneObject::CreateInert("hitscan");
        root->Add<Poolable>();
        root->Add<Damager>()->damage = damage;
        root->Add<HitscanAttack>()->delay = 0.1f;
        // The fixture keeps ownership and hands out a raw pointer. It stays valid when the vector
        // grows, because only the unique_ptr moves, not the object.
        templates.push_back(std::move(root));
        return templates.back().get();
    }

    std::vector<std::unique_ptr<SceneObject>> templates;
};

TEST_F(WeaponsTest, TheTargetterKeepsItsFirstTargetAndTheAffectorFiresAtItsRate) {
    Targetable* near = Target("near", {3, 0, 0});
    Targetable* far = Target("far", {0, 0, -4.5f});
    AttackAffector* attack = Weapon<HitscanLauncher>(HitscanTemplate(10), 2.0f);
    // Physics has to step before the range trigger can report what is inside it.
    Steps(2);
    ASSERT_EQ(attack->trackingEnemy(), near);
    EXPECT_EQ(attack->targetter()->GetAllTargets().size(), 2u);

    // The far one comes closer than the held target: the target stays.
    far->transform()->SetPosition({0, 0, -1.5f});
    // One second, or two firing periods at 2 shots per second, leaves time for hits to land on the
    // held target.
    Steps(50);
    EXPECT_EQ(attack->trackingEnemy(), near);
    EXPECT_LT(near->configuration.currentHealth(), 100.0f);
    EXPECT_EQ(far->configuration.currentHealth(), 100.0f);

    // Leaving range drops it; the other is acquired and shot within one firing period.
    near->transform()->SetPosition({30, 0, 0});
    Steps(2);
    EXPECT_EQ(attack->trackingEnemy(), far);
    // 0.6 s covers one firing period of 0.5 s plus the 0.1 s delay of the hitscan hit.
    Steps(30);
    EXPECT_LT(far->configuration.currentHealth(), 100.0f);
}

// Frames of 1/32 s add up without rounding, so the timers meet their periods exactly.
constexpr float k_ExactFrame = 1.0f / 32.0f;

// Runs on exact frames so that hits can be matched to frame numbers instead of a tolerance.
TEST_F(WeaponsTest, ShotsLandExactlyAtTheFireRate) {
    Targetable* target = Target("target", {3, 0, 0});
    SceneObject* shot = HitscanTemplate(10);
    // Replaces the template's 0.1 s, which is no whole number of these frames, with 0.125 s.
    shot->Get<HitscanAttack>()->delay = 4 * k_ExactFrame;
    Weapon<HitscanLauncher>(shot, 2.0f);  // a shot every 16 frames; the first once 0.5 s ran down
    std::vector<int> hitFrames;
    float health = 100.0f;
    for (int frame = 1; frame <= 64; ++frame) {
        Frames(1, k_ExactFrame);
        // A change in health is the only sign of a hit, so the frame of each landing is read from
        // it.
        if (target->configuration.currentHealth() != health) hitFrames.push_back(frame);
        health = target->configuration.currentHealth();
    }
    // Shots leave on frames 16, 32 and 48 and land 4 frames later. A shot fired on frame 64 would
    // land after the loop, so three hits of 10 leave 70.
    EXPECT_EQ(hitFrames, (std::vector<int>{16 + 4, 32 + 4, 48 + 4}));
    EXPECT_EQ(health, 70.0f);
}

TEST_F(WeaponsTest, ADeadTargetIsLostAndHitscanShotsGoBackToTheirPool) {
    Targetable* victim = Target("victim", {2, 0, 0}, 25.0f);
    AttackAffector* attack = Weapon<HitscanLauncher>(HitscanTemplate(10), 5.0f);
    Steps(60);
    // Either outcome counts, since a dead target may already have been taken out of play.
    EXPECT_TRUE(victim->isDead() || !victim->sceneObject()->activeInHierarchy());
    EXPECT_EQ(attack->trackingEnemy(), nullptr);
    // No shot lingers: every hitscan copy has left play once it struck.
    int liveShots = 0;
    for (const auto& root : world->roots())
        if (root->Get<HitscanAttack>() && root->activeInHierarchy() && !root->isDestroyed()) ++liveShots;
    EXPECT_EQ(liveShots, 0);
}

// The ally stands nearer than the enemy, so a choice by distance alone would pick the wrong one.
TEST_F(WeaponsTest, TheTargetterPicksByAlignment) {
    auto friends = std::make_unique<SimpleAlignment>();
    auto enemies = std::make_unique<SimpleAlignment>();
    // Hostility is a list on the attacker's side: friends name enemies as opponents, and nothing
    // is set the other way round.
    friends->opponents.emplace_back(enemies.get());
    Targetable* ally = Target("ally", {2, 0, 0});
    ally->configuration.alignment.engineObjectReference = friends.get();
    Targetable* enemy = Target("enemy", {4, 0, 0});
    enemy->configuration.alignment.engineObjectReference = enemies.get();
    AttackAffector* attack = Weapon<HitscanLauncher>(HitscanTemplate(10), 1.0f);
    // Replaces the null alignment that Weapon passed, before any step lets the targetter choose.
    attack->Initialize(friends.get());
    Steps(3);
    EXPECT_EQ(attack->trackingEnemy(), enemy);
    // The ally is not merely passed over: it never enters the list of targets.
    ASSERT_EQ(attack->targetter()->GetAllTargets().size(), 1u);
}

TEST_F(WeaponsTest, EachShotPlaysOneOfTheConfiguredFiringSounds) {
    // 88200 samples at 44100 per second last 2 s, far longer than the 0.5 s between shots, so a
    // clip cannot end by itself during the checks.
    std::unique_ptr<Platform::AudioClip> bang = Platform::AudioClip::Create("bang", 88200, 1, 44100);
    std::unique_ptr<Platform::AudioClip> crack = Platform::AudioClip::Create("crack", 88200, 1, 44100);
    Target("target", {3, 0, 0});
    // A damage of 1 keeps the target alive: 40 shots take at most 40 of its 100 health.
    AttackAffector* attack = Weapon<HitscanLauncher>(HitscanTemplate(1), 2.0f);
    auto* source = attack->sceneObject()->Add<Platform::AudioSource>();
    // Otherwise the source could start playing before any shot and spoil the first check.
    source->playOnCreate = false;
    auto* sound = attack->sceneObject()->Add<RandomAudioSource>();
    sound->clips.weightedItems = {{bang.get(), 1}, {crack.get(), 1}};
    attack->randomAudioSource = sound;

    // One frame short of the 16 that make up the first firing period, so a target is held but
    // nothing has been fired.
    Frames(15, k_ExactFrame);
    ASSERT_NE(attack->trackingEnemy(), nullptr);
    EXPECT_FALSE(source->isPlaying()) << "no shot yet, no sound";
    std::set<const Platform::AudioClip*> heard;
    for (int shot = 0; shot < 40; ++shot) {
        Frames(1, k_ExactFrame);
        EXPECT_TRUE(source->isPlaying());
        heard.insert(source->clip.Get());
        // Stopping the source and clearing its clip means that the next reading can only come from
        // the next shot.
        source->Stop();
        source->clip.Reset();
        // Together with the single frame at the top of the loop this makes one period of 16
        // frames, so no shot falls in here.
        Frames(15, k_ExactFrame);
        EXPECT_FALSE(source->isPlaying());
    }
    // With equal weights and independent draws, the chance that 40 shots miss one of the two clips
    // is 1 in 2^39.
    EXPECT_EQ(heard, (std::set<const Platform::AudioClip*>{bang.get(), crack.get()}));
}

// The first part varies the side at distances well inside the radius; the second varies the
// distance for unaligned targets.
TEST_F(WeaponsTest, SplashHurtsOnlyTheSidesItsAlignmentMayHarmAndReachesExactlyItsRadius) {
    auto towers = std::make_unique<SimpleAlignment>();
    auto units = std::make_unique<SimpleAlignment>();
    auto bystanders = std::make_unique<SimpleAlignment>();
    towers->opponents.emplace_back(units.get());
    struct Side {
        const char* name;
        SimpleAlignment* alignment;
        bool hurt;
    };
    // Towers list only units as opponents, so their own side and the bystanders are spared, while
    // a target with no alignment is hurt.
    const Side sides[] = {{"unit", units.get(), true},
                          {"own tower", towers.get(), false},
                          {"bystander", bystanders.get(), false},
                          {"unaligned", nullptr, true}};
    std::vector<Targetable*> targets;
    // The four boxes stand at x = -1.5, -0.5, 0.5 and 1.5, all within the radius of 2.
    float x = -1.5f;
    for (const Side& side : sides) {
        targets.push_back(Target(side.name, {x, 0, 0}));
        if (side.alignment) targets.back()->configuration.alignment.engineObjectReference = side.alignment;
        x += 1.0f;
    }
    SceneObject* shell = At("shell", {0, 0, 0});
    auto* splash = shell->Add<SplashDamager>();
    splash->attackRange = 2.0f;
    splash->damageAmount = 10.0f;
    splash->alignment.engineObjectReference = towers.get();
    // The step comes before the splash so that physics knows the new colliders when the range is
    // searched.
    Steps(1);
    splash->Splash();
    for (size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(sides[i].name);
        EXPECT_EQ(targets[i]->configuration.currentHealth(), sides[i].hurt ? 90.0f : 100.0f);
    }

    // Unaligned 1 m boxes on the far side: one whose face lies on the radius, one just beyond.
    Targetable* onEdge = Target("on edge", {0, 0, 2.5f});
    // Half a box is 0.5, so the near faces lie at 2.5 - 0.5 = 2.0 and 2.52 - 0.5 = 2.02 from the
    // shell.
    Targetable* beyond = Target("beyond", {0, 0, -2.52f});
    Steps(1);
    splash->Splash();
    // Created after the first splash, this box has taken only the second one.
    EXPECT_EQ(onEdge->configuration.currentHealth(), 90.0f);
    EXPECT_EQ(beyond->configuration.currentHealth(), 100.0f);
}

TEST_F(WeaponsTest, SplashHurtsEveryoneInRangeByTheFullAmount) {
    std::vector<Targetable*> inRange;
    for (int i = 0; i < 4; ++i)
        inRange.push_back(Target("in", {static_cast<float>(i) * 0.5f - 0.75f, 0, 0}));
    Targetable* outside = Target("out", {6, 0, 0});
    SceneObject* shell = At("shell", {0, 0, 0});
    auto* splash = shell->Add<SplashDamager>();
    splash->attackRange = 2.0f;
    splash->damageAmount = 10.0f;
    Steps(1);
    // Splash returns how many targets it hurt; the box at x = 6 is not counted.
    EXPECT_EQ(splash->Splash(), 4);
    for (Targetable* t : inRange)
        EXPECT_EQ(t->configuration.currentHealth(), 90.0f);
    EXPECT_EQ(outside->configuration.currentHealth(), 100.0f);
}

TEST_F(WeaponsTest, AHomingMissileWhoseTargetLeavesPlayFliesOnStraight) {
    Targetable* target = Target("target", {20, 0, 0});
    SceneObject* missile = At("missile", {0, 0, 0});
    Sphere(missile, 0.1f);
    auto* body = missile->Add<Platform::RigidBody>();
    // Gravity would bend the path and change the speed, which the checks below expect to hold.
    body->SetUseGravity(false);
    auto* homing = missile->Add<HomingLinearProjectile>();
    homing->startSpeed = 10.0f;

    // A refused shot leaves the projectile unfired and logs the reason, so it can be fired again
    // once a target is set.
    homing->FireAtPoint({0, 0, 0}, {0, 0, 10});  // no target: refused
    EXPECT_FALSE(homing->isFired());
    EXPECT_TRUE(Platform::Log::Contains("Homing target has not been specified. Aborting fire."));

    homing->SetHomingTarget(target);
    // The aim point is along z while the target is along x, so any speed along x must come from
    // homing.
    homing->FireAtPoint({0, 0, 0}, {0, 0, 10});
    Steps(5);
    EXPECT_GT(body->velocity().x, 9.0f);  // turned towards the target, speed kept
    EXPECT_NEAR(Platform::Math::Magnitude(body->velocity()), 10.0f, 0.1f);
    target->Remove();
    // Taken after the target has gone, so the comparison shows only what the missile does without
    // one.
    const Vector3 before = body->velocity();
    Steps(5);
    EXPECT_EQ(homing->homingTarget(), nullptr);
    EXPECT_NEAR(Platform::Math::Distance(body->velocity(), before), 0.0f, 1e-3f);
}

// Three enemies share two firing points, so the third shot starts again at the first point.
TEST_F(WeaponsTest, MultiTargetLaunchesTakeTheFiringPointsInTurn) {
    SceneObject* launcherObject = At("launcher", {0, 0, 0});
    auto* launcher = launcherObject->Add<HitscanLauncher>();
    // The two points differ only in height, which lets a copy's y position tell where it was
    // launched.
    FiringPoints points{At("p0", {0, 1, 0})->transform(), At("p1", {0, 2, 0})->transform()};
    TargetList enemies{Target("a", {3, 0, 0}), Target("b", {4, 0, 0}), Target("c", {5, 0, 0})};
    launcher->Launch(enemies, HitscanTemplate(1), points);
    std::vector<float> heights;
    // The copies are read before any step runs, while they still stand at their firing points.
    for (const auto& root : world->roots())
        if (root->Get<HitscanAttack>()) heights.push_back(root->transform()->position().y);
    EXPECT_EQ(heights, (std::vector<float>{1, 2, 1}));

    auto* super = At("super", {0, 0, 0})->Add<SuperTowerLauncher>();
    SceneObject* missileTemplate = nullptr;
    {
        auto root = SceneObject::CreateInert("missile");
        root->Add<Poolable>();
        root->Add<Platform::RigidBody>()->SetUseGravity(false);
        root->Add<HomingLinearProjectile>();
        missileTemplate = root.get();
        templates.push_back(std::move(root));
    }
    // Unlike the hitscan launcher, this one sends a single missile however many enemies are
    // passed.
    super->Launch(enemies, missileTemplate, points);
    int missiles = 0;
    for (const auto& root : world->roots())
        if (root->Get<HomingLinearProjectile>()) ++missiles;
    EXPECT_EQ(missiles, 1);
}

TEST_F(WeaponsTest, AShellIgnoresTheGivenCollidersForItsIgnoreTimeAndFallsOutOfTheWorldIntoItsPool) {
    SceneObject* wall = At("wall", {0, 0, 0.5f});
    auto* wallBox = Box(wall, {4, 4, 0.2f});
    SceneObject* shell = At("shell", {0, 0, 0});
    Sphere(shell, 0.1f);
    shell->Add<Platform::RigidBody>();
    auto* ballistic = shell->Add<BallisticProjectile>();
    ballistic->fireMode = BallisticFireMode::UseLaunchSpeed;
    ballistic->startSpeed = 1.0f;
    // Makes the shell leave play on contact, so its survival near the wall shows that the
    // collision was ignored.
    shell->Add<ContactDestroyer>();
    Platform::Ref<SceneObject> shellRef = shell;

    ballistic->FireInDirection({0, 0, 0}, {0, 0, 1});
    ballistic->IgnoreCollision({wallBox});
    EXPECT_TRUE(ballistic->isIgnoringCollisions());
    Steps(15);  // 0.3 s: still passing through
    EXPECT_TRUE(ballistic->isIgnoringCollisions());
    ASSERT_TRUE(shellRef);
    // At 18 steps, or 0.36 s, the ignore time has run out; it had not yet at 0.3 s.
    Steps(3);
    EXPECT_FALSE(ballistic->isIgnoringCollisions());
    // Below the floor height it leaves play (no pools here: it is destroyed).
    shell->transform()->SetPosition({50, -60, 50});
    // The shell's reference can turn false only after the simulation has noticed the height and
    // removed it.
    Steps(2);
    EXPECT_FALSE(shellRef);
}

}  // namespace
}  // namespace Rampart
