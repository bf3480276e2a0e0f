/*
 * Offers a rewarded video and pays currency when it completes. A polling routine keeps the button
 * disabled until a video is ready, and a click shows the video and starts polling for the next.
 * The completion event pays the reward.
 */
#include "ads/reward_video_button.h"

#include "persistence/game_manager.h"
#include "platform/services/advertising.h"
#include "platform/ui/button.h"

namespace Rampart {

bool RewardVideoButton::CanShowRewardedAd() const {
    return Platform::RewardedAds::IsRewardedAdReady();
}

void RewardVideoButton::OnStart() {
    m_Started = true;
    StartPolling();
}

void RewardVideoButton::OnEnable() {
    // Before OnStart has run, enabling does nothing, and OnStart begins the first polling; later
    // enables restart it.
    if (m_Started) StartPolling();
}

void RewardVideoButton::OnDisable() {
    Platform::StopRoutine(m_Polling);
    m_Polling = {};
}

void RewardVideoButton::OnDestroy() {
    // Disabling keeps the subscription, so a video completed while the button is disabled still
    // pays.
    if (m_AwaitingCompletion)
        Platform::RewardedAds::rewardedAdCompleted().Unsubscribe(
            this, &RewardVideoButton::OnCompleteRewardedAdToRecoverLostGame);
}

void RewardVideoButton::StartPolling() {
    if (Platform::IsRunning(m_Polling)) return;
    SetButtonInteractable(false);
    m_Polling = Platform::StartRoutine(this, CanWatchAd());
}

void RewardVideoButton::SetButtonInteractable(bool value) {
    if (Platform::Button* button = rewardButton.Get()) button->interactable = value;
}

Platform::Routine RewardVideoButton::CanWatchAd() {
    while (!CanShowRewardedAd())
        co_await Platform::WaitSeconds(1.0f);
    SetButtonInteractable(true);
    // Polling runs again after each video; a second listener would make one click call
    // WatchRewardAd twice.
    if (Platform::Button* button = rewardButton.Get(); button && !m_ClickListenerAdded) {
        button->onClick.AddListener([this] { WatchRewardAd(); }, this);
        m_ClickListenerAdded = true;
    }
}

void RewardVideoButton::WatchRewardAd() {
    // Readiness may have changed since polling enabled the button.
    if (!CanShowRewardedAd()) return;
    // One subscription however often a video is skipped, so one completed video pays once.
    if (!m_AwaitingCompletion) {
        // Subscribes before showing, so a completion cannot come ahead of the listener.
        Platform::RewardedAds::rewardedAdCompleted().Subscribe(
            this, &RewardVideoButton::OnCompleteRewardedAdToRecoverLostGame);
        m_AwaitingCompletion = true;
    }
    Platform::RewardedAds::ShowRewardedAd();
    if (isActiveAndEnabled()) StartPolling();
}

void RewardVideoButton::OnCompleteRewardedAdToRecoverLostGame(const std::string&, const std::string&) {
    Platform::RewardedAds::rewardedAdCompleted().Unsubscribe(
        this, &RewardVideoButton::OnCompleteRewardedAdToRecoverLostGame);
    m_AwaitingCompletion = false;
    if (GameManager* gm = GameManager::instance()) gm->AddCurrency(k_Reward);
}

}  // namespace Rampart
