/*
 * Exercises Event<int> through listeners that append to the shared log g_order, so one comparison
 * checks both who was called and in what order. The fixture clears that log before a test body
 * runs, since a global would otherwise carry entries from one test into the next. The event is a
 * fixture member, so a test begins without subscriptions, and the components that listen to it
 * live in the fixture's world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/event.h"
#include "support/world_fixture.h"

using namespace Platform;

namespace {

std::vector<std::string> g_order;

struct Listener : public Component {
    std::string label;
    Event<int>* source = nullptr;
    void OnValue(int v) { g_order.push_back(label + std::to_string(v)); }
    void Other(int v) { g_order.push_back(label + "other" + std::to_string(v)); }
    // Unsubscribes from within its own call, so source must be set first; NewListener does that.
    void RemoveSelf(int) {
        g_order.push_back(label + "remove");
        source->Unsubscribe(this, &Listener::RemoveSelf);
    }
};

struct Plain {
    int sum = 0;
    void Add(int v) { sum += v; }
};

class EventTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_order.clear();
    }
    Listener* NewListener(const std::string& label) {
        auto* l = Make(label)->Add<Listener>();
        l->label = label;
        l->source = &event;
        return l;
    }
    Event<int> event;
};

TEST_F(EventTest, RaisesInSubscriptionOrderAndNothingWhenEmpty) {
    event.Raise(1);  // nobody listens
    auto* a = NewListener("a");
    auto* b = NewListener("b");
    event.Subscribe(b, &Listener::OnValue);
    event.Subscribe(a, &Listener::OnValue);
    event.Subscribe([](int v) { g_order.push_back("lambda" + std::to_string(v)); });
    event.Raise(7);
    EXPECT_EQ(g_order, (std::vector<std::string>{"b7", "a7", "lambda7"}));
}

TEST_F(EventTest, UnsubscribeRemovesTheMostRecentMatchOnly) {
    auto* a = NewListener("a");
    event.Subscribe(a, &Listener::OnValue);
    event.Subscribe(a, &Listener::Other);
    event.Subscribe(a, &Listener::OnValue);
    // The subscriptions are OnValue, Other, OnValue. Taking away the last one leaves a1 before
    // aother1; taking away the first would swap them.
    event.Unsubscribe(a, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(g_order, (std::vector<std::string>{"a1", "aother1"}));
    event.Unsubscribe(a, &Listener::Other);
    event.Unsubscribe(a, &Listener::Other);  // nothing left to remove
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventTest, TokensRemoveCallableSubscriptions) {
    Plain p;
    EventToken t = event.Subscribe([&p](int v) { p.Add(v); });
    Event<int> other;
    Plain q;
    other.Subscribe(&q, &Plain::Add);
    other.Raise(3);
    event.Raise(2);
    event.Unsubscribe(t);
    // If the token had not removed the lambda, this raise would bring p.sum to 4.
    event.Raise(2);
    EXPECT_EQ(p.sum, 2);
    EXPECT_EQ(q.sum, 3);
}

TEST_F(EventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    auto* a = NewListener("a");
    auto* b = NewListener("b");
    auto* c = NewListener("c");
    event.Subscribe(a, &Listener::RemoveSelf);
    event.Subscribe([&](int) {
        g_order.push_back("adder");
        event.Subscribe(c, &Listener::OnValue);
        event.Unsubscribe(b, &Listener::OnValue);
    });
    event.Subscribe(b, &Listener::OnValue);
    event.Raise(1);
    // The snapshot still calls b; c joined too late for this raise.
    EXPECT_EQ(g_order, (std::vector<std::string>{"aremove", "adder", "b1"}));
    g_order.clear();
    // The adder runs again and subscribes c a second time, but too late for this raise, so c2
    // appears once.
    event.Raise(2);
    EXPECT_EQ(g_order, (std::vector<std::string>{"adder", "c2"}));
}

TEST_F(EventTest, DestroyedOwnersAreSkipped) {
    auto* a = NewListener("a");
    auto* b = NewListener("b");
    event.Subscribe(a, &Listener::OnValue);
    event.Subscribe(b, &Listener::OnValue);
    // Passing b as the owner ties the lambda's lifetime to that component.
    event.Subscribe([](int) { g_order.push_back("owned"); }, b);
    world->DestroyImmediate(a->sceneObject());
    world->DestroyImmediate(b);
    event.Raise(5);
    EXPECT_TRUE(g_order.empty());
    EXPECT_FALSE(event.HasSubscribers());
}

}  // namespace
