// Placing towers on the shipped test level through its HUD, by touch and by mouse and keys.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "hud/hud_fixture.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/screen.h"
#include "towers/tower.h"

using namespace Rampart;
using Platform::KeyCode;

namespace {

class HudPlacementTest : public Testing::HudSceneTest {
protected:
    int TowerCount() const { return static_cast<int>(world->FindAll<Tower>().size()); }
};

// Goes through the whole touch flow: a tap on the spawn button brings up a ghost, a tap on a cell
// moves it there, and nothing is built until Confirm is tapped.
TEST_F(HudPlacementTest, TouchPlacementTapsASpotAndConfirms) {
    ASSERT_TRUE(touch->enabled());
    ASSERT_FALSE(mouse->enabled());
    const int money = level->currency()->currentCurrency;
    TouchTap(ScreenOfSpawnButton(0));
    ASSERT_EQ(ui->state(), GameUI::State::Building);
    TowerPlacementGhost* ghost = ui->currentGhost();
    ASSERT_NE(ghost, nullptr);
    // The ghost stands on the ground under the screen centre.
    Platform::Vector3 centre;
    // {640, 360} is the middle of the screen.
    ASSERT_TRUE(rig->ScreenToGround({640, 360}, centre));
    EXPECT_TRUE(ghost->sceneObject()->activeSelf());
    EXPECT_NEAR(ghost->targetPosition().x, centre.x, 1.5f);
    EXPECT_NEAR(ghost->targetPosition().z, centre.z, 1.5f);

    TouchTap(ScreenOfCell(0, 0));
    // The cast turns the grid pointer into the interface type that currentArea is compared as.
    EXPECT_EQ(ui->currentArea(), static_cast<IPlacementArea*>(grid));
    ASSERT_TRUE(Shown("HUD/Confirm Panel"));
    EXPECT_FALSE(Shown("HUD/Invalid Panel"));
    TouchTap(ScreenOf("HUD/Confirm Panel/Confirm"));

    EXPECT_EQ(ui->state(), GameUI::State::Normal);
    EXPECT_EQ(ui->currentGhost(), nullptr);
    ASSERT_EQ(TowerCount(), 1);
    Tower* built = world->FindFirst<Tower>();
    EXPECT_EQ(built->towerName, "Bolt Tower");
    EXPECT_EQ(built->gridPosition, (IntVector2{0, 0}));
    EXPECT_EQ(level->currency()->currentCurrency, money - built->purchaseCost());
    // The new tower occupies its cells, so a second two by two footprint at the same place is
    // refused.
    EXPECT_EQ(grid->Fits({0, 0}, {2, 2}), TowerFitStatus::Overlaps);
}

TEST_F(HudPlacementTest, InvalidPanelTurnsIntoTheConfirmPanelWhenMoneyArrives) {
    TouchTap(ScreenOfSpawnButton(0));
    ASSERT_EQ(ui->state(), GameUI::State::Building);
    // Spend the money elsewhere, leaving too little for the tower.
    Currency* money = level->currency();
    // Spends all but 10 of the money, whatever the level starts with.
    ASSERT_TRUE(money->TryPurchase(money->currentCurrency - 10));
    TouchTap(ScreenOfCell(1, 2));
    EXPECT_TRUE(Shown("HUD/Invalid Panel"));
    EXPECT_FALSE(Shown("HUD/Confirm Panel"));
    EXPECT_FALSE(ui->ghostPlacementPossible());

    int becameValid = 0;
    Listen(ui->ghostBecameValid, [&] { ++becameValid; });
    // Raises the balance from 10 to 110. The ghost is not touched, so the change of money alone
    // has to make the placement valid and swap the panels.
    money->AddCurrency(100);
    EXPECT_EQ(becameValid, 1);
    EXPECT_TRUE(Shown("HUD/Confirm Panel"));
    EXPECT_FALSE(Shown("HUD/Invalid Panel"));
    money->AddCurrency(5);  // still valid: nothing more
    EXPECT_EQ(becameValid, 1);

    TouchTap(ScreenOf("HUD/Confirm Panel/Confirm"));
    EXPECT_EQ(TowerCount(), 1);
}

TEST_F(HudPlacementTest, TapOnAnInvalidSpotOffersOnlyCancel) {
    TouchTap(ScreenOfSpawnButton(0));
    TouchTap(ScreenOf(Platform::Vector3(20.0f, 0.0f, 10.0f)));  // open field, no placement area
    EXPECT_TRUE(Shown("HUD/Invalid Panel"));
    // Cancel drops the ghost as well as the panel, and the HUD is back in its normal state with
    // nothing built.
    TouchTap(ScreenOf("HUD/Invalid Panel/Cancel"));
    EXPECT_EQ(ui->state(), GameUI::State::Normal);
    EXPECT_EQ(ui->currentGhost(), nullptr);
    EXPECT_FALSE(Shown("HUD/Invalid Panel"));
    EXPECT_EQ(TowerCount(), 0);
}

TEST_F(HudPlacementTest, DraggingTheMapKeepsTheShownPanelBesideTheGhost) {
    TouchTap(ScreenOfSpawnButton(0));
    TouchTap(ScreenOfCell(2, 2));
    ASSERT_TRUE(Shown("HUD/Confirm Panel"));
    const Platform::Vector3 look = rig->lookPosition();
    // A finger that does not go down on the ghost drags the map.
    input->TouchDrag(0, {900, 300}, {700, 420}, 10);
    // Two frames more than the drag's ten steps, so the finger is up again by the end.
    Run(12);
    EXPECT_GT(Platform::Math::Distance(rig->lookPosition(), look), 1.0f);
    EXPECT_EQ(ui->state(), GameUI::State::Building);
    ASSERT_TRUE(Shown("HUD/Confirm Panel"));
    auto* panel = Find("HUD/Confirm Panel")->Get<MovingCanvas>();
    Run(30);  // the camera eases on after the drag; the panel keeps to the ghost
    // The panel belongs at the ghost's screen point plus its own offset. Both are worked out
    // afresh after the camera has moved, so a panel left at its old place would be far off.
    EXPECT_LT(Platform::Math::Distance(ScreenOf("HUD/Confirm Panel"),
                                       ScreenOf(ui->GetGhostPosition()) + panel->offset),
              20.0f);
}

TEST_F(HudPlacementTest, DraggingTheGhostToTheScreenEdgePansTheCamera) {
    TouchTap(ScreenOfSpawnButton(1));
    ASSERT_EQ(ui->state(), GameUI::State::Building);
    Run(10);  // the camera settles
    const Platform::Vector2 ghostOnScreen = ScreenOf(ui->GetGhostPosition());
    const float lookX = rig->lookPosition().x;
    std::vector<GameUI::State> states;
    // Listening starts once the ghost is up, so the list holds just the changes the drag causes.
    Listen(ui->stateChanged, [&](GameUI::State, GameUI::State now) { states.push_back(now); });

    input->TouchDown(0, ghostOnScreen);
    Run(1);
    EXPECT_TRUE(touch->isGhostSelected());
    // Drag to the left edge, inside the pan band (8% of the width), and hold there.
    const Platform::Vector2 edge(40.0f, ghostOnScreen.y);
    for (int i = 1; i <= 10; ++i) {
        // Moves a tenth of the way on each frame: from x = 640 that would be 60 pixels at a time,
        // ending exactly on the edge point.
        input->TouchMove(0, ghostOnScreen + (edge - ghostOnScreen) * (static_cast<float>(i) / 10.0f));
        Run(1);
    }
    EXPECT_EQ(ui->state(), GameUI::State::BuildingWithDrag);
    EXPECT_EQ(touch->dragPointerId(), std::optional<int>(0));
    // The finger stays still here, so the panning comes from where it is held and not from its
    // movement.
    Run(60);
    EXPECT_LT(rig->lookPosition().x, lookX - 5.0f) << "a finger held at the left edge pans left";
    input->TouchUp(0);
    Run(2);
    EXPECT_EQ(ui->state(), GameUI::State::Building);
    // One change into dragging and one back out; a flicker between the states would add entries.
    EXPECT_EQ(states, (std::vector<GameUI::State>{GameUI::State::BuildingWithDrag, GameUI::State::Building}));
    EXPECT_FALSE(touch->dragPointerId().has_value());
    // Off the grid the spot is invalid: the invalid panel shows beside the ghost.
    ASSERT_TRUE(Shown("HUD/Invalid Panel"));
    EXPECT_FALSE(Shown("HUD/Confirm Panel"));
    auto* panel = Find("HUD/Invalid Panel")->Get<MovingCanvas>();
    EXPECT_LT(Platform::Math::Distance(ScreenOf("HUD/Invalid Panel"),
                                       ScreenOf(ui->GetGhostPosition()) + panel->offset),
              80.0f);
}

TEST_F(HudPlacementTest, DraggingOffASpawnButtonPlacesByDragging) {
    const Platform::Vector2 from = ScreenOfSpawnButton(0);
    const Platform::Vector2 to = ScreenOfCell(2, 4);
    const Platform::Vector3 look = rig->lookPosition();
    // The finger lands on the button and leaves it in a single drag of 20 steps, with no tap
    // first.
    input->TouchDrag(0, from, to, 20);
    // Half way through the drag, the finger already carries a ghost.
    Run(10);
    EXPECT_EQ(ui->state(), GameUI::State::BuildingWithDrag);
    EXPECT_TRUE(touch->isGhostSelected());
    // Makes 23 frames in all, so the drag has ended and the finger has lifted.
    Run(13);
    EXPECT_EQ(rig->lookPosition(), look) << "a drag that starts on the sidebar leaves the map alone";
    EXPECT_EQ(ui->state(), GameUI::State::Building);
    EXPECT_EQ(ui->currentArea(), static_cast<IPlacementArea*>(grid));
    EXPECT_EQ(ui->gridPosition(), (IntVector2{2, 4}));
    ASSERT_TRUE(Shown("HUD/Confirm Panel"));
    TouchTap(ScreenOf("HUD/Confirm Panel/Confirm"));
    EXPECT_EQ(TowerCount(), 1);
}

TEST_F(HudPlacementTest, MousePlacementWithTheNumberKeys) {
    input->MoveMouse(ScreenOfCell(0, 4));
    Run(2);
    ASSERT_TRUE(mouse->enabled()) << "moving the mouse hands over to the mouse scheme";
    ASSERT_FALSE(touch->enabled());

    // Pressed with the pointer over the grid; the ghost it brings up then follows the mouse
    // without a button being held.
    PressKey(KeyCode::Alpha2);  // the second tower of the library
    ASSERT_EQ(ui->state(), GameUI::State::Building);
    EXPECT_EQ(ui->currentGhost()->controller->towerName, "Cannon Tower");
    input->MoveMouse(ScreenOfCell(2, 2));
    Run(2);
    EXPECT_EQ(ui->gridPosition(), (IntVector2{2, 2}));
    EXPECT_TRUE(ui->IsGhostAtValidPosition());

    // Key 1 while placing replaces the ghost.
    PressKey(KeyCode::Alpha1);
    EXPECT_EQ(ui->currentGhost()->controller->towerName, "Bolt Tower");
    input->MoveMouse(ScreenOfCell(2, 0));
    Run(2);
    // With the mouse, a click on a valid spot builds at once, with no confirm panel in between.
    Click(ScreenOfCell(2, 0));
    EXPECT_EQ(ui->state(), GameUI::State::Normal);
    ASSERT_EQ(TowerCount(), 1);
    EXPECT_EQ(world->FindFirst<Tower>()->gridPosition, (IntVector2{2, 0}));

    // The right button cancels a placement.
    PressKey(KeyCode::Alpha1);
    ASSERT_TRUE(ui->isBuilding());
    // Button 1 is the right one. The click is on a grid cell, and the tower count below shows that
    // it built nothing there.
    Click(ScreenOfCell(0, 6), 1);
    EXPECT_EQ(ui->state(), GameUI::State::Normal);
    EXPECT_EQ(TowerCount(), 1);
}

TEST_F(HudPlacementTest, NumberKeysIgnoreTowersTooDearAndKeysPastTheLibrary) {
    // Moving the mouse first hands control to the mouse scheme, as in the test above.
    input->MoveMouse({600, 300});
    Run(2);
    Currency* money = level->currency();
    // Leaves a single coin, too little for the first tower.
    ASSERT_TRUE(money->TryPurchase(money->currentCurrency - 1));
    PressKey(KeyCode::Alpha1);
    EXPECT_EQ(ui->state(), GameUI::State::Normal);
    // With 501 in hand the next two keys are not held back by an empty purse, so it is the missing
    // library entry that stops them.
    money->AddCurrency(500);
    PressKey(KeyCode::Alpha7);  // six towers in the library
    PressKey(KeyCode::Alpha0);
    EXPECT_EQ(ui->state(), GameUI::State::Normal);
}

}  // namespace
