/*
 * Plays the shipped HorseRace scene without a window, steered by its scripted rider, and checks
 * the score, the end screens, the restart, the steering and that a run can be repeated. The
 * fixture points the content root at the shipped files, clears the game's statics and loads the
 * scene from a seed. Tests then call the rider's BeforeFrame ahead of the world's Frame, so that
 * its input reaches the same frame. Preferences and random numbers shape a race, which is why
 * Restart renews both along with the world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/frontend/world_setup.h"
#include "platform/input/autoplay.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/content.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "race/daily_reward_screen.h"
#include "race/race_autoplayer.h"
#include "race/race_end_screen.h"
#include "race/race_game_manager.h"
#include "race/rating_prompt.h"
#include "race/score_manager.h"
#include "sfx/tone_synth.h"
#include "support/world_fixture.h"

namespace {

// The shipped race, played headless at 60 frames a second by its scripted rider.
class RaceSceneTest : public Testing::WorldTest {
protected:
    static constexpr float k_Frame = 1.0f / 60.0f;

    void SetUp() override {
        // Remembered so that TearDown can put it back: the root is shared by the whole process,
        // and other tests may rely on it.
        previousRoot = Platform::Content::defaultRoot();
        Platform::Content::SetDefaultRoot(RAMPART_CONTENT_DIR);
        WorldTest::SetUp();
        Platform::Log::SetEchoToStderr(false);
        // Statics outlive a world, so what an earlier test left there has to go before the scene
        // loads.
        Runway::GameManager::ResetStatics();
        Load(1);
    }
    void TearDown() override {
        // The rider was created for this world, so it goes first.
        player.reset();
        WorldTest::TearDown();
        Platform::Content::SetDefaultRoot(previousRoot);
    }
    void Load(uint32_t seed) {
        // As a fresh start would: rendering the sounds draws from the seeded sequence too.
        Tonekit::ToneSynth::ClearClips();
        // Seeded before the world is set up and the scene loaded, because both may draw random
        // numbers; seeding later would let two runs differ.
        Platform::Random::InitState(seed);
        Platform::SetUpWorld(*world);
        input = &Platform::ScriptedInput::Install(*world);
        world->System<Platform::SceneManager>().LoadScene("HorseRace");
        world->Frame(k_Frame);
        player = Platform::AutoplayRegistry::Create(*world, "HorseRace");
    }
    // A fresh process's start: a new world, no preferences (the daily reward and the best score).
    void Restart(uint32_t seed) {
        player.reset();
        Platform::Prefs::DeleteAll();
        // Destroys the old world before the new one is built. Assigning alone would construct the
        // second while the first still exists.
        world.reset();
        world = std::make_unique<Platform::World>();
        Runway::GameManager::ResetStatics();
        Load(seed);
    }
    // Plays until the scripted rider is done (the end screen shows), at most a minute: it gives
    // up steering after 40 m so that the race ends soon.
    bool PlayToTheEnd() {
        if (auto* rider = dynamic_cast<Runway::RaceAutoplayer*>(player.get()))
            rider->giveUpAfterMetres = 40.0f;
        // 3600 frames are the minute. The rider is asked before each step, and the last return
        // covers one that finishes on the final frame.
        for (int i = 0; i < 3600; ++i) {
            if (player->finished()) return true;
            player->BeforeFrame(*world, *input);
            world->Frame(k_Frame);
        }
        return player->finished();
    }

    std::string previousRoot;
    // Refers to the input installed in the current world, so Load sets it again after a restart.
    Platform::ScriptedInput* input = nullptr;
    std::unique_ptr<Platform::IAutoplayer> player;
};

TEST_F(RaceSceneTest, TheScriptedRiderTakesTheDailyRewardRidesToACrashAndKeepsTheBest) {
    ASSERT_NE(player, nullptr) << "the race has a scripted rider";
    ASSERT_TRUE(PlayToTheEnd());
    auto* daily = world->FindFirst<Runway::DailyRewardScreen>(true);
    ASSERT_NE(daily, nullptr);
    EXPECT_GT(daily->lastClaim(), 0) << "claimed through the screen's button";
    const Runway::ScoreManager* score = Runway::ScoreManager::Instance();
    ASSERT_NE(score, nullptr);
    EXPECT_GT(score->Score(), 20);
    EXPECT_EQ(score->HighScore(), score->Score());
    EXPECT_EQ(Platform::Prefs::GetInt(Runway::ScoreManager::HIGHSCORE), score->HighScore());
    // find() returning 0 means that the result starts with this text; whatever follows it is left
    // open.
    EXPECT_EQ(player->Result().find("race over: score " + std::to_string(score->Score()) + ", high score " +
                                    std::to_string(score->HighScore())),
              0u)
        << player->Result();
    EXPECT_EQ(Runway::GameManager::Instance()->gameState(), Runway::GameState::GameOver);
}

TEST_F(RaceSceneTest, RideAgainRestartsTheRaceWithTheBestScoreKept) {
    ASSERT_TRUE(PlayToTheEnd());
    const int best = Runway::ScoreManager::Instance()->HighScore();
    const Runway::ScoreManager* keeper = Runway::ScoreManager::Instance();
    const Platform::Button* again = Runway::RaceEndScreen::Instance()->restartButton.Get();
    ASSERT_NE(again, nullptr);
    // Goes through the pointer at the middle of the button, so the layout and the hit test are
    // covered too.
    input->Click(again->Get<Platform::RectTransform>()->screenRect().center());
    for (int i = 0; i < 40; ++i)
        world->Frame(k_Frame);
    Runway::GameManager* game = Runway::GameManager::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->gameState(), Runway::GameState::Playing) << "the reloaded race starts by itself";
    EXPECT_FALSE(Runway::RaceEndScreen::Instance()->isShown());
    // Compares addresses: the same object has to survive the reload, not a new one with a copied
    // score.
    EXPECT_EQ(Runway::ScoreManager::Instance(), keeper) << "the score keeper outlives the reload";
    // 40 frames are two thirds of a second, too short for the new race to have scored much.
    EXPECT_LT(keeper->Score(), 10) << "a fresh race";
    EXPECT_EQ(keeper->HighScore(), best);
    EXPECT_EQ(world->FindAll<Runway::GameManager>().size(), 1u);
}

// Presses a button of the race's interface as a player's pointer would.
void ClickAt(Platform::ScriptedInput& input, Platform::World& world, const std::string& path,
             int frames = 4) {
    // ASSERT_NE leaves its function without a value, so this helper has to return void. A path
    // that is not found fails here, before the pointer is used.
    const Platform::SceneObject* o = world.Find(path);
    ASSERT_NE(o, nullptr) << path;
    input.Click(o->Get<Platform::RectTransform>()->screenRect().center());
    for (int i = 0; i < frames; ++i)
        world.Frame(1.0f / 60.0f);
}

TEST_F(RaceSceneTest, TheEndScreensShareAndRatingAnswerThePointer) {
    Platform::Prefs::SetInt(Runway::RatingPrompt::k_RunsKey, 2);  // two races ridden before
    ASSERT_TRUE(PlayToTheEnd());
    const auto* prompt = world->FindFirst<Runway::RatingPrompt>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->isShown()) << "the third race asks for a rating";
    // The answer has to do two things: close the prompt and be stored, as the next two checks
    // show.
    ClickAt(*input, *world, "Race UI/Rating Panel/Never");
    EXPECT_FALSE(prompt->isShown());
    EXPECT_EQ(Platform::Prefs::GetInt(Runway::RatingPrompt::k_AnsweredKey), 1);

    ClickAt(*input, *world, "Race UI/End Panel/Share");
    const auto* status = world->Find("Race UI/End Panel/Share Status")->Get<Platform::Text>();
    EXPECT_EQ(status->text, "No window to capture: no picture was saved");
}

// The obstacles come from the first metres (crates, bales, turning barrels and spinners, beams
// overhead); a rider that steers around them must get far past them on every road.
TEST_F(RaceSceneTest, TheScriptedRiderSteersPastTheObstaclesForHundredsOfMetresOnEveryRoad) {
    for (const uint32_t seed : {1u, 2u, 8u}) {
        SCOPED_TRACE(seed);
        // SetUp has already loaded seed 1, so a restart is needed for the later seeds. It replaces
        // the rider, hence the cast inside the loop.
        if (seed != 1u) Restart(seed);
        auto* rider = dynamic_cast<Runway::RaceAutoplayer*>(player.get());
        ASSERT_NE(rider, nullptr);
        // 400 m within 40 s asks for 10 m/s on average. PlayToTheEnd is not used here, because it
        // makes the rider stop steering after 40 m.
        for (int i = 0; i < 40 * 60 && rider->riddenMetres() < 400.0f && !rider->crashed(); ++i) {
            player->BeforeFrame(*world, *input);
            world->Frame(k_Frame);
        }
        EXPECT_FALSE(rider->crashed()) << rider->Result();
        EXPECT_GE(rider->riddenMetres(), 400.0f) << rider->Result();
        EXPECT_EQ(Runway::GameManager::Instance()->gameState(), Runway::GameState::Playing);
    }
}

TEST_F(RaceSceneTest, TheSameSeedRidesTheSameRace) {
    ASSERT_TRUE(PlayToTheEnd());
    // Copied, since Restart destroys the rider that gave it. Restart also clears the stored best
    // score, which is part of the text and would otherwise carry over into the second run.
    const std::string first = player->Result();
    Restart(1);
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_EQ(player->Result(), first);
}

}  // namespace
