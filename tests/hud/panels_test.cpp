// The HUD's panels and displays on the shipped level: money, wave, base health, spawn buttons,
// the build-info panel and the tower info texts.

#include <gtest/gtest.h>

#include "actors/player_home_base.h"
#include "hud/build_info_ui.h"
#include "hud/hud_fixture.h"
#include "hud/tower_info_display.h"
#include "hud/tower_spawn_button.h"
#include "level/wave_manager.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "towers/tower.h"
#include "towers/tower_library.h"

using namespace Rampart;

namespace {

// Compares the HUD's widgets with the live game objects they show. A test changes the game through
// the currency, damage, taps or direct calls, then reads texts, scales, colours and states from
// widgets that are mostly found by their path. Values that follow an event are read at once,
// without a frame in between, while animated ones are read after a counted number of frames. The
// expected numbers come from the shipped level, such as a Bolt Tower for 40 coins and two home
// bases.
class PanelsTest : public Testing::HudSceneTest {
protected:
    std::string TextOf(const std::string& path) const { return Find(path)->Get<Platform::Text>()->text; }
};

TEST_F(PanelsTest, TopDisplaysShowMoneyWavesAndBaseHealth) {
    // `ChangeCurrency` takes a difference, so this brings the total to exactly 250 whatever the
    // level starts with.
    level->currency()->ChangeCurrency(250 - level->currency()->currentCurrency);
    EXPECT_EQ(TextOf("HUD/Safe Area/Money/Money Text"), "250");
    // The changed number pops and settles.
    Platform::Transform* money = Find("HUD/Safe Area/Money/Money Text")->transform();
    Run(5);
    EXPECT_GT(money->localScale().x, 1.05f);
    Run(30);
    // Equal x and y show that the pop scales the text evenly, without stretching it.
    EXPECT_FLOAT_EQ(money->localScale().x, money->localScale().y);
    EXPECT_NEAR(money->localScale().x, 1.0f, 0.02f);

    auto* waveCanvas = Find("HUD/Safe Area/Wave")->Get<Platform::Canvas>();
    EXPECT_FALSE(waveCanvas->enabled()) << "hidden until the first wave";
    TouchTap(ScreenOf("HUD/Safe Area/Start Wave"));
    EXPECT_EQ(level->levelState(), LevelState::SpawningEnemies);
    EXPECT_FALSE(Find("HUD/Safe Area/Start Wave")->activeSelf());
    EXPECT_TRUE(waveCanvas->enabled());
    EXPECT_EQ(TextOf("HUD/Safe Area/Wave/Wave Text"), "1/2");
    Run(30);
    const float fill = Find("HUD/Safe Area/Wave/Wave Bar/Wave Fill")->Get<Platform::Image>()->fillAmount();
    // Both values are read after the same frame, so the bar must have been refreshed in that very
    // frame.
    EXPECT_FLOAT_EQ(fill, level->waveManager()->waveProgress());

    const std::string health = "HUD/Safe Area/Base Health/Health Text";
    EXPECT_EQ(TextOf(health), "60");
    PlayerHomeBase* west = level->homeBases[0].Get();
    PlayerHomeBase* east = level->homeBases[1].Get();
    // 60 is the total of both bases. The 10 points taken here stay unseen until the first base is
    // hit; then both losses show at once: 60 - 10 - 2.5 = 47.5.
    east->TakeDamage(10, east->position(), nullptr);
    EXPECT_EQ(TextOf(health), "60") << "only the first base refreshes the text";
    west->TakeDamage(2.5f, west->position(), nullptr);
    EXPECT_EQ(TextOf(health), "47.5") << "the sum over every base";
}

TEST_F(PanelsTest, SpawnButtonsFollowAffordabilityAtItsChanges) {
    const auto* sidebar = Find("HUD/Safe Area/Sidebar");
    ASSERT_EQ(sidebar->children().size(), static_cast<std::size_t>(level->towerLibrary->Count()));
    auto* bolt = SpawnButton(0)->Get<TowerSpawnButton>();
    // The buttons stand in the library's order, so button 0 belongs to entry 0.
    EXPECT_EQ(bolt->tower(), (*level->towerLibrary)[0]);
    EXPECT_EQ(bolt->buttonText->text, "40");
    Platform::Button* buy = bolt->buyButton.Get();
    Currency* money = level->currency();
    // Leaves 39 coins, one short of the tower's price of 40.
    ASSERT_TRUE(money->TryPurchase(money->currentCurrency - 39));
    EXPECT_FALSE(buy->interactable);
    EXPECT_EQ(bolt->energyIcon->color, bolt->energyInvalidColor);
    TouchTap(ScreenOfSpawnButton(0));
    EXPECT_EQ(ui->state(), GameUI::State::Normal) << "an unaffordable tower cannot be picked";
    // 39 + 1 is exactly the price, and having just enough counts as affordable.
    money->AddCurrency(1);
    EXPECT_TRUE(buy->interactable);
    EXPECT_EQ(bolt->energyIcon->color, bolt->energyDefaultColor);
    // A colour that differs from both of the button's own. Going from 40 to 45 coins crosses no
    // price limit, so any new tint would show up as an overwrite.
    bolt->energyIcon->color = Platform::Color(0.1f, 0.2f, 0.3f);
    money->AddCurrency(5);
    EXPECT_EQ(bolt->energyIcon->color, Platform::Color(0.1f, 0.2f, 0.3f))
        << "the tint changes only at a flip";
}

TEST_F(PanelsTest, BuildInfoSlidesInWhilePlacingAndOut) {
    auto* info = Find("HUD/Safe Area/Build Info")->Get<BuildInfoUI>();
    EXPECT_EQ(info->state(), BuildInfoUI::AnimationState::Hidden);
    TouchTap(ScreenOfSpawnButton(0));
    // The three frames run by the tap are too few to finish the slide.
    EXPECT_EQ(info->state(), BuildInfoUI::AnimationState::Showing);
    EXPECT_EQ(TextOf("HUD/Safe Area/Build Info/Slide/Name"), "Bolt Tower");
    EXPECT_EQ(TextOf("HUD/Safe Area/Build Info/Slide/Size"), "2, 2");
    EXPECT_EQ(TextOf("HUD/Safe Area/Build Info/Slide/Health"), "30/30") << "a tower to be built reads as new";
    Run(20);
    EXPECT_EQ(info->state(), BuildInfoUI::AnimationState::Shown) << "the show clip's end event";
    EXPECT_NEAR(Find("HUD/Safe Area/Build Info/Slide")->transform()->localPosition().x, 0.0f, 1e-3f);
    ui->CancelGhostPlacement();
    EXPECT_EQ(info->state(), BuildInfoUI::AnimationState::Hiding);
    // Five frames leave the hide animation part way, which is the state the next call has to deal
    // with.
    Run(5);
    info->Show((*level->towerLibrary)[1]);
    EXPECT_EQ(info->state(), BuildInfoUI::AnimationState::Shown) << "showing while hiding jumps to shown";
    info->Hide();
    Run(20);
    EXPECT_EQ(info->state(), BuildInfoUI::AnimationState::Hidden);
}

TEST_F(PanelsTest, TowerInfoTextsForALevel) {
    auto* display = Find("HUD/Safe Area/Tower Menu")->Get<TowerInfoDisplay>();
    // Made straight from the library entry, so no coins are spent and no ghost is involved.
    Tower* tower = Platform::Instantiate((*level->towerLibrary)[0]);
    tower->Initialize(grid, {0, 0});
    // Levels count from 0 in the code and from 1 on screen, so level 0 reads "1".
    display->Show(tower, 0);
    EXPECT_EQ(display->towerName->text, "Bolt Tower");
    EXPECT_EQ(display->level->text, "1");
    // The upgrade price is the cost of the level that follows the one shown, here `levels[1]`.
    EXPECT_EQ(display->upgradeCost->text, std::to_string(tower->levels[1]->cost()));
    EXPECT_EQ(display->sellPrice->text, "40") << "while building a tower sells for what was paid";
    char dps[32];
    // The expected text is formatted from the tower's own value with two decimals, so the test
    // holds when the tower's data changes.
    std::snprintf(dps, sizeof dps, "%.2f", tower->levels[0]->GetTowerDps());
    EXPECT_EQ(display->dps->text, dps);
    // A marker text: it survives only if `Show` leaves this field alone.
    display->upgradeCost->text = "kept";
    display->Show(tower, 1);
    EXPECT_EQ(display->level->text, "2");
    EXPECT_EQ(display->upgradeCost->text, "kept") << "no next level: the old text stays";
    // Level 2 does not exist for this tower, so the "2" still shown comes from the call before.
    display->Show(tower, 2);  // past the last level: nothing
    EXPECT_EQ(display->level->text, "2");
}

}  // namespace
