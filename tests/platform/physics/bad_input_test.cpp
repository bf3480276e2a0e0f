/*
 * Feeds the physics unusable shapes, NaN values, zero scales and bad layer settings, and checks
 * that each is refused or left out without upsetting the rest. Most tests follow one path: put the
 * bad value in, step, check the collider and the log, then put a good value in and step again to
 * see it recover. Counts of logged errors matter as much as the results, because one fault must
 * not be reported on every step.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "physics_fixture.h"
#include "platform/scene/log.h"

namespace {

using namespace Platform;
using Testing::PhysicsTest;

class BadInputTest : public PhysicsTest {};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST_F(BadInputTest, UnusableShapesAreLoggedAndLeftOut) {
    // Each row pairs a build that adds a broken collider with a mend that repairs that same
    // collider. The lambdas capture nothing, so they fit plain function pointers, and mend can
    // cast down safely only because it belongs to the build beside it.
    struct Case {
        const char* name;
        Collider* (*build)(SceneObject*);
        void (*mend)(Collider*);
    };
    const Case cases[] = {
        {"box of size zero",
         [](SceneObject* o) -> Collider* {
             auto* c = o->Add<BoxCollider>();
             c->size = Vector3(0.0f);
             return c;
         },
         [](Collider* c) { static_cast<BoxCollider*>(c)->size = Vector3(1.0f); }},
        {"box with a negative size",
         [](SceneObject* o) -> Collider* {
             auto* c = o->Add<BoxCollider>();
             c->size = Vector3(1, -1, 1);
             return c;
         },
         [](Collider* c) { static_cast<BoxCollider*>(c)->size = Vector3(1.0f); }},
        {"box with a NaN centre",
         [](SceneObject* o) -> Collider* {
             auto* c = o->Add<BoxCollider>();
             c->center = Vector3(kNaN);
             return c;
         },
         [](Collider* c) { static_cast<BoxCollider*>(c)->center = Vector3(0.0f); }},
        {"sphere of radius zero",
         [](SceneObject* o) -> Collider* {
             auto* c = o->Add<SphereCollider>();
             c->radius = 0.0f;
             return c;
         },
         [](Collider* c) { static_cast<SphereCollider*>(c)->radius = 0.5f; }},
        {"capsule with a negative height",
         [](SceneObject* o) -> Collider* {
             auto* c = o->Add<CapsuleCollider>();
             c->height = -2.0f;
             return c;
         },
         [](Collider* c) { static_cast<CapsuleCollider*>(c)->height = 2.0f; }},
        {"capsule on axis 3",
         [](SceneObject* o) -> Collider* {
             auto* c = o->Add<CapsuleCollider>();
             c->axis = 3;
             return c;
         },
         [](Collider* c) { static_cast<CapsuleCollider*>(c)->axis = 1; }},
        {"mesh collider without a mesh", [](SceneObject* o) -> Collider* { return o->Add<MeshCollider>(); },
         [](Collider* c) {
             auto mesh = std::make_shared<CollisionMesh>();
             mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}};
             mesh->indices = {0, 1, 2};
             static_cast<MeshCollider*>(c)->mesh = mesh;
         }},
        {"mesh with an index out of range",
         [](SceneObject* o) -> Collider* {
             auto* c = o->Add<MeshCollider>();
             auto mesh = std::make_shared<CollisionMesh>();
             mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}};
             // With three vertices the valid indices are 0 to 2, so 3 is one past the end.
             mesh->indices = {0, 1, 3};
             c->mesh = mesh;
             return c;
         },
         [](Collider* c) {
             // The repair goes into a copy that is then assigned, so the collider gets a new mesh
             // pointer instead of a silent edit to the mesh it already holds.
             auto mesh = std::make_shared<CollisionMesh>(*static_cast<MeshCollider*>(c)->mesh);
             mesh->indices = {0, 1, 2};
             static_cast<MeshCollider*>(c)->mesh = mesh;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The checks below expect exactly one error and no events, so nothing may carry over from
        // the row before.
        Restart();
        SceneObject* o = At("bad", Vector3(0.0f));
        Kinematic(o);
        Collider* collider = c.build(o);
        // The zone surrounds the origin and listens, so a collider that did get into the physics
        // would show up as an enter event.
        SceneObject* zone = At("zone", Vector3(0.0f));
        Box(zone, Vector3(4.0f), true);
        Listen(zone);
        // Two steps, so that an error repeated every step would be counted twice.
        Steps(2);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "[PHYSICS] Collider left out of the physics"));
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u);  // once, not every step
        EXPECT_FALSE(collider->isInPhysics());
        RaycastHit hit;
        // The ray runs straight down through the origin. Triggers are ignored so that the zone
        // itself cannot be the hit.
        EXPECT_FALSE(
            physics().Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit, 10.0f, 1, TriggerQuery::Ignore));
        EXPECT_TRUE(lines.empty());
        c.mend(collider);
        Steps(1);
        EXPECT_TRUE(collider->isInPhysics());
        // The enter event comes once, after the mend, which shows that the collider joined the
        // simulation and not just that its flag changed.
        EXPECT_EQ(lines, (std::vector<std::string>{"zone enters bad"}));
    }
}

// A zero scale can be a normal state of an object, so unlike a zero radius it takes the collider
// out without an error. Restoring the scale brings it back on the next step.
TEST_F(BadInputTest, ScaledToNothingIsOutQuietly) {
    SceneObject* o = At("squashed", Vector3(0.0f));
    auto* sphere = Sphere(o, 1.0f);
    o->transform()->SetLocalScale(Vector3(0.0f));
    Steps(1);
    EXPECT_FALSE(sphere->isInPhysics());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    o->transform()->SetLocalScale(Vector3(1.0f));
    Steps(1);
    EXPECT_TRUE(sphere->isInPhysics());
}

// Refused queries report no hit or a count of 0, and refused settings leave the last good value in
// place. The body is stepped afterwards to show that no NaN reached the simulation.
TEST_F(BadInputTest, QueriesAndSettingsWithNaNAreRefused) {
    SceneObject* o = At("box", Vector3(0.0f));
    auto* box = Box(o, Vector3(2.0f));
    auto* body = o->Add<RigidBody>();
    RaycastHit hit;
    std::array<Collider*, 4> buffer{};
    EXPECT_FALSE(physics().Raycast(Vector3(kNaN), Vector3(0, -1, 0), hit));
    EXPECT_FALSE(physics().Raycast(Vector3(0, 5, 0), Vector3(0, kNaN, 0), hit));
    EXPECT_FALSE(physics().Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit, kNaN));
    EXPECT_FALSE(physics().SphereCast(Vector3(0, 5, 0), kNaN, Vector3(0, -1, 0), hit));
    EXPECT_FALSE(physics().SphereCast(Vector3(0, 5, 0), -1.0f, Vector3(0, -1, 0), hit));
    EXPECT_EQ(physics().OverlapSphere(Vector3(kNaN), 1.0f, buffer), 0);
    EXPECT_EQ(physics().OverlapSphere(Vector3(0.0f), kNaN, buffer), 0);
    // There is no meaningful closest point to a NaN position, so the answer is NaN too and not a
    // made-up point.
    EXPECT_TRUE(std::isnan(box->ClosestPoint(Vector3(kNaN)).x));
    physics().SetGravity(Vector3(0, kNaN, 0));
    body->SetVelocity(Vector3(kNaN));
    body->SetAngularVelocity(Vector3(kNaN));
    body->AddForce(Vector3(kNaN));
    body->mass = -1.0f;
    Steps(5);
    // Gravity is still the value from before the refused call.
    EXPECT_EQ(physics().gravity(), Vector3(0, -9.81f, 0));
    const Vector3 p = o->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_LT(o->transform()->position().y, 0.0f);  // still falling, with its last good mass
    // Seven refused queries and five refused settings make twelve if each logs once; the limit is
    // a minimum, so further messages are allowed.
    EXPECT_GE(Log::Count(LogLevel::Error), 12u);
    // The zero direction is no error, just nothing to hit.
    Log::Clear();
    EXPECT_FALSE(physics().Raycast(Vector3(0, 5, 0), Vector3(0.0f), hit));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

// The object is in the physics first and then goes bad, unlike the shapes above that start out
// broken. The transform takes the NaN, and it is the physics step that notices it and removes the
// collider.
TEST_F(BadInputTest, ObjectPlacedAtNaNLeavesThePhysicsUntilMended) {
    SceneObject* o = At("lost", Vector3(0.0f));
    auto* box = Box(o, Vector3(1.0f));
    Kinematic(o);
    Steps(1);
    o->transform()->SetPosition(Vector3(kNaN));
    Steps(2);
    EXPECT_FALSE(box->isInPhysics());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "not finite"));
    o->transform()->SetPosition(Vector3(0.0f));
    Steps(1);
    EXPECT_TRUE(box->isInPhysics());
}

// A pair collides only if both layers accept each other, so the one cleared bit turns the pair off
// whichever way round it is asked. Other pairs, such as 4 with itself, are unaffected.
TEST_F(BadInputTest, AsymmetricLayerMatrixKeepsOnlyMutualPairs) {
    std::array<uint32_t, 32> masks;
    masks.fill(0xFFFFFFFFu);
    // Clears bit 4 in the mask of layer 3, leaving 0xFFFFFFEF, while the mask of layer 4 keeps bit
    // 3 set.
    masks[3] &= ~(1u << 4);  // 3 refuses 4, 4 still accepts 3
    physics().SetLayerCollisionMasks(masks);
    EXPECT_FALSE(physics().GetLayerCollision(3, 4));
    EXPECT_FALSE(physics().GetLayerCollision(4, 3));
    EXPECT_TRUE(physics().GetLayerCollision(4, 4));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "not symmetric"));
    // Layer masks have 32 bits, so layer 40 has no place in them and the call must end in an
    // error.
    physics().SetLayerCollision(40, 1, true);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Layers are numbered 0 to 31"));
}

}  // namespace
