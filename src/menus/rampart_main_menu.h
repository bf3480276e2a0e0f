#pragma once

#include <string>

#include "menus/main_menu.h"
#include "platform/scene/object.h"

namespace Rampart {

class LoadingMenu;
class ShowModeSectionMenu;
class OptionsMenu;
class SimpleMainMenuPage;
class LevelSelectScreen;
class ShowShopMenu;

// The game's main menu: every page, the operations its buttons call, the back key, and a screen
// visit reported to analytics for the pages that are screens of their own.
class RampartMainMenu : public MainMenu {
public:
    Platform::Ref<LoadingMenu> loadingMenu;
    Platform::Ref<ShowModeSectionMenu> modeSelectionUi;
    Platform::Ref<OptionsMenu> optionsMenu;
    Platform::Ref<SimpleMainMenuPage> titleMenu;
    Platform::Ref<LevelSelectScreen> levelSelectMenu;
    Platform::Ref<SimpleMainMenuPage> HorseSelection;
    Platform::Ref<SimpleMainMenuPage> PlayerSelection;
    Platform::Ref<::Rampart::ShowShopMenu> ShopSelectMenu;
    Platform::Ref<SimpleMainMenuPage> NamePanelMenu;
    Platform::Ref<SimpleMainMenuPage> Decorate;
    Platform::Ref<SimpleMainMenuPage> NotEnoughCoins;
    Platform::Ref<SimpleMainMenuPage> FullyUpgradedPage;
    Platform::Ref<SimpleMainMenuPage> NamingPage;
    Platform::Ref<SimpleMainMenuPage> NamingPlayerPage;
    // The coin balance when the menu started, reported with every event of the menu.
    int currency = 0;
    // The scene the back key leads to from the title page; empty quits the application (the
    // main menu). A menu scene opened from another one goes back there instead.
    std::string backKeySceneOnTitle;

    void ShowTitleScreen();
    void ShowModeSelectionMenu();
    void ShowOptionsMenu();
    void ShowLevelSelectMenu();
    void ShowHorseSelection();
    void ShowPlayerSelection();
    void ShowShopMenu();
    void ShowMainMenuScene();
    void ShowLoadingMenu();
    void OpenNamePanelMenu();
    void DecorateHorse();
    void ShowNotEnoughCoinsPage();
    void ShowFullyUpgradedPage();
    void ShowNamingPage();
    void ShowNamingPlayerPage();
    void QuitGame();

    void OnCreate() override { Awake(); }
    void OnStart() override;
    void OnUpdate() override { Update(); }

protected:
    virtual void Awake() {}
    virtual void Update();

private:
    void ReportScreen(int screen);
};

}  // namespace Rampart
