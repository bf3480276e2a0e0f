#include <gtest/gtest.h>

#include "platform/scene/world_system.h"
#include "support/world_fixture.h"

namespace {

struct Early : Platform::IWorldSystem {
    explicit Early(Platform::World&) {}
    int Order() const override { return -10; }
    int calls = 0;
    void AfterUpdate(float) override { ++calls; }
};

// Makes another system, ordered before itself, in the middle of a phase.
struct Maker : Platform::IWorldSystem {
    explicit Maker(Platform::World& w) : world(w) {}
    Platform::World& world;
    int calls = 0;
    void AfterUpdate(float) override {
        ++calls;
        world.System<Early>();
    }
};

class WorldSystemTest : public Testing::WorldTest {};

TEST_F(WorldSystemTest, ASystemMadeDuringAPhaseJoinsAfterItAndNobodyRunsTwice) {
    Maker& maker = world->System<Maker>();
    world->Frame(0.02f);
    EXPECT_EQ(maker.calls, 1);
    Early* early = world->FindSystem<Early>();
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->calls, 0);  // it joined after the phase that made it
    world->Frame(0.02f);
    EXPECT_EQ(maker.calls, 2);
    EXPECT_EQ(early->calls, 1);
}

}  // namespace
