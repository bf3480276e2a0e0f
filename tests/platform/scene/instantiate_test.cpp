/*
 * Checks how Instantiate copies a tree of objects through its reflected fields. The fixture builds
 * an inert prototype, a Tower with a Barrel child and a Turret on both, and wires references that
 * point inside the tree, outside it and into a nested record. Tests copy it and compare the result
 * with the template, while g_hooks records whose hooks ran and with what values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/instantiate.h"
#include "platform/scene/reflection.h"
#include "support/world_fixture.h"

namespace InstantiateTests {

std::vector<std::string> g_hooks;

// Held by value in Turret, so the references in marks sit in a vector inside a record, and copying
// has to reach them at that depth.
struct Stats {
    int hits = 0;
    std::vector<Platform::Ref<Platform::SceneObject>> marks;
};

class Turret : public Platform::Component {
public:
    float range = 5;
    Platform::Ref<Platform::SceneObject> barrel;  // inside the hierarchy
    Platform::Ref<Platform::SceneObject> target;  // outside it
    Platform::Ref<Turret> partner;
    Stats stats;
    Platform::ConfiguredEvent<> fired;
    int unregistered = 1;  // not registered: a copy keeps its constructed value

    void OnCreate() override { g_hooks.push_back("create " + name()); }
    // Logs range along with the name, which shows whether the copied 12 or the constructed 5 was
    // in place when the hook ran.
    void OnEnable() override {
        g_hooks.push_back("enable " + name() + " range " + std::to_string(int(range)));
    }
    void Fire() { ++stats.hits; }
};

// Not registered at all: copies leave it out.
class Stray : public Platform::Component {};

}  // namespace InstantiateTests

PLATFORM_REFLECT(InstantiateTests::Stats) {
    type.Field("hits", &Self::hits).Field("marks", &Self::marks);
}

// Leaves out unregistered, which the copy test relies on. Fire is registered under the same string
// that the fixture passes to AddPersistentCall.
PLATFORM_REFLECT(InstantiateTests::Turret) {
    type.Field("range", &Self::range)
        .Field("barrel", &Self::barrel)
        .Field("target", &Self::target)
        .Field("partner", &Self::partner)
        .Field("stats", &Self::stats)
        .Field("fired", &Self::fired)
        .Method("Fire", &Self::Fire);
}

namespace {

using namespace Platform;
using InstantiateTests::g_hooks;
using InstantiateTests::Turret;
using ::testing::ElementsAre;

class InstantiateTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_hooks.clear();
        // An inert prototype: Tower > Barrel, with a second turret on the barrel.
        proto = SceneObject::CreateInert("Tower");
        proto->tag = "Player";
        proto->layer = 9;
        proto->transform()->SetLocalPosition({1, 2, 3});
        SceneObject* barrel = proto->AddInertChild("Barrel");
        // Being inactive, the barrel shows that activeSelf is carried over, and it keeps its own
        // turret's hooks out of the log.
        barrel->SetActive(false);
        turret = static_cast<Turret*>(proto->AddComponent(std::make_unique<Turret>()));
        auto* second = static_cast<Turret*>(barrel->AddComponent(std::make_unique<Turret>()));
        outside = Make("Enemy");
        turret->range = 12;
        turret->barrel = barrel;
        turret->target = outside;
        // Together with second->partner below, this makes a cycle that a copy has to reproduce
        // between its own two turrets.
        turret->partner = second;
        turret->stats.marks = {Ref<SceneObject>(barrel), Ref<SceneObject>(outside)};
        turret->unregistered = 99;
        turret->SetEnabled(false);
        second->partner = turret;
        turret->fired.AddPersistentCall(second, "Fire");
    }
    // The fixture owns the prototype through a unique_ptr and releases it before the base class
    // tears down.
    void TearDown() override {
        proto.reset();
        WorldTest::TearDown();
    }

    std::unique_ptr<SceneObject> proto;
    // Points into proto, so it is no longer valid once proto is reset.
    Turret* turret = nullptr;
    SceneObject* outside = nullptr;
};

TEST_F(InstantiateTest, CopiesRegisteredFieldsAndRemapsReferencesIntoTheCopy) {
    // Given a component, Instantiate copies the whole object it sits on, children included, and
    // returns the matching component of the copy.
    Turret* copy = Instantiate(turret);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, turret);
    SceneObject* root = copy->sceneObject();
    EXPECT_FALSE(root->isInert());
    EXPECT_EQ(root->name, "Tower");
    EXPECT_EQ(root->tag, "Player");
    EXPECT_EQ(root->layer, 9);
    EXPECT_EQ(root->transform()->localPosition(), Vector3(1, 2, 3));
    SceneObject* barrel = root->transform()->Find("Barrel")->sceneObject();
    EXPECT_FALSE(barrel->activeSelf());
    auto* second = barrel->Get<Turret>();
    ASSERT_NE(second, nullptr);

    EXPECT_EQ(copy->range, 12);
    EXPECT_FALSE(copy->enabled());
    EXPECT_EQ(copy->barrel.Get(), barrel) << "inside the hierarchy: the copy";
    EXPECT_EQ(copy->target.Get(), outside) << "outside: kept";
    EXPECT_EQ(copy->partner.Get(), second);
    EXPECT_EQ(second->partner.Get(), copy);
    ASSERT_EQ(copy->stats.marks.size(), 2u);
    EXPECT_EQ(copy->stats.marks[0].Get(), barrel) << "references in embedded records are remapped too";
    EXPECT_EQ(copy->stats.marks[1].Get(), outside);
    EXPECT_EQ(copy->unregistered, 1) << "an unregistered field keeps its constructed value";

    // The copy's configured event calls the copy's barrel turret, not the template's.
    copy->fired.Invoke();
    EXPECT_EQ(second->stats.hits, 1);
    EXPECT_EQ(turret->partner->stats.hits, 0);
}

TEST_F(InstantiateTest, HooksRunOnTheCopyAfterEveryFieldIsSetAndNeverOnTheTemplate) {
    // SetUp leaves this turret disabled; without enabling it here the copy would log no enable
    // line.
    turret->SetEnabled(true);
    SceneObject* a = Instantiate(proto.get(), Vector3(10, 0, 0), Math::Euler(0, 90, 0));
    // OnCreate sees the copied range: fields are set before the hooks. The barrel is inactive.
    EXPECT_THAT(g_hooks, ElementsAre("create Tower", "enable Tower range 12"));
    EXPECT_TRUE(Math::Approximately(a->transform()->position(), Vector3(10, 0, 0)));
    EXPECT_TRUE(Math::Approximately(a->transform()->eulerAngles().y, 90.0f));
    EXPECT_FALSE(turret->wasCreated());
    // Gives the copy time to start, while the inert template stays unstarted through the same
    // frames.
    Frames(2);
    EXPECT_FALSE(turret->wasStarted());
    EXPECT_TRUE(a->Get<Turret>()->wasStarted());
}

TEST_F(InstantiateTest, PlacesInWorldSpaceUnderAParent) {
    SceneObject* parent = Make("Parent");
    parent->transform()->SetPosition({5, 0, 0});
    parent->transform()->SetRotation(Math::Euler(0, 90, 0));
    // The position and rotation are world values. The parent stands at x 5 and is turned 90
    // degrees about y, so the world offset (0, 0, 3) becomes a local offset along x, yet the world
    // position must read back as given.
    SceneObject* a = Instantiate(proto.get(), Vector3(5, 0, 3), Math::Identity(), parent->transform());
    EXPECT_EQ(a->parent(), parent);
    EXPECT_TRUE(Math::Approximately(a->transform()->position(), Vector3(5, 0, 3)));
    // Measured as an angle because a quaternion and its negation are the same rotation, which a
    // comparison by components would miss.
    EXPECT_LT(Math::Angle(a->transform()->rotation(), Math::Identity()), 0.01f);
    // Without a placement the template's local placement is kept.
    SceneObject* b = Instantiate(proto.get(), parent->transform());
    EXPECT_TRUE(Math::Approximately(b->transform()->localPosition(), Vector3(1, 2, 3)));
}

TEST_F(InstantiateTest, CopiesOfLiveObjectsAndUnregisteredComponents) {
    proto->AddComponent(std::make_unique<InstantiateTests::Stray>());
    SceneObject* first = Instantiate(proto.get());
    // The component that cannot be copied is dropped with a logged error, and the rest of the
    // object is still copied.
    EXPECT_EQ(first->Get<InstantiateTests::Stray>(), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Cannot copy a component of type"));
    // A live object copies the same way; its references into itself point at the new copy.
    SceneObject* second = Instantiate(first);
    EXPECT_EQ(second->Get<Turret>()->barrel.Get(), second->transform()->Find("Barrel")->sceneObject());
    // The cast gives nullptr a pointer type to select what is being copied; a null template gives
    // null back.
    EXPECT_EQ(Instantiate(static_cast<SceneObject*>(nullptr)), nullptr);
}

}  // namespace
