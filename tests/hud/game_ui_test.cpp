// GameUI's refusals, selection, upgrade and sale rules, on the shipped level's interface.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hud/hud_fixture.h"
#include "hud/tower_ui.h"
#include "platform/scene/errors.h"
#include "platform/scene/instantiate.h"
#include "platform/ui/canvas.h"
#include "towers/tower.h"
#include "towers/tower_library.h"

using namespace Rampart;
using State = GameUI::State;

namespace {

// Drives GameUI both by direct calls and by simulated touches on the shipped interface. Towers
// come from Built where the purchase is not under test, so the money can be compared before and
// after the operation that is.
class GameUITest : public Testing::HudSceneTest {
protected:
    // The index is the tower's place in the level's library: entry 0 is the bolt tower that these
    // tests build.
    Tower* Library(int i) const { return (*level->towerLibrary)[i]; }
    // A bolt tower placed directly on a grid cell, as a paid placement leaves it.
    Tower* Built(IntVector2 cell) {
        // Goes straight from the prefab to the grid without buying, so the player's money stays as
        // it was.
        Tower* tower = Platform::Instantiate(Library(0));
        tower->Initialize(grid, cell);
        return tower;
    }
    // The menu is shown and hidden through its canvas, so the canvas's enabled flag is read rather
    // than whether the object is active.
    bool MenuShown() const { return Find("HUD/Safe Area/Tower Menu")->Get<Platform::Canvas>()->enabled(); }
};

// One row of the refusal table. The state is both the one entered before the call and the one that
// must still hold after it, and the message has to match the exception's text exactly.
struct Refusal {
    const char* name;
    State state;  // entered first (Building and BuildingWithDrag with a bolt ghost)
    std::function<void(GameUI&, const TouchInfo&)> call;
    const char* message;
};

// Runs each row against the same interface. The loop brings it back to Normal, enters the row's
// state, makes the call, and then checks the exception, the state, the number of state events and
// the money.
TEST_F(GameUITest, OperationsRefusedInTheWrongStateSayWhyAndChangeNothing) {
    TouchInfo pointer;
    pointer.currentPosition = {640, 360};
    // The rows that need a library entry, and the direct selection, capture by reference. That is
    // sound because the table is used only inside this test, while the fixture is alive.
    const std::vector<Refusal> refusals = {
        {"build while building", State::Building,
         [&](GameUI& u, const TouchInfo&) { u.SetToBuildMode(Library(0)); },
         "Trying to enter Build mode when not in Normal mode"},
        {"drag while paused", State::Paused,
         [&](GameUI& u, const TouchInfo&) { u.SetToDragMode(Library(0)); },
         "Trying to enter drag mode when not in Normal mode"},
        {"to drag mode", State::Normal, [](GameUI& u, const TouchInfo&) { u.ChangeToDragMode(); },
         "Trying to return to Build With Dragging Mode when not in Build Mode"},
        {"to build mode", State::Normal, [](GameUI& u, const TouchInfo&) { u.ReturnToBuildMode(); },
         "Trying to return to Build Mode when not in Drag Mode"},
        {"cancel", State::Normal, [](GameUI& u, const TouchInfo&) { u.CancelGhostPlacement(); },
         "Can't cancel out of ghost placement when not in the building state."},
        {"move without ghost", State::Normal, [](GameUI& u, const TouchInfo& p) { u.TryMoveGhost(p, false); },
         "Trying to move the tower ghost when we don't have one"},
        {"buy at pointer", State::Normal, [](GameUI& u, const TouchInfo& p) { u.TryPlaceTower(p); },
         "Trying to buy towers when not in a Build Mode"},
        {"buy", State::Normal, [](GameUI& u, const TouchInfo&) { u.BuyTower(); },
         "Trying to buy towers when not in Build Mode"},
        {"place", State::Normal, [](GameUI& u, const TouchInfo&) { u.PlaceTower(); },
         "Trying to place tower when not in a Build Mode"},
        {"place off the grid", State::Building, [](GameUI& u, const TouchInfo&) { u.PlaceTower(); },
         "Trying to place tower on an invalid area"},
        {"fit test", State::Normal, [](GameUI& u, const TouchInfo&) { u.IsGhostAtValidPosition(); },
         "Trying to check ghost position when not in a build mode"},
        {"purchase test", State::GameOver, [](GameUI& u, const TouchInfo&) { u.IsValidPurchase(); },
         "Trying to check ghost position when not in a build mode"},
        {"ghost tap while dragging", State::BuildingWithDrag,
         [](GameUI& u, const TouchInfo& p) { u.IsPointerOverGhost(p); },
         "Trying to tap on ghost tower when not in Build Mode"},
        {"ghost position", State::Normal, [](GameUI& u, const TouchInfo&) { u.GetGhostPosition(); },
         "Trying to get ghost position when not in a Build Mode"},
        {"centre while dragging", State::BuildingWithDrag,
         [](GameUI& u, const TouchInfo&) { u.MoveGhostToCenter(); },
         "Trying to move ghost when not in Build Mode"},
        {"select", State::Building, [](GameUI& u, const TouchInfo& p) { u.TrySelectTower(p); },
         "Trying to select towers outside of Normal state"},
        {"select directly", State::Paused, [&](GameUI& u, const TouchInfo&) { u.SelectTower(nullptr); },
         "Trying to select whilst not in a normal state"},
        {"deselect", State::GameOver, [](GameUI& u, const TouchInfo&) { u.DeselectTower(); },
         "Trying to deselect tower whilst not in Normal state"},
        {"upgrade", State::Building, [](GameUI& u, const TouchInfo&) { u.UpgradeSelectedTower(); },
         "Trying to upgrade whilst not in Normal state"},
        {"upgrade nothing", State::Normal, [](GameUI& u, const TouchInfo&) { u.UpgradeSelectedTower(); },
         "Selected Tower is null"},
        {"sell", State::Paused, [](GameUI& u, const TouchInfo&) { u.SellSelectedTower(); },
         "Trying to sell tower whilst not in Normal state"},
        {"sell nothing", State::Normal, [](GameUI& u, const TouchInfo&) { u.SellSelectedTower(); },
         "Selected Tower is null"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // Clears the ghost that the row before may have left. The call is guarded because
        // cancelling outside a build state is itself one of the refusals in the table.
        if (ui->isBuilding()) ui->CancelGhostPlacement();
        // The build and drag modes can be entered only from Normal, so a row that ended in Paused
        // or GameOver has to be undone first.
        ui->SetState(State::Normal);
        // These two states need a ghost, so they are entered through their own operations, while
        // Paused and GameOver are set directly.
        if (r.state == State::Building) ui->SetToBuildMode(Library(0));
        if (r.state == State::BuildingWithDrag) ui->SetToDragMode(Library(0));
        if (r.state == State::Paused || r.state == State::GameOver) ui->SetState(r.state);
        int changes = 0;
        // Subscribed after the row's state has been entered, so that the set-up is not counted.
        // The handler refers to a counter that lives for one pass of the loop, which is why it is
        // unsubscribed at the end of the pass.
        const auto token = ui->stateChanged.Subscribe([&](State, State) { ++changes; });
        const int money = level->currency()->currentCurrency;
        try {
            r.call(*ui, pointer);
            // Reached only when the call returns normally. The failure is not fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << "not refused";
        } catch (const Platform::InvalidOperationError& e) {
            EXPECT_STREQ(e.what(), r.message);
        }
        EXPECT_EQ(ui->state(), r.state);
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(level->currency()->currentCurrency, money);
        ui->stateChanged.Unsubscribe(token);
    }
}

TEST_F(GameUITest, ArgumentErrorsNameTheirArgument) {
    try {
        ui->SetToBuildMode(nullptr);
        ADD_FAILURE();
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.paramName(), "towerToBuild");
    }
    EXPECT_EQ(ui->state(), State::Normal);
    try {
        // The cast produces a value that SetState must reject by naming its parameter, not store
        // as a state.
        ui->SetState(static_cast<State>(5));
        ADD_FAILURE();
    } catch (const Platform::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.paramName(), "newState");
    }
    // A ghost has to exist first, or TryMoveGhost would refuse for the lack of one before it
    // looked at the kind of pointer.
    ui->SetToBuildMode(Library(0));
    MouseButtonInfo button;
    // Information about a mouse button is accepted as mouse input, while the plain base type below
    // is not.
    EXPECT_NO_THROW(ui->TryMoveGhost(button, true));
    PointerInfo bare;  // neither a touch nor a mouse
    try {
        ui->TryMoveGhost(bare, true);
        ADD_FAILURE();
    } catch (const Platform::ArgumentError& e) {
        // The text and the parameter name are held separately, so what() gives the message alone.
        EXPECT_STREQ(e.what(), "Passed pointerInfo is not a TouchInfo or MouseCursorInfo");
        EXPECT_EQ(e.paramName(), "pointerInfo");
    }
}

