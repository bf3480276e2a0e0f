/*
 * Plays the open world scene through its quests, its intro and its riding controls. Two tests
 * follow a quest to success and a larger balance, one with the wanderer acting alone and one with
 * a scripted rider acting through input. The other two watch the intro take and return the
 * controls, then ride with the touch stick, which has to wait until the intro is over. Each test
 * starts from a freshly loaded scene and steps it frame by frame.
 */
#include <gtest/gtest.h>

#include "kit/dialogue_panel.h"
#include "kit/player_controller.h"
#include "kit/player_input.h"
#include "persistence/game_manager.h"
#include "platform/frontend/world_setup.h"
#include "platform/input/autoplay.h"
#include "platform/input/scripted_input.h"
#include "platform/nav/nav_agent.h"
#include "platform/render/screen.h"
#include "platform/scene/content.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/horse/horse_controller.h"
#include "platform/services/quest_journal.h"
#include "platform/storage/device_id.h"
#include "platform/ui/rect_transform.h"
#include "quests/goal_ai.h"
#include "support/shipped_scene_fixture.h"

namespace {

using namespace Platform;

// The shipped open world, played headless at 60 frames a second.
class OpenWorldTest : public Testing::ShippedSceneTest {
protected:
    static constexpr float k_Frame = 1.0f / 60.0f;

    void SetUp() override {
        ShippedSceneTest::SetUp();
        // The identifier is fixed before the scene loads, so whatever reads it during loading gets
        // the same value on any machine.
        SystemInfo::SetDeviceUniqueIdentifier("open-world-test");
        world->System<SceneManager>().LoadScene("OpenWorld");
        world->Frame(k_Frame);
        ASSERT_EQ(world->System<SceneManager>().activeScene().name, "OpenWorld");
    }
    void TearDown() override {
        ShippedSceneTest::TearDown();
        // The identifier is global to the process, so it is put back for the tests that follow.
        SystemInfo::Reset();
    }
    // The cast drops any part of a frame, so the time run can fall slightly short of the time
    // asked for.
    void Seconds(float s) { Frames(static_cast<int>(s / k_Frame), k_Frame); }
};

TEST_F(OpenWorldTest, TheWandererTakesAQuestCompletesItAndItsCoinsAreSaved) {
    auto* seeker = world->FindFirst<Rampart::GoalAI>();
    ASSERT_NE(seeker, nullptr);
    ASSERT_TRUE(seeker->agent()->isOnNavMesh()) << "the wanderer stands on the walkable ground";
    auto* gm = Rampart::GameManager::instance();
    ASSERT_NE(gm, nullptr);
    const int start = gm->GetCurrency();
    QuestJournal* journal = seeker->questJournal();

    Seconds(20.0f);
    ASSERT_FALSE(journal->quests().empty()) << "no quest was taken from the giver";
    bool succeeded = false;
    // Checks once per simulated second, up to 200 times, and remembers a success once seen.
    for (int i = 0; i < 200 && !succeeded; ++i) {
        Seconds(1.0f);
        for (const auto& q : journal->quests())
            succeeded = succeeded || q->state() == QuestState::Successful;
    }
    EXPECT_TRUE(succeeded) << "no quest was completed in 200 s";
    EXPECT_GT(gm->GetCurrency(), start);
    // The text must match the logged message to the letter, leading space and spelling included,
    // so the two have to be changed together.
    EXPECT_TRUE(Log::Contains(LogLevel::Info, " Coins Recieved"));
}

TEST_F(OpenWorldTest, TheIntroTakesTheRidersControlsAndHandsThemBack) {
    auto* input = Fieldkit::PlayerInput::Instance();
    ASSERT_NE(input, nullptr);
    SceneObject* hud = world->Find("World HUD");
    ASSERT_NE(hud, nullptr);
    Seconds(1.0f);
    EXPECT_FALSE(input->enabled()) << "the intro plays as the rider arrives";
    EXPECT_NE(world->Find("Intro Camera"), nullptr) << "the intro's camera is on";
    EXPECT_FALSE(hud->activeSelf());
    // This makes 11 s in all, by which time the intro must have finished. The stick test waits the
    // same 11 s before touching anything.
    Seconds(10.0f);
    EXPECT_TRUE(input->enabled());
    EXPECT_EQ(world->Find("Intro Camera"), nullptr) << "and off again";
    EXPECT_TRUE(hud->activeSelf());
}

TEST_F(OpenWorldTest, TheOnScreenStickAndButtonsRideTheHorse) {
    auto& input = ScriptedInput::Install(*world);
    Seconds(11.0f);  // the intro hands the controls over
    auto* player = Fieldkit::PlayerController::instance();
    auto* horse = player->Get<HorseController>();
    auto* stick = world->Find("World HUD/Stick");
    ASSERT_NE(stick, nullptr);
    const Platform::Rect r = stick->Get<RectTransform>()->screenRect();
    const Vector2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    const Vector3 start = horse->transform()->position();
    // The finger lands on the stick's centre and rests for a moment before it moves, so the push
    // is measured from the middle. The 200 px upwards are expected to give the full value of 1,
    // not more.
    input.TouchDown(0, centre);
    Seconds(0.1f);
    input.TouchMove(0, centre + Vector2(0.0f, 200.0f));  // pushed all the way forward
    Seconds(2.0f);
    EXPECT_NEAR(Fieldkit::PlayerInput::Instance()->MoveInput().y, 1.0f, 0.01f);
    EXPECT_GT(Platform::Math::Distance(horse->transform()->position(), start), 3.0f) << "the stick rides the horse";
    input.TouchUp(0);
    Seconds(0.1f);
    EXPECT_NEAR(Fieldkit::PlayerInput::Instance()->MoveInput().y, 0.0f, 0.01f)
        << "and lets go with the finger";
}

TEST_F(OpenWorldTest, TheScriptedRiderTakesAQuestByTalkingAndFinishesItForCoins) {
    auto& input = ScriptedInput::Install(*world);
    auto rider = AutoplayRegistry::Create(*world, "OpenWorld");
    ASSERT_NE(rider, nullptr);
    auto* gm = Rampart::GameManager::instance();
    const int start = gm->GetCurrency();
    auto* player = Fieldkit::PlayerController::instance();
    ASSERT_NE(player, nullptr);
    // The rider's own journal is watched here, while the first test watches the wanderer's.
    QuestJournal* journal = player->sceneObject()->Get<QuestJournal>();
    ASSERT_NE(journal, nullptr);
    bool talked = false, succeeded = false;
    // At most 90 * 60 = 5400 frames, which is 90 s of play.
    for (int frame = 0; frame < 90 * 60 && !succeeded; ++frame) {
        rider->BeforeFrame(*world, input);
        world->Frame(k_Frame);
        // Remembered across frames, because the conversation need not still be open when the quest
        // is finished.
        talked =
            talked || (Fieldkit::DialoguePanel::instance() && Fieldkit::DialoguePanel::instance()->isOpen());
        for (const auto& q : journal->quests())
            succeeded = succeeded || q->state() == QuestState::Successful;
    }
    EXPECT_TRUE(talked) << "the quest is taken in a conversation";
    EXPECT_TRUE(succeeded) << rider->Result();
    EXPECT_GT(gm->GetCurrency(), start);
}

}  // namespace
