/*
 * Writes a build list and two small scenes as JSON, loads the first and moves riders into its
 * trigger gate to see which of them brings on the second. The rider without a PlayerController
 * goes first and must leave "Here" active, before the one with it opens "There".
 */
#include <gtest/gtest.h>

#include "../platform/scene/content_fixture.h"
#include "kit/player_controller.h"
#include "kit/scene_transition.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/content.h"
#include "platform/scene/scene_manager.h"

namespace {

using namespace Platform;

class SceneTransitionTest : public Testing::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        Write("build.json", R"({"scenes": ["Here", "There"]})");
        Write("scenes/Here.json", R"({"objects": [{"name": "Gate", "components": [
            {"type": "Platform::BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
            {"type": "Fieldkit::SceneTransition", "sceneName": "There"}]}]})");
        Write("scenes/There.json", R"({"objects": [{"name": "Arrived"}]})");
        world->System<PhysicsWorld>();
        world->System<SceneManager>().LoadScene("Here");
        world->Frame(0.02f);
    }
    SceneObject* Rider(bool player) {
        SceneObject* o = Make(player ? "Player" : "Stranger");
        // Ten units away is well clear of the gate's box of side 2 at the origin, so entering the
        // trigger is a separate, later step.
        o->transform()->SetPosition({0, 0, 10});
        o->Add<BoxCollider>()->SetSize({1, 1, 1});
        o->Add<RigidBody>()->SetKinematic(true);
        if (player) o->Add<Fieldkit::PlayerController>();
        world->KeepAcrossLoads(o);
        return o;
    }
};

TEST_F(SceneTransitionTest, AGateOpensForThePlayerOnly) {
    SceneObject* stranger = Rider(false);
    Frames(2);
    stranger->transform()->SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_EQ(world->System<SceneManager>().activeScene().name, "Here");
    SceneObject* player = Rider(true);
    Frames(2);
    // The stranger still stands in the gate, so it has to react to a second body entering while
    // the first is inside.
    player->transform()->SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_EQ(world->System<SceneManager>().activeScene().name, "There");
    EXPECT_NE(world->Find("Arrived"), nullptr);
}

}  // namespace
