// The super tower's limited life: it starts once enemies spawn, and when it runs out the launcher
// calls its death every frame until something ends the tower.

#include "towers/super_tower_launcher.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/scene/world.h"
#include "tower_fixture.h"
#include "towers/single_tower_placement_area.h"

namespace Rampart {
namespace {

constexpr float k_Frame = 0.125f;  // exact in binary: the life span's end falls on a frame

class SuperTowerLauncherTest : public Testing::TowerTest {
protected:
    SuperTowerLauncher* Launcher(float lifeSpan) {
        Platform::World::ConstructionScope scope(*world);  // enabled once configured
        auto* launcher = Make("super")->Add<SuperTowerLauncher>();
        launcher->towerLifeSpan = lifeSpan;
        // The listener counts and does nothing to end the tower, so the calls go on until a test
        // destroys it.
        launcher->death.AddListener([this] { ++deaths; });
        return launcher;
    }
    int deaths = 0;
};

TEST_F(SuperTowerLauncherTest, LifeStartsWithSpawningRestartsWhenAllHaveSpawnedAndDeathRepeatsUntilTheEnd) {
    Testing::DrivenLevelManager* manager = MakeLevelManager();
    Frames(1);
    SuperTowerLauncher* launcher = Launcher(0.5f);
    // Added after the counting listener and run after it, so the count already includes the
    // current call: the third death is the one that destroys the launcher.
    launcher->death.AddListener([this, launcher] {
        if (deaths == 3) Platform::Destroy(launcher->sceneObject());
    });
    // Twenty frames are 2.5 s, five times the life span, so a life that ran while building would
    // have shown up as deaths.
    Frames(20, k_Frame);
    EXPECT_FALSE(launcher->isLifeRunning()) << "no life is spent while building";
    EXPECT_EQ(deaths, 0);

    manager->ChangeLevelState(LevelState::SpawningEnemies);
    EXPECT_TRUE(launcher->isLifeRunning());
    // Three frames use 0.375 s of the 0.5 s life.
    Frames(3, k_Frame);
    manager->IncrementNumberOfEnemies();  // so that the level does not end at once
    manager->ChangeLevelState(LevelState::AllEnemiesSpawned);
    // Six frames since spawning began make 0.75 s, more than a whole life, yet only 0.375 s since
    // the restart. The fourth frame after the restart completes the 0.5 s.
    Frames(3, k_Frame);
    EXPECT_EQ(deaths, 0) << "the count started over when the last wave spawned";
    Frames(1, k_Frame);
    EXPECT_EQ(deaths, 1) << "the life span has run out";
    Frames(1, k_Frame);
    EXPECT_EQ(deaths, 2) << "once a frame while the tower stands";
    Platform::Ref<SuperTowerLauncher> ref = launcher;
    // Five frames pass but only one more death is counted, because the third call removes the
    // launcher.
    Frames(5, k_Frame);
    EXPECT_EQ(deaths, 3);
    EXPECT_FALSE(ref);
}

TEST_F(SuperTowerLauncherTest, ALauncherEnabledDuringSpawningStartsAtOnceAndNothingStartsWithoutALevel) {
    struct Case {
        const char* name;
        std::optional<LevelState> state;  // empty: no level manager
        bool lives;
    };
    const Case cases[] = {
        {"building", LevelState::Building, false},
        {"spawning", LevelState::SpawningEnemies, true},
        {"all spawned", LevelState::AllEnemiesSpawned, true},
        {"lost", LevelState::Lose, false},
        {"no level", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is rebuilt by hand between cases. The death count is a member that this does
        // not touch, so it is reset separately.
        TearDown();
        SetUp();
        deaths = 0;
        if (c.state) {
            Testing::DrivenLevelManager* manager = MakeLevelManager();
            Frames(1);
            manager->IncrementNumberOfEnemies();
            manager->ChangeLevelState(*c.state);
        }
        // The launcher is made after the state was set and so has missed the change; it has to
        // read the current state when it is enabled.
        SuperTowerLauncher* launcher = Launcher(0.5f);
        EXPECT_EQ(launcher->isLifeRunning(), c.lives);
        // Four frames are exactly one life span, enough for the first death; a fifth would already
        // bring the second.
        Frames(4, k_Frame);
        EXPECT_EQ(deaths, c.lives ? 1 : 0);
    }
}

TEST_F(SuperTowerLauncherTest, TheConfiguredDeathOfATowerCopyKillsThatTowerOnce) {
    Testing::DrivenLevelManager* manager = MakeLevelManager();
    Platform::SceneObject* slotObject = Make("slot");
    auto* slot = slotObject->Add<SingleTowerPlacementArea>();
    Frames(1);

    Platform::SceneObject* towerTemplate = TowerTemplate({{100, 50, 100}});
    TowerLevel* levelTemplate = towerTemplate->Get<Tower>()->levels[0].Get();
    auto* launcherTemplate =
        levelTemplate->sceneObject()->AddInertChild("launcher")->Add<SuperTowerLauncher>();
    launcherTemplate->towerLifeSpan = 0.5f;
    // The call names the template's own level as its target. The built tower can die from it only
    // if copying redirects the target to the copy's level.
    ASSERT_TRUE(launcherTemplate->death.AddPersistentCall(levelTemplate, "Kill"));

    Tower* tower = Build(towerTemplate, slot, {});
    Platform::Ref<Tower> towerRef = tower;
    int removals = 0;
    tower->removed.Subscribe([&removals](DamageableBehaviour*) { ++removals; });
    // This counter goes on the built copy's launcher, so it counts that tower's deaths and leaves
    // the template as it was.
    tower->currentTowerLevel->sceneObject()->GetInChildren<SuperTowerLauncher>()->death.AddListener(
        [this] { ++deaths; });
    manager->ChangeLevelState(LevelState::SpawningEnemies);
    Frames(3, k_Frame);
    EXPECT_TRUE(towerRef);
    // Ten frames are far more than the one still needed. The count stays at one because the tower
    // is gone before the launcher can call again.
    Frames(10, k_Frame);
    EXPECT_EQ(deaths, 1) << "the tower ended in the frame its life ran out";
    EXPECT_EQ(removals, 1);
    EXPECT_FALSE(towerRef);
    EXPECT_EQ(slot->Fits({}, {1, 1}), TowerFitStatus::Fits) << "its slot is free again";
}

}  // namespace
}  // namespace Rampart
