/*
 * Moves a race through Prepare, Playing and GameOver and announces each change as an event. A
 * restart crosses a scene load: RestartGame sets a static flag and reloads the scene after a
 * delay, the new scene's manager destroys the kept one in OnCreate, and its PrepareGame finds the
 * flag and starts play by itself. The flag and the game count are static so that they outlive any
 * one manager.
 */
#include "race/race_game_manager.h"

#include "platform/scene/reflection.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/storage/application.h"
#include "race/race_player_controller.h"

namespace Runway {

void GameManager::ResetStatics() {
    s_GameCount = 0;
    isRestart = false;
}

void GameManager::OnCreate() {
    // The old manager goes first: its OnDestroy still finds itself in s_Instance and clears it,
    // and only then does the new one take the slot.
    if (GameManager* previous = s_Instance.Get(); previous && previous != this)
        Platform::DestroyImmediate(previous->sceneObject());
    s_Instance = this;
    Rampart::RaceGameLink::Register(this);
    if (Platform::World* w = world()) {
        // Only a root can be kept across loads.
        if (!transform()->parent()) w->KeepAcrossLoads(sceneObject());
    }
}

void GameManager::OnDestroy() {
    if (s_Instance.Get() == this) s_Instance.Reset();
    Rampart::RaceGameLink::Unregister(this);
}

void GameManager::OnStart() {
    Platform::Application::SetTargetFrameRate(targetFrameRate);
    PrepareGame();
}

void GameManager::SetGameState(GameState state) {
    // Setting the current state again raises no event, so a new manager whose state is already
    // Prepare announces nothing in PrepareGame.
    if (state == _gameState) return;
    const GameState old = _gameState;
    // Stored before the event, so a handler that asks gameState() gets the new state.
    _gameState = state;
    GameStateChanged.Raise(state, old);
}

void GameManager::PrepareGame() {
    SetGameState(GameState::Prepare);
    if (isRestart) {
        // Used up here, so one restart request starts one game only.
        isRestart = false;
        StartGame();
    }
}

void GameManager::StartGame() {
    Platform::StartRoutine(this, StartAtEndOfFrame());
}

Platform::Routine GameManager::StartAtEndOfFrame() {
    // Waiting lets components that start in the same frame subscribe before Playing is announced.
    co_await Platform::EndOfFrame{};
    SetGameState(GameState::Playing);
}

void GameManager::GameOver() {
    SetGameState(GameState::GameOver);
    ++s_GameCount;
}

void GameManager::RestartGame(float delay) {
    isRestart = true;
    Platform::StartRoutine(this, ReloadAfter(delay));
}

Platform::Routine GameManager::ReloadAfter(float delay) {
    co_await Platform::WaitSeconds(delay);
    auto& scenes = Platform::SceneManager::Current();
    scenes.LoadScene(scenes.activeScene().name);
}

void GameManager::PlayerController_PlayerDied() {
    GameOver();
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::GameManager) {
    type.Field("targetFrameRate", &Self::targetFrameRate)
        .Field("_gameState", &Self::_gameState)
        .Field("_scoreMode", &Self::_scoreMode)
        .Field("_distanceGetScore", &Self::_distanceGetScore)
        .Field("_plusScore", &Self::_plusScore)
        .Field("_accelMode", &Self::_accelMode)
        .Field("accelIndex", &Self::accelIndex)
        .Field("startPlayerPosition", &Self::startPlayerPosition)
        .Field("minMoveSpeed", &Self::minMoveSpeed)
        .Field("maxMoveSpeed", &Self::maxMoveSpeed)
        .Field("coinFrequency", &Self::coinFrequency)
        .Field("playerController", &Self::playerController)
        .Method("PrepareGame", &Self::PrepareGame)
        .Method("StartGame", &Self::StartGame)
        .Method("GameOver", &Self::GameOver)
        .Method("RestartGame", &Self::RestartGame)
        .Method("PlayerController_PlayerDied", &Self::PlayerController_PlayerDied);
}
