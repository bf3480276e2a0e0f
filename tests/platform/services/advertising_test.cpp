/*
 * Plays rewarded videos and banners through a simulated ad network and checks when each becomes
 * ready, shows and completes. The fixture sets short load and play times and collects completions
 * as "network/placement" strings. A rewarded video goes from loading to ready to playing and then
 * back to loading, while a banner first needs the service to be initialised. Tests step in frames
 * of 0.1 s, often stopping one frame short of a limit to check both sides of it.
 */
#include "platform/services/advertising.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/services/ad_simulator.h"
#include "support/world_fixture.h"

namespace {

using namespace Platform;

class AdvertisingTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AdSimulatorSettings s;
        s.rewardedLoadSeconds = 2.0f;
        s.rewardedVideoSeconds = 5.0f;
        s.bannerLoadSeconds = 1.0f;
        Sim().SetSettings(s);
        RewardedAds::rewardedAdCompleted().Subscribe(
            [this](const std::string& network, const std::string& placement) {
                completions.push_back(network + "/" + placement);
            });
    }
    AdSimulator& Sim() { return world->System<AdSimulator>(); }
    // Seconds of frames of 0.1 s.
    void Seconds(float s) { Frames(static_cast<int>(s * 10.0f + 0.5f), 0.1f); }

    std::vector<std::string> completions;
};

TEST_F(AdvertisingTest, AWatchedVideoCompletesAfterItsLengthInRealTimeAndTheNextOneLoads) {
    Time::SetTimeScale(0.0f);  // a paused game still plays its ads
    // The helper adds 0.5 before its cast, which rounds to the nearest frame: 1.9 s becomes 19
    // frames, one short of the 2 s load. The 0.1 s further down is the twentieth.
    Seconds(1.9f);
    EXPECT_FALSE(RewardedAds::IsRewardedAdReady());
    EXPECT_FALSE(RewardedAds::ShowRewardedAd());
    Seconds(0.1f);
    ASSERT_TRUE(RewardedAds::IsRewardedAdReady());

    ASSERT_TRUE(RewardedAds::ShowRewardedAd());
    EXPECT_EQ(Sim().rewardedState(), RewardedAdState::Playing);
    EXPECT_FALSE(RewardedAds::IsRewardedAdReady());
    EXPECT_FALSE(RewardedAds::ShowRewardedAd()) << "one video at a time";
    Seconds(3.0f);
    EXPECT_NEAR(Sim().rewardedSecondsLeft(), 2.0f, 1e-3f);
    // Brings the video to 3 + 1.9 = 4.9 of its 5 seconds, so the completion has to come with the
    // one frame that follows.
    Seconds(1.9f);
    EXPECT_TRUE(completions.empty());
    Seconds(0.1f);
    EXPECT_EQ(completions, std::vector<std::string>{"Simulator/rewardedVideo"});
    EXPECT_EQ(Sim().rewardedState(), RewardedAdState::Loading);
    EXPECT_EQ(Sim().rewardedSecondsLeft(), 0.0f);

    Seconds(2.0f);
    EXPECT_TRUE(RewardedAds::IsRewardedAdReady());
    EXPECT_EQ(completions.size(), 1u) << "completion is raised once per video";
}

TEST_F(AdvertisingTest, ASkippedVideoRaisesNoCompletion) {
    Seconds(2.0f);
    ASSERT_TRUE(RewardedAds::ShowRewardedAd());
    // One second short of the end, so the skip falls while the video is still playing.
    Seconds(4.0f);
    Sim().SkipRewardedAd();
    EXPECT_EQ(Sim().rewardedState(), RewardedAdState::Loading);
    // Long enough for the skipped video's last second and the 2 s load of the next one, so a late
    // completion would show up here.
    Seconds(10.0f);
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(RewardedAds::IsRewardedAdReady()) << "the next video loaded after the skip";
}

TEST_F(AdvertisingTest, WithoutFillNothingEverBecomesReadyUntilTheNetworkComesBack) {
    // A copy of the current settings, so the fixture's load times stay as they are and fill alone
    // changes.
    AdSimulatorSettings s = Sim().settings();
    s.fill = false;
    Sim().SetSettings(s);
    Advertisement::Initialize("1234567");
    Advertisement::Banner::Show("bannerPlacement");
    Seconds(30.0f);
    EXPECT_FALSE(RewardedAds::IsRewardedAdReady());
    EXPECT_FALSE(Advertisement::Banner::isLoaded());

    s.fill = true;
    Sim().SetSettings(s);
    // With the 1.5 s below this makes exactly the 2 s load. The 30 s spent without fill count for
    // nothing.
    Seconds(0.5f);
    EXPECT_FALSE(RewardedAds::IsRewardedAdReady()) << "loading starts over, it does not finish at once";
    Seconds(1.5f);
    EXPECT_TRUE(RewardedAds::IsRewardedAdReady());
    EXPECT_TRUE(Advertisement::Banner::isLoaded());
}

TEST_F(AdvertisingTest, ABannerNeedsInitialisationThenLoadsAndShowsAtItsPosition) {
    Advertisement::Banner::Show("bannerPlacement");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "before the advertising service was initialised"));
    // An empty id is refused and leaves the service uninitialised, so the valid call below still
    // has work to do.
    EXPECT_FALSE(Advertisement::Initialize(""));
    EXPECT_FALSE(Advertisement::isInitialized());

    ASSERT_TRUE(Advertisement::Initialize("1234567", true));
    EXPECT_TRUE(Advertisement::testMode());
    Advertisement::Banner::Show("bannerPlacement");
    // Set while the banner is still loading; the position has to hold until it appears.
    Advertisement::Banner::SetPosition(BannerPosition::TopCenter);
    Seconds(0.9f);
    EXPECT_FALSE(Advertisement::Banner::isLoaded());
    EXPECT_FALSE(Sim().bannerVisible());
    Seconds(0.1f);
    EXPECT_TRUE(Advertisement::Banner::isLoaded());
    EXPECT_TRUE(Sim().bannerVisible());
    EXPECT_EQ(Sim().bannerPlacement(), "bannerPlacement");
    EXPECT_EQ(Sim().bannerPosition(), BannerPosition::TopCenter);

    // Hiding changes visibility and leaves the loaded state alone.
    Advertisement::Banner::Hide();
    EXPECT_FALSE(Sim().bannerVisible());
    EXPECT_TRUE(Advertisement::Banner::isLoaded()) << "a hidden banner stays loaded";
}

}  // namespace
