/*
 * Checks the generic pool, its version for scene components, and singletons. The plain pool tests
 * use factories that number their items in the order of making, so the expected numbers reveal the
 * order of handing out. The component pool and singleton tests need a world, since they switch
 * scene objects on and off, destroy them or unload the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/pool.h"
#include "core/singleton.h"
#include "support/world_fixture.h"

using namespace Rampart;

namespace {

TEST(PoolTest, GrowsUpFrontThenOneAtATimeAndHandsOutLastReturnedFirst) {
    int made = 0;
    Pool<int> pool([&] { return ++made; }, 3);
    EXPECT_EQ(made, 3);
    // Items 1, 2 and 3 are ready and the newest goes out first, giving 3, 2, 1. The fourth request
    // makes item 4 on demand.
    int a = pool.Get(), b = pool.Get(), c = pool.Get();
    EXPECT_EQ(made, 3);
    int d = pool.Get();
    EXPECT_EQ(made, 4);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{3, 2, 1, 4}));
    pool.Return(b);
    pool.Return(d);
    EXPECT_EQ(pool.Get(), d);
    EXPECT_EQ(pool.Get(), b);
}

TEST(PoolTest, ReturnFailuresAndReturnAll) {
    Pool<int> pool([n = 0]() mutable { return ++n; }, 2);
    int a = pool.Get();
    pool.Return(a);
    try {
        pool.Return(a);
        FAIL() << "second return accepted";
    } catch (const Platform::InvalidOperationError& e) {
        // Finding the text with rfind at position 0 is a starts-with test, leaving the rest of the
        // message open. The 2 is the item itself: of the two made up front, the later one was
        // handed out.
        EXPECT_EQ(std::string(e.what()).rfind(
                      "Trying to return an item to a pool that does not contain it: 2, ", 0),
                  0u);
    }
    // An item the pool never made is refused with the same kind of error as one returned twice.
    EXPECT_THROW(pool.Return(99), Platform::InvalidOperationError);
    int resets = 0;
    // Both items have to be out here, since the callback is expected once for each item that
    // ReturnAll takes back.
    pool.Get();
    pool.Get();
    pool.ReturnAll([&](int) { ++resets; });
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(pool.available().size(), 2u);
    EXPECT_THROW(Pool<int>(nullptr), Platform::ArgumentNullError);
}

TEST(PoolTest, FactoryThatYieldsNothingCannotGrow) {
    // A derived pool whose growth adds nothing: Get must fail, not hand out garbage.
    struct Stuck : Pool<int> {
        Stuck() : Pool<int>([] { return 0; }) {}
        // Returns a number but adds no item to the pool, so Get must look again after growing
        // instead of trusting that it worked.
        int AddNewElement() override { return 0; }
    } pool;
    try {
        pool.Get();
        FAIL();
    } catch (const Platform::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Failed to grow pool");
    }
}

class Marker : public Platform::Component {};

class ComponentPoolTest : public Testing::WorldTest {};

TEST_F(ComponentPoolTest, PooledObjectsAreOffUntilHandedOut) {
    EngineComponentPool<Marker> pool([this] { return Make("copy")->Add<Marker>(); }, 2);
    for (Marker* m : pool.all())
        EXPECT_FALSE(m->sceneObject()->activeSelf());
    Marker* m = pool.Get();
    EXPECT_TRUE(m->sceneObject()->activeSelf());
    pool.ReturnAll();
    EXPECT_FALSE(m->sceneObject()->activeSelf());
}

class Manager : public Singleton<Manager> {
public:
    int created = 0;
    void OnCreate() override {
        // The base step has to be called from the override, as it does the singleton's own
        // registration and duplicate check. The count after it shows that the rest of the override
        // runs for a duplicate too.
        Singleton::OnCreate();
        ++created;
    }
};

class Keeper : public PersistentSingleton<Keeper> {};

TEST_F(ComponentPoolTest, SingletonKeepsTheFirstAndDestroysDuplicates) {
    Manager* first = Make("first")->Add<Manager>();
    Platform::Ref<Platform::SceneObject> second(Make("second"));
    Manager* dup = second->Add<Manager>();
    EXPECT_EQ(dup->created, 1);  // its own steps still ran once
    EXPECT_EQ(Manager::instance(), first);
    // The duplicate never replaces the first instance, but its whole scene object is gone only
    // after a frame.
    world->Frame(0.02f);
    EXPECT_FALSE(second);
    EXPECT_EQ(Manager::instance(), first);
    world->DestroyImmediate(first);
    EXPECT_FALSE(Manager::instanceExists());
    EXPECT_EQ(Manager::instance(), nullptr);

    Keeper* k = Make("keeper")->Add<Keeper>();
    EXPECT_TRUE(world->IsKeptAcrossLoads(k->sceneObject()));
    // Unloading removes the scene's ordinary objects, and the persistent singleton must come
    // through as the same instance.
    world->UnloadSceneObjects();
    EXPECT_EQ(Keeper::instance(), k);
}

}  // namespace
