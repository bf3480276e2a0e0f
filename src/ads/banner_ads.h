#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/services/advertising.h"

namespace Rampart {

// Asks for a banner advertisement as soon as its scene starts.
class BannerAds : public Platform::Component {
public:
    std::string gameId = "1234567";
    std::string placementId = "bannerPlacement";
    Platform::BannerPosition bannerPos = Platform::BannerPosition::BottomCenter;
    bool testMode = false;

    Platform::Routine ShowBannerWhenReady();
    void OnStart() override;
};

}  // namespace Rampart
