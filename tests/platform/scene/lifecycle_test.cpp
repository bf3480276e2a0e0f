/*
 * Pins down when a component's hooks run: at creation, in its first frame, through enabling and
 * activation, and at destruction. Recorder components append their label and the hook's name to
 * the shared g_calls, and tests step the world frame by frame and compare that log with an exact
 * sequence. LifecycleTest clears the log before a test body, and tests interested in a later phase
 * clear it again on the way. Further tests cover references, lookups, scaled time and errors
 * thrown by hooks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "platform/scene/errors.h"
#include "support/world_fixture.h"

using namespace Platform;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    std::string label = "r";
    void OnCreate() override { g_calls.push_back(label + ".create"); }
    void OnEnable() override { g_calls.push_back(label + ".enable"); }
    void OnStart() override { g_calls.push_back(label + ".start"); }
    void OnUpdate() override { g_calls.push_back(label + ".update"); }
    void OnLateUpdate() override { g_calls.push_back(label + ".late"); }
    void OnDisable() override { g_calls.push_back(label + ".disable"); }
    void OnDestroy() override { g_calls.push_back(label + ".destroy"); }
};

class FixedRecorder : public Component {
public:
    int fixedSteps = 0;
    void OnFixedUpdate() override { ++fixedSteps; }
};

// Spawns a child object with a recorder from its first update.
class Spawner : public Component {
public:
    SceneObject* spawned = nullptr;
    void OnUpdate() override {
        // Limits the spawning to one object, as later updates find the pointer set.
        if (spawned) return;
        spawned = world()->CreateObject("spawned");
        // Holds the hooks back until the label is set, so the log reads s.create and not r.create.
        World::ConstructionScope scope(*world());
        spawned->Add<Recorder>()->label = "s";
    }
};

Recorder* AddRecorder(SceneObject* o, const std::string& label) {
    // Set the label before the hooks can run: build inside a construction scope.
    World::ConstructionScope scope(*o->world());
    auto* r = o->Add<Recorder>();
    r->label = label;
    return r;
}

class LifecycleTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(LifecycleTest, CreationFirstFrameAndUpdatesRunInOrder) {
    auto* a = Make("a");
    AddRecorder(a, "a");
    AddRecorder(Make("b"), "b");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
    g_calls.clear();
    world->Frame(0.02f);
    // The frame goes in passes over both components, first starts, then updates, then late
    // updates, and does not take a through all three before b.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late"}));
    g_calls.clear();
    world->Frame(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.update", "b.update", "a.late", "b.late"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledOrStarted) {
    auto* o = Make("o");
    Recorder* r;
    {
        // The hooks wait for the scope to close, and by then the component is already disabled, so
        // it is created without being enabled.
        World::ConstructionScope scope(*world);
        r = o->Add<Recorder>();
        r->SetEnabled(false);
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create"}));
    Frames(2);
    EXPECT_EQ(g_calls.size(), 1u);
    r->SetEnabled(true);
    r->SetEnabled(true);  // no second call for the same state
    world->Frame(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, InactiveChildGetsNoHooksUntilActivated) {
    auto* parent = Make("parent");
    auto* child = Make("child", parent);
    child->SetActive(false);
    AddRecorder(child, "c");
    Frames(2);
    EXPECT_TRUE(g_calls.empty());

    parent->SetActive(false);
    child->SetActive(true);  // still inactive in the hierarchy
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(g_calls.empty());

    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.create", "c.enable"}));
    g_calls.clear();
    parent->SetActive(false);
    // The state does not change here, so one disable is logged and not two.
    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.disable"}));
    g_calls.clear();
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.enable"}));  // created only once
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    auto* s = Make("spawner")->Add<Spawner>();
    world->Frame(0.02f);
    ASSERT_NE(s->spawned, nullptr);
    // Create and enable run in the middle of the update pass, but with no start yet the newcomer
    // gets neither an update nor a late update in this frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.create", "s.enable"}));
    g_calls.clear();
    world->Frame(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.start", "s.update", "s.late"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndAndTakesChildren) {
    auto* parent = Make("parent");
    auto* child = Make("child", parent);
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    Ref<SceneObject> parentRef(parent), childRef(child);
    world->Frame(0.02f);
    g_calls.clear();

    world->Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    world->Frame(0.02f);
    // The doomed objects still take part in the frame's updates. Then both disables come before
    // either destroy, with the parent first each time.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.update", "c.update", "p.late", "c.late", "p.disable",
                                                 "c.disable", "p.destroy", "c.destroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(world->roots().empty());
}

TEST_F(LifecycleTest, DestroyImmediateRunsHooksAtOnceAndSkipsUpdates) {
    auto* o = Make("o");
    auto* r = AddRecorder(o, "r");
    Ref<Recorder> ref(r);
    world->Frame(0.02f);
    g_calls.clear();
    // Destroys the component alone; its object lives on and can still be asked for a Recorder.
    world->DestroyImmediate(r);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.disable", "r.destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->Get<Recorder>(), nullptr);
    g_calls.clear();
    world->Frame(0.02f);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, NeverActiveObjectGetsNoDestroyHook) {
    auto* o = Make("o");
    o->SetActive(false);
    // The object is already inactive when the recorder is added, so OnCreate does not run, and
    // without it OnDestroy is left out too.
    AddRecorder(o, "r");
    world->DestroyImmediate(o);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, DestroyWithDelayUsesScaledTime) {
    Ref<SceneObject> o(Make("o"));
    world->Destroy(o.Get(), 0.1f);
    Frames(4);  // 0.08 s
    EXPECT_TRUE(o);
    // At scale 0 the next ten frames add no scaled time, so the clock stays at 0.08 s. The single
    // frame after the scale returns to 1 brings it to 0.1 s, and the delay is over.
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_TRUE(o);
    Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_FALSE(o);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    auto* f = Make("f")->Add<FixedRecorder>();
    world->Frame(0.02f);  // starts it; the first fixed step came before its start
    // Taken as a baseline, so that the checks below count just the steps made after the start.
    int before = f->fixedSteps;
    Frames(10, 0.05f);  // 0.5 s at 0.02 s steps
    // 0.5 s divided by 0.02 s gives 25. One frame of 0.05 s covers two and a half steps, so the
    // unused half has to carry over into the next frame for the total to come out.
    EXPECT_EQ(f->fixedSteps - before, 25);
    Time::SetTimeScale(0.0f);
    Frames(10, 0.05f);
    EXPECT_EQ(f->fixedSteps - before, 25);
}

TEST_F(LifecycleTest, ReferencesReadEmptyAfterDestructionAndCompareByIdentity) {
    auto* a = Make("a");
    auto* b = Make("b");
    Ref<SceneObject> ra(a), ra2(a), rb(b);
    Ref<Transform> rt(a->transform());
    EXPECT_TRUE(ra == ra2);
    EXPECT_FALSE(ra == rb);
    world->DestroyImmediate(a);
    EXPECT_FALSE(ra);
    // The transform goes with its object, so a reference to it reads empty too.
    EXPECT_FALSE(rt);
    EXPECT_TRUE(ra == nullptr);
    // A new object in the reused slot is not the old one.
    auto* c = Make("c");
    EXPECT_EQ(ra.Get(), nullptr);
    // Although a is gone, ra2 keeps its identity, so it must not match c even when c takes over
    // the slot.
    EXPECT_NE(Ref<SceneObject>(c), ra2);
}

TEST_F(LifecycleTest, FindsComponentsInChildrenAndParents) {
    auto* root = Make("root");
    auto* mid = Make("mid", root);
    auto* leaf = Make("leaf", mid);
    auto* r = leaf->Add<Recorder>();
    EXPECT_EQ(root->GetInChildren<Recorder>(), r);
    // The search upwards begins at the object itself, so leaf finds its own transform and not that
    // of mid.
    EXPECT_EQ(leaf->GetInParent<Transform>(), leaf->transform());
    mid->SetActive(false);
    EXPECT_EQ(root->GetInChildren<Recorder>(), nullptr);
    // Passing true includes inactive objects, which the plain call above skips.
    EXPECT_EQ(root->GetInChildren<Recorder>(true), r);
    // The path lookup also passes over leaf while its parent is inactive.
    EXPECT_EQ(world->Find("root/mid/leaf"), nullptr);
    mid->SetActive(true);
    EXPECT_EQ(world->Find("root/mid/leaf"), leaf);
    // A bare name also finds an object that is not a root.
    EXPECT_EQ(world->Find("leaf"), leaf);
    EXPECT_EQ(world->FindFirst<Recorder>(), r);
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
    auto* off = Make("off");
    off->SetActive(false);
    auto* o = Make("o");
    AddRecorder(o, "r");
    g_calls.clear();
    o->transform()->SetParent(off->transform());
    // The object's own active flag was not touched; the inactive parent alone causes the disable.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.disable"}));
    EXPECT_FALSE(o->activeInHierarchy());
    // Just off is left as a root, since o is now its child.
    EXPECT_EQ(world->roots().size(), 1u);
}

}  // namespace

namespace {

class Thrower : public Platform::Component {
public:
    int updates = 0;
    void OnStart() override { throw Platform::InvalidOperationError("start failed"); }
    void OnUpdate() override {
        // Counts before throwing, so the number shows how often the hook was entered.
        ++updates;
        throw Platform::InvalidOperationError("update failed");
    }
};

class ErrorsInHooksTest : public Testing::WorldTest {};

TEST_F(ErrorsInHooksTest, AnErrorEscapingAHookIsLoggedAndTheFrameGoesOn) {
    auto* t = Make("thrower")->Add<Thrower>();
    // This fixture has no SetUp of its own to clear the shared log, so entries from earlier tests
    // are dropped here.
    g_calls.clear();
    AddRecorder(Make("after"), "after");
    Frames(2);
    // Two frames give two updates: neither the failed start nor the error in the first update
    // stops the component from being called again.
    EXPECT_EQ(t->updates, 2);
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "start failed (in OnStart)"));
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "update failed (in OnUpdate)"));
    // This recorder was added after the thrower, so its two updates show that the error did not
    // cut the update pass short.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "after.update"), 2);
}

}  // namespace
