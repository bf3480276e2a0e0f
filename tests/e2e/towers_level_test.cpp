// The shipped test level with towers placed on its grid during the building phase, played
// headless to a win.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "actors/agent.h"
#include "actors/agent_slower.h"
#include "actors/attacking_agent.h"
#include "hud/game_ui.h"
#include "level/level_manager.h"
#include "platform/frontend/world_setup.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/content.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_manager.h"
#include "support/shipped_level_fixture.h"
#include "towers/affector.h"
#include "towers/ballistic_projectile.h"
#include "towers/hitscan_attack.h"
#include "towers/homing_linear_projectile.h"
#include "towers/single_tower_placement_area.h"
#include "towers/tower.h"
#include "towers/tower_library.h"
#include "towers/tower_placement_grid.h"

using namespace Rampart;

namespace {

// Places towers directly through Place, with no purchase, and then lets the level run on its own.
// The first test checks a win and what each kind of tower does on the way to it, the second how
// units behave when a wall of towers cuts off their path.
class TowersLevelTest : public Testing::ShippedLevelTest {
protected:
    void SetUp() override {
        ShippedLevelTest::SetUp();
        if (HasFatalFailure()) return;
        library = world->System<Platform::AssetLibrary>().Load<TowerLibrary>("towers/library");
        ASSERT_NE(library, nullptr);
        ASSERT_EQ(library->Count(), 6);
        auto grids = world->FindAll<TowerPlacementGrid>();
        ASSERT_EQ(grids.size(), 1u);
        grid = grids[0];
        auto slots = world->FindAll<SingleTowerPlacementArea>();
        ASSERT_EQ(slots.size(), 1u);
        slot = slots[0];
        // Counts every change of money outside the two states in which a wave is running. Placing
        // and upgrading in these tests do not go through a purchase, so the count must stay at
        // zero for the whole level.
        level->currency()->currencyChanged.Subscribe([this] {
            if (level->levelState() != LevelState::SpawningEnemies &&
                level->levelState() != LevelState::AllEnemiesSpawned)
                ++paymentsOutsideSpawning;
        });
    }

    // What the placement flow does once the purchase is paid.
    Tower* Place(const std::string& name, IPlacementArea* area, IntVector2 cell) {
        // The library entry serves as a prefab: its dimensions are used for the fit test, and only
        // the instantiated copy is bound to the area.
        Tower* prefab = (*library)[name];
        EXPECT_EQ(area->Fits(cell, prefab->dimensions), TowerFitStatus::Fits) << name;
        auto* tower = Platform::Instantiate(prefab);
        tower->Initialize(area, cell);
        return tower;
    }

    // Must run before towers are placed. The frame cap turns an intro that never ends into a
    // failed assertion rather than a hang.
    void WaitForBuilding() {
        for (int i = 0; i < 200 && level->levelState() == LevelState::Intro; ++i)
            world->Frame(k_Frame);
        ASSERT_EQ(level->levelState(), LevelState::Building);
    }

