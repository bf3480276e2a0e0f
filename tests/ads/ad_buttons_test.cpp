/*
 * Plays a reward button, its rewarded videos and a banner against a simulated ad service, with
 * time advanced in frames of 0.1 s. The fixture gives the simulator short, known load and play
 * times, then builds a game manager and a page with the button. The tests let a chosen number of
 * seconds pass and read the button, the manager's currency or the simulator's state, so their
 * waits depend on the times set in SetUp.
 */
#include <gtest/gtest.h>

#include "ads/banner_ads.h"
#include "ads/reward_video_button.h"
#include "persistence/game_manager.h"
#include "platform/services/ad_simulator.h"
#include "platform/services/advertising.h"
#include "platform/storage/device_id.h"
#include "platform/ui/button.h"
#include "support/world_fixture.h"

namespace {

using namespace Platform;
using namespace Rampart;

class AdButtonsTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SystemInfo::SetDeviceUniqueIdentifier("ads-test-device");
        AdSimulatorSettings s;
        s.rewardedLoadSeconds = 2.0f;
        s.rewardedVideoSeconds = 5.0f;
        s.bannerLoadSeconds = 1.0f;
        Sim().SetSettings(s);
        manager = Make("Game Manager")->Add<GameManager>();
        SceneObject* page = Make("Shop");
        button = page->Add<Button>();
        reward = page->Add<RewardVideoButton>();
        reward->rewardButton = button;
    }
    void TearDown() override {
        SystemInfo::Reset();
        WorldTest::TearDown();
    }
    AdSimulator& Sim() { return world->System<AdSimulator>(); }
    // Adding 0.5 before the cast rounds to the nearest frame count: 5.1 s gives about 51.5, cut to
    // 51 frames. Without it, a product just under a whole number would lose a frame.
    void Seconds(float s) { Frames(static_cast<int>(s * 10.0f + 0.5f), 0.1f); }

    GameManager* manager = nullptr;
    Button* button = nullptr;
    RewardVideoButton* reward = nullptr;
};

TEST_F(AdButtonsTest, TheButtonIsArmedOnceAVideoIsReadyAndAWatchedVideoPaysOnce) {
    Seconds(0.1f);
    EXPECT_FALSE(button->interactable) << "greyed out while no video is ready";
    // Together with the first 0.1 s this makes 2.1 s, just past the 2 s load time.
    Seconds(2.0f);
    ASSERT_TRUE(button->interactable);
    const int start = manager->GetCurrency();
    button->Press();
    EXPECT_FALSE(button->interactable) << "waits for the next video";
    Seconds(5.1f);
    EXPECT_EQ(manager->GetCurrency(), start + RewardVideoButton::k_Reward);
    Seconds(10.0f);
    EXPECT_EQ(manager->GetCurrency(), start + RewardVideoButton::k_Reward);
}

TEST_F(AdButtonsTest, ASkippedVideoPaysNothingAndTheNextCompletionPaysOnlyOnce) {
    Seconds(2.1f);
    const int start = manager->GetCurrency();
    reward->WatchRewardAd();
    Seconds(1.0f);
    Sim().SkipRewardedAd();
    // Three seconds outlast the 2 s load, so the video after the skipped one is ready for the
    // second watch.
    Seconds(3.0f);
    EXPECT_EQ(manager->GetCurrency(), start);
    ASSERT_TRUE(RewardedAds::IsRewardedAdReady());
    reward->WatchRewardAd();
    Seconds(5.1f);
    EXPECT_EQ(manager->GetCurrency(), start + RewardVideoButton::k_Reward);
}

TEST_F(AdButtonsTest, WithoutAReadyVideoWatchingDoesNothing) {
    reward->WatchRewardAd();
    Seconds(0.5f);
    EXPECT_EQ(Sim().rewardedState(), RewardedAdState::Loading);
}

TEST_F(AdButtonsTest, TheBannerIsRequestedAtItsPlacementAndPosition) {
    auto* banner = Make("Banner")->Add<BannerAds>();
    banner->bannerPos = BannerPosition::TopCenter;
    Seconds(1.2f);
    EXPECT_TRUE(Advertisement::isInitialized());
    EXPECT_TRUE(Advertisement::Banner::isLoaded());
    EXPECT_EQ(Sim().bannerPosition(), BannerPosition::TopCenter);
}

}  // namespace
