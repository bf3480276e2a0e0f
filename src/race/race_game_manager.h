#pragma once

#include "level/race_game_link.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "race/race_types.h"

namespace Runway {

class PlayerController;

// The race's game manager: prepare, playing, game over. It survives scene loads; a newer one
// (the reloaded scene's) replaces it at once.
class GameManager : public Platform::Component, public Rampart::IRaceGameManager {
public:
    int targetFrameRate = 30;
    GameState _gameState = GameState::Prepare;
    ScoreMode _scoreMode = ScoreMode::Distance;
    float _distanceGetScore = 1.0f;
    int _plusScore = 1;
    AccelerationMode _accelMode = AccelerationMode::Distance;
    float accelIndex = 0.1f;
    Platform::Vector3 startPlayerPosition{0.0f};
    float minMoveSpeed = 3.0f;
    float maxMoveSpeed = 10.0f;
    float coinFrequency = 0.1f;
    Platform::Ref<PlayerController> playerController;

    // New state, old state.
    static inline Platform::Event<GameState, GameState> GameStateChanged;
    static inline bool isRestart = false;

    static GameManager* Instance() { return s_Instance.Get(); }
    static int GameCount() { return s_GameCount; }
    // Forgets the games counted and a pending restart (a fresh application start, in tests).
    static void ResetStatics();

    GameState gameState() const { return _gameState; }
    void SetGameState(GameState state);
    ScoreMode scoreMode() const { return _scoreMode; }
    float DistanceGetScore() const { return _distanceGetScore; }
    int PlusScore() const { return _plusScore; }
    AccelerationMode AccelMode() const { return _accelMode; }

    void PrepareGame();
    void StartGame() override;
    void GameOver() override;
    void RestartGame(float delay);
    void PlayerController_PlayerDied();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Platform::Routine StartAtEndOfFrame();
    Platform::Routine ReloadAfter(float delay);

    static inline Platform::Ref<GameManager> s_Instance;
    static inline int s_GameCount = 0;
};

}  // namespace Runway
