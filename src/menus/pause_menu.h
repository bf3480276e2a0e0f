#pragma once

#include "hud/game_ui.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace Rampart {

// The pause page of a level: it opens and closes with the interface's paused state (which stops
// and restarts time) and asks before leaving for the level map or restarting. Without an
// interface it is opened and closed directly.
class PauseMenu : public Platform::Component {
public:
    enum class State { Open = 0, LevelSelectPressed = 1, RestartPressed = 2, Closed = 3 };

    Platform::Ref<Platform::Canvas> pauseMenuCanvas;
    // Canvas texts or world-space text labels.
    Platform::Ref<Platform::Component> titleText;
    Platform::Ref<Platform::Component> descriptionText;
    Platform::Ref<Platform::Button> levelSelectConfirmButton;
    Platform::Ref<Platform::Button> restartConfirmButton;
    Platform::Ref<Platform::Button> levelSelectButton;
    Platform::Ref<Platform::Button> restartButton;

    State state() const { return m_State; }

    void Pause();
    void Unpause();
    void LevelSelectPressed();
    void RestartPressed();
    void OpenPauseMenu();
    void ClosePauseMenu();
    void SetPauseMenuCanvas(bool enable);
    void OnGameUIStateChanged(GameUI::State oldState, GameUI::State newState);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // The direct open and close, without an interface.
    void Toggle();
    static void SetShown(const Platform::Ref<Platform::Button>& button, bool shown);
    static void SetInteractable(const Platform::Ref<Platform::Button>& button, bool interactable);

    State m_State = State::Closed;
    bool m_MenuChangedThisFrame = false;
    Platform::Ref<GameUI> m_Subscribed;
};

}  // namespace Rampart
