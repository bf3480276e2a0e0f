/*
 * Follows towers through their life: bought, upgraded, downgraded, sold or killed, and placed on a
 * grid or in a single slot. Towers are built from templates that give three numbers per level, in
 * the order cost, sell value and maximum health. Refunds and affectors depend on the level
 * manager's state, so the tests about them make a manager and run a frame before they build.
 * Placement areas hold state too: a standing tower keeps its cells taken until it is sold or
 * killed.
 */
#include "towers/tower.h"

#include <gtest/gtest.h>

#include "platform/scene/errors.h"
#include "platform/scene/reflection.h"
#include "tower_fixture.h"
#include "towers/single_tower_placement_area.h"
#include "towers/tower_placement_grid.h"

namespace Rampart {
namespace {

using Testing::ProbeAffector;
using Testing::TowerTest;

TEST_F(TowerTest, SellValueRefundsEverythingWhileBuildingAndTheLevelsSellValueAfter) {
    Testing::DrivenLevelManager* manager = MakeLevelManager();
    Frames(1);
    ASSERT_EQ(manager->levelState(), LevelState::Building);
    // Levels count from 0: the tower starts at index 0 and its last level is index 2.
    Tower* tower = Build(TowerTemplate({{100, 40, 100}, {150, 90, 200}, {300, 200, 300}}));
    EXPECT_EQ(tower->purchaseCost(), 100);
    EXPECT_EQ(tower->GetCostForNextLevel(), 150);
    ASSERT_TRUE(tower->UpgradeTower());
    // Both payments come back in full: 100 for the purchase plus 150 for the upgrade.
    EXPECT_EQ(tower->GetSellLevel(), 250);
    EXPECT_EQ(tower->GetSellLevel(-1), 0);
    manager->ChangeLevelState(LevelState::SpawningEnemies);
    // Once the level has left Building, the refund is the second number of level 1, not the 250
    // paid.
    EXPECT_EQ(tower->GetSellLevel(), 90);
    EXPECT_EQ(tower->GetSellLevel(0), 90);  // the current level's value whatever is asked
    ASSERT_TRUE(tower->UpgradeTowerToLevel(2));
    EXPECT_TRUE(tower->isAtMaxLevel());
    // -1 means there is no next level, so callers must not treat it as a price.
    EXPECT_EQ(tower->GetCostForNextLevel(), -1);
    EXPECT_FALSE(tower->UpgradeTower());
    EXPECT_FALSE(tower->UpgradeTowerToLevel(0));  // refused at the last level
}

TEST_F(TowerTest, HealthIsKeptOnUpgradeAndRestoredAtLevelZero) {
    Tower* tower = Build(TowerTemplate({{10, 5, 100}, {10, 5, 200}, {10, 5, 50}}));
    EXPECT_FLOAT_EQ(tower->configuration.currentHealth(), 100.0f);
    // The half point tells the possible rules apart: rescaling to the new maximum would give 121,
    // a plain copy 60.5.
    tower->configuration.SetHealth(60.5f);
    ASSERT_TRUE(tower->UpgradeTower());
    EXPECT_FLOAT_EQ(tower->configuration.maxHealth, 200.0f);
    EXPECT_FLOAT_EQ(tower->configuration.currentHealth(), 60.0f);  // rounded down, not rescaled
    ASSERT_TRUE(tower->UpgradeTower());
    EXPECT_FLOAT_EQ(tower->configuration.currentHealth(), 60.0f);  // not capped by the smaller maximum
    // The way down passes level 1 and ends at level 0, where health returns to that level's full
    // 100.
    ASSERT_TRUE(tower->DowngradeTower());
    ASSERT_TRUE(tower->DowngradeTower());
    EXPECT_FLOAT_EQ(tower->configuration.currentHealth(), 100.0f);
    EXPECT_FALSE(tower->DowngradeTower());
    // Three levels make 0 to 2 the valid range, so both 3 and -1 are refused.
    EXPECT_FALSE(tower->UpgradeTowerToLevel(3));
    EXPECT_FALSE(tower->UpgradeTowerToLevel(-1));
    tower->SetLevel(7);  // ignored
    EXPECT_EQ(tower->currentLevel, 0);
}

// Each case upgrades a fresh tower once. The expected health is the old health with its fraction
// dropped, whatever the new maximum is.
TEST_F(TowerTest, UpgradeKeepsTheWholeHealthPointsAFloatRatioWouldLose) {
    struct Case {
        float health;
        int oldMax;
        int newMax;
        float expected;
    };
    // 70/200 and 7/20 are 0.35f, just below 0.35: a product in double precision floors to 69 and 6.
    for (const Case& c :
         {Case{70, 100, 200, 70}, Case{7, 10, 20, 7}, Case{60, 100, 200, 60}, Case{60.9f, 100, 200, 60}}) {
        SCOPED_TRACE(testing::Message() << c.health << "/" << c.oldMax << " -> " << c.newMax);
        Rampart::Tower* tower = Build(TowerTemplate({{10, 5, c.oldMax}, {10, 5, c.newMax}}));
        tower->configuration.SetHealth(c.health);
        ASSERT_TRUE(tower->UpgradeTower());
        EXPECT_FLOAT_EQ(tower->configuration.currentHealth(), c.expected);
    }
}

TEST_F(TowerTest, OnlyOneLevelObjectExistsAndItsAffectorsAreInitialised) {
    Tower* tower = Build(TowerTemplate({{10, 5, 100}, {10, 5, 200}}));
    ProbeAffector* first = Probe(tower);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->initializations, 1);
    tower->UpgradeTower();
    // The frame lets the replaced level object go; the count below also skips objects that are
    // already marked destroyed.
    Frames(1);
    int levelObjects = 0;
    for (const auto& child : tower->sceneObject()->children())
        if (!child->isDestroyed() && child->Get<TowerLevel>()) ++levelObjects;
    EXPECT_EQ(levelObjects, 1);
    EXPECT_EQ(tower->currentTowerLevel->parentTower(), tower);
}

TEST_F(TowerTest, AffectorsWorkOnlyWhileEnemiesSpawnAndASoldTowerStopsReacting) {
    Testing::DrivenLevelManager* manager = MakeLevelManager();
    Frames(1);
    Tower* tower = Build(TowerTemplate({{10, 5, 100}, {10, 5, 200}}));
    // The level is still in Building, so a new tower's affectors start switched off.
    EXPECT_FALSE(Probe(tower)->enabled());
    manager->ChangeLevelState(LevelState::SpawningEnemies);
    EXPECT_TRUE(Probe(tower)->enabled());
    tower->UpgradeTower();  // a level change while spawning keeps them working
    EXPECT_TRUE(Probe(tower)->enabled());
    manager->IncrementNumberOfEnemies();  // so that the level does not end at once
    manager->ChangeLevelState(LevelState::AllEnemiesSpawned);
    EXPECT_TRUE(Probe(tower)->enabled());

    Tower* sold = Build(TowerTemplate({{10, 5, 100}}));
    // The reference turns false once the tower is destroyed, which a raw pointer could not show.
    Platform::Ref<Tower> soldRef = sold;
    sold->Sell();
    Frames(1);
    EXPECT_FALSE(soldRef);
    // Win switches off the remaining tower's affectors. The sold one is destroyed by now, so this
    // state change must not reach it.
    manager->ChangeLevelState(LevelState::Win);  // nothing left to call on the sold tower
    EXPECT_FALSE(Probe(tower)->enabled());
}

TEST_F(TowerTest, GridFitsFootprintsAndRejectsBadOnes) {
    TowerPlacementGrid* grid = nullptr;
    {
        Platform::World::ConstructionScope scope(*world);
        Platform::SceneObject* gridObject = Make("grid");
        gridObject->transform()->SetPosition({10, 0, 20});
        grid = gridObject->Add<TowerPlacementGrid>();
        // Four cells of 2 units on each side, starting at (10, 20), cover x from 10 to 18 and z
        // from 20 to 28.
        grid->dimensions = {4, 4};
        grid->gridSize = 2.0f;
    }
    Frames(1);

    // Cells 3 and 4 would be needed along x, but the last one is 3.
    EXPECT_EQ(grid->Fits({3, 0}, {2, 2}), TowerFitStatus::OutOfBounds);
    EXPECT_EQ(grid->Fits({-1, 0}, {1, 1}), TowerFitStatus::OutOfBounds);
    EXPECT_EQ(grid->Fits({0, 0}, {5, 1}), TowerFitStatus::OutOfBounds);
    // The far edge is allowed: 2 + 2 equals the 4 cells available.
    EXPECT_EQ(grid->Fits({2, 2}, {2, 2}), TowerFitStatus::Fits);

    // The footprint covers cells 1 and 2 on both axes, so its centre lies (1 + 2 / 2) * 2 = 4
    // units from the grid's corner.
    Tower* tower = Build(TowerTemplate({{10, 5, 100}}, {2, 2}), grid, {1, 1});
    EXPECT_EQ(tower->transform()->position(), Platform::Vector3(10 + 4, 0, 20 + 4));
    EXPECT_EQ(grid->Fits({2, 2}, {2, 2}), TowerFitStatus::Overlaps);  // touches cell (2, 2)
    EXPECT_EQ(grid->Fits({3, 3}, {1, 1}), TowerFitStatus::Fits);
    // The position is taken as the footprint's centre: 4.1 / 2 = 2.05 cells, less half the
    // footprint, is 1.05, which rounds to 1.
    EXPECT_EQ(grid->WorldToGrid({14.1f, 0, 24.1f}, {2, 2}), IntVector2(1, 1));
    // Here x gives 1.35 and z gives 0.7; both round to cell 1, whose footprint centre is (14, 24).
    EXPECT_EQ(Snap(*grid, {14.7f, 0, 23.4f}, {2, 2}), Platform::Vector3(14, 0, 24));
    // Exact halves round to the even cell.
    EXPECT_EQ(grid->WorldToGrid({10 + 3, 0, 20 + 5}, {0, 0}), IntVector2(2, 2));

    EXPECT_THROW(grid->Occupy({0, 0}, {5, 5}), Platform::ArgumentOutOfRangeError);
    try {
        grid->Clear({3, 3}, {2, 2});
        // Reached only if Clear does not throw, since the catch block alone would let that pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const Platform::ArgumentOutOfRangeError& e) {
        EXPECT_STREQ(e.what(), "Given footprint is out of range of our grid");
        EXPECT_EQ(e.paramName(), "gridPos");
    }

    // The cells are free as soon as Sell returns; no frame has to pass.
    tower->Sell();
    EXPECT_EQ(grid->Fits({2, 2}, {2, 2}), TowerFitStatus::Fits);
}

TEST_F(TowerTest, ASingleSlotTakesOneTowerOfAnySize) {
    Platform::SceneObject* slotObject = Make("slot");
    slotObject->transform()->SetPosition({3, 1, 4});
    auto* slot = slotObject->Add<SingleTowerPlacementArea>();
    Frames(1);
    // The slot has a single cell, so a far position and a large footprint still map to zero.
    EXPECT_EQ(slot->WorldToGrid({100, 0, 100}, {3, 3}), IntVector2::zero());
    EXPECT_EQ(slot->Fits({5, 5}, {9, 9}), TowerFitStatus::Fits);
    Tower* tower = Build(TowerTemplate({{10, 5, 100}}, {3, 3}), slot, {});
    EXPECT_EQ(tower->transform()->position(), Platform::Vector3(3, 1, 4));
    EXPECT_EQ(slot->Fits({}, {1, 1}), TowerFitStatus::Overlaps);
    // Killing the tower frees the slot just as selling frees grid cells.
    tower->KillTower();
    EXPECT_EQ(slot->Fits({}, {1, 1}), TowerFitStatus::Fits);
}

}  // namespace
}  // namespace Rampart

PLATFORM_REFLECT(Testing::ProbeAffector) {
    type.Base<Rampart::Affector>();
}
