/*
 * Turns button presses and the back key into page changes. The Show methods hand their page to the
 * inherited ChangePage, or to Back for the title, and those that count as screens then send an
 * analytics event with the coin balance and the time since the scene loaded. The balance is read
 * in OnStart and not again when a page opens. The page headers are needed because the class header
 * only forward-declares the pages, and a pointer converts to its IMainMenuPage base only once the
 * class is complete.
 */
#include "menus/rampart_main_menu.h"

#include "menus/level_select_screen.h"
#include "menus/loading_menu.h"
#include "menus/options_menu.h"
#include "menus/show_mode_section_menu.h"
#include "menus/show_shop_menu.h"
#include "menus/simple_main_menu_page.h"
#include "persistence/game_manager.h"
#include "platform/input/input.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/services/analytics.h"
#include "platform/storage/application.h"

namespace Rampart {

namespace {
// Built anew for each event, so time_elapsed belongs to the moment of the report.
Platform::AnalyticsData EventData(int currency) {
    return {{"currency", currency}, {"time_elapsed", Platform::Time::timeSinceLevelLoad()}};
}
}  // namespace

// The screen travels as a plain int so that the class header needs no analytics include; callers
// cast from ScreenName and it is cast back here.
void RampartMainMenu::ReportScreen(int screen) {
    Platform::Analytics::ScreenVisit(static_cast<Platform::ScreenName>(screen), EventData(currency));
}

void RampartMainMenu::OnStart() {
    ShowTitleScreen();
    // Without a game manager the field keeps the value it already has.
    if (GameManager* manager = GameManager::instance()) currency = manager->GetCurrency();
}

void RampartMainMenu::Update() {
    if (!Platform::Input::GetKeyDown(Platform::Input::kBackKey)) return;
    // A page has two bases, so the title is compared through its IMainMenuPage part. The first
    // test matters when no page is open and no title is set: two nulls would compare equal and
    // leave the menu.
    if (currentPage() && currentPage() == static_cast<IMainMenuPage*>(titleMenu.Get())) {
        if (backKeySceneOnTitle.empty())
            Platform::Application::Quit();
        else
            Platform::SceneManager::Current().LoadScene(backKeySceneOnTitle);
        // The title page has been dealt with, so the key must not also step back through the
        // pages.
        return;
    }
    Back();
}

// Reaches the title through Back with a target page, not through ChangePage as ShowMainMenuScene
// does; that one also reports no visit.
void RampartMainMenu::ShowTitleScreen() {
    Back(titleMenu.Get());
    ReportScreen(static_cast<int>(Platform::ScreenName::Title));
}

void RampartMainMenu::ShowModeSelectionMenu() {
    ChangePage(modeSelectionUi.Get());
    ReportScreen(static_cast<int>(Platform::ScreenName::Lobby));
}

void RampartMainMenu::ShowOptionsMenu() {
    ChangePage(optionsMenu.Get());
    ReportScreen(static_cast<int>(Platform::ScreenName::Settings));
}

void RampartMainMenu::ShowLevelSelectMenu() {
    ChangePage(levelSelectMenu.Get());
    ReportScreen(static_cast<int>(Platform::ScreenName::Map));
}

// Reports the same Inventory screen as ShowPlayerSelection, so the screen name alone does not tell
// the two pages apart in analytics.
void RampartMainMenu::ShowHorseSelection() {
    ChangePage(HorseSelection.Get());
    ReportScreen(static_cast<int>(Platform::ScreenName::Inventory));
}

void RampartMainMenu::ShowPlayerSelection() {
    ChangePage(PlayerSelection.Get());
    ReportScreen(static_cast<int>(Platform::ScreenName::Inventory));
}

// The shop is reported as an opened store instead of a screen visit, with the same event data.
void RampartMainMenu::ShowShopMenu() {
    ChangePage(ShopSelectMenu.Get());
    Platform::Analytics::StoreOpened(Platform::StoreType::Premium, EventData(currency));
}

void RampartMainMenu::ShowMainMenuScene() {
    ChangePage(titleMenu.Get());
}

void RampartMainMenu::ShowLoadingMenu() {
    ChangePage(loadingMenu.Get());
}

void RampartMainMenu::OpenNamePanelMenu() {
    ChangePage(NamePanelMenu.Get());
}

void RampartMainMenu::DecorateHorse() {
    ChangePage(Decorate.Get());
}

void RampartMainMenu::ShowNotEnoughCoinsPage() {
    ChangePage(NotEnoughCoins.Get());
}

void RampartMainMenu::ShowFullyUpgradedPage() {
    ChangePage(FullyUpgradedPage.Get());
}

void RampartMainMenu::ShowNamingPage() {
    ChangePage(NamingPage.Get());
}

void RampartMainMenu::ShowNamingPlayerPage() {
    ChangePage(NamingPlayerPage.Get());
}

// Sends the None screen before asking the application to quit. The back key on the title calls
// Quit directly and does not pass through here.
void RampartMainMenu::QuitGame() {
    ReportScreen(static_cast<int>(Platform::ScreenName::None));
    Platform::Application::Quit();
    Platform::Log::Info("Quit", this);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::RampartMainMenu) {
    // Back is overloaded, so the cast at the end of this list picks the version without arguments;
    // the bare name would leave the method's type undecided.
    type.Base<Rampart::MainMenu>()
        .Field("loadingMenu", &Self::loadingMenu)
        .Field("modeSelectionUi", &Self::modeSelectionUi)
        .Field("optionsMenu", &Self::optionsMenu)
        .Field("titleMenu", &Self::titleMenu)
        .Field("levelSelectMenu", &Self::levelSelectMenu)
        .Field("HorseSelection", &Self::HorseSelection)
        .Field("PlayerSelection", &Self::PlayerSelection)
        .Field("ShopSelectMenu", &Self::ShopSelectMenu)
        .Field("NamePanelMenu", &Self::NamePanelMenu)
        .Field("Decorate", &Self::Decorate)
        .Field("NotEnoughCoins", &Self::NotEnoughCoins)
        .Field("FullyUpgradedPage", &Self::FullyUpgradedPage)
        .Field("NamingPage", &Self::NamingPage)
        .Field("NamingPlayerPage", &Self::NamingPlayerPage)
        .Field("currency", &Self::currency)
        .Field("backKeySceneOnTitle", &Self::backKeySceneOnTitle)
        .Method("ShowTitleScreen", &Self::ShowTitleScreen)
        .Method("ShowModeSelectionMenu", &Self::ShowModeSelectionMenu)
        .Method("ShowOptionsMenu", &Self::ShowOptionsMenu)
        .Method("ShowLevelSelectMenu", &Self::ShowLevelSelectMenu)
        .Method("ShowHorseSelection", &Self::ShowHorseSelection)
        .Method("ShowPlayerSelection", &Self::ShowPlayerSelection)
        .Method("ShowShopMenu", &Self::ShowShopMenu)
        .Method("ShowMainMenuScene", &Self::ShowMainMenuScene)
        .Method("ShowLoadingMenu", &Self::ShowLoadingMenu)
        .Method("OpenNamePanelMenu", &Self::OpenNamePanelMenu)
        .Method("DecorateHorse", &Self::DecorateHorse)
        .Method("ShowNotEnoughCoinsPage", &Self::ShowNotEnoughCoinsPage)
        .Method("ShowFullyUpgradedPage", &Self::ShowFullyUpgradedPage)
        .Method("ShowNamingPage", &Self::ShowNamingPage)
        .Method("ShowNamingPlayerPage", &Self::ShowNamingPlayerPage)
        .Method("QuitGame", &Self::QuitGame)
        .Method("Back", static_cast<void (Self::*)()>(&Self::Back));
}
