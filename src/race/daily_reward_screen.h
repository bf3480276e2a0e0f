#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"

namespace Platform {
class Button;
class Text;
}  // namespace Platform

namespace Runway {

// The daily-reward screen: opens over the race when a reward is due (the race holds still
// meanwhile), shows the day of the streak and its coins, and pays them into the purse.
class DailyRewardScreen : public Platform::Component {
public:
    static constexpr const char* k_PendingKey = "DAILY_PENDING_COINS";

    Platform::Ref<Platform::SceneObject> panel;
    Platform::Ref<Platform::Text> dayText;
    Platform::Ref<Platform::Text> rewardText;
    Platform::Ref<Platform::Text> messageText;
    Platform::Ref<Platform::Button> claimButton;
    // Coins for day 1, 2, ... of a streak; the last repeats.
    std::vector<int> rewards{10, 20, 30, 40, 60, 80, 100};
    bool openWhenDue = true;

    bool isShown() const;
    // The coins paid by the last claim.
    int lastClaim() const { return m_LastClaim; }

    void Open();
    void Claim();
    void Close();

    void OnStart() override;
    void OnDestroy() override;

private:
    void PayPending();
    void Hold(bool hold);

    int m_LastClaim = 0;
    bool m_Holding = false;
    float m_HeldTimeScale = 1.0f;
};

}  // namespace Runway
