#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"
#include "race/race_types.h"

namespace Platform {
class Button;
class Text;
}  // namespace Platform

namespace Runway {

// The end of a race: a moment after the crash it ends the game, then shows the score, the best
// score (with a badge when this race beat it) and a restart button.
class RaceEndScreen : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> panel;
    Platform::Ref<Platform::Text> scoreText;
    Platform::Ref<Platform::Text> highScoreText;
    Platform::Ref<Platform::Text> coinsText;
    Platform::Ref<Platform::SceneObject> newBestBadge;
    Platform::Ref<Platform::Button> restartButton;
    // Seconds between the crash and the end of the game (the crash plays out first).
    float endDelay = 1.0f;
    float restartDelay = 0.25f;

    static RaceEndScreen* Instance() { return s_Instance.Get(); }

    bool isShown() const;
    void Restart();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnPlayerDied();
    void OnGameStateChanged(GameState now, GameState old);
    void Show();
    Platform::Routine EndAfterCrash();

    bool m_Restarting = false;
    static inline Platform::Ref<RaceEndScreen> s_Instance;
};

}  // namespace Runway
