// The tower level by keys or a game controller (whose D-pad and A arrive as the arrows and
// return): choosing a tower on the sidebar puts the grid cursor on the field, the arrows move it a
// cell at a time, return buys there as a tap would, escape cancels, and left control (X) picks a
// built tower for its panel.
#include <gtest/gtest.h>

#include "hud/hud_fixture.h"
#include "hud/placement_cursor.h"
#include "hud/tower_ui.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/event_system.h"
#include "towers/single_tower_placement_area.h"
#include "towers/tower.h"

namespace {

using Platform::KeyCode;
using Rampart::PlacementCursor;

// Plays tower placement from the keyboard and reads the cursor's cell, mode and refusals along
// with the ghost, the coins and the towers in the world. Each test first chooses a tower by keys,
// which puts the game into its building state with the cursor on the field. From there arrows move
// the cursor, return confirms and escape leaves. Buying, cancelling or selecting ends the cursor's
// turn, so a test that goes on has to choose or pick again. Every key press runs three frames
// before the next step.
class PlacementCursorTest : public Testing::HudSceneTest {
protected:
    PlacementCursor& cursor() { return mouse->cursor(); }
    int coins() const { return level->currency()->currentCurrency; }

    // As the D-pad would: an arrow starts navigating, the focus reaches the spawn button, A.
    void ChooseTowerByKeys(int index) {
        PressKey(KeyCode::DownArrow);
        auto* button = SpawnButton(index)->Get<Platform::Button>();
        ASSERT_NE(button, nullptr);
        // The focus is set on the button directly, so the helper does not depend on how many arrow
        // steps lead there.
        Platform::EventSystem::Current().SetSelected(button);
        PressKey(KeyCode::Return);
        // A failed ASSERT only leaves this helper, not the test that called it, so further
        // failures can follow from this one.
        ASSERT_TRUE(ui->isBuilding());
        ASSERT_EQ(cursor().mode(), PlacementCursor::Mode::Placing);
    }
    // Returns the cell after the taps. Each tap lets go of the key long before the quarter second
    // at which a held arrow repeats, so a tap is one step at most. At an edge the cell may stay as
    // it is.
    Rampart::IntVector2 Moved(KeyCode key, int taps) {
        for (int i = 0; i < taps; ++i)
            PressKey(key);
        return cursor().cell();
    }
};

TEST_F(PlacementCursorTest, ChoosingByKeysPutsTheGhostOnAFreeCellAndTheArrowsStepIt) {
    ChooseTowerByKeys(0);
    const Rampart::IntVector2 first = cursor().cell();
    EXPECT_EQ(grid->Fits(first, ui->currentGhost()->controller->dimensions), Rampart::TowerFitStatus::Fits);
    ASSERT_NE(cursor().highlight(), nullptr);
    EXPECT_TRUE(cursor().highlight()->activeInHierarchy()) << "the cell is highlighted";
    // The cursor and the UI each know a cell, and they have to agree: what is highlighted is what
    // gets bought.
    EXPECT_EQ(ui->gridPosition(), first) << "the ghost stands on the cursor's cell";
    EXPECT_TRUE(ui->ghostPlacementPossible());

    // Each tap is one cell; right and left undo each other; the camera's right is the grid's
    // neighbour that lies right on screen.
    const Rampart::IntVector2 start = Moved(KeyCode::LeftArrow, 4);
    // The four steps to the left made room, so this step to the right is not stopped by the grid's
    // edge.
    const Rampart::IntVector2 right = Moved(KeyCode::RightArrow, 1);
    // The sum of both differences is 1 only for a step of one cell along one axis, and it does not
    // matter which grid axis runs to the right on screen.
    EXPECT_EQ(std::abs(right.x - start.x) + std::abs(right.y - start.y), 1);
    EXPECT_GT(ScreenOf(grid->GridToWorld(right, {2, 2})).x, ScreenOf(grid->GridToWorld(start, {2, 2})).x);
    EXPECT_EQ(Moved(KeyCode::LeftArrow, 1), start);
    const Rampart::IntVector2 up = Moved(KeyCode::UpArrow, 1);
    // Screen y grows upwards, so the cell further up has the larger value.
    EXPECT_GT(ScreenOf(grid->GridToWorld(up, {2, 2})).y, ScreenOf(grid->GridToWorld(start, {2, 2})).y);
    EXPECT_EQ(ui->gridPosition(), up);
    EXPECT_EQ(Moved(KeyCode::DownArrow, 1), start);
}

TEST_F(PlacementCursorTest, AHeldArrowStepsAtOnceThenRepeatsAfterAQuarterSecondThenEveryTenth) {
    ChooseTowerByKeys(0);
    // Start from a corner so that a held arrow has room to travel (up: the grid's long side).
    for (int i = 0; i < 12; ++i)
        PressKey(KeyCode::LeftArrow);
    for (int i = 0; i < 12; ++i)
        PressKey(KeyCode::DownArrow);
    const Rampart::IntVector2 corner = cursor().cell();
    // Adds the distances along both axes, so the count holds whichever grid axis the up arrow
    // follows.
    auto travelled = [&] {
        const Rampart::IntVector2 c = cursor().cell();
        return std::abs(c.x - corner.x) + std::abs(c.y - corner.y);
    };
    // `Press` keeps the key down until `Release`, unlike the taps made by `PressKey`.
    input->Press(KeyCode::UpArrow);
    Run(1);
    EXPECT_EQ(travelled(), 1) << "the first step comes at once";
    // 14 frames have passed since the press: 14/60 is 0.233 s, still under 0.25.
    Run(13);  // 0.23 s
    EXPECT_EQ(travelled(), 1) << "no repeat before a quarter second";
    // 17 frames make 0.283 s, past the first repeat at 0.25 but before the next one at about 0.35.
    Run(3);  // 0.28 s
    EXPECT_EQ(travelled(), 2);
    // 23 frames make 0.383 s, so the repeat at about 0.35 has come and the one at 0.45 has not.
    Run(6);  // 0.38 s
    EXPECT_EQ(travelled(), 3) << "then one every tenth of a second";
    input->Release(KeyCode::UpArrow);
    // 20 frames are a third of a second, long enough for several repeats if the release had been
    // missed.
    Run(20);
    EXPECT_EQ(travelled(), 3);
}

TEST_F(PlacementCursorTest, ReturnBuysOnTheCursorsCellAndEscapeCancels) {
    ChooseTowerByKeys(0);
    // The price is read now because the ghost will be gone once the tower has been bought.
    const int cost = ui->currentGhost()->controller->purchaseCost();
    const int before = coins();
    const Rampart::IntVector2 cell = Moved(KeyCode::RightArrow, 2);
    PressKey(KeyCode::Return);
    EXPECT_EQ(ui->state(), Rampart::GameUI::State::Normal);
    EXPECT_EQ(coins(), before - cost) << "paid as a tap pays";
    auto towers = world->FindAll<Rampart::Tower>();
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_EQ(towers[0]->gridPosition, cell);
    EXPECT_FALSE(cursor().active()) << "the focus goes back to the sidebar";
    // Navigation events are on again, so the arrows move the focus between widgets instead of the
    // cursor on the field.
    EXPECT_TRUE(Platform::EventSystem::Current().sendNavigationEvents);

    ChooseTowerByKeys(0);
    PressKey(KeyCode::Escape);  // the controller's B
    EXPECT_EQ(ui->state(), Rampart::GameUI::State::Normal);
    EXPECT_EQ(world->FindAll<Rampart::Tower>().size(), 1u) << "cancelling places nothing";
    // The coins still show only the first purchase.
    EXPECT_EQ(coins(), before - cost);
    EXPECT_FALSE(cursor().active());
}

TEST_F(PlacementCursorTest, ATakenCellOrTooFewCoinsIsRefusedWithFeedback) {
    ChooseTowerByKeys(0);
    // The first tower will stand here, and the test comes back to this cell later.
    const Rampart::IntVector2 first = cursor().cell();
    PressKey(KeyCode::Return);
    ASSERT_EQ(world->FindAll<Rampart::Tower>().size(), 1u);
    const int afterFirst = coins();

    // Back onto the built tower's cell: the ghost and the tile turn invalid, return refuses.
    ChooseTowerByKeys(0);
    // Walks back to the first tower in at most 8 steps; the ASSERT after the loop catches a walk
    // that falls short.
    for (int i = 0; i < 8 && cursor().cell() != first; ++i) {
        const Rampart::IntVector2 c = cursor().cell();
        // x is put right first with the right and left arrows. Once it matches, the screen heights
        // of the two cells decide between up and down. From x = 5 to x = 3, for example, that is
        // two steps left before any step up or down.
        PressKey(c.x < first.x   ? KeyCode::RightArrow
                 : c.x > first.x ? KeyCode::LeftArrow
                 : ScreenOf(grid->GridToWorld(first, {2, 2})).y > ScreenOf(grid->GridToWorld(c, {2, 2})).y
                     ? KeyCode::UpArrow
                     : KeyCode::DownArrow);
    }
    ASSERT_EQ(cursor().cell(), first);
    EXPECT_FALSE(ui->ghostPlacementPossible());
    const Platform::Color tile = cursor().highlight()->Get<Platform::MeshRenderer>()->material()->color();
    EXPECT_GT(tile.r, tile.g) << "the cell's tile turns red";
    PressKey(KeyCode::Return);
    // A refusal leaves the ghost in hand, so the player can try another cell.
    EXPECT_TRUE(ui->isBuilding()) << "still placing";
    EXPECT_EQ(cursor().refusals(), 1);
    EXPECT_EQ(world->FindAll<Rampart::Tower>().size(), 1u);
    EXPECT_EQ(coins(), afterFirst);

    // A free cell with too few coins is refused the same way.
    for (int i = 0; i < 3 && grid->Fits(cursor().cell(), {2, 2}) != Rampart::TowerFitStatus::Fits; ++i)
        PressKey(KeyCode::UpArrow);
    // The search above went up to 3 cells up; 6 steps down from there also cover the 3 cells below
    // the starting point.
    for (int i = 0; i < 6 && grid->Fits(cursor().cell(), {2, 2}) != Rampart::TowerFitStatus::Fits; ++i)
        PressKey(KeyCode::DownArrow);
    ASSERT_EQ(grid->Fits(cursor().cell(), {2, 2}), Rampart::TowerFitStatus::Fits);
    // Spends everything. The cell was just shown to fit, so only the missing coins can cause the
    // next refusal.
    level->currency()->TryPurchase(coins());
    Run(1);
    PressKey(KeyCode::Return);
    // The counter keeps running over the test: one refusal for the taken cell and one for the
    // coins.
    EXPECT_EQ(cursor().refusals(), 2);
    EXPECT_EQ(world->FindAll<Rampart::Tower>().size(), 1u);
}

TEST_F(PlacementCursorTest, TheCursorPicksABuiltTowerWhosePanelTakesTheFocusAndSells) {
    ChooseTowerByKeys(0);
    const Rampart::IntVector2 cell = cursor().cell();
    PressKey(KeyCode::Return);
    ASSERT_EQ(world->FindAll<Rampart::Tower>().size(), 1u);
    // Taken after the purchase, so that the refund from the sale can be seen as a rise from here.
    const int afterBuy = coins();

    PressKey(KeyCode::LeftControl);  // the controller's X
    ASSERT_EQ(cursor().mode(), PlacementCursor::Mode::Selecting);
    EXPECT_EQ(cursor().cell(), cell) << "back where it last was";
    PressKey(KeyCode::Return);
    Rampart::Tower* tower = ui->currentSelectedTower();
    ASSERT_NE(tower, nullptr) << "return over a tower selects it";
    // Selecting a tower ends the cursor's turn, so the arrows and return now act on the panel.
    EXPECT_FALSE(cursor().active());
    Rampart::TowerUI* panel = ui->towerUI.Get();
    ASSERT_NE(panel, nullptr);
    Platform::Selectable* focus = Platform::EventSystem::Current().selected();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == panel->upgradeButton.Get() || focus == panel->sellButton.Get())
        << "the panel's buttons take the focus";
    // Return on the sell button only opens the confirmation. The sale itself needs a second press,
    // on the confirm button.
    Platform::EventSystem::Current().SetSelected(panel->sellButton.Get());
    PressKey(KeyCode::Return);
    auto* confirm = Find("HUD/Safe Area/Tower Menu/Menu Panel/Confirm Sell");
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->activeInHierarchy()) << "the sale asks to be confirmed";
    Platform::EventSystem::Current().SetSelected(confirm->Get<Platform::Button>());
    PressKey(KeyCode::Return);
    EXPECT_TRUE(world->FindAll<Rampart::Tower>().empty()) << "sold";
    EXPECT_GT(coins(), afterBuy);

    // Over an empty cell the pick is refused; escape leaves the field without pausing.
    PressKey(KeyCode::LeftControl);
    ASSERT_TRUE(cursor().active());
    PressKey(KeyCode::LeftArrow);
    // Read after the arrow step and compared as a difference, so earlier refusals do not count.
    const int refused = cursor().refusals();
    PressKey(KeyCode::Return);
    EXPECT_EQ(cursor().refusals(), refused + 1);
    EXPECT_EQ(ui->currentSelectedTower(), nullptr);
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(cursor().active());
    EXPECT_EQ(ui->state(), Rampart::GameUI::State::Normal) << "not paused";
}

