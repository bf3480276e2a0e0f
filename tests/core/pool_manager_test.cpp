/*
 * Checks how copies of a template are handed out, taken back and reused, with and without a pool
 * manager in the world. The fixture builds a template outside the scene, carrying a Unit that
 * counts creations and a Poolable with a capacity of 3. Tests take copies with
 * Poolable::TryGetPoolable and give them back with TryPool; neither call is passed a manager, so
 * which one is present, and whether it has had its first frame, decides the outcome.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/pool_manager.h"
#include "core/poolable.h"
#include "platform/scene/reflection.h"
#include "support/world_fixture.h"

namespace PoolTests {
// Counts the copies made of a template.
class Unit : public Platform::Component {
public:
    // Shared by all tests in the process, so SetUp must reset it before a test can compare it with
    // an exact number.
    static inline int created = 0;
    void OnCreate() override { ++created; }
};
}  // namespace PoolTests

PLATFORM_REFLECT(PoolTests::Unit) {}

using namespace Rampart;
using PoolTests::Unit;

namespace {

class PoolManagerTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Unit::created = 0;
        // The template's own Unit does not add to the count: after a pool of three is made, the
        // tests expect exactly 3, not 4.
        prefab = Platform::SceneObject::CreateInert("unit");
        prefab->Add<Unit>();
        poolable = prefab->Add<Poolable>();
        poolable->initialPoolCapacity = 3;
    }
    // Passing false gives a manager that has started but has no pool yet, for the tests where the
    // first use has to create one.
    PoolManager* MakeManager(bool listPrefab) {
        auto* m = Make("pools")->Add<PoolManager>();
        if (listPrefab) m->poolables.push_back(poolable);
        world->Frame(0.02f);  // first frame makes the listed pools
        return m;
    }
    std::unique_ptr<Platform::SceneObject> prefab;
    Poolable* poolable = nullptr;
};

TEST_F(PoolManagerTest, CopiesAreMadeUpFrontSwitchedOffAndUnderTheManager) {
    PoolManager* manager = MakeManager(true);
    const auto* pool = manager->FindPool(poolable);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(Unit::created, 3);
    for (Poolable* p : pool->all()) {
        EXPECT_FALSE(p->sceneObject()->activeSelf());
        EXPECT_EQ(p->transform()->parent(), manager->transform());
    }
    // The three copies made up front are handed out first, leaving the count at 3; the fourth
    // request finds the pool empty and makes just one more.
    Platform::SceneObject* a = Poolable::TryGetPoolable(prefab.get());
    Poolable::TryGetPoolable(prefab.get());
    Poolable::TryGetPoolable(prefab.get());
    EXPECT_EQ(Unit::created, 3);
    EXPECT_TRUE(a->activeSelf());
    Poolable::TryGetPoolable(prefab.get());
    EXPECT_EQ(Unit::created, 4);
    EXPECT_FALSE(prefab->activeInHierarchy());  // the template never becomes part of the scene
}

TEST_F(PoolManagerTest, TheLastReturnedCopyComesBackFirst) {
    MakeManager(true);
    Platform::SceneObject* a = Poolable::TryGetPoolable(prefab.get());
    Platform::SceneObject* b = Poolable::TryGetPoolable(prefab.get());
    // The pool works as a stack: b goes back first and a last, so a must come out before b.
    Poolable::TryPool(b);
    Poolable::TryPool(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(Poolable::TryGetPoolable(prefab.get()), a);
    EXPECT_EQ(Poolable::TryGetPoolable(prefab.get()), b);
    // Handing the same copy back twice is an error of the pool.
    Poolable::TryPool(a);
    EXPECT_THROW(Poolable::TryPool(a), Platform::InvalidOperationError);
}

TEST_F(PoolManagerTest, UnlistedTemplatesGetAPoolOnFirstUse) {
    PoolManager* manager = MakeManager(false);
    EXPECT_EQ(manager->FindPool(poolable), nullptr);
    Poolable* copy = Poolable::TryGetPoolable<Poolable>(prefab.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(manager->FindPool(poolable), nullptr);
    EXPECT_EQ(copy->pool, manager->FindPool(poolable));
}

TEST_F(PoolManagerTest, WithoutAManagerCopiesArePlainAndTryPoolDestroysThem) {
    // The Ref turns false once its object is destroyed, which can be tested, whereas a raw pointer
    // would be left dangling. The frame after TryPool gives the destruction time to take place.
    Platform::Ref<Platform::SceneObject> copy(Poolable::TryGetPoolable(prefab.get()));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeSelf());
    Poolable::TryPool(copy.Get());
    world->Frame(0.02f);
    EXPECT_FALSE(copy);
}

TEST_F(PoolManagerTest, ACopyFromAnEarlierManagerIsDestroyedNotReturned) {
    PoolManager* first = MakeManager(true);
    Platform::SceneObject* out = Poolable::TryGetPoolable(prefab.get());
    // Pooled copies are children of their manager, and destroying an object takes its children
    // along. Detaching the copy lets it outlive the manager.
    out->transform()->SetParent(nullptr);
    Platform::Ref<Platform::SceneObject> ref(out);
    world->DestroyImmediate(first->sceneObject());
    MakeManager(true);  // a new scene's manager
    // The new manager has a pool for the same template, but this copy did not come from it. It
    // must be destroyed rather than mixed in with that pool's own copies.
    Poolable::TryPool(out);
    world->Frame(0.02f);
    EXPECT_FALSE(ref);
}

// A wave started in the same frame as its scene takes copies before the manager's first frame.
TEST_F(PoolManagerTest, CopiesTakenBeforeTheFirstFrameGoBackToTheirPool) {
    auto* manager = Make("pools")->Add<PoolManager>();
    manager->poolables.push_back(poolable);
    // This request makes the pool before the manager has started. The start then finds the
    // template in its list and must keep that pool, or the copy already out could not go back.
    Platform::SceneObject* early = Poolable::TryGetPoolable(prefab.get());
    const auto* pool = manager->FindPool(poolable);
    ASSERT_NE(pool, nullptr);
    world->Frame(0.02f);  // the manager starts
    EXPECT_EQ(manager->FindPool(poolable), pool) << "the pool the copy came from is kept";
    Poolable::TryPool(early);
    EXPECT_FALSE(early->activeSelf());
    EXPECT_EQ(Poolable::TryGetPoolable(prefab.get()), early);
    // Three creations mean one pool; had the start built a second one, there would be six.
    EXPECT_EQ(Unit::created, 3);
}

TEST_F(PoolManagerTest, ListingATemplateTwiceIsAnError) {
    auto* m = Make("pools")->Add<PoolManager>();
    m->poolables = {poolable, poolable};
    // The duplicate shows up when the manager starts, and the failure is read from the log because
    // nothing is thrown out of the frame.
    world->Frame(0.02f);
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "same key"));
}

}  // namespace
