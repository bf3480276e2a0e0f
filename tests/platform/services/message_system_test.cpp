/*
 * Exercises the message system and the components built on it. Listeners register under an owner
 * with a message and parameter, and a send reaches them either as a broadcast or aimed at one
 * object; observers see every message of these tests whatever its names. The later tests follow a
 * targeted message through a targetable's configured reaction into a new broadcast, and check the
 * small inventory. Listener order and changes made from inside a handler matter, so several tests
 * depend on who registered first.
 */
#include "platform/services/message_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/services/demo_inventory.h"
#include "platform/services/demo_targetable.h"
#include "platform/services/quest_message_sender.h"
#include "support/world_fixture.h"

namespace {

using namespace Platform;

// Writes down what it hears.
class Ear : public Component {
public:
    std::vector<std::string> heard;
    void OnMessage(const MessageArgs& args) {
        // Builds one comparable line, such as "Use Wand 3 (targeted)"; the number and the suffix
        // appear only when the message carries an integer or a target.
        std::string line = std::string(args.message) + " " + std::string(args.parameter);
        if (auto v = args.firstIntValue()) line += " " + std::to_string(*v);
        if (args.target) line += " (targeted)";
        heard.push_back(line);
    }
};

class MessageSystemTest : public Testing::WorldTest {};

TEST_F(MessageSystemTest, ListenersHearTheirMessageToEveryoneAndOnlyMessagesTargetedAtTheirObject) {
    Ear* a = Make("A")->Add<Ear>();
    Ear* b = Make("B")->Add<Ear>();
    // A message can be aimed at an object through one of its components, so B needs a component
    // other than the listener.
    auto* bTarget = b->sceneObject()->Add<DemoTargetable>();
    MessageSystem::AddListener(a, "Use", "Wand", &Ear::OnMessage);
    MessageSystem::AddListener(b, "Use", "Wand", &Ear::OnMessage);
    std::vector<std::string> everything;
    MessageSystem::AddObserver(a,
                               [&](const MessageArgs& m) { everything.push_back(std::string(m.message)); });

    MessageSystem::Send(a, "Use", "Wand");
    MessageSystem::SendToTarget(a, bTarget, "Use", "Wand", {3});  // a component of B is B
    // Aimed at B but with another parameter, so neither ear hears it and only the observer records
    // it.
    MessageSystem::SendToTarget(a, b->sceneObject(), "Use", "Stick");
    MessageSystem::Send(a, "use", "wand");  // names are case sensitive
    // A hears the broadcast alone: being the sender of a targeted message does not make it a
    // receiver.
    EXPECT_EQ(a->heard, (std::vector<std::string>{"Use Wand"}));
    EXPECT_EQ(b->heard, (std::vector<std::string>{"Use Wand", "Use Wand 3 (targeted)"}));
    EXPECT_EQ(everything, (std::vector<std::string>{"Use", "Use", "Use", "use"}));

    // A null target must not fall back to a broadcast; B would then hold three lines instead of
    // two.
    MessageSystem::SendToTarget(a, nullptr, "Use", "Wand");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "has no live target"));
    EXPECT_EQ(b->heard.size(), 2u);
}

TEST_F(MessageSystemTest, ValuesArriveAsSentAndOnlyAnIntegerCountsAsTheFirstInteger) {
    // One entry is kept per delivery, so a message without an integer leaves a nullopt rather than
    // a gap.
    std::vector<std::optional<int>> firsts;
    std::size_t lastCount = 0;
    SceneObject* o = Make("Listener");
    MessageSystem::AddListener(o, "Get", "Coin", [&](const MessageArgs& m) {
        firsts.push_back(m.firstIntValue());
        lastCount = m.values.size();
    });
    MessageSystem::Send(o, "Get", "Coin");
    MessageSystem::Send(o, "Get", "Coin", {5, std::string("extra")});
    MessageSystem::Send(o, "Get", "Coin", {2.5f});
    // Text that looks like a number stays text, and the 2.5 above is not rounded; both give
    // nullopt.
    MessageSystem::Send(o, "Get", "Coin", {std::string("7")});
    EXPECT_EQ(firsts, (std::vector<std::optional<int>>{std::nullopt, 5, std::nullopt, std::nullopt}));
    // Belongs to the last message, whose single value arrived even though it was no integer.
    EXPECT_EQ(lastCount, 1u);
}

