#pragma once

#include "level/race_score_link.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "race/race_types.h"

namespace Runway {

// The race score and the best score, kept in the preference store. The first one created stays
// (it survives scene loads); later ones remove themselves.
class ScoreManager : public Platform::Component, public Rampart::IRaceScore {
public:
    static constexpr const char* HIGHSCORE = "HIGHSCORE";
    static constexpr const char* CURRENTSCORE = "CURRENTSCORE";

    static inline Platform::Event<int> ScoreUpdated;
    static inline Platform::Event<int> HighscoreUpdated;

    static ScoreManager* Instance() { return s_Instance.Get(); }

    int Score() const { return m_Score; }
    int HighScore() const { return m_HighScore; }
    bool HasNewHighScore() const { return m_HasNewHighScore; }

    void AddScore(int amount) override;
    void UpdateHighScore(int newHighScore);
    void Reset();
    // Writes the score and the best score to the preference store if they changed.
    void Save();

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameState now, GameState old);

    int m_Score = 0;
    int m_HighScore = 0;
    bool m_HasNewHighScore = false;
    bool m_Duplicate = false;
    bool m_Unsaved = false;
    int m_StoredScore = 0;  // "CURRENTSCORE" as it will be written
    static inline Platform::Ref<ScoreManager> s_Instance;
};

}  // namespace Runway
