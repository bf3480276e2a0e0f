/*
 * Moves a tower level from state to state as events arrive: the intro's end, the finished
 * building, the last spawn, and the deaths of enemies and home bases. All of them go through
 * ChangeLevelState, which stores the new state, announces it and then carries out its entry
 * action. The counts of enemies and home bases decide when a win or a loss is due. OnCreate makes
 * the subscriptions and OnDestroy takes them back.
 */
#include "level/level_manager.h"

#include <algorithm>
#include <string>

#include "actors/player_home_base.h"
#include "level/wave_manager.h"
#include "platform/scene/errors.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"

namespace Rampart {

void LevelManager::OnCreate() {
    Singleton<LevelManager>::OnCreate();
    m_WaveManager = Get<WaveManager>();
    if (WaveManager* waves = m_WaveManager.Get())
        waves->spawningCompleted.Subscribe(this, &LevelManager::OnSpawningCompleted);
    m_NumberOfEnemies = 0;
    m_LevelState = LevelState::Intro;
    // The gainer receives a raw pointer to this object, so the currency must be created before
    // Initialize and stay alive as long as the gainer ticks.
    m_Currency = std::make_unique<Currency>(startingCurrency);
    // A rate that Initialize rejects is logged and set to 0 before the second call, so the level
    // still runs, on its starting money alone.
    try {
        currencyGainer.Initialize(m_Currency.get());
    } catch (const Platform::ArgumentOutOfRangeError&) {
        Platform::Log::Error("[LEVEL] The currency gain rate " +
                                 std::to_string(currencyGainer.constantCurrencyGainRate) +
                                 " is negative; the level pays no income",
                             this);
        currencyGainer.constantCurrencyGainRate = 0.0f;
        currencyGainer.Initialize(m_Currency.get());
    }
    if (LevelIntro* levelIntro = intro.Get()) {
        levelIntro->introCompleted.Subscribe(this, &LevelManager::IntroCompleted);
        m_SubscribedIntro = levelIntro;
    } else {
        // Without an intro the building phase begins inside OnCreate, so the wave manager, enemy
        // count and currency have to be in place above this point.
        IntroCompleted();
    }
    m_NumberOfHomeBases = m_NumberOfHomeBasesLeft = static_cast<int>(homeBases.size());
    for (const auto& homeBase : homeBases)
        if (PlayerHomeBase* base = homeBase.Get())
            base->died.Subscribe(this, &LevelManager::OnHomeBaseDestroyed);
}

void LevelManager::OnDestroy() {
    Singleton<LevelManager>::OnDestroy();
    if (WaveManager* waves = m_WaveManager.Get())
        waves->spawningCompleted.Unsubscribe(this, &LevelManager::OnSpawningCompleted);
    if (LevelIntro* levelIntro = m_SubscribedIntro.Get())
        levelIntro->introCompleted.Unsubscribe(this, &LevelManager::IntroCompleted);
    // Raising a negative count to 0 keeps the cast from yielding a huge size, and taking the
    // smaller number keeps the index inside a list that has shrunk since OnCreate.
    const std::size_t count =
        std::min(homeBases.size(), static_cast<std::size_t>(std::max(m_NumberOfHomeBases, 0)));
    for (std::size_t i = 0; i < count; ++i)
        if (PlayerHomeBase* base = homeBases[i].Get())
            base->died.Unsubscribe(this, &LevelManager::OnHomeBaseDestroyed);
}

WaveManager* LevelManager::waveManager() const {
    return m_WaveManager.Get();
}

void LevelManager::IncrementNumberOfEnemies() {
    ++m_NumberOfEnemies;
    SafelyCallNumberOfEnemiesChanged();
}

// Reaching 0 wins only once all enemies have spawned; between two waves the field may be empty
// without ending the level.
void LevelManager::DecrementNumberOfEnemies() {
    --m_NumberOfEnemies;
    SafelyCallNumberOfEnemiesChanged();
    if (m_NumberOfEnemies < 0) {
        Platform::Log::Error("[LEVEL] There should never be a negative number of enemies. Something broke!",
                             this);
        m_NumberOfEnemies = 0;
    }
    if (m_NumberOfEnemies == 0 && m_LevelState == LevelState::AllEnemiesSpawned)
        ChangeLevelState(LevelState::Win);
}

void LevelManager::BuildingCompleted() {
    ChangeLevelState(LevelState::SpawningEnemies);
}

// Income normally starts with the waves and keeps ticking in every later state, win and loss
// included.
void LevelManager::OnUpdate() {
    if (alwaysGainCurrency || (m_LevelState != LevelState::Intro && m_LevelState != LevelState::Building))
        currencyGainer.Tick(Platform::Time::deltaTime());
}

// Empty references add nothing, so a list without a resolved home base gives 0.
float LevelManager::GetAllHomeBasesHealth() const {
    float sum = 0.0f;
    for (const auto& homeBase : homeBases)
        if (const PlayerHomeBase* base = homeBase.Get()) sum += base->configuration.currentHealth();
    return sum;
}

void LevelManager::IntroCompleted() {
    ChangeLevelState(LevelState::Building);
}

void LevelManager::OnSpawningCompleted() {
    ChangeLevelState(LevelState::AllEnemiesSpawned);
}

void LevelManager::ChangeLevelState(LevelState newState) {
    if (newState == m_LevelState) return;
    const LevelState previous = m_LevelState;
    // Stored before the event is raised, so listeners that ask levelState() get the new state. The
    // entry action follows the event, so they hear of SpawningEnemies before StartWaves is called.
    m_LevelState = newState;
    levelStateChanged.Raise(previous, newState);
    switch (newState) {
        case LevelState::SpawningEnemies:
            if (WaveManager* waves = m_WaveManager.Get())
                waves->StartWaves();
            else
                Platform::Log::Error("[LEVEL] No wave manager on the level manager's object: no waves start",
                                     this);
            break;
        case LevelState::AllEnemiesSpawned:
            // If the last enemy died before spawning was reported complete, no further death would
            // bring the win, so the count is tested here too. Listeners then get AllEnemiesSpawned
            // first and Win second.
            if (m_NumberOfEnemies == 0) ChangeLevelState(LevelState::Win);
            break;
        case LevelState::Lose:
            SafelyCallLevelFailed();
            break;
        case LevelState::Win:
            SafelyCallLevelCompleted();
            break;
        case LevelState::Intro:
        case LevelState::Building:
            break;
    }
}

// With two home bases the first death leaves 1 and only raises the event; the second leaves 0 and
// loses the level. The game-over test keeps a level already won from turning into a loss.
void LevelManager::OnHomeBaseDestroyed(DamageableBehaviour*) {
    --m_NumberOfHomeBasesLeft;
    homeBaseDestroyed.Raise();
    if (m_NumberOfHomeBasesLeft == 0 && !isGameOver()) ChangeLevelState(LevelState::Lose);
}

void LevelManager::SafelyCallLevelCompleted() {
    levelCompleted.Raise();
}

void LevelManager::SafelyCallNumberOfEnemiesChanged() {
    numberOfEnemiesChanged.Raise(m_NumberOfEnemies);
}

void LevelManager::SafelyCallLevelFailed() {
    levelFailed.Raise();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::LevelManager) {
    type.Field("intro", &Self::intro)
        .Field("towerLibrary", &Self::towerLibrary)
        .Field("startingCurrency", &Self::startingCurrency)
        .Field("currencyGainer", &Self::currencyGainer)
        .Field("alwaysGainCurrency", &Self::alwaysGainCurrency)
        .Field("homeBases", &Self::homeBases)
        .Field("environmentColliders", &Self::environmentColliders)
        .Method("BuildingCompleted", &Self::BuildingCompleted)
        .Method("IncrementNumberOfEnemies", &Self::IncrementNumberOfEnemies)
        .Method("DecrementNumberOfEnemies", &Self::DecrementNumberOfEnemies);
}