    TowerLibrary* library = nullptr;
    TowerPlacementGrid* grid = nullptr;
    SingleTowerPlacementArea* slot = nullptr;
    int paymentsOutsideSpawning = 0;
};

TEST_F(TowersLevelTest, TowersOnTheGridWinTheLevel) {
    WaitForBuilding();
    Tower* bolt = Place("Bolt Tower", grid, {0, 0});
    Place("Cannon Tower", grid, {2, 0});
    Place("Rocket Tower", grid, {2, 6});
    Place("Frost Tower", grid, {0, 4});
    Tower* mint = Place("Mint", slot, {});
    // A footprint of two by two cells starting at (1,1) also takes in (2,2), so it runs into the
    // towers already placed from (0,0) and (2,0).
    EXPECT_EQ(grid->Fits({1, 1}, {2, 2}), TowerFitStatus::Overlaps);
    EXPECT_TRUE(bolt->UpgradeTower());
    // The tower's price of 40 and the upgrade's 60 both come back, 100 in all.
    EXPECT_EQ(bolt->GetSellLevel(), 40 + 60) << "a full refund while building";

    const int moneyBefore = level->currency()->currentCurrency;
    for (int i = 0; i < 120; ++i)
        world->Frame(k_Frame);
    EXPECT_EQ(level->currency()->currentCurrency, moneyBefore) << "nothing is produced while building";
    // The mint's first affector stays off during building, which is why 120 frames leave the money
    // unchanged. It is checked again right after BuildingCompleted, with no frame in between, so
    // the switch has to happen within that call.
    EXPECT_FALSE(mint->currentTowerLevel->Affectors().front()->enabled());

    int died = 0;
    // Subscribes to the inactive units as well, because the pooled ones exist before the first
    // wave and become active only when they spawn.
    for (Agent* unit : world->FindAll<Agent>(true))
        unit->died.Subscribe([&died](DamageableBehaviour*) { ++died; });
    level->BuildingCompleted();
    EXPECT_TRUE(mint->currentTowerLevel->Affectors().front()->enabled());

    bool slowed = false, shellsFlew = false, missilesFlew = false, boltsStruck = false;
    // Each flag stays set once it has been seen, as slows and projectiles come and go between
    // frames. The loop is capped at 5400 frames, so a level that does not end fails at the
    // assertion on the state.
    for (int i = 0; i < 60 * 90 && !level->isGameOver(); ++i) {
        world->Frame(k_Frame);
        slowed = slowed || !world->FindAll<AgentSlower>().empty();
        shellsFlew = shellsFlew || !world->FindAll<BallisticProjectile>().empty();
        missilesFlew = missilesFlew || !world->FindAll<HomingLinearProjectile>().empty();
        boltsStruck = boltsStruck || !world->FindAll<HitscanAttack>(true).empty();
    }
    ASSERT_EQ(level->levelState(), LevelState::Win);
    EXPECT_EQ(died, 6) << "every unit was shot dead";
    EXPECT_TRUE(slowed);
    EXPECT_TRUE(shellsFlew);
    EXPECT_TRUE(missilesFlew);
    EXPECT_TRUE(boltsStruck);
    EXPECT_EQ(paymentsOutsideSpawning, 0);
    EXPECT_TRUE(world->FindAll<AgentSlower>(true).empty()) << "slows lift when the units leave play";

    // Every shot goes back to its pool: on impact, on striking, or when its lifetime ends. The end
    // screen stops the game; time runs again for the shots still in flight.
    if (GameUI* ui = GameUI::instance()) ui->SetState(GameUI::State::Normal);
    // Gives shots that were in the air when the level ended time to hit or expire before the pools
    // are examined.
    for (int i = 0; i < 300; ++i)
        world->Frame(k_Frame);
    // Inactive objects are included, so the loops go over the pooled copies and fail on one that
    // is still active.
    for (auto* shot : world->FindAll<HitscanAttack>(true))
        EXPECT_FALSE(shot->sceneObject()->activeInHierarchy());
    for (auto* shot : world->FindAll<BallisticProjectile>(true))
        EXPECT_FALSE(shot->sceneObject()->activeInHierarchy());
    for (auto* shot : world->FindAll<HomingLinearProjectile>(true))
        EXPECT_FALSE(shot->sceneObject()->activeInHierarchy());
    EXPECT_FALSE(mint->currentTowerLevel->Affectors().front()->enabled()) << "towers stop after the win";
}

TEST_F(TowersLevelTest, AWallOfTowersMakesUnitsAttackTheNearestTowerAndWalkOnWhenItFalls) {
    WaitForBuilding();
    TowerPlacementGrid* wall = nullptr;
    {
        // The grid's position, dimensions and cell size are all set before the scope closes, and
        // the towers are placed only afterwards. With 2 by 18 cells of size 2 the grid measures 4
        // by 36 units.
        Platform::World::ConstructionScope scope(*world);
        Platform::SceneObject* o = world->CreateObject("Wall Grid");
        o->transform()->SetPosition({-14, 0, -18});
        wall = o->Add<TowerPlacementGrid>();
        wall->dimensions = {2, 18};
        wall->gridSize = 2.0f;
    }
    // Held as Ref because towers fall during the test. A Ref to a destroyed tower tests false,
    // where a raw pointer would dangle.
    std::vector<Platform::Ref<Tower>> towers;
    // Steps of two cells along a length of 18 give nine towers, and Place checks that each one
    // fits beside the one before.
    for (int y = 0; y < 18; y += 2)
        towers.emplace_back(Place("Mint", wall, {0, y}));
    for (int i = 0; i < 30; ++i)
        world->Frame(k_Frame);  // the carving settles
    level->BuildingCompleted();

    bool attacked = false, walkedOn = false;
    int towersHurt = 0, attacksChecked = 0;
    std::map<AttackingAgent*, bool> wasAttacking;
    for (int i = 0; i < 60 * 60 && !level->isGameOver(); ++i) {
        world->Frame(k_Frame);
        for (AttackingAgent* unit : world->FindAll<AttackingAgent>()) {
            // The frame a target falls the unit still reads as attacking; it walks on in the next.
            auto* target = dynamic_cast<Tower*>(unit->targetTower());
            // The cast gives null when the target is missing or is not a tower, so neither counts
            // as an attack on the wall.
            const bool attacking = unit->isAttacking() && target;
            // Runs only in the frame in which a unit goes from not attacking to attacking, because
            // its choice of target is judged against the path it had at that moment. A unit not
            // yet in the map reads as false.
            if (attacking && !wasAttacking[unit]) {
                // It picked the tower of the wall nearest to where its cut-off path ends, and
                // stopped within its weapon's reach of it.
                ++attacksChecked;
                const Platform::Vector3 pathEnd = unit->Get<Platform::NavAgent>()->pathEndPosition();
                float nearest = 1e9f;
                // Takes only towers still standing, so after one falls the next choice is measured
                // against the rest of the wall.
                for (const auto& tower : towers)
                    if (tower && !tower->isDead())
                        nearest = std::min(nearest, Platform::Math::Distance(tower->position(), pathEnd));
                EXPECT_NE(std::find(towers.begin(), towers.end(), Platform::Ref<Tower>(target)),
                          towers.end());
                // The half unit of slack allows for a target almost as near as the nearest one,
                // such as a neighbour at nearly the same distance.
                EXPECT_LE(Platform::Math::Distance(target->position(), pathEnd), nearest + 0.5f)
                    << "unit " << unit->name() << " attacks " << target->name();
                EXPECT_LT(Platform::Math::Distance(unit->position(), target->position()),
                          unit->attack()->effectRadius());
            }
            wasAttacking[unit] = attacking;
            attacked = attacked || attacking;
            // Counts only after some unit has attacked, and asks for a position past x = -8, well
            // beyond the wall's start at -14.
            walkedOn = walkedOn || (attacked && unit->transform()->position().x > -8.0f);
        }
    }
    // A tower counts as hurt when it is gone altogether or when its health is below the maximum.
    for (const auto& tower : towers)
        if (!tower || tower->configuration.currentHealth() < tower->configuration.maxHealth) ++towersHurt;
    EXPECT_TRUE(attacked) << "blocked units attack a tower of the wall";
    EXPECT_GT(attacksChecked, 0);
    EXPECT_GT(towersHurt, 0);
    EXPECT_TRUE(walkedOn) << "once a tower falls the way is open again";
}

}  // namespace
