#pragma once

#include "core/stars_runtime_set.h"
#include "level/level_manager_new.h"
#include "menus/level_end_screen.h"
#include "platform/scene/configured_event.h"
#include "platform/scene/routine.h"

namespace Rampart {

// The end screen of a ride level. It opens itself on the level's completion or failure, scores
// 3 minus the stars left uncollected, and on a win with a next level pays a random reward of
// 500–999 coins (doubled once the doubling was granted), counted up on screen.
class MyEndGameScreen : public LevelEndScreen {
public:
    static constexpr int k_MinReward = 500;
    static constexpr int k_MaxReward = 999;
    static constexpr int k_CountStep = 10;

    Platform::Ref<StarsRuntimeSet> StarSet;
    Platform::ConfiguredEvent<> OnEndGameScreenOpen;
    // A canvas text or a world-space text label.
    Platform::Ref<Platform::Component> RewardedCoins;
    bool has2XReward = false;

    int Score() const override;
    void GiveReward();
    void give2XReward() { has2XReward = true; }
    void setTimescale1();
    // Ends the count-up at once, showing the reward that was paid.
    void CalculateDirectly();
    Platform::Routine Counter(int number);

    // The coins paid by the last reward; 0 before any.
    int lastReward() const { return m_LastReward; }
    static void FormatReward(int value, std::string& out);

    void OnStart() override;

protected:
    void LazyLoad() override;
    void SafelyUnsubscribe() override;
    void OnScreenOpened() override { OnEndGameScreenOpen.Invoke(); }
    void AfterVictory(bool hasNextLevel) override {
        if (hasNextLevel) GiveReward();
    }

private:
    void OnLevelCompleted() { Victory(); }
    void OnLevelFailed() { Defeat(); }

    Platform::Ref<LevelManagerNew> m_LevelManager;
    Platform::RoutineHandle m_Counting;
    int m_LastReward = 0;
    std::string m_RewardText;
};

}  // namespace Rampart
