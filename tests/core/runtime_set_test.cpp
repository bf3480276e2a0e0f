/*
 * Checks that components join a shared set when they become enabled and leave it when they are
 * disabled, switched off, destroyed or unloaded. Each component holds a pointer to its set, and
 * the tests read the set's Items directly. The pointer must be in place before the component is
 * first enabled, which decides how the objects are built here.
 */
#include <gtest/gtest.h>

#include "core/stars_runtime_set.h"
#include "core/thing_runtime_set.h"
#include "level/star.h"
#include "level/thing.h"
#include "platform/scene/log.h"
#include "support/world_fixture.h"

namespace {

using Rampart::Star;
using Rampart::StarsRuntimeSet;
using Rampart::Thing;
using Rampart::ThingRuntimeSet;

class RuntimeSetTest : public Testing::WorldTest {
protected:
    Star* MakeStar(const char* name) {
        Platform::SceneObject* o = Make(name);
        // With the object switched off, adding the star does not enable it yet, so RuntimeSet can
        // be filled in first. Switching the object on then makes the star join.
        o->SetActive(false);
        Star* star = o->Add<Star>();
        star->RuntimeSet = &stars;
        o->SetActive(true);
        return star;
    }

    StarsRuntimeSet stars;
};

TEST_F(RuntimeSetTest, MembersJoinInOrderOnceAndLeaveWhenAsked) {
    Star* a = MakeStar("a");
    Star* b = MakeStar("b");
    stars.Add(a);  // already a member
    ASSERT_EQ(stars.Items.size(), 2u);
    EXPECT_EQ(stars.Items[0], a);
    EXPECT_EQ(stars.Items[1], b);
    stars.Remove(a);
    stars.Remove(a);  // no longer a member
    ASSERT_EQ(stars.Items.size(), 1u);
    EXPECT_EQ(stars.Items[0], b);
}

TEST_F(RuntimeSetTest, AStarIsAMemberWhileItIsEnabled) {
    Star* star = MakeStar("star");
    star->SetEnabled(true);  // enabled twice without a disable in between
    EXPECT_EQ(stars.Items.size(), 1u);
    star->SetEnabled(false);
    EXPECT_TRUE(stars.Items.empty());
    star->SetEnabled(true);
    star->sceneObject()->SetActive(false);
    EXPECT_TRUE(stars.Items.empty()) << "an object switched off takes its star out";
    // The star joins again here, so that the destruction below has a member to take out.
    star->sceneObject()->SetActive(true);
    world->DestroyImmediate(star->sceneObject());
    EXPECT_TRUE(stars.Items.empty()) << "a destroyed star leaves the set";
}

TEST_F(RuntimeSetTest, ThingsOfEveryReferringComponentShareOneSet) {
    ThingRuntimeSet things;
    for (const char* name : {"left", "right"}) {
        Platform::SceneObject* o = Make(name);
        o->SetActive(false);
        o->Add<Thing>()->RuntimeSet = &things;
        o->SetActive(true);
    }
    EXPECT_EQ(things.Items.size(), 2u);
    // The set is local to this test while the two components point to it, so they have to be
    // disabled before it goes out of scope.
    world->UnloadSceneObjects();
    EXPECT_TRUE(things.Items.empty()) << "unloading the scene disables its members";
}

TEST_F(RuntimeSetTest, AMemberWithoutASetSaysSo) {
    // The object is already on, so the star is enabled as soon as it is added, before a set could
    // be assigned.
    Make("lost")->Add<Star>();
    EXPECT_TRUE(
        Platform::Log::Contains(Platform::LogLevel::Error, "[LEVEL] Star has no star set configured"));
}

}  // namespace
