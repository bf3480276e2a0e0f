#pragma once

#include <string>
#include <string_view>

#include "platform/scene/event.h"

namespace Platform {

// Where a banner sits on the screen.
enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

// The advertising SDK of the current world (served by AdSimulator): initialise it once with the
// game's identifier, then ask for banners. Nothing reaches a network.
class Advertisement {
public:
    // False, with an error in the log, for an empty game identifier.
    static bool Initialize(std::string_view gameId, bool testMode = false);
    static bool isInitialized();
    static bool testMode();

    class Banner {
    public:
        // Loads a banner for the placement (if none is loaded) and shows it once it has loaded.
        // Refused with a warning before Initialize.
        static void Show(std::string_view placementId);
        static void Hide();
        static void SetPosition(BannerPosition position);
        static bool isLoaded();
    };
};

// The rewarded-video facade of the mobile services (served by AdSimulator). A video is loaded in
// the background; once one is ready it can be shown, and watching it to the end raises
// rewardedAdCompleted(ad network, ad placement). A skipped video raises nothing.
class RewardedAds {
public:
    static bool IsRewardedAdReady();
    // Starts the ready video; false (nothing happens) when none is ready or one is playing.
    static bool ShowRewardedAd();
    static Event<const std::string&, const std::string&>& rewardedAdCompleted();
};

const char* ToString(BannerPosition position);

}  // namespace Platform