TEST_F(PlacementCursorTest, PastTheGridsEdgeTheCursorReachesTheSingleTowerSpot) {
    auto* spot = world->FindFirst<Rampart::SingleTowerPlacementArea>();
    ASSERT_NE(spot, nullptr) << "the level has a spot for one tower beside its grid";
    ChooseTowerByKeys(0);
    // The side on which the spot lies is worked out from screen positions, so the test does not
    // rely on the level's layout or the camera's angle.
    const bool spotIsRight =
        ScreenOf(spot->transform()->position()).x > ScreenOf(grid->GridToWorld({0, 0}, {2, 2})).x;
    // Keeps going sideways until the cursor changes area, for at most 8 steps.
    for (int i = 0; i < 8 && cursor().area() != spot; ++i)
        PressKey(spotIsRight ? KeyCode::RightArrow : KeyCode::LeftArrow);
    // The cast gives both sides of the comparison the same type. A pointer to an interface can
    // differ in address from one to the whole object, and the conversion takes care of that.
    ASSERT_EQ(cursor().area(), static_cast<Rampart::IPlacementArea*>(spot));
    EXPECT_EQ(ui->currentArea(), static_cast<Rampart::IPlacementArea*>(spot)) << "the ghost went with it";
    PressKey(KeyCode::Return);
    auto towers = world->FindAll<Rampart::Tower>();
    ASSERT_EQ(towers.size(), 1u);
    // The tower remembers the area it was placed on, here the spot and not the grid.
    EXPECT_EQ(towers[0]->placementArea.Get(), static_cast<Rampart::IPlacementArea*>(spot));
    // And back: the opposite arrow returns to the grid.
    PressKey(KeyCode::LeftControl);
    ASSERT_EQ(cursor().area(), static_cast<Rampart::IPlacementArea*>(spot)) << "picking starts where it was";
    // The arrow opposite to the one that led here has to bring the cursor back onto the grid.
    PressKey(spotIsRight ? KeyCode::LeftArrow : KeyCode::RightArrow);
    EXPECT_EQ(cursor().area(), static_cast<Rampart::IPlacementArea*>(grid));
}

TEST_F(PlacementCursorTest, APointerTakesControlBackAndPlacesAsBefore) {
    ChooseTowerByKeys(0);
    // The click comes while the cursor is still placing. It both ends the cursor's turn and buys
    // at the clicked cell, with no second click.
    Click(ScreenOfCell(1, 1));
    EXPECT_FALSE(cursor().active());
    auto towers = world->FindAll<Rampart::Tower>();
    ASSERT_EQ(towers.size(), 1u) << "the click placed where it pointed";
    // The tower stands on the clicked cell, not on the cell where the cursor had put the ghost.
    EXPECT_EQ(towers[0]->gridPosition, (Rampart::IntVector2{1, 1}));
}

}  // namespace