TEST_F(GameUITest, AButtonPressTheInterfaceRefusesOnlyWarns) {
    // Called directly, SetToBuildMode throws in this state. Through a button the same refusal must
    // end as a logged warning with the "[UI]" prefix, and the interface must go on taking presses.
    ui->GameOver();
    TouchTap(ScreenOfSpawnButton(0));  // nothing covers the sidebar: it takes the press
    EXPECT_EQ(ui->state(), State::GameOver);
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Warning,
                                        "[UI] Trying to enter Build mode when not in Normal mode"));
    // Leaves the game-over state, so the same tap that was refused before now starts a placement.
    ui->Unpause();
    TouchTap(ScreenOfSpawnButton(0));
    EXPECT_EQ(ui->state(), State::Building) << "input goes on as before";
}

TEST_F(GameUITest, SellingAtNoValueKeepsTheTowerAndClearsTheSelection) {
    // A Ref, so that the check at the end can tell a tower that still stands from one that was
    // destroyed.
    const Platform::Ref<Tower> tower = Built({0, 0});
    level->BuildingCompleted();  // outside building a tower sells for its level's sell price
    Run(1);
    // Set before the selection, because whether the sell button shows is decided when the menu
    // opens for the tower.
    tower->currentTowerLevel->levelData->sell = 0;
    ui->SelectTower(tower.Get());
    EXPECT_FALSE(Find("HUD/Safe Area/Tower Menu/Menu Panel/Sell")->activeSelf())
        << "no sell button at no value";
    const int money = level->currency()->currentCurrency;
    ui->SellSelectedTower();
    // A frame passes so that a removal put off to the end of the frame would show in the checks
    // below.
    Run(1);
    EXPECT_EQ(level->currency()->currentCurrency, money);
    EXPECT_TRUE(tower);
    EXPECT_FALSE(ui->isTowerSelected());
}

