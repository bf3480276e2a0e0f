// Per-frame hooks put to sleep and woken keep their place in the creation order, and the world's
// run flags stay right through enabling, activation, destruction and compaction.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/world_fixture.h"

using namespace Platform;

namespace {

std::string g_log;

// Writes its label on each update (upper case on each late update) and runs `during` if set.
class Sleeper : public Component {
public:
    char label = '?';
    std::function<void()> during;
    void OnUpdate() override {
        g_log += label;
        if (during) during();
    }
    void OnLateUpdate() override { g_log += static_cast<char>(label - 'a' + 'A'); }
};

// No update of its own: it leaves the update list on its first frame, leaving a hole.
class Quiet : public Component {};

class HookSleepTest : public Testing::WorldTest {
public:  // the table's steps act on the fixture
    void SetUp() override {
        WorldTest::SetUp();
        g_log.clear();
    }

    // Objects a, b, c, d (one sleeper each, quiet components between them), all started.
    void Build() {
        for (char label : std::string("abcd")) {
            SceneObject* o = Make(std::string(1, label));
            o->Add<Quiet>();
            Sleeper* s = o->Add<Sleeper>();
            s->label = label;
            objects.push_back(o);
            sleepers.push_back(s);
        }
        world->Frame(0.02f);
        g_log.clear();
    }
    Sleeper& S(char label) { return *sleepers[static_cast<std::size_t>(label - 'a')]; }
    SceneObject& O(char label) { return *objects[static_cast<std::size_t>(label - 'a')]; }
    void Sleep(char label) { S(label).SetHookAwake(Component::Hook::Update, false); }
    void Wake(char label) { S(label).SetHookAwake(Component::Hook::Update, true); }
    // The updates of one frame, in order (late updates left out).
    std::string Updates() {
        g_log.clear();
        world->Frame(0.02f);
        std::string out;
        for (char ch : g_log)
            if (ch >= 'a' && ch <= 'z') out += ch;
        return out;
    }

