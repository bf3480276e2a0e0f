#pragma once

#include <memory>
#include <vector>

#include "core/currency.h"
#include "core/singleton.h"
#include "level/level_intro.h"
#include "level/level_state.h"
#include "platform/physics/collider.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "towers/tower_library.h"

namespace Rampart {

class DamageableBehaviour;
class PlayerHomeBase;
class WaveManager;

// The state machine of a tower level: it waits for the intro, lets the player build, starts the
// waves, counts the live enemies and the home bases, and ends the level in a win or a loss. It
// owns the level's money for the life of its scene.
class LevelManager : public Singleton<LevelManager> {
public:
    Platform::Ref<LevelIntro> intro;
    // The towers the player may build in this level (the build sidebar offers them in order).
    Platform::Ref<TowerLibrary> towerLibrary;
    int startingCurrency = 0;
    CurrencyGainer currencyGainer;
    // Also pay the income during the intro and while building.
    bool alwaysGainCurrency = false;
    std::vector<Platform::Ref<PlayerHomeBase>> homeBases;
    // Scenery that ballistic projectiles ignore.
    std::vector<Platform::Ref<Platform::Collider>> environmentColliders;

    Platform::Event<> levelCompleted;
    Platform::Event<> levelFailed;
    Platform::Event<LevelState, LevelState> levelStateChanged;  // previous, new
    Platform::Event<int> numberOfEnemiesChanged;
    Platform::Event<> homeBaseDestroyed;

    WaveManager* waveManager() const;
    int numberOfEnemies() const { return m_NumberOfEnemies; }
    LevelState levelState() const { return m_LevelState; }
    Currency* currency() const { return m_Currency.get(); }
    int numberOfHomeBasesLeft() const { return m_NumberOfHomeBasesLeft; }
    int numberOfHomeBases() const { return m_NumberOfHomeBases; }
    const std::vector<Platform::Ref<PlayerHomeBase>>& playerHomeBases() const { return homeBases; }
    bool isGameOver() const { return m_LevelState == LevelState::Lose || m_LevelState == LevelState::Win; }

    void OnCreate() override;
    void OnDestroy() override;
    virtual void IncrementNumberOfEnemies();
    virtual void DecrementNumberOfEnemies();
    // The player is done building: the waves start.
    virtual void BuildingCompleted();
    void OnUpdate() override;
    // The current health of every home base, summed.
    float GetAllHomeBasesHealth() const;

protected:
    virtual void IntroCompleted();
    virtual void OnSpawningCompleted();
    // Any state may follow any other; the same state again changes nothing.
    virtual void ChangeLevelState(LevelState newState);
    virtual void OnHomeBaseDestroyed(DamageableBehaviour* homeBase);
    virtual void SafelyCallLevelCompleted();
    virtual void SafelyCallNumberOfEnemiesChanged();
    virtual void SafelyCallLevelFailed();

    int m_NumberOfEnemies = 0;
    LevelState m_LevelState = LevelState::Intro;
    std::unique_ptr<Currency> m_Currency;
    int m_NumberOfHomeBasesLeft = 0;
    int m_NumberOfHomeBases = 0;

private:
    Platform::Ref<WaveManager> m_WaveManager;
    // The intro subscribed to, so that destruction unsubscribes from that very one.
    Platform::Ref<LevelIntro> m_SubscribedIntro;
};

}  // namespace Rampart
