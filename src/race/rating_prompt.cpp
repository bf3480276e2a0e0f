#include "race/rating_prompt.h"

#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/storage/application.h"
#include "platform/storage/prefs.h"
#include "race/race_game_manager.h"

namespace Runway {

using Platform::Prefs;

void RatingPrompt::OnEnable() {
    GameManager::GameStateChanged.Subscribe(this, &RatingPrompt::OnGameStateChanged);
}

void RatingPrompt::OnDisable() {
    GameManager::GameStateChanged.Unsubscribe(this, &RatingPrompt::OnGameStateChanged);
}

void RatingPrompt::OnStart() {
    Close();
}

bool RatingPrompt::isShown() const {
    const Platform::SceneObject* p = panel.Get();
    return p && p->activeSelf();
}

void RatingPrompt::OnGameStateChanged(GameState now, GameState /*old*/) {
    if (now != GameState::GameOver) return;
    const int runs = Prefs::GetInt(k_RunsKey, 0) + 1;
    Prefs::SetInt(k_RunsKey, runs);
    if (Prefs::GetInt(k_AnsweredKey, 0) != 0) return;
    if (runs < Prefs::GetInt(k_NextAskKey, runsBeforePrompt)) return;
    if (Platform::SceneObject* p = panel.Get()) p->SetActive(true);
}

void RatingPrompt::Close() {
    if (Platform::SceneObject* p = panel.Get()) p->SetActive(false);
}

void RatingPrompt::Rate() {
    Prefs::SetInt(k_AnsweredKey, 1);
    Close();
    if (rateUrl.empty())
        Platform::Log::Warning("[RACE] The rating prompt has no store page to open", this);
    else
        Platform::Application::OpenURL(rateUrl);
}

void RatingPrompt::Later() {
    Prefs::SetInt(k_NextAskKey, Prefs::GetInt(k_RunsKey, 0) + remindAfterRuns);
    Close();
}

void RatingPrompt::Never() {
    Prefs::SetInt(k_AnsweredKey, 1);
    Close();
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::RatingPrompt) {
    type.Field("panel", &Self::panel)
        .Field("runsBeforePrompt", &Self::runsBeforePrompt)
        .Field("remindAfterRuns", &Self::remindAfterRuns)
        .Field("rateUrl", &Self::rateUrl)
        .Method("Rate", &Self::Rate)
        .Method("Later", &Self::Later)
        .Method("Never", &Self::Never);
}
