/*
 * Covers quests from their data form to their completion. A giver hands a quest to a journal,
 * which keeps its own copy; messages then count towards the active node, and a finished node
 * passes the turn to the next until the quest succeeds. The fixture records the quest's state at
 * every change the journal reports, so tests can check the order of events as well as the end
 * result. Giving a quest again, disabling the journal, reading JSON and splitting node names are
 * tested apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/json_reader.h"
#include "platform/scene/log.h"
#include "platform/services/message_system.h"
#include "platform/services/quest.h"
#include "platform/services/quest_giver.h"
#include "platform/services/quest_journal.h"
#include "support/world_fixture.h"

namespace {

using namespace Platform;

// Builds a node that needs the given message and parameter count times. The strings are taken by
// value and moved in, and the fields not set here keep their defaults.
QuestNode Node(std::string internalName, std::string message, std::string parameter, int count) {
    QuestNode n;
    n.internalName = std::move(internalName);
    n.condition.message = std::move(message);
    n.condition.parameter = std::move(parameter);
    n.condition.requiredCount = count;
    return n;
}

class QuestTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        coins.SetAssetId("quests/coins");
        coins.title = "Coins for the smith";
        // Two coins first, then one use of the anvil. The tests rely on this order and on the
        // first node needing more than one message.
        coins.nodes = {Node("Get Coin", "Get", "Coin", 2), Node("Use Anvil", "Use", "Anvil", 1)};
        hero = Make("Hero");
        journal = hero->Add<QuestJournal>();
        giver = Make("Smith")->Add<QuestGiver>();
        // The giver refers to the fixture's own quest, so a test may edit coins before it is given
        // and compare it with the journal's copy afterwards.
        giver->quests.push_back(&coins);
        // Stores the state's name at the moment of the change, since the quest moves on later.
        journal->questChanged.Subscribe([this](Quest& q) { changes.push_back(ToString(q.state())); });
    }

    // Collects the states in node order, so one comparison covers the whole quest and also catches
    // a node that woke too early.
    std::vector<QuestNodeState> NodeStates(const Quest& q) {
        std::vector<QuestNodeState> out;
        for (const auto& n : q.nodes)
            out.push_back(n.state);
        return out;
    }

    Quest coins;
    SceneObject* hero = nullptr;
    QuestJournal* journal = nullptr;
    QuestGiver* giver = nullptr;
    std::vector<std::string> changes;
};

using NS = QuestNodeState;

TEST_F(QuestTest, AGivenQuestAdvancesNodeByNodeToSuccess) {
    Quest* q = giver->GiveQuest(giver->quests[0].Get(), journal);
    ASSERT_NE(q, nullptr);
    EXPECT_NE(q, &coins) << "the journal holds its own copy";
    ASSERT_EQ(journal->quests().size(), 1u);
    EXPECT_EQ(q->title, "Coins for the smith");
    EXPECT_EQ(q->state(), QuestState::Active);
    EXPECT_EQ(NodeStates(*q), (std::vector{NS::Active, NS::Inactive}));
    EXPECT_EQ(q->FirstActiveNode()->internalName, "Get Coin");

    // The anvil belongs to the second node, which is still inactive, so this use is lost and must
    // be repeated later.
    MessageSystem::Send(hero, "Use", "Anvil");  // not the active node's message
    MessageSystem::Send(hero, "Get", "Gold");
    MessageSystem::Send(hero, "Get", "Coin");
    EXPECT_EQ(q->nodes[0].count, 1);
    EXPECT_EQ(NodeStates(*q), (std::vector{NS::Active, NS::Inactive}));
    // One message counts once whatever value it carries: the count ends at 2, as checked below,
    // not at 1 + 5 = 6.
    MessageSystem::Send(hero, "Get", "Coin", {5});
    EXPECT_EQ(NodeStates(*q), (std::vector{NS::True, NS::Active}));
    EXPECT_EQ(q->state(), QuestState::Active);

    // Has no sender at all, which is fine because this node does not ask for the quester.
    MessageSystem::Send(nullptr, "Use", "Anvil");
    EXPECT_EQ(NodeStates(*q), (std::vector{NS::True, NS::True}));
    EXPECT_EQ(q->state(), QuestState::Successful);
    EXPECT_EQ(q->FirstActiveNode(), nullptr);
    MessageSystem::Send(hero, "Get", "Coin");
    EXPECT_EQ(q->nodes[0].count, 2) << "a finished quest counts nothing";

    // Four entries for four steps: the start, the first coin, the second coin and the anvil.
    // Messages that did not count, and the coin sent after the end, add nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"Active", "Active", "Active", "Successful"}));
    EXPECT_EQ(coins.state(), QuestState::WaitingToStart) << "the asset itself is untouched";
    EXPECT_EQ(NodeStates(coins), (std::vector{NS::Inactive, NS::Inactive}));
}

TEST_F(QuestTest, GivingAgainFollowsTheJournalsRules) {
    Quest* q = giver->GiveQuest(&coins, journal);
    MessageSystem::Send(hero, "Get", "Coin");
    EXPECT_EQ(giver->GiveQuest(&coins, journal), q) << "an active quest is not given twice";
    EXPECT_EQ(q->nodes[0].count, 1) << "and keeps its progress";

    // Once abandoned the quest stops counting. Giving it again reuses the same object, so q stays
    // valid, but starts the count at 0.
    q->SetState(QuestState::Abandoned);
    MessageSystem::Send(hero, "Get", "Coin");
    EXPECT_EQ(q->nodes[0].count, 1);
    EXPECT_EQ(giver->GiveQuest(&coins, journal), q) << "an ended quest begins again in its place";
    EXPECT_EQ(journal->quests().size(), 1u);
    EXPECT_EQ(q->state(), QuestState::Active);
    EXPECT_EQ(q->nodes[0].count, 0);

    // Unlike an abandoned quest, a disabled one cannot be restarted by giving it; the caller gets
    // null and the log a warning.
    q->SetState(QuestState::Disabled);
    EXPECT_EQ(giver->GiveQuest(&coins, journal), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "is disabled in the journal of Hero"));

    EXPECT_EQ(giver->GiveQuest(nullptr, journal), nullptr);
    EXPECT_EQ(giver->GiveQuest(&coins, nullptr), nullptr);
    // One error for the missing quest and one for the missing journal; the disabled quest above
    // only warned.
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);

    // A quest with nothing left to do succeeds as soon as it starts.
    Quest instant;
    instant.title = "Say hello";
    // Requires 0 messages, so the node is complete at once and AddQuest returns a quest that has
    // already succeeded.
    instant.nodes = {Node("Greet Smith", "", "", 0)};
    Quest* given = journal->AddQuest(instant);
    EXPECT_EQ(given->state(), QuestState::Successful);
    EXPECT_EQ(journal->FirstQuestInState(QuestState::Successful), given);
}

TEST_F(QuestTest, NodesThatCountOnlyTheQuesterIgnoreOtherSendersAndADisabledJournalHearsNothing) {
    // Must be set before AddQuest, because the journal works on a copy and would not see a later
    // change.
    coins.nodes[0].condition.fromQuesterOnly = true;
    Quest* q = journal->AddQuest(coins);
    SceneObject* stranger = Make("Stranger");
    // Neither another object nor a missing sender is the quester, so the count stays at 0.
    MessageSystem::Send(stranger, "Get", "Coin");
    MessageSystem::Send(nullptr, "Get", "Coin");
    EXPECT_EQ(q->nodes[0].count, 0);
    MessageSystem::Send(journal, "Get", "Coin");  // a component of the quester counts as the quester
    EXPECT_EQ(q->nodes[0].count, 1);

    // The coin sent while the journal is disabled is lost, not delivered later. The next one is
    // therefore only the second, and completes the first node.
    journal->SetEnabled(false);
    MessageSystem::Send(hero, "Get", "Coin");
    EXPECT_EQ(q->nodes[0].count, 1);
    journal->SetEnabled(true);
    MessageSystem::Send(hero, "Get", "Coin");
    EXPECT_EQ(q->state(), QuestState::Active);
    EXPECT_EQ(q->FirstActiveNode()->internalName, "Use Anvil");
}

TEST_F(QuestTest, QuestContentReadsFromItsDataFormAndIsChecked) {
    Quest q;
    q.SetAssetId("quests/wand");
    // The three nodes differ on purpose: the first leaves out requiredCount, the second has a name
    // without a target, and the third needs 2 messages but names none.
    FromJson(R"({"title": "The wand", "description": "Find the wand and use it.",
                 "nodes": [{"internalName": "Get Wand", "text": "Find the wand",
                            "condition": {"message": "Get", "parameter": "Wand"}},
                           {"internalName": "Use", "condition": {"message": "Use", "parameter": "Wand",
                                                                 "requiredCount": 3, "fromQuesterOnly": true}},
                           {"internalName": "Wait Here", "condition": {"requiredCount": 2}}]})",
             q);
    // Reading only fills the fields; the warning and the error checked below are expected after
    // this call.
    q.OnAfterLoad();
    ASSERT_EQ(q.nodes.size(), 3u);
    EXPECT_EQ(q.nodes[0].text, "Find the wand");
    EXPECT_EQ(q.nodes[0].condition.requiredCount, 1) << "one message unless told otherwise";
    EXPECT_EQ(q.nodes[1].condition.requiredCount, 3);
    EXPECT_TRUE(q.nodes[1].condition.fromQuesterOnly);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning,
                              "The node 'Use' of the quest The wand does not read verb, space, target"));
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "The node 'Wait Here' of the quest The wand counts no message"));

    // A node that gives its name under "name" instead of "internalName" stops the read with an
    // exception, while the faults above are only logged.
    EXPECT_THROW(FromJson(R"({"title": "x", "nodes": [{"name": "Get Coin"}]})", q), ContentFormatError);
}

TEST(QuestNodeTest, TheTargetIsTheWordAfterTheFirstSpace) {
    struct Case {
        const char* internalName;
        const char* verb;
        const char* target;
    };
    // The verb ends at the first space and the target at the next one. "Kill Orc Chief" gives Orc,
    // two spaces in a row give an empty target, and a leading space gives an empty verb.
    for (const Case& c : {Case{"Get Coin", "Get", "Coin"}, Case{"Kill Orc Chief", "Kill", "Orc"},
                          Case{"Get", "Get", ""}, Case{"Get  Coin", "Get", ""}, Case{" Coin", "", "Coin"}}) {
        QuestNode n;
        n.internalName = c.internalName;
        EXPECT_EQ(n.verb(), c.verb) << c.internalName;
        EXPECT_EQ(n.targetName(), c.target) << c.internalName;
    }
}

}  // namespace
