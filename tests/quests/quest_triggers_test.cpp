/*
 * Plays quest content through to its effects: a seeker takes a quest from a giver, heads for a
 * trigger and uses it, coin messages pay currency, and a rider's attack and interact zones act on
 * targets. Contacts are not simulated by moving bodies; the tests call the trigger callbacks
 * themselves and then run frames so that the timed uses can finish. A frame is 0.02 s, and the
 * frame counts are chosen to fall just before and just after a delay ends. Much of the seeker's
 * behaviour is seen only through exact log lines, so changing a message's wording breaks these
 * tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "persistence/game_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/log.h"
#include "platform/services/demo_inventory.h"
#include "platform/services/demo_targetable.h"
#include "platform/services/message_system.h"
#include "platform/services/quest_giver.h"
#include "platform/services/quest_journal.h"
#include "platform/storage/device_id.h"
#include "quests/action_trigger.h"
#include "quests/coins_recieve.h"
#include "quests/goal_ai.h"
#include "quests/quest_giver_trigger.h"
#include "quests/questline_attack.h"
#include "quests/questline_rider.h"
#include "support/world_fixture.h"

namespace {

using namespace Platform;
using namespace Rampart;

// The whole text and the level must both match. All lines still held in the log are searched, so a
// test that cares when a line was written has to clear the log first.
bool Logged(const std::string& text, LogLevel level) {
    const auto& lines = Log::Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

// Fills in only the name and the message condition; everything else about the node keeps its
// default.
QuestNode Step(std::string internalName, std::string message, std::string parameter) {
    QuestNode n;
    n.internalName = std::move(internalName);
    n.condition.message = std::move(message);
    n.condition.parameter = std::move(parameter);
    return n;
}

class QuestTriggersTest : public Testing::WorldTest {
protected:
    // The physics system is created before the first collider is made. The giver keeps a pointer
    // to coinQuest, so the quest must be complete before frames run and must remain in the
    // fixture.
    void SetUp() override {
        WorldTest::SetUp();
        world->System<PhysicsWorld>();
        coinQuest.SetAssetId("quests/coin run");
        coinQuest.title = "Coin run";
        coinQuest.nodes = {Step("Get Coin", "Get", "Coin")};
        seekerObject = Make("Seeker");
        journal = seekerObject->Add<QuestJournal>();
        seeker = seekerObject->Add<GoalAI>();
        giverObject = Make("Elder");
        giverObject->Add<QuestGiver>()->quests.push_back(&coinQuest);
        giver = Trigger<QuestGiverTrigger>(giverObject);
    }

    // The collider and renderer are added before the trigger component. Meet needs the collider,
    // and the downtime test watches the renderer being switched off and on.
    template <class T = ActionTrigger>
    T* Trigger(SceneObject* o) {
        o->Add<BoxCollider>()->SetTrigger(true);
        o->Add<MeshRenderer>();
        return o->Add<T>();
    }
    // Message and parameter match the condition of the quest's only step, so using this trigger
    // completes it. A use time of 0.5 s is 25 frames.
    ActionTrigger* Coin(const std::string& name = "Coin") {
        ActionTrigger* t = Trigger(Make(name));
        t->message = "Get";
        t->parameter = "Coin";
        t->useTime = 0.5f;
        return t;
    }
    // The seeker meets the trigger, as its contact would report it.
    void Meet(ActionTrigger* t) { seeker->OnTriggerEnter(*t->sceneObject()->Get<Collider>()); }

    Quest coinQuest;
    SceneObject* seekerObject = nullptr;
    QuestJournal* journal = nullptr;
    GoalAI* seeker = nullptr;
    SceneObject* giverObject = nullptr;
    QuestGiverTrigger* giver = nullptr;
};

TEST_F(QuestTriggersTest, WithoutAQuestTheSeekerTakesOneFromTheGiverThenHeadsForItsTarget) {
    // The coin has to exist before the quest is handed over, since the seeker looks for its next
    // target right after that.
    Coin();
    Frames(1);
    EXPECT_TRUE(Logged("Seeker moving to quest giver.", LogLevel::Info));
    Meet(giver);
    Frames(49);  // 0.98 s: the use takes a second
    EXPECT_EQ(journal->FirstQuestInState(QuestState::Active), nullptr);
    // This brings the total to 51 frames, or 1.02 s, just past the one-second use.
    Frames(2);
    EXPECT_TRUE(Logged("Giving quest Coin run to Seeker", LogLevel::Info));
    ASSERT_NE(journal->FirstQuestInState(QuestState::Active), nullptr);
    EXPECT_TRUE(Logged("Seeker moving to Coin", LogLevel::Info));
}

TEST_F(QuestTriggersTest, UsingACoinSendsItsMessageAndCompletesTheStep) {
    ActionTrigger* coin = Coin();
    // The quest is in the journal before the first frame, so the seeker's first decision is for
    // the coin. The line about the quest giver therefore belongs to the decision after the use,
    // when no quest is active any more.
    journal->AddQuest(coinQuest);
    Frames(1);
    Meet(coin);
    Frames(30);
    EXPECT_EQ(journal->quests()[0]->state(), QuestState::Successful);
    EXPECT_TRUE(Logged("Seeker moving to quest giver.", LogLevel::Info)) << "decides again after the use";
}

TEST_F(QuestTriggersTest, AGiverGivesNothingWhileAQuestIsActive) {
    Coin();
    journal->AddQuest(coinQuest);
    Frames(1);
    // The first frame may already have logged the move to the coin; clearing the log makes the
    // last check cover only what follows the meeting.
    Log::Clear();
    Meet(giver);
    // 60 frames are 1.2 s, longer than the giver's one-second use, so a quest would have been
    // given by now.
    Frames(60);
    EXPECT_EQ(journal->quests().size(), 1u);
    EXPECT_FALSE(Logged("Giving quest Coin run to Seeker", LogLevel::Info));
    EXPECT_TRUE(Logged("Seeker moving to Coin", LogLevel::Info)) << "goes on to its target";
}

TEST_F(QuestTriggersTest, DowntimeHidesTheTriggerAndTheOtherOneIsChosenMeanwhile) {
    ActionTrigger* first = Coin();
    ActionTrigger* second = Coin();
    first->hasDowntime = true;
    first->downtime = 2.0f;
    Frames(1);
    Meet(first);
    Frames(26);  // the use ends after 0.5 s
    EXPECT_FALSE(first->IsAvailable());
    EXPECT_FALSE(first->sceneObject()->Get<MeshRenderer>()->enabled());
    // One matching answer could be luck if the choice varies between calls. Twenty in a row show
    // that the hidden trigger is left out.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(seeker->ChooseQuestTarget("Get Coin"), second->transform());
    // 97 frames are 1.94 s, and the three after them reach 2.00 s, so the two checks stand on
    // either side of the end of the downtime.
    Frames(97);  // 1.94 s of the downtime
    EXPECT_FALSE(first->IsAvailable());
    Frames(3);
    EXPECT_TRUE(first->IsAvailable());
    EXPECT_TRUE(first->sceneObject()->Get<MeshRenderer>()->enabled());
}

TEST_F(QuestTriggersTest, ProblemsWithTheQuestContentAreLoggedAndTheSeekerStays) {
    // No object offers this step, so the result is null and the warning names what is lacking,
    // Gold.
    EXPECT_EQ(seeker->ChooseQuestTarget("Get Gold"), nullptr);
    EXPECT_TRUE(Logged("Seeker can't complete quest. The scene doesn't have Gold", LogLevel::Warning));
    EXPECT_EQ(seeker->ChooseQuestTarget("Get coin"), nullptr) << "names match case-sensitively";

    Quest* q = journal->AddQuest(coinQuest);
    q->nodes[0].state = QuestNodeState::True;  // an active quest left without an active step
    seeker->DecideNextMove();
    EXPECT_TRUE(Logged("Seeker's quest Coin run doesn't have an active node.", LogLevel::Error));
}

class QuestRewardsTest : public Testing::WorldTest {
protected:
    // The device identifier is fixed before the game manager is created, so that the manager meets
    // the same one on every machine. One frame then lets both components start before messages are
    // sent.
    void SetUp() override {
        WorldTest::SetUp();
        SystemInfo::SetDeviceUniqueIdentifier("quest-test-device");
        manager = Make("Game Manager")->Add<GameManager>();
        Make("Coins")->Add<CoinsRecieve>();
        Frames(1);
    }
    // The identifier is not part of the world, so it has to be reset here or it would carry over
    // into later tests.
    void TearDown() override {
        SystemInfo::Reset();
        WorldTest::TearDown();
    }
    GameManager* manager = nullptr;
};

TEST_F(QuestRewardsTest, CoinMessagesPayTheirValueOrOneAndDropsOnlyLog) {
    // Amounts are compared with the starting balance, so the test does not depend on what a new
    // game holds. The payments are 5, then 1 for a message without a value, then 1 for 2.5, which
    // makes 7; the drop leaves that unchanged and logs -3.
    const int start = manager->GetCurrency();
    MessageSystem::Send(nullptr, "Get", "Coin", {5});
    EXPECT_EQ(manager->GetCurrency(), start + 5);
    EXPECT_TRUE(Logged("5 Coins Recieved", LogLevel::Info));
    MessageSystem::Send(nullptr, "Get", "Coin");
    EXPECT_EQ(manager->GetCurrency(), start + 6);
    MessageSystem::Send(nullptr, "Get", "Coin", {2.5f});
    EXPECT_EQ(manager->GetCurrency(), start + 7) << "a value that is not a whole number counts as none";
    MessageSystem::Send(nullptr, "Drop", "Coin", {3});
    EXPECT_EQ(manager->GetCurrency(), start + 7);
    EXPECT_TRUE(Logged("-3 Coins Recieved", LogLevel::Info));
}

class QuestZonesTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        world->System<PhysicsWorld>();
        SceneObject* rider = Make("Rider");
        attack = rider->Add<QuestlineAttack>();
        interact = rider->Add<QuestlineRider>();
        inventory = Make("Inventory")->Add<DemoInventory>();
        inventory->items = {"Wand"};
        target = Make("Crate")->Add<DemoTargetable>();
        collider = target->sceneObject()->Add<BoxCollider>();
        // Listens for the wand message sent to the crate and counts it only if it names this
        // target. The callback uses the fixture through this.
        MessageSystem::AddListener(target->sceneObject(), "Use", "Wand",
                                   [this](const MessageArgs& a) { wandHits += a.target == target ? 1 : 0; });
    }
    QuestlineAttack* attack = nullptr;
    QuestlineRider* interact = nullptr;
    DemoInventory* inventory = nullptr;
    DemoTargetable* target = nullptr;
    BoxCollider* collider = nullptr;
    int wandHits = 0;
};

// An attack lands after a delay between 0.38 s and 0.42 s, and the targets are looked up at that
// moment, not when Damage is called. In the second attack the target leaves after 0.2 s, and by
// 0.6 s the hit count is still 1.
TEST_F(QuestZonesTest, AnAttackHitsOnlyTargetsStillInsideWhenItLands) {
    attack->OnTriggerEnter(*collider);
    EXPECT_TRUE(target->isTargeted());
    attack->Damage();
    Frames(19);  // 0.38 s
    EXPECT_EQ(target->attackCount(), 0);
    Frames(2);
    EXPECT_EQ(target->attackCount(), 1);

    attack->Damage();
    Frames(10);
    attack->OnTriggerExit(*collider);
    EXPECT_FALSE(target->isTargeted());
    Frames(20);
    EXPECT_EQ(target->attackCount(), 1) << "left the zone during the wait";
}

// Two enters and one exit leave one entry, so a target with several colliders stays listed until
// the last of them has left. Deactivating the target here comes with no exit call; CleanTargetList
// is what removes it.
TEST_F(QuestZonesTest, ATargetCountsOncePerColliderAndDeactivatedTargetsAreDropped) {
    attack->OnTriggerEnter(*collider);
    attack->OnTriggerEnter(*collider);
    attack->OnTriggerExit(*collider);
    ASSERT_EQ(attack->targets().size(), 1u);
    target->sceneObject()->SetActive(false);
    attack->CleanTargetList();
    EXPECT_TRUE(attack->targets().empty());
}

TEST_F(QuestZonesTest, InteractingUsesTheWandWhileAnItemIsInUse) {
    interact->OnTriggerEnter(*collider);
    interact->Interact();
    EXPECT_EQ(target->interactCount(), 1);
    EXPECT_EQ(wandHits, 0);
    // Index 0 is the wand. With an item in use, Interact sends the item's message in place of the
    // plain interaction, so the interact count stays at 1.
    inventory->UseItem(0);
    interact->Interact();
    EXPECT_EQ(target->interactCount(), 1);
    EXPECT_EQ(wandHits, 1);
}

}  // namespace
