// The HUD drawn in a real window: the shipped level's displays and sidebar, a ghost following the
// mouse and the tower menu, driven by the window's own mouse events.

#include <gtest/gtest.h>

#include "hud/game_ui.h"
#include "hud/scene_path.h"
#include "level/level_manager.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "support/shipped_window_fixture.h"
#include "towers/tower.h"
#include "towers/tower_placement_grid.h"

namespace {

bool DarkSlate(const Platform::Color& c) {
    return c.b > c.r && c.b < 0.5f && c.r < 0.35f;
}
// The ghost's translucent blue-white over the ground.
bool Pale(const Platform::Color& c) {
    return c.r > 0.6f && c.g > 0.6f && c.b > 0.6f;
}

class HudWindowTest : public Testing::ShippedWindowTest {
protected:
    void SetUp() override {
        ShippedWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        world->System<Platform::SceneManager>().LoadScene("Proving Ground");
        for (int i = 0; i < 150; ++i)  // past the 2 s intro
            window->Step();
        ASSERT_NE(Rampart::GameUI::instance(), nullptr);
        ASSERT_EQ(Rampart::LevelManager::instance()->levelState(), Rampart::LevelState::Building);
    }
    void TearDown() override { ShippedWindowTest::TearDown(); }
    // A point of a widget's rectangle, as fractions of its width and height.
    Platform::Vector2 Within(const std::string& path, float fx = 0.5f, float fy = 0.5f) const {
        const Platform::Rect r =
            Rampart::FindByPath(*world, path)->Get<Platform::RectTransform>()->screenRect();
        return {r.x + r.width * fx, r.y + r.height * fy};
    }
    void Click(Platform::Vector2 at) {
        Push(MouseEvent(SDL_MOUSEMOTION, at));
        window->Step();
        Push(MouseEvent(SDL_MOUSEBUTTONDOWN, at));
        window->Step();
        Push(MouseEvent(SDL_MOUSEBUTTONUP, at));
        window->Step();
        window->Step();
    }
    Platform::Vector2 ScreenOf(const Platform::Vector3& p) const {
        const Platform::Vector3 s = Rampart::GameUI::instance()->gameCamera()->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
};

TEST_F(HudWindowTest, HudIsDrawnAndPlacesATowerWithTheMouse) {
    Frame();
    EXPECT_GT(Share(Within("HUD/Safe Area/Money", 0.5f, 0.15f), 3, DarkSlate), 0.9) << "the money panel";
    EXPECT_GT(Share(Within("HUD/Safe Area/Sidebar/Tower Spawn Button", 0.93f, 0.6f), 2, DarkSlate), 0.9)
        << "a sidebar button";

    Rampart::GameUI* ui = Rampart::GameUI::instance();
    auto* grid = world->FindFirst<Rampart::TowerPlacementGrid>();
    Click(Within("HUD/Safe Area/Sidebar/Tower Spawn Button"));
    ASSERT_TRUE(ui->isBuilding());
    const Platform::Vector2 cell = ScreenOf(grid->GridToWorld({2, 4}, {2, 2}));
    Push(MouseEvent(SDL_MOUSEMOTION, cell));
    for (int i = 0; i < 20; ++i)
        window->Step();
    Frame();
    EXPECT_EQ(ui->gridPosition(), (Rampart::IntVector2{2, 4}));
    // The ghost stands over the cell in its valid colour (the pad beneath is brown).
    EXPECT_GT(Share(ScreenOf(grid->GridToWorld({2, 4}, {2, 2}) + Platform::Vector3(0, 1, 0)), 3, Pale), 0.5);

    Click(cell);
    ASSERT_EQ(ui->state(), Rampart::GameUI::State::Normal);
    Rampart::Tower* tower = world->FindFirst<Rampart::Tower>();
    ASSERT_NE(tower, nullptr);
    Click(ScreenOf(tower->position()));
    ASSERT_EQ(ui->currentSelectedTower(), tower);
    Frame();
    EXPECT_GT(Share(Within("HUD/Safe Area/Tower Menu/Menu Panel", 0.5f, 0.55f), 3, DarkSlate), 0.6)
        << "the tower menu floats over the tower";
}

}  // namespace
