/*
 * Carries a ride level from its intro to a win or a loss and tells listeners about each step.
 * OnCreate sets the starting values; after that the state moves through ChangeLevelState, which
 * stores it, raises levelStateChanged and then raises the matching end event. Win and Lose first
 * pass the result to analytics and the race game manager. The enemy count is a second way to win:
 * it enters the Win state directly, without going through ReportResult.
 */
#include "level/level_manager_new.h"

#include "level/race_game_link.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/services/analytics.h"

namespace Rampart {

void LevelManagerNew::OnCreate() {
    Singleton<LevelManagerNew>::OnCreate();
    // One enemy stands for the level itself, so that a single decrement wins it.
    m_NumberOfEnemies = 1;
    m_LevelState = MyLevelState::Intro;
    // currency() returns null until this has run.
    m_Currency = std::make_unique<Currency>(startingCurrency);
}

void LevelManagerNew::OnStart() {
    // Without a registered race game manager the level still runs; there is just nothing to start.
    if (IRaceGameManager* race = RaceGameLink::instance()) race->StartGame();
}

void LevelManagerNew::IncrementNumberOfEnemies() {
    ++m_NumberOfEnemies;
    SafelyCallNumberOfEnemiesChanged();
}

// Without a world or a scene manager, `scene` stays default constructed and the result is still
// sent with it.
void LevelManagerNew::ReportResult(bool won) {
    Platform::Scene scene;
    if (Platform::World* w = world())
        if (auto* scenes = w->FindSystem<Platform::SceneManager>()) scene = scenes->activeScene();
    const Platform::AnalyticsData data{{"time_elapsed", Platform::Time::timeSinceLevelLoad()}};
    if (won)
        Platform::Analytics::LevelComplete(scene.name, scene.buildIndex, data);
    else
        Platform::Analytics::LevelFail(scene.name, scene.buildIndex, data);
    if (IRaceGameManager* race = RaceGameLink::instance()) race->GameOver();
}

// The report goes first, so the race game manager has had its GameOver call before listeners hear
// of the new state.
void LevelManagerNew::Win() {
    ReportResult(true);
    ChangeLevelState(MyLevelState::Win);
}

void LevelManagerNew::Lose() {
    ReportResult(false);
    ChangeLevelState(MyLevelState::Lose);
}

void LevelManagerNew::DecrementNumberOfEnemies() {
    --m_NumberOfEnemies;
    // Raised before the clamp below: a decrement from 0 sends -1 to listeners, and the count is
    // then put back to 0.
    SafelyCallNumberOfEnemiesChanged();
    if (m_NumberOfEnemies < 0) {
        Platform::Log::Error("[LEVEL] There should never be a negative number of enemies. Something broke!",
                             this);
        m_NumberOfEnemies = 0;
    }
    // With the starting count of 1, one decrement wins; after one increment it takes two. Once the
    // level is won, a further arrival at 0 stops at the same-state check in ChangeLevelState.
    if (m_NumberOfEnemies == 0) ChangeLevelState(MyLevelState::Win);
}

// The current state is not checked here, so the order of intro, building and spawning rests with
// the callers.
void LevelManagerNew::BuildingCompleted() {
    ChangeLevelState(MyLevelState::SpawningEnemies);
}

void LevelManagerNew::IntroCompleted() {
    ChangeLevelState(MyLevelState::Building);
}

void LevelManagerNew::OnSpawningCompleted() {
    ChangeLevelState(MyLevelState::AllEnemiesSpawned);
}

void LevelManagerNew::ChangeLevelState(MyLevelState newState) {
    // Entering the current state again raises nothing, so a repeated win does not raise
    // levelCompleted twice.
    if (newState == m_LevelState) return;
    const MyLevelState previous = m_LevelState;
    // Stored before the event, so a listener that reads levelState() or isGameOver() gets the new
    // state.
    m_LevelState = newState;
    levelStateChanged.Raise(previous, newState);
    switch (newState) {
        case MyLevelState::AllEnemiesSpawned:
            // If no enemies are left when spawning ends, listeners get two changes in a row: to
            // AllEnemiesSpawned, then from there to Win.
            if (m_NumberOfEnemies == 0) ChangeLevelState(MyLevelState::Win);
            break;
        case MyLevelState::Lose:
            SafelyCallLevelFailed();
            break;
        case MyLevelState::Win:
            SafelyCallLevelCompleted();
            break;
        case MyLevelState::Intro:
        case MyLevelState::Building:
        case MyLevelState::SpawningEnemies:
            break;
    }
}

void LevelManagerNew::SafelyCallLevelCompleted() {
    levelCompleted.Raise();
}

void LevelManagerNew::SafelyCallNumberOfEnemiesChanged() {
    numberOfEnemiesChanged.Raise(m_NumberOfEnemies);
}

void LevelManagerNew::SafelyCallLevelFailed() {
    levelFailed.Raise();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::LevelManagerNew) {
    type.Field("startingCurrency", &Self::startingCurrency)
        .Field("alwaysGainCurrency", &Self::alwaysGainCurrency)
        .Method("Win", &Self::Win)
        .Method("Lose", &Self::Lose)
        .Method("IncrementNumberOfEnemies", &Self::IncrementNumberOfEnemies)
        .Method("DecrementNumberOfEnemies", &Self::DecrementNumberOfEnemies)
        .Method("BuildingCompleted", &Self::BuildingCompleted)
        .Method("IntroCompleted", &Self::IntroCompleted);
}
