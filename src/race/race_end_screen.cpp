/*
 * Carries a race from the crash to the next try. The player's death starts a delayed routine that
 * tells the game manager; the manager's change to GameOver comes back as an event, and that event,
 * not the death, fills and opens the panel. Restart then hands over to the manager, which reloads
 * the scene. Both events are dropped on disable, so a disabled screen reacts to neither.
 */
#include "race/race_end_screen.h"

#include <string>

#include "platform/scene/reflection.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "race/race_coin_counter.h"
#include "race/race_game_manager.h"
#include "race/race_player_controller.h"
#include "race/score_manager.h"

namespace Runway {

void RaceEndScreen::OnCreate() {
    s_Instance = this;
}

void RaceEndScreen::OnDestroy() {
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void RaceEndScreen::OnEnable() {
    PlayerController::PlayerDied.Subscribe(this, &RaceEndScreen::OnPlayerDied);
    GameManager::GameStateChanged.Subscribe(this, &RaceEndScreen::OnGameStateChanged);
}

void RaceEndScreen::OnDisable() {
    PlayerController::PlayerDied.Unsubscribe(this, &RaceEndScreen::OnPlayerDied);
    GameManager::GameStateChanged.Unsubscribe(this, &RaceEndScreen::OnGameStateChanged);
}

void RaceEndScreen::OnStart() {
    if (Platform::SceneObject* p = panel.Get()) p->SetActive(false);
}

bool RaceEndScreen::isShown() const {
    const Platform::SceneObject* p = panel.Get();
    return p && p->activeSelf();
}

void RaceEndScreen::OnPlayerDied() {
    Platform::StartRoutine(this, EndAfterCrash());
}

Platform::Routine RaceEndScreen::EndAfterCrash() {
    co_await Platform::WaitSeconds(endDelay);
    GameManager* game = GameManager::Instance();
    // Something else may have ended the game during the wait. A second call would raise the
    // manager's game count again, so it is made only if the state isn't GameOver yet.
    if (game && game->gameState() != GameState::GameOver) game->PlayerController_PlayerDied();
}

void RaceEndScreen::OnGameStateChanged(GameState now, GameState /*old*/) {
    if (now == GameState::GameOver) Show();
}

void RaceEndScreen::Show() {
    const ScoreManager* score = ScoreManager::Instance();
    const int points = score ? score->Score() : 0;
    const int best = score ? score->HighScore() : 0;
    if (Platform::Text* t = scoreText.Get()) t->text = "Score " + std::to_string(points);
    if (Platform::Text* t = highScoreText.Get()) t->text = "Best " + std::to_string(best);
    if (Platform::Text* t = coinsText.Get()) {
        // Reads the race's total rather than what is still unbanked, so the figure is the same
        // whether the counter banks before or after this handler runs.
        const RaceCoinCounter* coins = RaceCoinCounter::Instance();
        t->text = "Coins " + std::to_string(coins ? coins->coins() : 0);
    }
    if (Platform::SceneObject* badge = newBestBadge.Get())
        badge->SetActive(score && score->HasNewHighScore());
    if (Platform::SceneObject* p = panel.Get()) p->SetActive(true);
}

void RaceEndScreen::Restart() {
    // A second press during the delay would start a second reload.
    if (m_Restarting) return;
    GameManager* game = GameManager::Instance();
    // Tested before the flag is set, so a press with no manager leaves the button usable.
    if (!game) return;
    m_Restarting = true;
    if (Platform::Button* b = restartButton.Get()) b->interactable = false;
    game->RestartGame(restartDelay);
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::RaceEndScreen) {
    type.Field("panel", &Self::panel)
        .Field("scoreText", &Self::scoreText)
        .Field("highScoreText", &Self::highScoreText)
        .Field("coinsText", &Self::coinsText)
        .Field("newBestBadge", &Self::newBestBadge)
        .Field("restartButton", &Self::restartButton)
        .Field("endDelay", &Self::endDelay)
        .Field("restartDelay", &Self::restartDelay)
        .Method("Restart", &Self::Restart);
}
