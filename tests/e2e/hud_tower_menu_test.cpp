// Selecting, upgrading and selling towers, the back key, pausing and the camera's bounds on the
// shipped test level, through scripted input.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "hud/hud_fixture.h"
#include "hud/tower_ui.h"
#include "platform/scene/time.h"
#include "platform/ui/canvas.h"
#include "towers/tower.h"

using namespace Rampart;
using Platform::KeyCode;
using State = GameUI::State;

namespace {

// Held without a trailing slash, so each use appends one with the button's name. As a plain C
// string it has to be wrapped in std::string before the +, because two char pointers cannot be
// added.
constexpr const char* k_MenuPanel = "HUD/Safe Area/Tower Menu/Menu Panel";

class HudTowerMenuTest : public Testing::HudSceneTest {
protected:
    // Builds a bolt tower on a cell by touch, as a player does.
    Tower* BuildBolt(int x, int y) {
        // The three taps depend on their order: the first starts a placement with the first
        // sidebar button, the second picks the cell and the third confirms. Touch needs that
        // confirming tap, while a mouse click on the cell places the tower by itself, as the back
        // key test shows.
        TouchTap(ScreenOfSpawnButton(0));
        TouchTap(ScreenOfCell(x, y));
        TouchTap(ScreenOf("HUD/Confirm Panel/Confirm"));
        // Matching on the grid position keeps a tower built earlier from being returned in place
        // of a build that failed.
        for (Tower* t : world->FindAll<Tower>())
            if (t->gridPosition == IntVector2{x, y}) return t;
        // ASSERT macros return void and cannot be used in a function that returns a value, so the
        // failure is recorded and null handed back. Callers must check for null themselves before
        // going on.
        ADD_FAILURE() << "no tower was built";
        return nullptr;
    }
    // The menu as a whole is judged by its canvas being enabled, whereas Active looks at whether
    // an object and its parents are active. The two are separate switches, so a button's active
    // state alone does not tell whether the menu is up.
    bool MenuShown() const {
        auto* canvas = Find("HUD/Safe Area/Tower Menu")->Get<Platform::Canvas>();
        return canvas->enabled();
    }
    bool Active(const std::string& path) const { return Find(path)->activeInHierarchy(); }
};

TEST_F(HudTowerMenuTest, SelectUpgradeAndSellThroughTheMenu) {
    Tower* tower = BuildBolt(0, 2);
    ASSERT_NE(tower, nullptr);
    Run(5);
    TouchTap(ScreenOf(tower->position()));
    ASSERT_EQ(ui->currentSelectedTower(), tower);
    EXPECT_TRUE(MenuShown());
    EXPECT_TRUE(Active(std::string(k_MenuPanel) + "/Upgrade"));
    EXPECT_TRUE(Active(std::string(k_MenuPanel) + "/Sell"));
    EXPECT_FALSE(Active(std::string(k_MenuPanel) + "/Confirm Upgrade"));
    // The rings ride on the selected tower.
    auto* rings = ui->radiusVisualizerController.Get();
    ASSERT_FALSE(rings->radiusVisualizers().empty());
    EXPECT_EQ(rings->radiusVisualizers()[0]->transform()->parent(), tower->transform());

    // Balance and price are both read before the press, since once the tower has gone up a level
    // GetCostForNextLevel answers for a different level.
    const int money = level->currency()->currentCurrency;
    const int upgradeCost = tower->GetCostForNextLevel();
    TouchTap(ScreenOf(std::string(k_MenuPanel) + "/Upgrade"));
    ASSERT_TRUE(Active(std::string(k_MenuPanel) + "/Confirm Upgrade"));
    EXPECT_EQ(tower->currentLevel, 0) << "the first press only asks for confirmation";
    TouchTap(ScreenOf(std::string(k_MenuPanel) + "/Confirm Upgrade"));
    EXPECT_EQ(tower->currentLevel, 1);
    EXPECT_EQ(level->currency()->currentCurrency, money - upgradeCost);
    // Confirming an upgrade also drops the selection and closes the menu, which is why the tower
    // is tapped again below before it can be sold.
    EXPECT_EQ(ui->currentSelectedTower(), nullptr);
    EXPECT_FALSE(MenuShown());

    TouchTap(ScreenOf(tower->position()));
    ASSERT_EQ(ui->currentSelectedTower(), tower);
    EXPECT_FALSE(Active(std::string(k_MenuPanel) + "/Upgrade")) << "no upgrade past the last level";
    // The refund is worked out while the tower still exists and at its present level, 1. After the
    // sale the pointer must not be used again, so the last checks go through the world and the
    // grid.
    const int refund = tower->GetSellLevel(tower->currentLevel);
    const int before = level->currency()->currentCurrency;
    TouchTap(ScreenOf(std::string(k_MenuPanel) + "/Sell"));
    TouchTap(ScreenOf(std::string(k_MenuPanel) + "/Confirm Sell"));
    Run(1);
    EXPECT_EQ(level->currency()->currentCurrency, before + refund);
    EXPECT_TRUE(world->FindAll<Tower>().empty());
    // Selling has to free the ground too: a 2 by 2 footprint fits again at the cell where the
    // tower stood.
    EXPECT_EQ(grid->Fits({0, 2}, {2, 2}), TowerFitStatus::Fits);
}

TEST_F(HudTowerMenuTest, UnaffordableUpgradeIsShownButNotPressableUntilMoneyArrives) {
    Tower* tower = BuildBolt(2, 6);
    ASSERT_NE(tower, nullptr);
    Currency* money = level->currency();
    // Spending the whole balance before the tower is selected makes the menu open with the upgrade
    // already out of reach.
    ASSERT_TRUE(money->TryPurchase(money->currentCurrency));
    TouchTap(ScreenOf(tower->position()));
    auto* upgrade = Find(std::string(k_MenuPanel) + "/Upgrade")->Get<Platform::Button>();
    EXPECT_TRUE(upgrade->sceneObject()->activeInHierarchy());
    EXPECT_FALSE(upgrade->interactable);
    // Exactly the price is added to an emptied balance, so having just enough must count as
    // affordable. The tower is not selected again and no frame is run in between, so the open menu
    // has to react to the currency change itself.
    money->AddCurrency(tower->GetCostForNextLevel());
    EXPECT_TRUE(upgrade->interactable);
}

TEST_F(HudTowerMenuTest, BackKeyCancelsDeselectsThenPauses) {
    input->MoveMouse({700, 400});
    Run(2);
    Tower* tower = nullptr;
    PressKey(KeyCode::Alpha1);
    ASSERT_TRUE(ui->isBuilding());
    PressKey(KeyCode::Escape);
    EXPECT_EQ(ui->state(), State::Normal) << "back leaves a placement";

    input->MoveMouse(ScreenOfCell(0, 0));
    Run(2);
    PressKey(KeyCode::Alpha1);
    input->MoveMouse(ScreenOfCell(0, 0));
    Run(2);
    Click(ScreenOfCell(0, 0));
    tower = world->FindFirst<Tower>();
    ASSERT_NE(tower, nullptr);
    Click(ScreenOf(tower->position()));
    ASSERT_TRUE(ui->isTowerSelected());
    // One key takes one step back at a time: here it drops the selection and leaves the state
    // Normal, and the next press, with nothing left to cancel, pauses.
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(ui->isTowerSelected());
    EXPECT_EQ(ui->state(), State::Normal);
    PressKey(KeyCode::Escape);
    EXPECT_EQ(ui->state(), State::Paused);
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    EXPECT_FALSE(mouse->enabled()) << "the scheme is off while paused";
    // While paused neither number keys nor clicks reach the interface; the back key is the pause
    // page's, which resumes.
    PressKey(KeyCode::Alpha1);
    Click(ScreenOf(tower->position()));
    EXPECT_EQ(ui->state(), State::Paused);
    EXPECT_FALSE(ui->isTowerSelected());
    PressKey(KeyCode::Escape);
    EXPECT_EQ(ui->state(), State::Normal);
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
    // State and time scale are expected back at once, but the mouse scheme is checked after a
    // further Run.
    Run(1);
    EXPECT_TRUE(mouse->enabled());
}

TEST_F(HudTowerMenuTest, PausingFromEitherBuildingState) {
    std::vector<std::pair<State, State>> changes;
    // Records each transition as a (from, to) pair. The list is cleared before each step under
    // test, so a comparison sees that step's changes alone.
    Listen(ui->stateChanged, [&](State from, State to) { changes.emplace_back(from, to); });

    TouchTap(ScreenOfSpawnButton(0));
    changes.clear();
    ui->Pause();
    // Pausing a tap placement cancels it first, giving two notifications. Both name Building as
    // the state left, so listeners cannot read the pairs as a chain in which each starts where the
    // last one ended.
    EXPECT_EQ(changes, (std::vector<std::pair<State, State>>{{State::Building, State::Normal},
                                                             {State::Building, State::Paused}}));
    EXPECT_EQ(ui->currentGhost(), nullptr);
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    changes.clear();
    ui->Pause();
    EXPECT_TRUE(changes.empty()) << "pausing again changes nothing";
    ui->Unpause();

    // A drag placement takes the other path: a single change straight to Paused, with nothing
    // cancelled on the way.
    ui->SetToDragMode(level->towerLibrary->operator[](0));
    changes.clear();
    ui->Pause();
    EXPECT_EQ(changes, (std::vector<std::pair<State, State>>{{State::BuildingWithDrag, State::Paused}}));
    EXPECT_NE(ui->currentGhost(), nullptr) << "a drag placement keeps its ghost";
    ui->GameOver();
    ui->Unpause();
    EXPECT_EQ(ui->state(), State::Normal);
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
    // Back to normal, the kept ghost goes, and the next placement starts cleanly.
    EXPECT_EQ(ui->currentGhost(), nullptr);
    TouchTap(ScreenOfSpawnButton(0));
    EXPECT_EQ(ui->state(), State::Building);
}

TEST_F(HudTowerMenuTest, TapsStartingOnTheInterfaceNeitherMoveTheGhostNorSelect) {
    Tower* tower = BuildBolt(0, 6);
    ASSERT_NE(tower, nullptr);
    rig->SetZoom(rig->nearestZoom);
    rig->SnapToTargets();
    // Bring the tower under the money display, then tap the display.
    const Platform::Vector2 display = ScreenOf("HUD/Safe Area/Money");
    Platform::Vector3 under;
    ASSERT_TRUE(rig->ScreenToGround(display, under));
    // Shifting the look position by the gap between the tower and the ground point under the
    // display brings the tower there. With the tower at x = 5 and that point at x = 2, the camera
    // moves by 3. The second round measures again and takes out whatever the first left over.
    rig->PanTo(rig->lookPosition() + tower->position() - under);
    rig->SnapToTargets();
    ASSERT_TRUE(rig->ScreenToGround(display, under));
    rig->PanTo(rig->lookPosition() + tower->position() - under);
    rig->SnapToTargets();
    // Without this check the test could pass for the wrong reason, since a tap far from the tower
    // would not select it either.
    ASSERT_LT(Platform::Math::Distance(ScreenOf(tower->position()), display), 30.0f);
    TouchTap(display);
    EXPECT_FALSE(ui->isTowerSelected());
    TouchTap(ScreenOfSpawnButton(0));
    ASSERT_TRUE(ui->isBuilding());
    const Platform::Vector3 target = ui->currentGhost()->targetPosition();
    TouchTap(ScreenOf("HUD/Safe Area/Money"));
    EXPECT_EQ(ui->currentGhost()->targetPosition(), target);
}

TEST_F(HudTowerMenuTest, AFlickGlidesOnAndAPressCatchesIt) {
    input->TouchDrag(0, {800, 360}, {600, 360}, 5);  // 40 px a frame to the left
    Run(7);
    ASSERT_GT(glm::length(touch->flickDirection()), 0.0f) << "the release keeps the drag's speed";
    // Positions are read from the rig's target, not from where the camera is, so easing towards an
    // old target cannot be mistaken for a glide.
    const float atRelease = rig->targetLookPosition().x;
    Run(5);
    const float gliding = rig->targetLookPosition().x;
    EXPECT_GT(gliding, atRelease + 0.5f) << "dragging left moves the view right, and on after the release";
    input->TouchDown(1, {640, 200});
    Run(1);
    EXPECT_EQ(touch->flickDirection(), Platform::Vector3(0.0f));
    const float caught = rig->targetLookPosition().x;
    Run(10);
    EXPECT_FLOAT_EQ(rig->targetLookPosition().x, caught);
    input->TouchUp(1);
    Run(2);
}

TEST_F(HudTowerMenuTest, CameraStaysWithinItsBounds) {
    // Drag the map hard towards every corner, flick, hold the keys and spin the wheel.
    const Platform::Vector2 corners[] = {{100, 100}, {1180, 620}, {100, 620}, {1180, 100}};
    for (const auto& corner : corners) {
        const Platform::Vector2 centre(640, 360);
        // The finger moves away from the corner, which pulls the view towards it. For (100, 100)
        // the offset from the centre is (540, 260), so the drag ends at (640 + 810, 360 + 390) =
        // (1450, 750).
        input->TouchDrag(0, centre, centre + (centre - corner) * 1.5f, 4);
        Run(40);
        const Platform::Vector3 look = rig->lookPosition();
        EXPECT_GE(look.x, rig->mapMin.x - 1e-3f);
        EXPECT_LE(look.x, rig->mapMax.x + 1e-3f);
        // The map bounds are two-dimensional, and their y limits the world's z.
        EXPECT_GE(look.z, rig->mapMin.y - 1e-3f);
        EXPECT_LE(look.z, rig->mapMax.y + 1e-3f);
    }
    // Staying inside the bounds would also hold for a camera that hardly moved; this shows that
    // the edge was reached.
    EXPECT_NEAR(rig->lookPosition().z, rig->mapMin.y, 0.05f) << "the last flick ends against the bounds";
    // Two fingers spreading apart zoom in; once lifted, an overshoot springs back.
    const float zoom = rig->targetZoom();
    input->TouchDown(0, {600, 360});
    input->TouchDown(1, {680, 360});
    Run(2);
    // The fingers start 80 px apart and end at x = -200 and x = 1480, 1680 px apart. A smaller
    // zoom value is a nearer view, so the target falls, and while the fingers are down it may pass
    // the nearest zoom by the overshoot at most.
    for (int i = 1; i <= 20; ++i) {
        input->TouchMove(0, {600.0f - 40.0f * static_cast<float>(i), 360});
        input->TouchMove(1, {680.0f + 40.0f * static_cast<float>(i), 360});
        Run(1);
    }
    EXPECT_LT(rig->targetZoom(), zoom - 10.0f);
    EXPECT_GE(rig->targetZoom(), rig->nearestZoom - rig->zoomOvershoot);
    input->TouchUp(0);
    input->TouchUp(1);
    Run(120);
    EXPECT_GE(rig->targetZoom(), rig->nearestZoom);

    input->MoveMouse({640, 360});
    input->Press(KeyCode::RightArrow);
    Run(240);
    input->Release(KeyCode::RightArrow);
    EXPECT_NEAR(rig->lookPosition().x, rig->mapMax.x, 0.05f);
    // Scrolling the other way tests the far limit. A wheel has no release, so the spring back is
    // expected once the scrolling stops.
    for (int i = 0; i < 30; ++i) {
        input->Scroll({0, -10});
        Run(1);
    }
    EXPECT_LE(rig->targetZoom(), rig->furthestZoom + rig->zoomOvershoot);
    Run(120);
    EXPECT_FLOAT_EQ(rig->targetZoom(), rig->furthestZoom) << "the zoom springs back within its bounds";
}

}  // namespace
