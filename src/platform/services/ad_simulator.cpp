/*
 * Simulates an ad network with deadlines on the engine clock. Calls such as ShowBanner and
 * ShowRewardedAd only change state and record a deadline; AfterUpdate compares deadlines with the
 * clock and finishes loads and videos. Rewarded videos go from Loading to Ready to Playing and
 * back to Loading, while a banner loads once and stays loaded. Switching fill off holds back
 * loads, but a playing video still runs to its end.
 */
#include "platform/services/ad_simulator.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {
// NaN, infinity and negative numbers become 0 with a logged error: -2 gives 0, while 1.5 passes
// unchanged.
float NonNegative(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
    Log::Error(std::string("[ADS] ") + what + " must be a finite number of seconds, at least 0; 0 is used.");
    return 0.0f;
}
}  // namespace

AdSimulator::AdSimulator(World& world) : m_world(world) {
    StartLoadingRewarded();
}

double AdSimulator::Now() const {
    return m_world.clock().realtime;
}

void AdSimulator::SetSettings(AdSimulatorSettings settings) {
    settings.bannerLoadSeconds = NonNegative(settings.bannerLoadSeconds, "The banner load time");
    settings.rewardedLoadSeconds = NonNegative(settings.rewardedLoadSeconds, "The rewarded video load time");
    settings.rewardedVideoSeconds = NonNegative(settings.rewardedVideoSeconds, "The rewarded video length");
    // Compared before m_settings is overwritten. If a 3-second video load began at 5 and fill
    // returns at 60, the video is ready at 63 rather than at once.
    const bool fillReturned = settings.fill && !m_settings.fill;
    m_settings = std::move(settings);
    // Coming back online starts the loads afresh rather than finishing them at once.
    if (fillReturned) {
        if (m_rewardedState == RewardedAdState::Loading) m_rewardedLoadStart = Now();
        if (m_bannerLoading) m_bannerReadyAt = Now() + m_settings.bannerLoadSeconds;
    }
}

bool AdSimulator::Initialize(std::string_view gameId, bool testMode) {
    if (gameId.empty()) {
        Log::Error("[ADS] The advertising service needs a game identifier; it stays uninitialised.");
        return false;
    }
    // A later call never replaces the first identifier or test mode; a different identifier only
    // earns a warning, and the result is still true.
    if (m_initialized && gameId != m_gameId)
        Log::Warning("[ADS] The advertising service is already initialised for another game identifier.");
    if (!m_initialized) {
        m_initialized = true;
        m_gameId = std::string(gameId);
        m_testMode = testMode;
        Log::Info(std::string("[ADS] Advertising initialised") + (testMode ? " in test mode." : "."));
    }
    return true;
}

void AdSimulator::ShowBanner(std::string_view placementId) {
    if (!m_initialized) {
        Log::Warning("[ADS] A banner was asked for before the advertising service was initialised.");
        return;
    }
    if (placementId.empty()) {
        Log::Error("[ADS] A banner needs a placement identifier.");
        return;
    }
    m_bannerWanted = true;
    m_bannerPlacement = std::string(placementId);
    // One load serves every placement: a later call changes the placement and the wish to show it,
    // without restarting the deadline.
    if (m_bannerLoaded || m_bannerLoading) return;
    m_bannerLoading = true;
    m_bannerReadyAt = Now() + m_settings.bannerLoadSeconds;
}

void AdSimulator::HideBanner() {
    // Only the wish is dropped, so a load under way continues and a loaded banner reappears at
    // once on the next ShowBanner.
    m_bannerWanted = false;
}

bool AdSimulator::ShowRewardedAd() {
    if (m_rewardedState != RewardedAdState::Ready) {
        Log::Warning("[ADS] No rewarded video is ready to show.");
        return false;
    }
    m_rewardedState = RewardedAdState::Playing;
    m_rewardedEndsAt = Now() + m_settings.rewardedVideoSeconds;
    return true;
}

void AdSimulator::SkipRewardedAd() {
    if (m_rewardedState != RewardedAdState::Playing) return;
    Log::Info("[ADS] The rewarded video was skipped.");
    StartLoadingRewarded();
}

float AdSimulator::rewardedSecondsLeft() const {
    if (m_rewardedState != RewardedAdState::Playing) return 0.0f;
    // The clock can pass the end before AfterUpdate closes the video, so the countdown is held at
    // 0.
    return static_cast<float>(std::max(0.0, m_rewardedEndsAt - Now()));
}

void AdSimulator::StartLoadingRewarded() {
    m_rewardedState = RewardedAdState::Loading;
    m_rewardedLoadStart = Now();
}

void AdSimulator::AfterUpdate(float) {
    // The tolerance lets a deadline missed by a rounding error count in this frame instead of the
    // next.
    const double now = Now() + kTimeTolerance;
    if (m_bannerLoading && m_settings.fill && now >= m_bannerReadyAt) {
        m_bannerLoading = false;
        m_bannerLoaded = true;
    }
    switch (m_rewardedState) {
        case RewardedAdState::Loading:
            if (m_settings.fill && now >= m_rewardedLoadStart + m_settings.rewardedLoadSeconds)
                m_rewardedState = RewardedAdState::Ready;
            break;
        case RewardedAdState::Ready:
            break;
        case RewardedAdState::Playing:
            if (now >= m_rewardedEndsAt) {
                // The next video loads before listeners run, so one may ask for it at once.
                StartLoadingRewarded();
                // Copies, so a listener that calls SetSettings cannot change the strings while the
                // event is still being raised.
                const std::string network = m_settings.networkName;
                const std::string placement = m_settings.rewardedPlacement;
                rewardedAdCompleted.Raise(network, placement);
            }
            break;
    }
}

}  // namespace Platform
