/*
 * Checks that a scene reloader track reloads the scene of its bound object, but only at full
 * weight. An object added during play serves as the sign: it vanishes when the scene is loaded
 * afresh.
 */
#include <gtest/gtest.h>

#include "cutscenes/scene_reloader_track.h"
#include "cutscenes/track_harness.h"
#include "platform/scene/scene_manager.h"
#include "support/shipped_scene_fixture.h"

using namespace Rampart;

namespace {

class SceneReloaderTest : public Testing::ShippedSceneTest {
protected:
    void SetUp() override {
        ShippedSceneTest::SetUp();
        world->System<Platform::SceneManager>().LoadScene("Sandbox");
        Frames(1);
    }
};

TEST_F(SceneReloaderTest, ReloadsTheBoundObjectsSceneWhileAClipPlaysAlone) {
    Platform::SceneObject* sun = world->Find("Sun");
    ASSERT_NE(sun, nullptr);
    Make("Dropped Hat");  // made in play: a fresh load of the scene has none
    Testing::TrackHarness<SceneReloaderTrack> h;
    h.track.clips.emplace_back();
    h.Start(sun->transform());  // any component binds as its scene object
    h.Frame({0.9f});
    // As many frames as the real reload is allowed below, so a late one would show here.
    Frames(30);
    EXPECT_NE(world->Find("Dropped Hat"), nullptr) << "a blending clip reloads nothing";
    h.Frame({1.0f});
    // The reload need not finish within the frame that asks for it, so this waits, with a limit.
    for (int i = 0; i < 30 && world->Find("Dropped Hat"); ++i)
        Frames(1);
    EXPECT_EQ(world->Find("Dropped Hat"), nullptr);
    EXPECT_NE(world->Find("Sun"), nullptr);
    EXPECT_EQ(Platform::SceneManager::Current().activeScene().name, "Sandbox");
}

}  // namespace
