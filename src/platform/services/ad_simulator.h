#pragma once

#include <string>
#include <string_view>

#include "platform/scene/event.h"
#include "platform/scene/world_system.h"
#include "platform/services/advertising.h"

namespace Platform {

class World;

// How the simulated ad network behaves. Times are seconds of the engine clock's real time.
struct AdSimulatorSettings {
    float bannerLoadSeconds = 1.0f;
    float rewardedLoadSeconds = 3.0f;
    float rewardedVideoSeconds = 15.0f;
    // False: the network has nothing to show (no fill, no connection): nothing ever loads.
    bool fill = true;
    std::string networkName = "Simulator";
    std::string rewardedPlacement = "rewardedVideo";
};

enum class RewardedAdState { Loading, Ready, Playing };

// A local ad network behind Advertisement and RewardedAds. It runs on the engine clock's real
// time (which advances while the time scale is 0, as a paused game shows a video), stepped once a
// frame after OnUpdate, so headless runs with a fixed frame time repeat exactly.
//
// Rewarded videos: loading starts when the simulator is made and again after every video; the
// next one is ready rewardedLoadSeconds later. A shown video plays for rewardedVideoSeconds and
// then raises the completed event; SkipRewardedAd closes it early without one. The window draws
// a playing video as an overlay with its countdown and a skip button, and a visible banner at its
// position.
class AdSimulator final : public IWorldSystem {
public:
    explicit AdSimulator(World& world);

    void AfterUpdate(float deltaTime) override;

    AdSimulatorSettings& settings() { return m_settings; }
    // Changes the settings; a video already loading keeps its ready time unless fill was switched.
    void SetSettings(AdSimulatorSettings settings);

    // The SDK.
    bool Initialize(std::string_view gameId, bool testMode);
    bool isInitialized() const { return m_initialized; }
    bool testMode() const { return m_testMode; }
    const std::string& gameId() const { return m_gameId; }

    void ShowBanner(std::string_view placementId);
    void HideBanner();
    void SetBannerPosition(BannerPosition position) { m_bannerPosition = position; }
    bool bannerLoaded() const { return m_bannerLoaded; }
    bool bannerVisible() const { return m_bannerLoaded && m_bannerWanted; }
    BannerPosition bannerPosition() const { return m_bannerPosition; }
    const std::string& bannerPlacement() const { return m_bannerPlacement; }

    // Rewarded videos.
    bool IsRewardedAdReady() const { return m_rewardedState == RewardedAdState::Ready; }
    bool ShowRewardedAd();
    // The player closes the video before its end: no completion, and the next one loads.
    void SkipRewardedAd();
    RewardedAdState rewardedState() const { return m_rewardedState; }
    // Seconds of the playing video still to go (the overlay's countdown); 0 when none plays.
    float rewardedSecondsLeft() const;
    Event<const std::string&, const std::string&> rewardedAdCompleted;

private:
    double Now() const;
    void StartLoadingRewarded();

    World& m_world;
    AdSimulatorSettings m_settings;

    bool m_initialized = false;
    bool m_testMode = false;
    std::string m_gameId;

    bool m_bannerWanted = false;
    bool m_bannerLoading = false;
    bool m_bannerLoaded = false;
    double m_bannerReadyAt = 0.0;
    std::string m_bannerPlacement;
    BannerPosition m_bannerPosition = BannerPosition::BottomCenter;

    RewardedAdState m_rewardedState = RewardedAdState::Loading;
    double m_rewardedLoadStart = 0.0;
    double m_rewardedEndsAt = 0.0;
};

}  // namespace Platform
