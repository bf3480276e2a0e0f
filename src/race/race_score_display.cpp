#include "race/race_score_display.h"

#include "platform/scene/reflection.h"
#include "race/pop_text.h"
#include "race/score_manager.h"

namespace Runway {

void RaceScoreDisplay::OnEnable() {
    ScoreManager::ScoreUpdated.Subscribe(this, &RaceScoreDisplay::OnScore);
    ScoreManager::HighscoreUpdated.Subscribe(this, &RaceScoreDisplay::OnBest);
}

void RaceScoreDisplay::OnDisable() {
    ScoreManager::ScoreUpdated.Unsubscribe(this, &RaceScoreDisplay::OnScore);
    ScoreManager::HighscoreUpdated.Unsubscribe(this, &RaceScoreDisplay::OnBest);
}

void RaceScoreDisplay::OnStart() {
    const ScoreManager* manager = ScoreManager::Instance();
    OnScore(manager ? manager->Score() : 0);
    OnBest(manager ? manager->HighScore() : 0);
}

void RaceScoreDisplay::OnScore(int value) {
    if (PopText* t = score.Get()) t->Show(value);
}

void RaceScoreDisplay::OnBest(int value) {
    if (PopText* t = best.Get()) t->Show(value);
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::RaceScoreDisplay) {
    type.Field("score", &Self::score).Field("best", &Self::best);
}
