/*
 * Shows the daily reward and moves its coins to the purse by way of a pending amount in the
 * preference store. OnStart first settles coins left from earlier, then opens the panel if a
 * reward is due; Open fills the texts and stops time, Claim records the day, pays and closes.
 * Open, Close and OnDestroy all go through Hold, so that stopping and restoring time stay paired.
 */
#include "race/daily_reward_screen.h"

#include <string>

#include "persistence/game_manager.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/storage/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "race/daily_reward.h"

namespace Runway {

using Platform::Prefs;

bool DailyRewardScreen::isShown() const {
    const Platform::SceneObject* p = panel.Get();
    return p && p->activeSelf();
}

void DailyRewardScreen::OnStart() {
    PayPending();
    if (openWhenDue && DailyReward(rewards).status() == DailyReward::Status::Available)
        Open();
    else if (Platform::SceneObject* p = panel.Get())
        p->SetActive(false);
}

void DailyRewardScreen::OnDestroy() {
    // A screen destroyed while open still gives the time scale back, provided a world exists.
    Hold(false);
}

void DailyRewardScreen::Hold(bool hold) {
    // Opening twice must not save the scale again: the second reading would be 0, and closing
    // would then leave the race stopped.
    if (hold == m_Holding) return;
    m_Holding = hold;
    if (hold) {
        m_HeldTimeScale = Platform::Time::timeScale();
        Platform::Time::SetTimeScale(0.0f);
    } else if (Platform::World::CurrentOrNull()) {
        Platform::Time::SetTimeScale(m_HeldTimeScale);
    }
}

void DailyRewardScreen::Open() {
    const DailyReward reward(rewards);
    const DailyReward::Status status = reward.status();
    if (Platform::Text* t = dayText.Get()) t->text = "Day " + std::to_string(reward.streakIfClaimed());
    if (Platform::Text* t = rewardText.Get())
        t->text =
            status == DailyReward::Status::Available ? "+" + std::to_string(reward.rewardIfClaimed()) : "";
    if (Platform::Text* t = messageText.Get()) {
        switch (status) {
            case DailyReward::Status::Available:
                t->text = "Your daily reward is ready";
                break;
            case DailyReward::Status::ClaimedToday:
                t->text = "Come back tomorrow for the next reward";
                break;
            case DailyReward::Status::ClockBehind:
                t->text = "The clock reads earlier than your last reward: come back after that day";
                break;
        }
    }
    if (Platform::Button* b = claimButton.Get()) b->interactable = status == DailyReward::Status::Available;
    if (Platform::SceneObject* p = panel.Get()) p->SetActive(true);
    Hold(true);
}

void DailyRewardScreen::Claim() {
    m_LastClaim = DailyReward(rewards).Claim();
    if (m_LastClaim > 0) {
        // Adds to what already waits: 10 pending and a claim of 20 store 30. The sum is stored
        // first, so without a purse it stays for a later OnStart or Claim.
        Prefs::SetInt(k_PendingKey, Prefs::GetInt(k_PendingKey, 0) + m_LastClaim);
        PayPending();
    }
    Close();
}

void DailyRewardScreen::Close() {
    if (Platform::SceneObject* p = panel.Get()) p->SetActive(false);
    Hold(false);
}

// A reward claimed where no purse was (a race started on its own) waits in the store until one is.
void DailyRewardScreen::PayPending() {
    const int pending = Prefs::GetInt(k_PendingKey, 0);
    if (pending <= 0) return;
    Rampart::GameManager* purse = Rampart::GameManager::instance();
    if (!purse) {
        Platform::Log::Info("[RACE] The daily reward waits for the game manager to take it", this);
        return;
    }
    purse->AddCurrency(pending);
    // Deleted once the purse has the coins, or the next PayPending would add them again.
    Prefs::DeleteKey(k_PendingKey);
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::DailyRewardScreen) {
    type.Field("panel", &Self::panel)
        .Field("dayText", &Self::dayText)
        .Field("rewardText", &Self::rewardText)
        .Field("messageText", &Self::messageText)
        .Field("claimButton", &Self::claimButton)
        .Field("rewards", &Self::rewards)
        .Field("openWhenDue", &Self::openWhenDue)
        .Method("Open", &Self::Open)
        .Method("Claim", &Self::Claim)
        .Method("Close", &Self::Close);
}
