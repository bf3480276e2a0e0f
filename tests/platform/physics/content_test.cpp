/*
 * Checks that colliders and bodies described in JSON arrive in the physics with their values.
 * SetUp writes a build list, a mesh, a template and a scene; the test then loads the scene and the
 * template by name and probes the result with raycasts, an overlap query and getters. A frame runs
 * after loading and again after instantiating, before the physics is asked about the new objects.
 * Finally the live ball is written back to JSON, which covers the opposite direction.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/render/mesh.h"
#include "platform/scene/content_fixture.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/json_writer.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"

namespace {

using namespace Platform;

// Content configures colliders and bodies through the registry, meshes included.
class PhysicsContentTest : public Testing::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        Write("build.json", R"({"scenes": ["Field"]})");
        Write("assets/meshes/ground.json", R"({"type": "Platform::Mesh",
            "vertices": [[-10, 0, -10], [10, 0, -10], [10, 0, 10], [-10, 0, 10]],
            "colors": [[1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 0], [1, 1, 1, 1]],
            "triangles": [0, 2, 1, 0, 3, 2]})");
        Write("templates/ball.json", R"({"name": "Ball", "layer": 3, "components": [
            {"type": "Platform::SphereCollider", "radius": 0.75, "center": [0, 0.5, 0], "isTrigger": true},
            {"type": "Platform::RigidBody", "isKinematic": true, "mass": 2, "maxAngularSpeed": 45}]})");
        Write("scenes/Field.json", R"({"objects": [
            {"name": "Ground", "components": [{"type": "Platform::MeshCollider", "sharedMesh": {"asset": "meshes/ground"}}]},
            {"name": "Wall", "transform": {"position": [0, 1, 5]},
             "components": [{"type": "Platform::BoxCollider", "size": [4, 2, 0.5]},
                            {"type": "Platform::CapsuleCollider", "radius": 0.2, "height": 3, "axis": 0, "enabled": false}]}
        ]})");
    }
};

TEST_F(PhysicsContentTest, SceneAndTemplateFieldsReachThePhysics) {
    world->System<SceneManager>().LoadScene("Field");
    Frames(1);
    ASSERT_NE(world->Find("Ground"), nullptr);
    auto& physics = world->System<PhysicsWorld>();

    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Vector3(5, 10, -1), Vector3(0, -1, 0), hit));
    auto* ground = dynamic_cast<MeshCollider*>(hit.collider.Get());
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->sharedMesh()->assetId(), "meshes/ground");
    // Triangle 0 joins vertices 0, 2 and 1, the half of the square where x is greater than z, and
    // the ray comes down at x = 5, z = -1.
    EXPECT_EQ(hit.triangleIndex, 0);
    EXPECT_EQ(ground->mesh()->colors[2].a, 0.0f);

    ASSERT_TRUE(physics.Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider->name(), "Wall");
    // The wall is centred at z = 5 and 0.5 deep, so its near face is at 4.75.
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
    auto* capsule = world->Find("Wall")->Get<CapsuleCollider>();
    EXPECT_FALSE(capsule->enabled());
    EXPECT_EQ(capsule->axis(), 0);

    auto* prototype = world->System<TemplateLibrary>().Load<SphereCollider>("ball");
    ASSERT_NE(prototype, nullptr);
    EXPECT_FALSE(prototype->isInPhysics()) << "templates are inert";
    // Instantiating from the collider returns the copy's collider, and the other components come
    // along: the body is fetched from the same object below.
    SphereCollider* ball = Instantiate(prototype, Vector3(0, 2, 0), Math::Identity());
    Frames(1);
    EXPECT_TRUE(ball->isInPhysics());
    EXPECT_TRUE(ball->isTrigger());
    EXPECT_EQ(ball->radius(), 0.75f);
    auto* body = ball->Get<RigidBody>();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->mass(), 2.0f);
    EXPECT_EQ(body->maxAngularSpeed(), 45.0f);
    EXPECT_EQ(ball->attachedRigidBody(), body);
    std::array<Collider*, 4> found{};
    // The ball's centre is at y = 2 + 0.5 = 2.5 from its placement and its own offset. The mask
    // admits only layer 3, so a count of 1 shows that the template's layer was carried over and
    // that the query finds triggers too.
    EXPECT_EQ(physics.OverlapSphere(Vector3(0, 2.5f, 0), 0.1f, found, LayerMask::Of(3).value), 1);

    const std::string text = WriteJson(*TypeRegistry::Find<SphereCollider>(), ball);
    EXPECT_THAT(text, ::testing::HasSubstr(R"("radius":0.75)"));
    EXPECT_THAT(text, ::testing::HasSubstr(R"("isTrigger":true)"));
}

}  // namespace
