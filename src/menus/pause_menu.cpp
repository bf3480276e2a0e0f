/*
 * Shows the pause menu as the game UI's state changes and runs its two confirmation prompts. Pause
 * and Unpause don't touch the canvas when a GameUI exists: they set its state, and the
 * stateChanged handler opens or closes the menu in answer. m_State tracks which prompt, if any, is
 * up; closing puts the prompts and buttons back. OnUpdate lets the back key end the pause.
 */
#include "menus/pause_menu.h"

#include "menus/display_text.h"
#include "persistence/game_manager.h"
#include "platform/input/input.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

void PauseMenu::OnCreate() {
    SetPauseMenuCanvas(false);
    m_State = State::Closed;
}

void PauseMenu::OnStart() {
    if (GameUI* ui = GameUI::instance()) {
        ui->stateChanged.Subscribe(this, &PauseMenu::OnGameUIStateChanged);
        // Kept so that OnDestroy unsubscribes from the same object, whatever GameUI::instance()
        // returns by then.
        m_Subscribed = ui;
    }
}

void PauseMenu::OnDestroy() {
    if (GameUI* ui = m_Subscribed.Get()) ui->stateChanged.Unsubscribe(this, &PauseMenu::OnGameUIStateChanged);
}

void PauseMenu::SetPauseMenuCanvas(bool enable) {
    if (Platform::Canvas* canvas = pauseMenuCanvas.Get()) canvas->SetEnabled(enable);
}

void PauseMenu::SetShown(const Platform::Ref<Platform::Button>& button, bool shown) {
    if (Platform::Button* b = button.Get()) b->sceneObject()->SetActive(shown);
}

void PauseMenu::SetInteractable(const Platform::Ref<Platform::Button>& button, bool interactable) {
    if (Platform::Button* b = button.Get()) b->interactable = interactable;
}

void PauseMenu::OnGameUIStateChanged(GameUI::State, GameUI::State newState) {
    // Tells the next OnUpdate to ignore the back key, so that the press that opened the menu can't
    // close it again in the same frame.
    m_MenuChangedThisFrame = true;
    // Any state other than Paused closes the menu.
    if (newState == GameUI::State::Paused)
        OpenPauseMenu();
    else
        ClosePauseMenu();
}

void PauseMenu::OpenPauseMenu() {
    SetPauseMenuCanvas(true);
    const GameManager* manager = GameManager::instance();
    const PlayerItem* level = manager ? manager->GetLevelForCurrentScene() : nullptr;
    if (!level) return;
    SetDisplayText(titleText.Get(), level->name);
    SetDisplayText(descriptionText.Get(), level->description);
    m_State = State::Open;
}

void PauseMenu::ClosePauseMenu() {
    SetPauseMenuCanvas(false);
    // Undoes whichever prompt was up, so the next opening starts with both buttons usable and no
    // confirmation showing.
    SetShown(levelSelectConfirmButton, false);
    SetShown(restartConfirmButton, false);
    SetInteractable(levelSelectButton, true);
    SetInteractable(restartButton, true);
    m_State = State::Closed;
}

void PauseMenu::Toggle() {
    if (m_State == State::Closed)
        OpenPauseMenu();
    else if (m_State == State::Open)
        ClosePauseMenu();
}

void PauseMenu::Pause() {
    // Toggle is the fallback for a scene without a GameUI, where no event would open the menu.
    if (GameUI* ui = GameUI::instance())
        ui->SetState(GameUI::State::Paused);
    else
        Toggle();
}

void PauseMenu::Unpause() {
    if (GameUI* ui = GameUI::instance())
        ui->SetState(GameUI::State::Normal);
    else
        Toggle();
}

void PauseMenu::LevelSelectPressed() {
    // The first press asks for confirmation and blocks the other button, so that just one prompt
    // is up at a time; pressing again withdraws the question and returns to Open.
    const bool asking = m_State == State::Open;
    SetInteractable(restartButton, !asking);
    SetShown(levelSelectConfirmButton, asking);
    m_State = asking ? State::LevelSelectPressed : State::Open;
}

void PauseMenu::RestartPressed() {
    // Mirrors LevelSelectPressed, blocking the level select button instead.
    const bool asking = m_State == State::Open;
    SetInteractable(levelSelectButton, !asking);
    SetShown(restartConfirmButton, asking);
    m_State = asking ? State::RestartPressed : State::Open;
}

void PauseMenu::OnUpdate() {
    if (m_MenuChangedThisFrame) {
        // Cleared here so that the key is skipped for one update only.
        m_MenuChangedThisFrame = false;
        return;
    }
    if (!Platform::Input::GetKeyDown(Platform::Input::kBackKey)) return;
    // The key can end a pause but not start one: it does nothing here while the game isn't paused.
    if (const GameUI* ui = GameUI::instance(); ui && ui->state() == GameUI::State::Paused) Unpause();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::PauseMenu::State) {
    type.Value("Open", Self::Open)
        .Value("LevelSelectPressed", Self::LevelSelectPressed)
        .Value("RestartPressed", Self::RestartPressed)
        .Value("Closed", Self::Closed);
}

PLATFORM_REFLECT(Rampart::PauseMenu) {
    type.Field("pauseMenuCanvas", &Self::pauseMenuCanvas)
        .Field("titleText", &Self::titleText)
        .Field("descriptionText", &Self::descriptionText)
        .Field("levelSelectConfirmButton", &Self::levelSelectConfirmButton)
        .Field("restartConfirmButton", &Self::restartConfirmButton)
        .Field("levelSelectButton", &Self::levelSelectButton)
        .Field("restartButton", &Self::restartButton)
        .Method("Pause", &Self::Pause)
        .Method("Unpause", &Self::Unpause)
        .Method("LevelSelectPressed", &Self::LevelSelectPressed)
        .Method("RestartPressed", &Self::RestartPressed)
        .Method("OpenPauseMenu", &Self::OpenPauseMenu)
        .Method("ClosePauseMenu", &Self::ClosePauseMenu)
        .Method("SetPauseMenuCanvas", &Self::SetPauseMenuCanvas);
}
