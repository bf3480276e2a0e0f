#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/configured_event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace Platform {
class Button;
}

namespace Rampart {

// Lets the player watch a rewarded video for 500 coins. From its first frame, and whenever it is
// enabled again, it polls once a second for
// a ready video and keeps its button greyed out until one is ready; a watch request greys it out
// again until the next video has loaded.
class RewardVideoButton : public Platform::Component {
public:
    static constexpr int k_Reward = 500;

    Platform::ConfiguredEvent<> callback;
    Platform::Ref<Platform::Button> rewardButton;

    bool CanShowRewardedAd() const;
    void WatchRewardAd();
    void OnCompleteRewardedAdToRecoverLostGame(const std::string& adNetwork, const std::string& adPlacement);
    Platform::Routine CanWatchAd();

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetButtonInteractable(bool value);
    void StartPolling();

    Platform::RoutineHandle m_Polling;
    bool m_Started = false;
    bool m_ClickListenerAdded = false;
    bool m_AwaitingCompletion = false;
};

}  // namespace Rampart