TEST_F(MessageSystemTest, ChangesDuringDeliveryTakeEffectForTheNextMessage) {
    Ear* a = Make("A")->Add<Ear>();
    Ear* b = Make("B")->Add<Ear>();
    Ear* late = Make("Late")->Add<Ear>();
    bool first = true;
    MessageSystem::AddListener(a, "Ping", "", [&](const MessageArgs&) {
        // The handler hears both later pings too; without the flag it would add the late listener
        // again each time.
        if (!first) return;
        first = false;
        MessageSystem::RemoveListener(b, "Ping", "");
        MessageSystem::AddListener(late, "Ping", "", &Ear::OnMessage);
    });
    // Registered after A, so A's handler runs first and can remove B before B's turn in the same
    // delivery.
    MessageSystem::AddListener(b, "Ping", "", &Ear::OnMessage);
    MessageSystem::Send(nullptr, "Ping", "");
    EXPECT_TRUE(b->heard.empty()) << "removed before its turn";
    EXPECT_TRUE(late->heard.empty()) << "added during delivery";
    MessageSystem::Send(nullptr, "Ping", "");
    EXPECT_EQ(late->heard.size(), 1u);
    EXPECT_TRUE(b->heard.empty());

    // The late ear goes without unregistering, which leaves its listener behind for the next send
    // to find.
    world->DestroyImmediate(late->sceneObject());
    MessageSystem::Send(nullptr, "Ping", "");  // a destroyed owner is skipped and dropped
    MessageSystem::RemoveAllListeners(a);
    // Zero needs all three to be gone: B removed in the handler, the late one dropped by the send,
    // A removed just above.
    EXPECT_EQ(MessageSystem::Current().listenerCount(), 0u);
}

TEST_F(MessageSystemTest, AMessageLoopIsCutOffWithAnError) {
    int calls = 0;
    SceneObject* echo = Make("Echo");
    MessageSystem::AddListener(echo, "Echo", "", [&](const MessageArgs& m) {
        // Each delivery sends the same message again, so the calls nest. The count stops exactly
        // at k_MaxDepth, as the send beyond that depth logs an error and delivers nothing.
        ++calls;
        MessageSystem::Send(m.sender, "Echo", "");
    });
    MessageSystem::Send(echo, "Echo", "");
    EXPECT_EQ(calls, MessageSystem::k_MaxDepth);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "was sent from its own handlers too deeply"));
}

TEST_F(MessageSystemTest, TargetablesRaiseTheirConfiguredReactions) {
    SceneObject* orc = Make("Orc");
    auto* t = orc->Add<DemoTargetable>();
    std::vector<std::string> reactions;
    t->onTarget.AddListener([&] { reactions.push_back("target"); });
    t->onUntarget.AddListener([&] { reactions.push_back("untarget"); });
    t->onAttack.AddListener([&] { reactions.push_back("attack"); });
    t->onInteract.AddListener([&] { reactions.push_back("interact"); });

    // A reaction set in content: the orc tells the quests it was hit by the wand.
    auto* sender = orc->Add<QuestMessageSender>();
    sender->message = "Wand";
    sender->parameter = "Orc";
    MessageReaction r;
    r.message = "Use";
    r.parameter = "Wand";
    ASSERT_TRUE(r.reaction.AddPersistentCall(sender, "Send"));
    // Switched off while the list changes, because a reaction added to an enabled targetable would
    // not yet be listened for.
    t->SetEnabled(false);
    t->messageReactions.push_back(r);
    t->SetEnabled(true);  // reactions are listened for while enabled
    Ear* quests = Make("Quests")->Add<Ear>();
    MessageSystem::AddListener(quests, "Wand", "Orc", &Ear::OnMessage);

    // Targeting is counted, not a flag: two Target calls need two Untarget calls. The events still
    // fire on each call, which is why both names appear twice in the list below.
    t->Target();
    t->Target();
    t->Untarget();
    EXPECT_TRUE(t->isTargeted()) << "still held by the second zone";
    t->Untarget();
    EXPECT_FALSE(t->isTargeted());
    t->Attack();
    t->Interact();
    MessageSystem::Send(nullptr, "Use", "Wand");  // to everyone: not for this orc
    EXPECT_TRUE(quests->heard.empty());
    // Names a component of the orc as the target, which is enough for the orc's reaction to
    // answer.
    MessageSystem::SendToTarget(nullptr, t, "Use", "Wand");
    EXPECT_EQ(quests->heard, (std::vector<std::string>{"Wand Orc"}));
    EXPECT_EQ(reactions,
              (std::vector<std::string>{"target", "target", "untarget", "untarget", "attack", "interact"}));
    EXPECT_EQ(t->attackCount(), 1);
}

TEST_F(MessageSystemTest, TheInventoryKnowsTheItemInUseOrMinusOne) {
    auto* inv = Make("Bag")->Add<DemoInventory>();
    EXPECT_EQ(inv->currentItemIndex, -1);
    EXPECT_EQ(inv->currentItem(), nullptr);
    inv->AddItem("Sword");
    inv->AddItem("Wand");
    inv->UseItemNamed("Wand");
    EXPECT_EQ(inv->currentItemIndex, 1);
    // Valid indices are 0 and 1 here; a refused use leaves the item in use as it was.
    inv->UseItem(2);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "has no item 2 to use"));
    EXPECT_EQ(inv->currentItemIndex, 1);
    // Removing the item before it moves the wand from index 1 to 0, so the index has to follow the
    // item.
    inv->RemoveItem("Sword");
    ASSERT_NE(inv->currentItem(), nullptr);
    EXPECT_EQ(*inv->currentItem(), "Wand") << "the same item stays in use";
    inv->RemoveItem("Wand");
    EXPECT_EQ(inv->currentItemIndex, -1);
}

}  // namespace
