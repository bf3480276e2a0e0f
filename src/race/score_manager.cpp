#include "race/score_manager.h"

#include "platform/scene/reflection.h"
#include "platform/scene/world.h"
#include "platform/storage/prefs.h"
#include "race/race_game_manager.h"

namespace Runway {

void ScoreManager::OnCreate() {
    if (s_Instance && s_Instance.Get() != this) {
        m_Duplicate = true;
        Platform::DestroyImmediate(sceneObject());
        return;
    }
    s_Instance = this;
    Rampart::RaceScoreLink::Register(this);
    if (Platform::World* w = world(); w && !transform()->parent()) w->KeepAcrossLoads(sceneObject());
}

void ScoreManager::OnDestroy() {
    if (m_Duplicate) return;
    Save();
    if (s_Instance.Get() == this) s_Instance.Reset();
    Rampart::RaceScoreLink::Unregister(this);
}

void ScoreManager::OnEnable() {
    if (!m_Duplicate) GameManager::GameStateChanged.Subscribe(this, &ScoreManager::OnGameStateChanged);
}

void ScoreManager::OnDisable() {
    GameManager::GameStateChanged.Unsubscribe(this, &ScoreManager::OnGameStateChanged);
    Save();
}

void ScoreManager::OnStart() {
    Reset();
}

void ScoreManager::Reset() {
    m_Score = Platform::Prefs::GetInt(CURRENTSCORE, 0);
    m_StoredScore = m_Score;
    m_HighScore = Platform::Prefs::GetInt(HIGHSCORE, 0);
    m_HasNewHighScore = false;
    m_Unsaved = false;
}

// The store writes its file at the end of every frame that changed it; the race awards points
// several times a second, so the two keys are written when a race ends (and when the keeper
// goes) rather than with every point.
void ScoreManager::Save() {
    if (!m_Unsaved || !Platform::World::CurrentOrNull()) return;
    m_Unsaved = false;
    Platform::Prefs::SetInt(CURRENTSCORE, m_StoredScore);
    Platform::Prefs::SetInt(HIGHSCORE, m_HighScore);
}

// Every race starts from nothing: without this the score would run on from the last race for
// as long as the manager lives, and the best score would only ever be the running total.
void ScoreManager::OnGameStateChanged(GameState now, GameState old) {
    if (now == GameState::GameOver) Save();
    if (now != GameState::Playing || old == GameState::Paused) return;
    m_Score = 0;
    m_StoredScore = 0;
    m_HasNewHighScore = false;
    m_Unsaved = true;
    Save();
    ScoreUpdated.Raise(m_Score);
}

void ScoreManager::AddScore(int amount) {
    m_Score += amount;
    ScoreUpdated.Raise(m_Score);
    m_StoredScore += amount;
    m_Unsaved = true;
    if (m_Score > m_HighScore) {
        UpdateHighScore(m_Score);
        m_HasNewHighScore = true;
    } else {
        m_HasNewHighScore = false;
    }
}

void ScoreManager::UpdateHighScore(int newHighScore) {
    if (newHighScore <= m_HighScore) return;
    m_HighScore = newHighScore;
    m_Unsaved = true;
    HighscoreUpdated.Raise(newHighScore);
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::ScoreManager) {
    type.Method("AddScore", &Self::AddScore).Method("Reset", &Self::Reset).Method("Save", &Self::Save);
}
