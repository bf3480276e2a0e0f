/*
 * Checks the screens around a race: the daily reward and its streak, the prompt that asks for a
 * rating, and the sharing of a screenshot. Outside influences are replaced by static hooks for the
 * clock, the link opener, the picture capture and the pictures folder. These hooks are shared by
 * the whole process, so each test or fixture puts back what it set. Progress is read from the
 * stored preferences as well as from the objects, because the streak, the run count and an unpaid
 * claim are kept there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/storage/application.h"
#include "platform/storage/prefs.h"
#include "race/daily_reward.h"
#include "race/daily_reward_screen.h"
#include "race/race_game_manager.h"
#include "race/rating_prompt.h"
#include "race/screenshot_share.h"
#include "support/temp_folder.h"
#include "support/world_fixture.h"

namespace {

using Platform::Prefs;
using Runway::DailyReward;
using Status = Runway::DailyReward::Status;

class DailyRewardTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SetDay(20000);
    }
    // An empty function removes the test clock; otherwise the fixed day would reach later tests.
    void TearDown() override {
        DailyReward::SetClock({});
        WorldTest::TearDown();
    }
    // Noon of a day counted from 1970 (local time differs from it by less than half a day).
    void SetDay(int64_t day) {
        // Day 20000 gives 20000 * 86400 + 43200 = 1728043200 seconds.
        const std::time_t noon = static_cast<std::time_t>(day * 86400 + 43200);
        // The noon value is copied into the clock, so time stands still until the next SetDay.
        DailyReward::SetClock([noon] { return noon; });
        today = DailyReward::Today();
    }
    int64_t today = 0;
    DailyReward reward{{10, 20, 30}};
};

TEST_F(DailyRewardTest, AStreakGrowsDayByDayAndStartsAgainAfterAMissedDay) {
    struct Step {
        int64_t day;
        Status before;
        int coins;
        int streak;
    } steps[] = {
        {20000, Status::Available, 10, 1},                                       // the first claim
        {20000, Status::ClaimedToday, 0, 1},                                     // once a day
        {20001, Status::Available, 20, 2},                                       // the next day
        {20002, Status::Available, 30, 3},   {20003, Status::Available, 30, 4},  // the last reward repeats
        {20005, Status::Available, 10, 1},                                       // a day missed
    };
    // The steps share one stored streak and depend on their order. The status is read before Claim
    // because claiming changes it. On day 20003 the streak is 4 but the list has three rewards, so
    // the last one, 30, is paid again; from 20003 to 20005 is a gap of two days, so the streak
    // returns to 1.
    for (const Step& s : steps) {
        SetDay(s.day);
        EXPECT_EQ(reward.status(), s.before) << "day " << s.day;
        EXPECT_EQ(reward.Claim(), s.coins) << "day " << s.day;
        EXPECT_EQ(reward.streak(), s.streak) << "day " << s.day;
    }
}

TEST_F(DailyRewardTest, AClockSetBackGivesNothingUntilTheLastClaimedDayHasPassed) {
    SetDay(20010);
    reward.Claim();
    SetDay(20011);
    reward.Claim();
    SetDay(20003);  // set back by a week
    EXPECT_EQ(reward.status(), Status::ClockBehind);
    EXPECT_EQ(reward.Claim(), 0);
    EXPECT_EQ(reward.streak(), 2);
    // The refused claim must not overwrite the stored day with the earlier one. The expected value
    // goes through DayOf so that it is converted the same way as the stored one.
    EXPECT_EQ(Prefs::GetInt(DailyReward::k_LastDayKey),
              static_cast<int>(DailyReward::DayOf(20011 * 86400 + 43200)));
    SetDay(20011);
    EXPECT_EQ(reward.status(), Status::ClaimedToday);
    // The day after the last claim makes the streak 3, which pays the third reward, 30.
    SetDay(20012);
    EXPECT_EQ(reward.Claim(), 30) << "the streak goes on from where it was";
}

TEST_F(DailyRewardTest, TheScreenHoldsTheRaceAndKeepsAClaimWithoutAPurse) {
    Platform::SceneObject* ui = Make("UI");
    Platform::SceneObject* panel = Make("Panel", ui);
    auto* screen = ui->Add<Runway::DailyRewardScreen>();
    screen->panel = panel;
    // The panel and rewards are set before the first frame, since the screen opens by itself
    // during it and stops time by setting the scale to 0.
    screen->rewards = {15};
    world->Frame(0.02f);
    EXPECT_TRUE(screen->isShown());
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    screen->Claim();
    EXPECT_FALSE(screen->isShown());
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(screen->lastClaim(), 15);
    EXPECT_EQ(Prefs::GetInt(Runway::DailyRewardScreen::k_PendingKey), 15) << "waits for the game manager";

    // Opening the screen again on the same day claims 0, and the amount waiting stays at 15
    // instead of being added twice.
    screen->Open();
    screen->Claim();
    EXPECT_EQ(screen->lastClaim(), 0) << "nothing more today";
    EXPECT_EQ(Prefs::GetInt(Runway::DailyRewardScreen::k_PendingKey), 15);
}

class RaceScreensTest : public Testing::WorldTest {};

TEST_F(RaceScreensTest, TheRatingPromptAsksAfterAFewRacesUntilAnswered) {
    Platform::SceneObject* panel = Make("Rating");
    auto* prompt = Make("UI")->Add<Runway::RatingPrompt>();
    prompt->panel = panel;
    prompt->runsBeforePrompt = 2;
    prompt->remindAfterRuns = 2;
    std::string opened;
    // The opener writes to a local string by reference, so it has to be removed before this test
    // returns.
    Platform::Application::SetUrlOpener([&](const std::string& url) { opened = url; });
    prompt->rateUrl = "https://example.invalid/rate";
    // One finished race, as the prompt sees it: it listens to the static state event, so no game
    // manager is needed.
    auto race = [&] {
        Runway::GameManager::GameStateChanged.Raise(Runway::GameState::Playing, Runway::GameState::Prepare);
        Runway::GameManager::GameStateChanged.Raise(Runway::GameState::GameOver, Runway::GameState::Playing);
    };
    world->Frame(0.02f);
    race();
    EXPECT_FALSE(prompt->isShown());
    race();
    EXPECT_TRUE(prompt->isShown());
    // Two races have been counted here. Putting the prompt off sets the next showing two races on,
    // at the fourth.
    prompt->Later();
    race();
    EXPECT_FALSE(prompt->isShown()) << "later means a couple of races on";
    race();
    EXPECT_TRUE(prompt->isShown());
    prompt->Rate();
    EXPECT_EQ(opened, "https://example.invalid/rate");
    // Four more races are twice the reminder interval. They are still counted, 4 + 4 = 8, but the
    // prompt stays closed.
    for (int i = 0; i < 4; ++i)
        race();
    EXPECT_FALSE(prompt->isShown()) << "never again once answered";
    EXPECT_EQ(Prefs::GetInt(Runway::RatingPrompt::k_RunsKey), 8);
    Platform::Application::SetUrlOpener({});
}

TEST_F(RaceScreensTest, SharingWritesTheWindowsPictureOrSaysWhyNot) {
    Testing::TempFolder pictures("rampart-pictures");
    Runway::ScreenshotShare::SetPicturesFolder(pictures.path() / "Pictures");
    auto* share = Make("Share")->Add<Runway::ScreenshotShare>();

    // Without a capture hook there is no picture to take, and the failure is reported before the
    // folder is created.
    Runway::ScreenshotShare::SetCaptureHook({});
    share->Share();
    EXPECT_NE(share->message().find("No window"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(pictures.path() / "Pictures"));

    // These bytes do not begin with the PNG signature, so they are refused.
    Runway::ScreenshotShare::SetCaptureHook([] { return std::vector<uint8_t>{'n', 'o', 'p', 'e'}; });
    share->Share();
    EXPECT_NE(share->message().find("nothing was saved"), std::string::npos);

    // The eight-byte PNG signature followed by three arbitrary bytes: enough to be accepted, and
    // the file must come out at exactly these 11 bytes.
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3};
    Runway::ScreenshotShare::SetCaptureHook([png] { return png; });
    share->Share();
    share->Share();
    // Read after both calls, so this is the path of the later picture.
    const auto first = share->lastPicture();
    ASSERT_TRUE(std::filesystem::exists(first)) << share->message();
    EXPECT_EQ(first.parent_path(), pictures.path() / "Pictures");
    EXPECT_EQ(std::filesystem::file_size(first), png.size());
    EXPECT_NE(share->message().find(first.string()), std::string::npos) << "says where";
    // A default directory iterator marks the end, so the distance is the number of entries in the
    // folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pictures.path() / "Pictures"), {}), 2)
        << "a second picture in the same second gets a name of its own";
    Runway::ScreenshotShare::SetCaptureHook({});
    Runway::ScreenshotShare::SetPicturesFolder({});
}

}  // namespace
