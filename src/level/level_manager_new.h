#pragma once

#include <memory>

#include "core/currency.h"
#include "core/singleton.h"
#include "level/level_state.h"
#include "platform/scene/event.h"

namespace Rampart {

// The state machine of a ride level: no intro object, waves or home bases. Other components'
// configured events end it through Win and Lose, which also report the result to analytics and
// stop the race game manager when the scene has one.
class LevelManagerNew : public Singleton<LevelManagerNew> {
public:
    int startingCurrency = 0;
    // Read by nothing; kept so that ride scenes configure both managers alike.
    bool alwaysGainCurrency = false;

    Platform::Event<> levelCompleted;
    Platform::Event<> levelFailed;
    Platform::Event<MyLevelState, MyLevelState> levelStateChanged;  // previous, new
    Platform::Event<int> numberOfEnemiesChanged;
    Platform::Event<> homeBaseDestroyed;

    int numberOfEnemies() const { return m_NumberOfEnemies; }
    MyLevelState levelState() const { return m_LevelState; }
    Currency* currency() const { return m_Currency.get(); }
    int numberOfHomeBasesLeft() const { return m_NumberOfHomeBasesLeft; }
    int numberOfHomeBases() const { return m_NumberOfHomeBases; }
    bool isGameOver() const {
        return m_LevelState == MyLevelState::Lose || m_LevelState == MyLevelState::Win;
    }

    void OnCreate() override;
    // Nothing of its own: the singleton slot lapses with the destroyed object.
    void OnDestroy() override {}
    virtual void IncrementNumberOfEnemies();
    virtual void Win();
    virtual void Lose();
    // Reaching 0 wins in any state.
    virtual void DecrementNumberOfEnemies();
    virtual void BuildingCompleted();
    virtual void IntroCompleted();
    float GetAllHomeBasesHealth() const { return 0.0f; }
    void OnStart() override;

protected:
    virtual void OnSpawningCompleted();
    virtual void ChangeLevelState(MyLevelState newState);
    virtual void SafelyCallLevelCompleted();
    virtual void SafelyCallNumberOfEnemiesChanged();
    virtual void SafelyCallLevelFailed();

    int m_NumberOfEnemies = 1;
    MyLevelState m_LevelState = MyLevelState::Intro;
    std::unique_ptr<Currency> m_Currency;
    int m_NumberOfHomeBasesLeft = 0;
    int m_NumberOfHomeBases = 0;

private:
    void ReportResult(bool won);
};

}  // namespace Rampart
