/*
 * Scores the ride and pays out its reward. OnStart subscribes to the level manager, whose
 * completed and failed events lead to Victory and Defeat; SafelyUnsubscribe undoes both
 * subscriptions. GiveReward pays the coins first and then starts Counter, which just animates the
 * text, so cutting it short with CalculateDirectly doesn't change what was paid.
 */
#include "menus/my_end_game_screen.h"

#include <string>

#include "menus/display_text.h"
#include "persistence/game_manager.h"
#include "platform/scene/random.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"

namespace Rampart {

void MyEndGameScreen::LazyLoad() {
    if (!m_LevelManager && LevelManagerNew::instanceExists()) m_LevelManager = LevelManagerNew::instance();
}

void MyEndGameScreen::OnStart() {
    LevelEndScreen::OnStart();
    if (LevelManagerNew* level = m_LevelManager.Get()) {
        level->levelCompleted.Subscribe(this, &MyEndGameScreen::OnLevelCompleted);
        level->levelFailed.Subscribe(this, &MyEndGameScreen::OnLevelFailed);
    }
}

void MyEndGameScreen::SafelyUnsubscribe() {
    LazyLoad();
    if (LevelManagerNew* level = m_LevelManager.Get()) {
        level->levelCompleted.Unsubscribe(this, &MyEndGameScreen::OnLevelCompleted);
        level->levelFailed.Unsubscribe(this, &MyEndGameScreen::OnLevelFailed);
    }
}

int MyEndGameScreen::Score() const {
    const StarsRuntimeSet* set = StarSet.Get();
    // StarSet holds the stars still uncollected: one left scores 2, and a missing set scores the
    // full 3.
    return 3 - (set ? static_cast<int>(set->Items.size()) : 0);
}

void MyEndGameScreen::GiveReward() {
    // The + 1 is there because the upper bound is exclusive, so that 999 can come up too.
    int reward = Platform::Random::Range(k_MinReward, k_MaxReward + 1);
    if (has2XReward) reward *= 2;
    // Stored after the doubling, so that it matches the coins paid.
    m_LastReward = reward;
    if (GameManager* manager = GameManager::instance()) manager->AddCurrency(reward);
    m_Counting = Platform::StartRoutine(this, Counter(reward));
}

void MyEndGameScreen::FormatReward(int value, std::string& out) {
    out = "REWARD: ";
    out += std::to_string(value);
    out += " COINS";
}

Platform::Routine MyEndGameScreen::Counter(int number) {
    // Counts up in tens and ends on the exact sum: for 523 it shows 10, 20 and so on up to 520,
    // and then 523 in place of 530.
    for (int shown = k_CountStep;; shown += k_CountStep) {
        const bool last = shown >= number;
        FormatReward(last ? number : shown, m_RewardText);
        SetDisplayText(RewardedCoins.Get(), m_RewardText);
        co_await Platform::WaitSeconds(0.00001f);
        if (last) co_return;
    }
}

void MyEndGameScreen::CalculateDirectly() {
    // Stopped first, or the routine's next step would overwrite the final sum.
    Platform::StopRoutine(m_Counting);
    FormatReward(m_LastReward, m_RewardText);
    SetDisplayText(RewardedCoins.Get(), m_RewardText);
}

void MyEndGameScreen::setTimescale1() {
    Platform::Time::SetTimeScale(1.0f);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::MyEndGameScreen) {
    type.Base<Rampart::LevelEndScreen>()
        .Field("StarSet", &Self::StarSet)
        .Field("OnEndGameScreenOpen", &Self::OnEndGameScreenOpen)
        .Field("RewardedCoins", &Self::RewardedCoins)
        .Field("has2XReward", &Self::has2XReward)
        .Method("GiveReward", &Self::GiveReward)
        .Method("give2XReward", &Self::give2XReward)
        .Method("setTimescale1", &Self::setTimescale1)
        .Method("CalculateDirectly", &Self::CalculateDirectly);
}
