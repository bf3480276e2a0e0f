/*
 * Plays the path from the roster pages to the saddle: upgrades and choices made there must show in
 * the horse and rider that a later scene load brings up. Scripted keys measure the gallop before
 * and after buying speed, a rebuilt world checks what was saved, and stored selections are
 * compared with the looks asset. The fixed device identifier is set after the base set-up and
 * reset before the base tear-down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "kit/player_controller.h"
#include "menus/rampart_main_menu.h"
#include "persistence/game_manager.h"
#include "platform/frontend/world_setup.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/horse/horse_controller.h"
#include "platform/services/horse/horse_model.h"
#include "platform/services/horse/rider_model.h"
#include "platform/storage/device_id.h"
#include "platform/storage/prefs.h"
#include "roster/player_upgrades.h"
#include "roster/roster_look.h"
#include "support/shipped_scene_fixture.h"

namespace {

using namespace Platform;

constexpr float k_Frame = 1.0f / 60.0f;

// Speed bought on the horse page is felt on the next ride: the Paddock's horse gallops faster.
class RosterToRideTest : public Testing::ShippedSceneTest {
protected:
    void SetUp() override {
        ShippedSceneTest::SetUp();
        SystemInfo::SetDeviceUniqueIdentifier("roster-ride-test");
        input = &ScriptedInput::Install(*world);
    }
    void TearDown() override {
        SystemInfo::Reset();
        ShippedSceneTest::TearDown();
    }
    // Returns the highest forward speed seen in 300 frames with W and LeftShift held. Each call
    // reloads the scene and starts from the same spot, so two results can be compared, and it
    // releases the keys so that the next call begins with none held.
    float GallopOnThePaddock() {
        world->System<SceneManager>().LoadScene("Paddock");
        world->Frame(k_Frame);
        world->Frame(k_Frame);
        auto* horse = Fieldkit::PlayerController::instance()->Get<HorseController>();
        horse->Teleport({0, 0, -55}, 0);
        input->Press(KeyCode::W);
        input->Press(KeyCode::LeftShift);
        float top = 0.0f;
        for (int i = 0; i < 5 * 60; ++i) {
            world->Frame(k_Frame);
            top = std::max(top, horse->forwardSpeed());
        }
        input->ReleaseAllKeys();
        return top;
    }
    ScriptedInput* input = nullptr;
};

TEST_F(RosterToRideTest, SpeedBoughtOnTheHorsePageRaisesTheGallop) {
    SceneObject* kept = world->CreateObject("Game Manager");
    auto* gm = kept->Add<Rampart::GameManager>();
    // The manager and the page must outlive the scene load inside GallopOnThePaddock, or the
    // second ride would start without them.
    world->KeepAcrossLoads(kept);
    const float before = GallopOnThePaddock();

    SceneObject* page = world->CreateObject("Horse Page");
    world->KeepAcrossLoads(page);
    auto* horses = page->Add<Rampart::PlayerUpgrades>();
    horses->Character.resize(2);
    world->Frame(k_Frame);
    // The three levels cost 210, then 420, then 840, doubling each time. The sum of 1470 is paid
    // in exactly, so a balance of zero proves that all three were bought.
    gm->AddCurrency(210 + 420 + 840);
    for (int k = 0; k < 3; ++k)
        horses->SpeedUpgrade();
    horses->SelectPlayerToPlay();
    EXPECT_EQ(gm->GetCurrency(), 0);

    const float after = GallopOnThePaddock();
    EXPECT_GT(after, before * 1.05f) << "three Speed levels are felt in the saddle";
}

TEST_F(RosterToRideTest, CoinsAndUpgradesAreKeptAcrossARestart) {
    SceneObject* kept = world->CreateObject("Game Manager");
    auto* gm = kept->Add<Rampart::GameManager>();
    auto* horses = world->CreateObject("Horse Page")->Add<Rampart::PlayerUpgrades>();
    horses->Character.resize(2);
    world->Frame(k_Frame);
    gm->AddCurrency(1000);
    horses->StaminaUpgrade();
    world->Frame(k_Frame);  // the preference store writes at the end of a frame that changed it

    // The game closed and started again on the same data folder.
    world.reset();
    world = std::make_unique<World>();
    SetUpWorld(*world);
    auto* again = world->CreateObject("Game Manager")->Add<Rampart::GameManager>();
    world->Frame(k_Frame);
    // One stamina level costs 270, which leaves 730, and the stored price for the next level has
    // doubled to 540.
    EXPECT_EQ(again->GetCurrency(), 1000 - 270);
    EXPECT_EQ(Prefs::GetInt("Stamina0"), 1);
    EXPECT_EQ(Prefs::GetInt("StaminaPrice0"), 540);
}

TEST_F(RosterToRideTest, TheRiddenPairWearsTheChosenLooks) {
    // The choices are stored before the load because the pair is dressed while the scene comes up.
    Prefs::SetInt("SelectedPlayer", 2);
    Prefs::SetInt("SelectedCharacter", 3);
    world->System<SceneManager>().LoadScene("Paddock");
    world->Frame(k_Frame);
    auto* looks = world->System<AssetLibrary>().Load<Rampart::RosterLooks>("roster/looks");
    ASSERT_NE(looks, nullptr);
    ASSERT_GE(looks->horses.size(), 4u);
    ASSERT_GE(looks->riders.size(), 4u);
    auto* player = Fieldkit::PlayerController::instance();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Get<HorseModel>()->coatColor, looks->horses[2].coatColor);
    EXPECT_EQ(player->sceneObject()->GetInChildren<RiderModel>()->shirtColor, looks->riders[3].shirtColor);
    // Without this the coat check could pass on a horse that still wore the default look.
    EXPECT_NE(looks->horses[2].coatColor, looks->horses[0].coatColor) << "the roster's horses differ";
}

}  // namespace
