/*
 * Checks the rider and horse pages of the menu, from unlocking and upgrading to naming, and the
 * play-scene components that use the result. The two sides meet only in Prefs, where locks,
 * prices, levels and names are stored under a base name followed by an index, as in "Health2".
 * SetUp builds the menu, the coins and both pages and then runs one frame, so a test begins with
 * the starting prices written and the first rider and horse chosen. The tests call the button
 * handlers directly and compare the stored values, the coins left and the page the menu shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/rampart_main_menu.h"
#include "menus/simple_main_menu_page.h"
#include "persistence/game_manager.h"
#include "platform/scene/log.h"
#include "platform/services/analytics_service.h"
#include "platform/services/float_variable.h"
#include "platform/storage/device_id.h"
#include "platform/storage/prefs.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_label.h"
#include "roster/character_selection.h"
#include "roster/play_scene_roster.h"
#include "roster/player_upgrades.h"
#include "roster/roster_keys.h"
#include "support/world_fixture.h"

namespace {

using namespace Platform;
using namespace Rampart;

// A menu with the notice and naming pages, a game manager, and both roster pages with four
// riders and four horses.
class RosterTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // This setting belongs to the class and outlives the fixture, so TearDown resets it.
        SystemInfo::SetDeviceUniqueIdentifier("roster-test");
        gm = Make("Game Manager")->Add<GameManager>();
        SceneObject* menuObject = Make("Menu");
        menu = menuObject->Add<RampartMainMenu>();
        menu->titleMenu = Page("Title");
        menu->NotEnoughCoins = Page("Not Enough Coins");
        menu->FullyUpgradedPage = Page("Fully Upgraded");
        menu->NamingPage = Page("Naming");
        menu->NamingPlayerPage = Page("Naming Player");
        menu->HorseSelection = Page("Horses");

        riders = Make("Riders")->Add<CharacterSelection>();
        riders->MainMenu = menu;
        riders->CharName = Make("Rider Name")->Add<TextLabel>();
        riders->UnlockCharacyerBtn = Make("Unlock Rider");
        riders->UnlockCharacterText = Make("Rider Price")->Add<Text>();
        riders->PlayBtn = Make("Play Rider");
        riders->NameField = Make("Rider Name Field")->Add<InputField>();
        riders->nameField = Make("Rider Given Name")->Add<Text>();
        for (const char* name : {"Ada", "Bram", "Cleo", "Dara"}) {
            SceneObject* model = Make(name);
            model->SetActive(false);
            riders->PlayerObjects.push_back({model, name});
        }

        horses = Make("Horses")->Add<PlayerUpgrades>();
        horses->MainMenu = menu;
        horses->UnlockPlayerBtn = Make("Unlock Horse");
        horses->PlayBtn = Make("Play Horse");
        horses->NameField = Make("Horse Name Field")->Add<InputField>();
        horses->UnlockPlayerText = Make("Horse Price")->Add<Text>();
        horses->ShopHealthPriceText = Make("Health Price")->Add<TextLabel>();
        horses->ShopStaminaPriceText = Make("Stamina Price")->Add<TextLabel>();
        horses->nameField = Make("Horse Given Name")->Add<TextLabel>();
        horses->HealthSlider = Make("Health Bar")->Add<Slider>();
        horses->StaminaSlider = Make("Stamina Bar")->Add<Slider>();
        // Upgrade levels run from 0 to 11, so a full bar stands for a full upgrade.
        for (auto* slider : {horses->HealthSlider.Get(), horses->StaminaSlider.Get()})
            slider->SetMaxValue(11);
        for (const char* name : {"Bramble", "Comet", "Dusk", "Ember"}) {
            SceneObject* model = Make(name);
            model->SetActive(false);
            horses->Character.push_back({model, name, {}, {}});
        }
        // The pages write their starting prices and show the first rider and horse in this frame,
        // so everything they refer to has to be in place above.
        Frames(1);
    }
    void TearDown() override {
        SystemInfo::Reset();
        WorldTest::TearDown();
    }
    // The object is switched off before the page is added, so no page starts out visible. Its name
    // also tells the upgrade test which page came up.
    SimpleMainMenuPage* Page(const std::string& name) {
        SceneObject* o = Make(name);
        o->SetActive(false);
        return o->Add<SimpleMainMenuPage>();
    }
    IMainMenuPage* Shown() const { return menu->currentPage(); }
    // Sets the balance instead of adding to it: whatever is there is taken away first, so one
    // case's leftovers cannot pay for the next.
    void Coins(int amount) {
        gm->SubCurrency(gm->GetCurrency());
        gm->AddCurrency(amount);
    }
    // Counts from the start of the world, so events sent while SetUp ran are included.
    int Events(const std::string& name) const {
        int n = 0;
        for (const auto& e : world->System<AnalyticsService>().events())
            n += e.name == name;
        return n;
    }
    // Steps with the button's own handler so that the page follows the choice. The index must be
    // one the page can reach, or the loop would not end.
    void SelectHorse(int index) {
        while (horses->i != index)
            horses->NextPlayer();
    }

    GameManager* gm = nullptr;
    RampartMainMenu* menu = nullptr;
    CharacterSelection* riders = nullptr;
    PlayerUpgrades* horses = nullptr;
};

TEST_F(RosterTest, AFreshInstallUnlocksTheFirstRiderAndHorseAndPricesTheRest) {
    EXPECT_TRUE(riders->PlayBtn.Get()->activeSelf());
    EXPECT_FALSE(riders->UnlockCharacyerBtn.Get()->activeSelf());
    EXPECT_TRUE(riders->PlayerObjects[0].PlayerObj.Get()->activeSelf());
    EXPECT_EQ(riders->CharName.Get()->text, "Ada");
    // Six rider prices are written, from 0 to 50000, though this page holds only four riders: they
    // come from a fixed table and not from the list of models. The twelve horse prices below do
    // the same.
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(Prefs::GetInt(RosterKeys::Key("LockedCharacterPrice", n)), n * 10000);
    EXPECT_FALSE(Prefs::HasKey("LockedCharacterPrice6"));
    for (int n = 0; n < 12; ++n) {
        EXPECT_EQ(Prefs::GetInt(RosterKeys::Key("UnlockPrice", n)), n * 10000);
        EXPECT_EQ(Prefs::GetInt(RosterKeys::Key("SpeedPrice", n)), 210);
    }
    EXPECT_EQ(horses->ShopStaminaPriceText.Get()->text, "270");
    EXPECT_EQ(horses->ShopHealthPriceText.Get()->text, "300");
    EXPECT_FLOAT_EQ(Prefs::GetFloat("SpeedVar"), 1.0f);
    // Already sent by the time SetUp is done, and sent once although there are two pages.
    EXPECT_EQ(Events("first_interaction"), 1);

    riders->NextCharacter();
    EXPECT_FALSE(riders->PlayerObjects[0].PlayerObj.Get()->activeSelf());
    EXPECT_TRUE(riders->UnlockCharacyerBtn.Get()->activeSelf());
    EXPECT_EQ(riders->UnlockCharacterText.Get()->text, "10000");
    riders->PreviousCharacter();
    // The first step back goes from 1 to 0 and this one wraps round to 3.
    riders->PreviousCharacter();
    EXPECT_EQ(riders->i, 3) << "wraps from the first to the last";

    // A second start keeps prices that changed.
    Prefs::SetInt("LockedCharacterPrice1", 5);
    riders->OnStart();
    EXPECT_EQ(Prefs::GetInt("LockedCharacterPrice1"), 5);
}

TEST_F(RosterTest, UnlockingARiderNeedsItsPriceExactlyAndRefusesOtherwise) {
    riders->NextCharacter();
    // One coin short: the purchase is refused and the balance stays whole.
    Coins(9999);
    riders->UnlockCharacter();
    EXPECT_EQ(Shown(), menu->NotEnoughCoins.Get());
    EXPECT_EQ(gm->GetCurrency(), 9999);
    EXPECT_EQ(Prefs::GetInt("LockedCharacter1"), 0);
    // Having the exact price is enough, and it leaves nothing over.
    Coins(10000);
    riders->UnlockCharacter();
    EXPECT_EQ(gm->GetCurrency(), 0);
    EXPECT_EQ(Prefs::GetInt("LockedCharacter1"), 1);
    EXPECT_TRUE(riders->PlayBtn.Get()->activeSelf());
    // The refused attempt above is not reported, unlike the upgrades, which report each press.
    EXPECT_EQ(Events("PlayerUnlocked"), 1);
}

TEST_F(RosterTest, UpgradePricesDoublePerHorseAndTheFullCheckComesBeforeTheCoins) {
    SelectHorse(2);
    Coins(100000);
    // Each purchase doubles this horse's price: 300, 600, 1200, 2400 and 4800 add up to 9300,
    // which leaves 90700 coins and a next price of 9600. The neighbouring horse stays at 300.
    for (int k = 0; k < 5; ++k)
        horses->HealthUpgrade();
    EXPECT_EQ(gm->GetCurrency(), 100000 - (300 + 600 + 1200 + 2400 + 4800));
    EXPECT_EQ(Prefs::GetInt("HealthPrice2"), 9600);
    EXPECT_EQ(Prefs::GetInt("HealthPrice3"), 300);
    EXPECT_EQ(Prefs::GetInt("Health2"), 5);
    EXPECT_FLOAT_EQ(horses->HealthSlider.Get()->value(), 5.0f);

    struct Case {
        int level;
        int coins;
        bool bought;
        const char* page;
    };
    const Case cases[] = {
        {10, 1000000, true, nullptr},            // the eleventh level is still sold
        {11, 1000000, false, "Fully Upgraded"},  // full
        {11, 0, false, "Fully Upgraded"},        // full beats too few coins
        {3, 0, false, "Not Enough Coins"},
    };
    for (const Case& c : cases) {
        // Level and price are written anew for each case, since a purchase in the case before has
        // raised both.
        Prefs::SetInt("Speed2", c.level);
        Prefs::SetInt("SpeedPrice2", 210);
        Coins(c.coins);
        // Back to the title first, so that a page left open by the case before cannot pass for
        // this one's answer.
        menu->ShowTitleScreen();
        // This value has no horse index: it is shared, and grows by 0.1 with a speed upgrade that
        // is paid for. It is read before the press because it carries over from case to case.
        const float anim = Prefs::GetFloat("SpeedVarAnim");
        horses->SpeedUpgrade();
        EXPECT_EQ(Prefs::GetInt("Speed2"), c.bought ? c.level + 1 : c.level) << c.level;
        EXPECT_NEAR(Prefs::GetFloat("SpeedVarAnim"), anim + (c.bought ? 0.1f : 0.0f), 1e-5f);
        // A case without a page is a purchase, and what the menu shows after it is left unchecked.
        if (c.page) {
            EXPECT_EQ(dynamic_cast<SimpleMainMenuPage*>(Shown())->sceneObject()->name, c.page);
        }
    }
    EXPECT_EQ(Events("SpeedUpgrade"), 4) << "every press is reported, refused or not";
    Prefs::SetInt("Stamina2", 11);
    // The level was changed behind the page's back, so it has to read the stored values again
    // before the label can follow.
    horses->Initialize();
    EXPECT_EQ(horses->ShopStaminaPriceText.Get()->text, "FULL");
}

TEST_F(RosterTest, HorsesPastThePriceTableAreFree) {
    // The nine added entries have no model or name, and the page has to step through them to reach
    // the last.
    horses->Character.resize(13);
    SelectHorse(12);
    Coins(0);
    // The price table ends at index 11, so no price is stored for horse 12 and it can be had with
    // no coins at all. The attack upgrade below goes through in the same way.
    horses->UnlockPlayer();
    EXPECT_EQ(Prefs::GetInt("LockedPlayer12"), 1);
    EXPECT_EQ(Shown(), menu->NamingPage.Get()) << "a new horse is named straight away";
    horses->AttackUpgrade();
    EXPECT_EQ(Prefs::GetInt("Attack12"), 1);
}

TEST_F(RosterTest, NamesAreStoredAsTypedAndShownSafely) {
    const std::string typed = "  <b>Sir\tGallops</b> the Magnificent of the Hills ";
    horses->NameField.Get()->SetText(typed);
    horses->EnterHorseNameOK();
    EXPECT_EQ(Prefs::GetString("HorseName0"), typed);
    EXPECT_EQ(Shown(), menu->HorseSelection.Get());
    // The label differs from the stored name: the tab becomes a space, and the text is cut after
    // 20 characters, the two leading spaces and the tags included. The bytes at the end are an
    // ellipsis in UTF-8.
    EXPECT_EQ(horses->nameField.Get()->text, "  <b>Sir Gallops</b>\xE2\x80\xA6");

    riders->NameField.Get()->SetText("");
    // A blank field is accepted and stored like any other name. Naming a rider leads back to the
    // title, while naming a horse leads to the horse page.
    riders->EnterHorseNameOK();
    EXPECT_TRUE(Prefs::HasKey("PlayerName0"));
    EXPECT_EQ(Prefs::GetString("PlayerName0"), "");
    EXPECT_EQ(Shown(), menu->titleMenu.Get());
}

TEST_F(RosterTest, PreferencesOfTheWrongTypeOrRangeReadAsTheirDefault) {
    Prefs::SetString("Speed1", "lots");
    // A level out of range falls back to 0 and is not pulled in to the nearest limit of 11.
    Prefs::SetInt("Stamina1", 40);
    EXPECT_EQ(RosterKeys::ReadLevel("Speed", 1), 0);
    EXPECT_EQ(RosterKeys::ReadLevel("Stamina", 1), 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "\"Speed1\" is not a whole number"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "\"Stamina1\" holds 40, outside 0..11"));
}

TEST_F(RosterTest, PlaySceneComponentsUseTheStoredChoices) {
    Prefs::SetInt("SelectedCharacter", 2);
    Prefs::SetInt("SelectedPlayer", 1);
    Prefs::SetString("PlayerName2", "Cleo");
    Prefs::SetString("HorseName1", "Comet");
    Prefs::SetInt("StaminaVar1", 140);

    SceneObject* scene = Make("Play");
    // Kept off until the lists below are filled, so that the components find them complete when
    // they start.
    scene->SetActive(false);
    auto* load = scene->Add<LoadCharacter>();
    auto* spawn = scene->Add<SpawnPlayer>();
    auto* names = scene->Add<HorseAndPlayerData>();
    auto* values = scene->Add<SetUpgradeValues>();
    names->HorseAndPlayerName = Make("Names", scene)->Add<Text>();
    for (int n = 0; n < 4; ++n) {
        SceneObject* rider = Make("Rider", scene);
        rider->SetActive(false);
        load->Characters.push_back(rider);
    }
    for (int n = 0; n < 2; ++n)
        spawn->Characters.push_back(Make("Horse", scene));
    // Both horses point at the same two variables, so the order of writing shows. Horse 1 comes
    // last and leaves its stored 140 for stamina, and health, with nothing stored here, ends at
    // 100.
    FloatVariable stamina, health;
    values->Horses = {{&stamina, &health}, {&stamina, &health}};
    scene->SetActive(true);
    Frames(1);
    // The stored rider is shown although this test never unlocks rider 2. The horse is treated
    // differently: a locked choice falls back to horse 0.
    EXPECT_TRUE(load->Characters[2].Get()->activeSelf());
    EXPECT_FALSE(load->Characters[1].Get()->activeSelf());
    EXPECT_TRUE(spawn->Characters[0].Get()->activeSelf());
    EXPECT_FALSE(spawn->Characters[1].Get()->activeSelf()) << "horse 1 is locked";
    // The names follow the stored choices, so the text says Comet, the name of horse 1, even while
    // horse 0 stands in the scene.
    EXPECT_EQ(names->HorseAndPlayerName.Get()->text, "Cleo/Comet");
    EXPECT_FLOAT_EQ(stamina.Value(), 140.0f) << "the last horse's values win on shared variables";
    EXPECT_FLOAT_EQ(health.Value(), 100.0f);
}

}  // namespace
