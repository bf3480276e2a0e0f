#include <gtest/gtest.h>

#include <memory>

#include "kit/foot_step_effect.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_system.h"
#include "support/world_fixture.h"

namespace {

using namespace Platform;
using Fieldkit::FootStepEffect;

constexpr float kGround = 2.0f;

// A 4 x 4 floor around the origin: triangle 0 is (v0, v1, v2) below the diagonal z = x,
// triangle 1 is (v0, v2, v3) above it.
std::shared_ptr<CollisionMesh> Floor(float a0, float a1, float a2, float a3) {
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->colors = {Color(1, 1, 1, a0), Color(1, 1, 1, a1), Color(1, 1, 1, a2), Color(1, 1, 1, a3)};
    return mesh;
}

class FootStepEffectTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        world->System<PhysicsWorld>();
        ground = Make("Ground");
        ground->transform()->SetPosition({0, kGround, 0});
        floor = ground->Add<MeshCollider>();

        character = Make("Character");
        SceneObject* start = Make("RayStart", character);
        start->transform()->SetLocalPosition({0, 1, 0});
        SceneObject* offset = Make("DustOffset", character);
        offset->transform()->SetLocalPosition({0, 5, 0});
        dust = Make("Dust", offset)->Add<ParticleSystem>();
        effect = character->Add<FootStepEffect>();
        effect->rayStart = start->transform();
        effect->particleOffset = offset->transform();
        effect->PS = dust;
    }
    // Stands the character on the ground at (x, z) and runs a frame.
    void StandAt(float x, float z) {
        character->transform()->SetPosition({x, kGround + 0.3f, z});
        Frames(1);
    }

    SceneObject* ground = nullptr;
    MeshCollider* floor = nullptr;
    SceneObject* character = nullptr;
    ParticleSystem* dust = nullptr;
    FootStepEffect* effect = nullptr;
};

TEST_F(FootStepEffectTest, DustOnlyNearPaintedCorners) {
    floor->SetMesh(Floor(1, 1, 1, 1));
    dust->emission.enabled = true;
    StandAt(1.5f, 1.5f);
    EXPECT_FALSE(dust->emission.enabled) << "unpainted ground";

    floor->SetMesh(Floor(1, 1, 0, 1));
    Frames(1);
    StandAt(1.5f, 1.5f);  // nearest corner: v2, painted
    EXPECT_TRUE(dust->emission.enabled);
    EXPECT_NEAR(effect->particleOffset->localPosition().y, -0.3f, 1e-5f) << "emitter moved to ground height";
    EXPECT_EQ(effect->particleOffset->localPosition().x, 0.0f);

    StandAt(-1.5f, -1.5f);  // nearest corner: v0
    EXPECT_FALSE(dust->emission.enabled);
    StandAt(1.4f, 1.5f);  // the other triangle, where v2 is corner 1
    EXPECT_TRUE(dust->emission.enabled);
}

TEST_F(FootStepEffectTest, EqualDistancesGoToTheLowerCorner) {
    // (0, -1.5) lies in triangle 0, equally far from its corners 0 (v0) and 1 (v1).
    floor->SetMesh(Floor(0, 1, 1, 1));
    StandAt(0.0f, -1.5f);
    EXPECT_TRUE(dust->emission.enabled);
    floor->SetMesh(Floor(1, 0, 1, 1));
    Frames(1);
    StandAt(0.0f, -1.5f);
    EXPECT_FALSE(dust->emission.enabled);
}

TEST_F(FootStepEffectTest, GroundWithoutAMeshLeavesTheEmitterAlone) {
    world->DestroyImmediate(floor);
    ground->Add<BoxCollider>()->SetSize(Vector3(10, 0.1f, 10));
    for (bool state : {true, false}) {
        dust->emission.enabled = state;
        StandAt(1.5f, 1.5f);
        EXPECT_EQ(dust->emission.enabled, state);
    }
    // Nothing below at all.
    character->transform()->SetPosition({50, 0, 50});
    Frames(1);
    EXPECT_FALSE(dust->emission.enabled);
}

}  // namespace