    std::vector<SceneObject*> objects;
    std::vector<Sleeper*> sleepers;
};

TEST_F(HookSleepTest, SleepingHooksKeepTheirPlaceAndFlagsStayRight) {
    using Step = std::function<void(HookSleepTest&)>;
    struct Case {
        const char* what;
        std::vector<std::pair<Step, std::string>> frames;  // what happens before each frame, its updates
    };
    const Case cases[] = {
        {"asleep it is skipped; woken it runs in its old place",
         {{[](HookSleepTest& t) { t.Sleep('b'); }, "acd"},
          {[](HookSleepTest&) {}, "acd"},
          {[](HookSleepTest& t) { t.Wake('b'); }, "abcd"}}},
        {"a hook may send itself to sleep",
         {{[](HookSleepTest& t) { t.S('c').during = [&t] { t.Sleep('c'); }; }, "abcd"},
          {[](HookSleepTest&) {}, "abd"}}},
        {"woken by one that runs before it: runs in the same loop",
         {{[](HookSleepTest& t) { t.Sleep('c'); }, "abd"},
          {[](HookSleepTest& t) { t.S('a').during = [&t] { t.Wake('c'); }; }, "abcd"}}},
        {"the very next ones woken and sent to sleep during the loop",
         {{[](HookSleepTest& t) {
               t.Sleep('b');
               t.S('a').during = [&t] {
                   t.Wake('b');
                   t.Sleep('c');
               };
           },
           "abd"}}},
        {"woken by one that runs after it: runs from the next loop",
         {{[](HookSleepTest& t) {
               t.Sleep('b');
               t.S('d').during = [&t] { t.Wake('b'); };
           },
           "acd"},
          {[](HookSleepTest&) {}, "abcd"}}},
        {"put to sleep ahead of the loop by an earlier one: skipped in that loop",
         {{[](HookSleepTest& t) { t.S('a').during = [&t] { t.Sleep('d'); }; }, "abc"}}},
        {"asleep while disabled stays asleep when enabled, until woken",
         {{[](HookSleepTest& t) {
               t.S('b').SetEnabled(false);
               t.Sleep('b');
               t.S('b').SetEnabled(true);
           },
           "acd"},
          {[](HookSleepTest& t) { t.Wake('b'); }, "abcd"}}},
        {"woken while disabled does not run until enabled",
         {{[](HookSleepTest& t) {
               t.Sleep('b');
               t.S('b').SetEnabled(false);
               t.Wake('b');
           },
           "acd"},
          {[](HookSleepTest& t) { t.S('b').SetEnabled(true); }, "abcd"}}},
        {"deactivated and reactivated (a pool's round trip) keeps sleep and place",
         {{[](HookSleepTest& t) {
               t.Sleep('b');
               t.O('b').SetActive(false);
               t.O('c').SetActive(false);
           },
           "ad"},
          {[](HookSleepTest& t) {
               t.O('b').SetActive(true);
               t.O('c').SetActive(true);
           },
           "acd"},
          {[](HookSleepTest& t) { t.Wake('b'); }, "abcd"}}},
        {"destroyed while asleep, then its neighbours go on",
         {{[](HookSleepTest& t) {
               t.Sleep('b');
               DestroyImmediate(&t.O('b'));
           },
           "acd"},
          {[](HookSleepTest& t) { Destroy(&t.O('c')); }, "acd"},
          {[](HookSleepTest&) {}, "ad"}}},
        {"destroyed during the loop ahead of it and while asleep behind it",
         {{[](HookSleepTest& t) {
               t.Sleep('a');
               t.S('b').during = [&t] { DestroyImmediate(&t.O('c')); };
           },
           "bd"},
          {[](HookSleepTest& t) {
               t.S('b').during = nullptr;
               t.Wake('a');
           },
           "abd"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        objects.clear();
        sleepers.clear();
        Build();
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f + 1));
            c.frames[f].first(*this);
            EXPECT_EQ(Updates(), c.frames[f].second);
        }
    }
}

TEST_F(HookSleepTest, CompactionKeepsSleepersInOrderAndSkipsThem) {
    Build();
    // The quiet components left after the first frame: compacted to the four sleepers.
    EXPECT_EQ(world->updateListSize(), 4u);
    Sleep('a');
    Sleep('c');
    EXPECT_EQ(world->runningUpdateCount(), 2u);
    // New holes while a and c sleep: a quiet newcomer and a destroyed sleeper.
    Make("late")->Add<Quiet>();
    world->DestroyImmediate(&O('d'));
    EXPECT_EQ(Updates(), "b");
    EXPECT_EQ(Updates(), "b");
    EXPECT_EQ(world->updateListSize(), 3u);
    Wake('c');
    Wake('a');
    EXPECT_EQ(Updates(), "abc");
    EXPECT_EQ(world->runningUpdateCount(), 3u);
}

TEST_F(HookSleepTest, EachHookSleepsOnItsOwnAndNotBeforeItsStart) {
    Build();
    S('b').SetHookAwake(Component::Hook::LateUpdate, false);
    world->Frame(0.02f);
    EXPECT_NE(g_log.find('b'), std::string::npos);
    EXPECT_EQ(g_log.find('B'), std::string::npos);
    EXPECT_TRUE(S('b').hookAwake(Component::Hook::Update));
    EXPECT_FALSE(S('b').hookAwake(Component::Hook::LateUpdate));

    // Woken before its first frame, a component made during the updates still waits for its
    // start in the next frame.
    Sleeper* made = nullptr;
    S('a').during = [&] {
        if (made) return;
        made = Make("e")->Add<Sleeper>();
        made->label = 'e';
        made->SetHookAwake(Component::Hook::Update, false);
        made->SetHookAwake(Component::Hook::Update, true);
    };
    EXPECT_EQ(Updates(), "abcd");
    EXPECT_EQ(Updates(), "abcde");
}

}  // namespace
