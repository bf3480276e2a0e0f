/*
 * Forwards the static advertising calls to the AdSimulator of the current world. The facades keep
 * no state of their own: each call looks the simulator up again, so after a change of world the
 * calls reach the new world's simulator. A banner or video asked for here makes progress in the
 * simulator's AfterUpdate, not in the call.
 */
#include "platform/services/advertising.h"

#include "platform/scene/world.h"
#include "platform/services/ad_simulator.h"

namespace Platform {

namespace {
AdSimulator& Simulator() {
    return World::Current().System<AdSimulator>();
}
}  // namespace

bool Advertisement::Initialize(std::string_view gameId, bool testMode) {
    return Simulator().Initialize(gameId, testMode);
}
bool Advertisement::isInitialized() {
    return Simulator().isInitialized();
}
bool Advertisement::testMode() {
    return Simulator().testMode();
}
void Advertisement::Banner::Show(std::string_view placementId) {
    Simulator().ShowBanner(placementId);
}
void Advertisement::Banner::Hide() {
    Simulator().HideBanner();
}
void Advertisement::Banner::SetPosition(BannerPosition position) {
    Simulator().SetBannerPosition(position);
}
bool Advertisement::Banner::isLoaded() {
    return Simulator().bannerLoaded();
}

bool RewardedAds::IsRewardedAdReady() {
    return Simulator().IsRewardedAdReady();
}
bool RewardedAds::ShowRewardedAd() {
    return Simulator().ShowRewardedAd();
}
// The event belongs to the simulator of the world that is current at the call, so listeners added
// to it do not carry over to another world.
Event<const std::string&, const std::string&>& RewardedAds::rewardedAdCompleted() {
    return Simulator().rewardedAdCompleted;
}

const char* ToString(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
            return "TopLeft";
        case BannerPosition::TopCenter:
            return "TopCenter";
        case BannerPosition::TopRight:
            return "TopRight";
        case BannerPosition::BottomLeft:
            return "BottomLeft";
        case BannerPosition::BottomCenter:
            return "BottomCenter";
        case BannerPosition::BottomRight:
            return "BottomRight";
        case BannerPosition::Center:
            return "Center";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "BottomCenter";
}

}  // namespace Platform
