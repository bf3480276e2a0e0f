/*
 * Checks ray casts, sphere casts, sphere overlaps and closest-point queries against small scenes
 * whose answers can be worked out by hand. Tests place objects through the fixture's helpers and
 * query straight away; only the last one advances a frame, and it stops the fixed steps first. The
 * tests that go through shapes or query options keep their cases in a table, and those that vary
 * the shape call Restart() before building each one. Mesh tests share Quad(), so the triangle and
 * corner numbers they expect follow from its index order.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>

#include "physics_fixture.h"

namespace {

using namespace Platform;
using Testing::PhysicsTest;

// A 4 x 4 quad in the local xy plane, facing -z, split into triangles 0 (lower right) and 1
// (upper left); vertex 2 is painted (alpha 0).
std::shared_ptr<CollisionMesh> Quad() {
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
    // The index order fixes the triangle numbers that the hits are compared with. Vertices 0 and 2
    // lie on the diagonal and belong to both triangles, so vertex 2 can be reached from either.
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->colors = {Color::White(), Color::White(), Color(1, 1, 1, 0), Color::White()};
    return mesh;
}

class QueryTest : public PhysicsTest {};

// How far a sphere of radius r, cast 0.1414 m off a curved shape's axis, travels before touching
// a ball of the given radius centred at z on that axis.
float CastToBall(float z, float radius, float r) {
    // A sphere of radius r touches the ball when their centres are radius + r apart, so it acts
    // like a ray against a ball grown by r. The 0.02 is the squared offset, 0.1² + 0.1². For z = 5
    // and radius 1, a ray (r = 0) gives 5 - sqrt(0.98) = 4.010. The sum radius + r must exceed
    // 0.1414, or the root has no real value.
    return z - std::sqrt((radius + r) * (radius + r) - 0.02f);
}
constexpr float kCastRadius = 0.25f;

TEST_F(QueryTest, RaysAndSphereCastsFindTheNearestPointOfEachShape) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*build)(SceneObject*);
        float distance;  // of the ray
        float cast;      // of a sphere cast of radius kCastRadius
        // Stays -1 for shapes that have no triangles.
        int triangle;
    };
    const float r = kCastRadius;
    // The target's centre is at z = 5, so the 2 m box has its front face at 4, and a sphere cast
    // stops r earlier, at 3.75.
    const Case cases[] = {
        {"box", [](SceneObject* o) { o->Add<BoxCollider>()->SetSize(Vector3(2.0f)); }, 4.0f, 4.0f - r, -1},
        {"flat box", [](SceneObject* o) { o->Add<BoxCollider>()->SetSize(Vector3(2, 2, 0)); }, 5.0f, 5.0f - r,
         -1},
        {"turned box",
         [](SceneObject* o) {
             o->Add<BoxCollider>()->SetSize(Vector3(2.0f));
             // Turned by 45 degrees, the box points an edge at the origin, 1.414 m in front of its
             // centre. The faces fall back 1 m per metre sideways, so the ray at x = 0.1 travels 5
             // - 1.414 + 0.1 = 3.686.
             o->transform()->SetEulerAngles(Vector3(0, 45, 0));
         },
         // The sphere meets the front edge, 0.1 m beside its path; box edges are rounded by
         // Bullet's 0.04 m margin.
         5.0f - std::sqrt(2.0f) + 0.1f,
         5.0f - std::sqrt(2.0f) + 0.04f * std::sqrt(2.0f) - std::sqrt((r + 0.04f) * (r + 0.04f) - 0.01f), -1},
        // Curved shapes are met 0.1414 m off their axis.
        {"sphere", [](SceneObject* o) { o->Add<SphereCollider>()->SetRadius(1.0f); }, CastToBall(5, 1, 0),
         CastToBall(5, 1, r), -1},
        {"scaled sphere",
         [](SceneObject* o) {
             o->Add<SphereCollider>()->SetRadius(1.0f);
             o->transform()->SetLocalScale(Vector3(1, 2, 1));  // the largest axis counts
         },
         CastToBall(5, 2, 0), CastToBall(5, 2, r), -1},
        {"offset sphere",
         [](SceneObject* o) {
             auto* s = o->Add<SphereCollider>();
             // No radius is set: the expected world radius of 1 relies on a default of 0.5,
             // doubled by the scale. The centre moves by 1 * 2, from z = 5 to 7.
             s->SetCenter(Vector3(0, 0, 1));
             o->transform()->SetLocalScale(Vector3(2.0f));  // the centre scales too
         },
         CastToBall(7, 1, 0), CastToBall(7, 1, r), -1},
        {"capsule along z",
         [](SceneObject* o) {
             auto* c = o->Add<CapsuleCollider>();
             c->SetRadius(0.5f);
             // The height includes both caps: the near tip is 1.5 m from the centre and its cap's
             // centre 1.5 - 0.5 = 1 m, which puts the ball to hit at z = 4.
             c->SetHeight(3.0f);
             c->SetAxis(2);
         },
         CastToBall(4, 0.5f, 0), CastToBall(4, 0.5f, r), -1},
        {"upright capsule, met on its side",
         [](SceneObject* o) {
             auto* c = o->Add<CapsuleCollider>();
             c->SetRadius(0.5f);
             c->SetHeight(3.0f);
             // The side curves in x only. The 0.1 m offset in y runs along the capsule and changes
             // nothing, so 0.01 is taken off here instead of 0.02.
             c->SetAxis(1);
         },
         5.0f - std::sqrt(0.25f - 0.01f), 5.0f - std::sqrt((0.5f + r) * (0.5f + r) - 0.01f), -1},
        {"mesh", [](SceneObject* o) { o->Add<MeshCollider>()->SetMesh(Quad()); }, 5.0f, 5.0f - r, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case puts its target in the same place, so one left over from the case before could
        // be hit instead.
        Restart();
        SceneObject* target = At("target", Vector3(0, 0, 5));
        c.build(target);
        // Slightly off the axis, so that the ray hits the mesh's triangle 0 and nothing's edge.
        const Vector3 origin(0.1f, -0.1f, 0);
        RaycastHit hit;
        ASSERT_TRUE(physics().Raycast(origin, Vector3(0, 0, 1), hit));
        // Rays land on the surface itself, curved or not (a flat box is 0.2 mm thick).
        EXPECT_NEAR(hit.distance, c.distance, 2e-4f);
        // The ray starts at z = 0 along a unit z direction, so the hit's z equals the distance.
        EXPECT_NEAR(hit.point.z, c.distance, 2e-4f);
        EXPECT_EQ(hit.collider.Get(), target->Get<Collider>());
        EXPECT_EQ(hit.transform(), target->transform());
        EXPECT_EQ(hit.triangleIndex, c.triangle);
        // The turned box sets this bound: its faces have a normal z of -cos 45° = -0.707. The
        // other shapes are met more squarely.
        EXPECT_LT(hit.normal.z, -0.7f);
        // A limit 1 cm short of the surface must miss; the gap is well above the tolerance used
        // for the distance. The cast the other way checks that nothing behind the origin counts.
        EXPECT_FALSE(physics().Raycast(origin, Vector3(0, 0, 1), hit, c.distance - 0.01f));
        EXPECT_FALSE(physics().Raycast(origin, Vector3(0, 0, -1), hit));

        ASSERT_TRUE(physics().SphereCast(origin, r, Vector3(0, 0, 1), hit));
        // The distance is how far the sphere's centre travels, not how far away the touched point
        // is. The tolerance is ten times that of the rays.
        EXPECT_NEAR(hit.distance, c.cast, 2e-3f);
        EXPECT_EQ(hit.collider.Get(), target->Get<Collider>());
        EXPECT_EQ(hit.triangleIndex, c.triangle);
        EXPECT_FALSE(physics().SphereCast(origin, r, Vector3(0, 0, 1), hit, c.cast - 0.01f));
    }
}

TEST_F(QueryTest, MeshHitsNameTheTriangleWhoseCornersCarryColours) {
    SceneObject* ground = At("ground", Vector3(0.0f));
    ground->transform()->SetEulerAngles(Vector3(90, 0, 0));  // the quad lies flat, facing up
    ground->transform()->SetLocalScale(Vector3(3.0f));
    auto* collider = ground->Add<MeshCollider>();
    collider->SetMesh(Quad());
    // Turned and scaled by 3, the quad spans -6 to 6 in x and z, its local y becoming world z. So
    // (4, -4) is local (1.33, -1.33), in the lower right triangle 0, and (-4, 4) falls in triangle
    // 1.
    for (const auto& [x, z, triangle] : {std::tuple{4.0f, -4.0f, 0}, std::tuple{-4.0f, 4.0f, 1}}) {
        RaycastHit hit;
        ASSERT_TRUE(physics().Raycast(Vector3(x, 10, z), Vector3(0, -1, 0), hit));
        EXPECT_EQ(hit.triangleIndex, triangle);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
        auto* mc = dynamic_cast<MeshCollider*>(hit.collider.Get());
        ASSERT_NE(mc, nullptr);
        // Both triangles share corner 2, the painted one.
        const int corner = mc->mesh()->CornerIndex(hit.triangleIndex, triangle == 0 ? 2 : 1);
        // With indices 0, 1, 2 and 0, 2, 3, vertex 2 is the last corner of triangle 0 but the
        // middle one of triangle 1, hence corner 2 or 1, counted from 0. CornerIndex turns that
        // into an index that fits both colors and vertices.
        EXPECT_EQ(mc->mesh()->colors[static_cast<std::size_t>(corner)].a, 0.0f);
        // The painted vertex has local x = 2, which the scale of 3 takes to 6.
        EXPECT_NEAR(
            ground->transform()->TransformPoint(mc->mesh()->vertices[static_cast<std::size_t>(corner)]).x,
            6.0f, 1e-4f);
    }
}

TEST_F(QueryTest, MasksAndTriggerChoicesDecideWhatIsHit) {
    SceneObject* zone = At("zone", Vector3(0, 0, 3));
    // The trigger zone starts at z = 2, before the wall's face at z = 5, so it is the nearest hit
    // whenever triggers count and its layer is in the mask.
    Sphere(zone, 1.0f, true);
    SceneObject* wall = At("wall", Vector3(0, 0, 6));
    Box(wall, Vector3(2.0f));
    wall->layer = 4;
    struct Case {
        uint32_t mask;
        TriggerQuery triggers;
        bool worldHitsTriggers;
        const char* expected;  // nullptr: no hit
    };
    // Default follows the world's queriesHitTriggers, while Ignore and Include override it. In the
    // last row the mask drops the wall and Ignore drops the zone, so nothing is left.
    const Case cases[] = {
        {PhysicsWorld::kAllLayers, TriggerQuery::Default, true, "zone"},
        {PhysicsWorld::kAllLayers, TriggerQuery::Default, false, "wall"},
        {PhysicsWorld::kAllLayers, TriggerQuery::Ignore, true, "wall"},
        {PhysicsWorld::kAllLayers, TriggerQuery::Include, false, "zone"},
        {1u << 4, TriggerQuery::Include, true, "wall"},
        {~(1u << 4), TriggerQuery::Ignore, true, nullptr},
    };
    for (const Case& c : cases) {
        physics().queriesHitTriggers = c.worldHitsTriggers;
        // Rays and sphere casts must filter alike, so each row runs through both.
        for (bool sphere : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.mask << " " << static_cast<int>(c.triggers) << " "
                                            << c.worldHitsTriggers << (sphere ? " sphere cast" : " ray"));
            RaycastHit hit;
            const bool found = sphere ? physics().SphereCast(Vector3(0.0f), 0.2f, Vector3(0, 0, 1), hit,
                                                             Math::kInfinity, c.mask, c.triggers)
                                      : physics().Raycast(Vector3(0.0f), Vector3(0, 0, 1), hit,
                                                          Math::kInfinity, c.mask, c.triggers);
            ASSERT_EQ(found, c.expected != nullptr);
            if (found) {
                EXPECT_EQ(hit.collider->name(), c.expected);
            }
        }
    }
}

TEST_F(QueryTest, DefaultRaysSkipTheIgnoreRaycastLayer) {
    SceneObject* shield = At("shield", Vector3(0, 0, 3));
    Box(shield, Vector3(2.0f));
    shield->layer = PhysicsWorld::kIgnoreRaycastLayer;
    SceneObject* wall = At("wall", Vector3(0, 0, 6));
    Box(wall, Vector3(2.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider->name(), "wall");
    // Naming all layers explicitly brings the shield back, and being nearer it wins over the wall.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(0, 0, 1), hit, Math::kInfinity, Physics::kAllLayers));
    EXPECT_EQ(hit.collider->name(), "shield");
}

TEST_F(QueryTest, UnlimitedCastsReachFarColliders) {
    SceneObject* far = At("far", Vector3(0, 0, 2000));
    Box(far, Vector3(2.0f));
    // Stands behind the origin, so a cast that also searched backwards would find it first.
    Sphere(At("behind", Vector3(0, 0, -3)), 0.5f);
    // Both values must act as no limit. Neither can simply be multiplied into an end point:
    // infinity times a zero direction component is not a number.
    for (float reach : {Math::kInfinity, std::numeric_limits<float>::max()}) {
        RaycastHit hit;
        ASSERT_TRUE(physics().Raycast(Vector3(0.0f), Vector3(0, 0, 1), hit, reach));
        // The near face is at 2000 - 1 = 1999, and the 0.5 m sphere below stops at 1998.5.
        EXPECT_NEAR(hit.distance, 1999.0f, 0.05f);
        ASSERT_TRUE(physics().SphereCast(Vector3(0.0f), 0.5f, Vector3(0, 0, 1), hit, reach));
        EXPECT_NEAR(hit.distance, 1998.5f, 0.05f);
    }
    RaycastHit hit;
    EXPECT_FALSE(physics().Raycast(Vector3(0.0f), Vector3(0, 0, 1), hit, 1000.0f));
}

TEST_F(QueryTest, CastsStartingInsideAColliderDoNotHitIt) {
    SceneObject* body = At("body", Vector3(0.0f));
    // Surrounds the origin, so both casts below start inside it and must pass on to the wall.
    Sphere(body, 1.0f);
    SceneObject* wall = At("wall", Vector3(0, 0, 5));
    Box(wall, Vector3(2.0f));
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(Vector3(0.0f), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider->name(), "wall");
    ASSERT_TRUE(physics().SphereCast(Vector3(0.0f), 0.5f, Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider->name(), "wall");
    // The wall's face is at z = 4, so the centre stops 0.5 m before it while the touched point
    // lies on the face.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
}

TEST_F(QueryTest, SphereCastAgainstAMeshNamesTheTriangle) {
    SceneObject* ground = At("ground", Vector3(0.0f));
    ground->transform()->SetEulerAngles(Vector3(90, 0, 0));
    ground->Add<MeshCollider>()->SetMesh(Quad());
    RaycastHit hit;
    // Above local (-1, 1), in the upper left triangle. The centre drops from 5 to 0.5, which makes
    // 4.5.
    ASSERT_TRUE(physics().SphereCast(Vector3(-1, 5, 1), 0.5f, Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.triangleIndex, 1);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
}

TEST_F(QueryTest, OverlapSphereFillsTheBufferInEnablingOrder) {
    std::vector<Collider*> made;
    for (int i = 0; i < 10; ++i) {
        // Positions run against the order of creation, s0 at x = 2.7 down to s9 at 0, so results
        // sorted along x from the low end would not pass for enabling order.
        SceneObject* o = At("s" + std::to_string(i), Vector3(static_cast<float>(9 - i) * 0.3f, 0, 0));
        made.push_back(Sphere(o, 0.1f, i == 9));
        o->layer = i % 2;
    }
    SceneObject* away = At("away", Vector3(0, 10, 0));
    Sphere(away, 0.1f);

    std::array<Collider*, 16> buffer{};
    EXPECT_EQ(physics().OverlapSphere(Vector3(1.35f, 0, 0), 2.0f, buffer), 10);
    std::array<Collider*, 4> small{};
    // A full buffer caps the count at its size, and the colliders enabled first are the ones kept.
    ASSERT_EQ(physics().OverlapSphere(Vector3(1.35f, 0, 0), 2.0f, small), 4);
    EXPECT_EQ(std::vector<Collider*>(small.begin(), small.end()),
              std::vector<Collider*>(made.begin(), made.begin() + 4));
    // Layer 1 holds the odd ones, s1 to s9. The fifth is the trigger s9, which only counts because
    // the default here includes triggers; the next query ignores them and loses just that one.
    EXPECT_EQ(physics().OverlapSphere(Vector3(1.35f, 0, 0), 2.0f, buffer, 1u << 1), 5);
    EXPECT_EQ(physics().OverlapSphere(Vector3(1.35f, 0, 0), 2.0f, buffer, PhysicsWorld::kAllLayers,
                                      TriggerQuery::Ignore),
              9);
    // Only what the sphere reaches: s9 at x = 0 and s8 at 0.3, not s7 at 0.6.
    EXPECT_EQ(physics().OverlapSphere(Vector3(0.05f, 0, 0), 0.2f, buffer), 2);
    // An empty buffer is allowed and gives 0, although ten colliders are in reach.
    EXPECT_EQ(physics().OverlapSphere(Vector3(1.35f, 0, 0), 2.0f, std::span<Collider*>()), 0);
}

TEST_F(QueryTest, ClosestPointOnEachShape) {
    struct Case {
        const char* name;
        void (*build)(SceneObject*);
        Vector3 from, expected;
    };
    // A point outside is brought to the surface, as (5, 0.5, 0) goes to x = 1 with y kept, while a
    // point inside the box comes back unchanged.
    const Case cases[] = {
        {"box, outside",
         [](SceneObject* o) { o->Add<BoxCollider>()->SetSize(Vector3(2.0f)); },
         {5, 0.5f, 0},
         {1, 0.5f, 0}},
        {"box, inside",
         [](SceneObject* o) { o->Add<BoxCollider>()->SetSize(Vector3(2.0f)); },
         {0.5f, 0, 0},
         {0.5f, 0, 0}},
        {"sphere", [](SceneObject* o) { o->Add<SphereCollider>()->SetRadius(1.0f); }, {0, 4, 0}, {0, 1, 0}},
        {"capsule",
         [](SceneObject* o) {
             auto* c = o->Add<CapsuleCollider>();
             c->SetRadius(0.5f);
             // No axis is set, so the case relies on the capsule standing along y by default; half
             // its height puts the tip at y = 2.
             c->SetHeight(4.0f);
         },
         {0, 5, 0},
         {0, 2, 0}},
        {"mesh", [](SceneObject* o) { o->Add<MeshCollider>()->SetMesh(Quad()); }, {1, 1, -3}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SceneObject* target = At("target", Vector3(0.0f));
        c.build(target);
        const Vector3 p = target->Get<Collider>()->ClosestPoint(c.from);
        EXPECT_NEAR(Math::Distance(p, c.expected), 0.0f, 2e-3f) << p.x << " " << p.y << " " << p.z;
    }
}

TEST_F(QueryTest, DisabledCollidersAreNotHitEvenWithinAFrame) {
    SceneObject* roof = At("roof", Vector3(0, 2, 0));
    auto* roofCollider = Box(roof, Vector3(4, 0.2f, 4));
    SceneObject* floor = At("floor", Vector3(0.0f));
    Box(floor, Vector3(4, 0.2f, 4));
    RaycastHit hit;
    // No frame or step runs between these calls and the rays, so both switches must take effect at
    // once. The roof lies above the floor and hides it whenever it is enabled.
    roofCollider->SetEnabled(false);
    ASSERT_TRUE(physics().Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->name(), "floor");
    roofCollider->SetEnabled(true);
    ASSERT_TRUE(physics().Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->name(), "roof");
}

TEST_F(QueryTest, QueriesSeeMovedCollidersWithoutAPhysicsStep) {
    Time::SetTimeScale(0.0f);  // no fixed steps at all
    SceneObject* ghost = At("ghost", Vector3(0.0f));
    Box(ghost, Vector3(1.0f));
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), hit));
    ghost->transform()->SetPosition(Vector3(5, 0, 0));
    // Within the same phase the move shows once asked for.
    physics().SyncTransforms();
    EXPECT_FALSE(physics().Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), hit));
    ghost->transform()->SetPosition(Vector3(0.0f));
    // This time nothing asks for a sync: advancing one frame must pick up the move, even with the
    // fixed steps stopped.
    Frames(1);
    EXPECT_TRUE(physics().Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), hit));
}

}  // namespace