TEST_F(GameUITest, UpgradesThatCannotHappenLeaveTheTowerAsItIs) {
    Tower* tower = Built({0, 0});
    Currency* money = level->currency();
    // Spends the whole balance, which leaves exactly zero. The later check for 1000 relies on
    // this.
    ASSERT_TRUE(money->TryPurchase(money->currentCurrency));
    ui->SelectTower(tower);
    ASSERT_TRUE(MenuShown());
    ui->UpgradeSelectedTower();
    EXPECT_EQ(tower->currentLevel, 0) << "unaffordable: nothing bought";
    EXPECT_FALSE(MenuShown()) << "but the menu hides";
    EXPECT_FALSE(ui->isTowerSelected());

    // Called on the tower itself, so it reaches its last level without a payment and the balance
    // is still zero.
    tower->UpgradeTower();
    ui->SelectTower(tower);
    money->AddCurrency(1000);
    ui->UpgradeSelectedTower();
    // The 1000 just added must remain whole: with no level left to buy, the request neither
    // charges nor closes the menu, unlike the unaffordable one above.
    EXPECT_EQ(money->currentCurrency, 1000) << "at its last level the tower costs nothing";
    EXPECT_TRUE(ui->isTowerSelected()) << "and the menu stays";
    EXPECT_TRUE(MenuShown());
}

TEST_F(GameUITest, RemovedSelectionTakesTheMenuAndRingsAway) {
    Tower* tower = Built({2, 2});
    std::vector<Tower*> selections;
    Listen(ui->selectionChanged, [&](Tower* t) { selections.push_back(t); });
    ui->SelectTower(tower);
    auto* rings = ui->radiusVisualizerController.Get();
    const std::size_t ringCount = rings->radiusVisualizers().size();
    ASSERT_GT(ringCount, 0u);
    ASSERT_TRUE(rings->radiusVisualizers()[0]->activeSelf());
    // The tower goes away without a sale or a deselection, so the interface has to notice the
    // removal and clear the selection by itself.
    tower->Kill();
    Run(1);
    // Listeners are told about the lost selection with a null tower, as the last event they
    // receive.
    EXPECT_EQ(selections.back(), nullptr);
    EXPECT_FALSE(ui->isTowerSelected());
    EXPECT_FALSE(ui->towerUI->enabled());
    EXPECT_FALSE(rings->radiusVisualizers()[0]->activeSelf());
    // The rings return to their controller when the selection ends, so they do not disappear with
    // the tower and can be used again.
    EXPECT_EQ(rings->radiusVisualizers()[0]->transform()->parent(), rings->transform());

    // Rings are made once and reused for the next selection or placement.
    ui->SelectTower(Built({0, 4}));
    ui->DeselectTower();
    ui->SetToBuildMode(Library(0));
    // A selection and then a placement have both asked for rings by now, and the number made has
    // not grown.
    EXPECT_EQ(rings->radiusVisualizers().size(), ringCount);
    // The ring now hangs on the ghost, so it moves along while the player looks for a place.
    EXPECT_EQ(rings->radiusVisualizers()[0]->transform()->parent(), ui->currentGhost()->transform());
}

TEST_F(GameUITest, TappingASidebarButtonWhilePlacingReplacesTheGhost) {
    TouchTap(ScreenOfSpawnButton(0));
    ASSERT_TRUE(ui->isBuilding());
    // Keeps a Ref to the first ghost, which tests false once that ghost has been destroyed.
    const Platform::Ref<TowerPlacementGhost> first = ui->currentGhost();
    TouchTap(ScreenOfSpawnButton(1));
    // The frame lets the replaced ghost be destroyed before the Ref is tested.
    Run(1);
    EXPECT_FALSE(first);
    ASSERT_NE(ui->currentGhost(), nullptr);
    EXPECT_EQ(ui->currentGhost()->controller->towerName, "Cannon Tower");
    // Dragging off a button while placing changes nothing.
    input->TouchDrag(0, ScreenOfSpawnButton(0), ScreenOfCell(1, 1), 10);
    Run(13);
    // The drag began on the bolt tower's button, so a name that is still the cannon's shows that
    // it did not replace the ghost.
    EXPECT_EQ(ui->currentGhost()->controller->towerName, "Cannon Tower");
}

}  // namespace
