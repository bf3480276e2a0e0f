// Registration of the ad buttons.

#include "ads/banner_ads.h"
#include "ads/reward_video_button.h"
#include "platform/scene/reflection.h"
#include "platform/ui/button.h"

// The registered strings are separate from the members: renaming a member means updating its
// pointer here, while the string can stay as it is.
PLATFORM_REFLECT(Rampart::BannerAds) {
    type.Field("gameId", &Self::gameId)
        .Field("placementId", &Self::placementId)
        .Field("bannerPos", &Self::bannerPos)
        .Field("testMode", &Self::testMode);
}

PLATFORM_REFLECT(Rampart::RewardVideoButton) {
    type.Field("callback", &Self::callback)
        .Field("rewardButton", &Self::rewardButton)
        .Method("WatchRewardAd", &Self::WatchRewardAd);
}
