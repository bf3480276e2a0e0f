/*
 * Sets up advertising when the component starts, then leaves it to a routine to show the banner
 * and place it.
 */
#include "ads/banner_ads.h"

namespace Rampart {

void BannerAds::OnStart() {
    Platform::Advertisement::Initialize(gameId, testMode);
    Platform::StartRoutine(this, ShowBannerWhenReady());
}

Platform::Routine BannerAds::ShowBannerWhenReady() {
    while (Platform::Advertisement::Banner::isLoaded())
        co_await Platform::WaitSeconds(0.5f);
    Platform::Advertisement::Banner::Show(placementId);
    Platform::Advertisement::Banner::SetPosition(bannerPos);
}

}  // namespace Rampart
