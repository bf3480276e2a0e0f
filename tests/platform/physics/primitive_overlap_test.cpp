// The exact overlap tests that decide trigger pairs of primitive shapes, against Bullet's own
// narrowphase on the same shapes and placements, and cases placed on the edges of each test.

#include "platform/physics/primitive_overlap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/physics/simulation_bullet.h"
#include "platform/scene/random.h"

namespace {

using namespace Platform;

enum class Kind { Sphere, Box, Capsule };

struct Shape {
    Kind kind;
    btVector3
        size;  // sphere: radius in x; box: half extents; capsule: radius in x, half of the straight part in y
    int axis = 1;  // capsule
};

std::unique_ptr<btCollisionShape> Make(const Shape& s, float boxMargin) {
    switch (s.kind) {
        case Kind::Sphere:
            return std::make_unique<btSphereShape>(s.size.x());
        case Kind::Box: {
            auto box = std::make_unique<btBoxShape>(s.size);
            box->setMargin(boxMargin);
            return box;
        }
        case Kind::Capsule:
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.size.x(), 2 * s.size.y());
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.size.x(), 2 * s.size.y());
            return std::make_unique<btCapsuleShape>(s.size.x(), 2 * s.size.y());
    }
    return nullptr;
}

// Two objects as the engine makes them (the first a trigger), and Bullet's verdict on them.
struct Pair {
    std::unique_ptr<btCollisionShape> shapeA, shapeB;
    btCollisionObject a, b;

    Pair(const Shape& sa, const btTransform& ta, const Shape& sb, const btTransform& tb,
         float boxMargin = 0.04f)
        : shapeA(Make(sa, boxMargin)), shapeB(Make(sb, boxMargin)) {
        a.setCollisionShape(shapeA.get());
        b.setCollisionShape(shapeB.get());
        a.setWorldTransform(ta);
        b.setWorldTransform(tb);
        a.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    bool Overlap() const { return PhysicsInternal::PrimitivesOverlap(a, b); }

    // Bullet's narrowphase, as the engine ran it for triggers: the smallest contact distance, or
    // a large value without contact points.
    float BulletDistance() {
        btDefaultCollisionConstructionInfo info;
        PhysicsInternal::CollisionConfiguration config(info);
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btCollisionWorld world(&dispatcher, &broadphase, &config);
        world.addCollisionObject(&a);
        world.addCollisionObject(&b);
        world.performDiscreteCollisionDetection();
        float distance = 1e9f;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int k = 0; k < m->getNumContacts(); ++k)
                distance = std::min(distance, m->getContactPoint(k).getDistance());
        }
        world.removeCollisionObject(&a);
        world.removeCollisionObject(&b);
        return distance;
    }
};

btTransform At(float x, float y, float z, const btQuaternion& q = btQuaternion::getIdentity()) {
    return btTransform(q, btVector3(x, y, z));
}

float Range(float lo, float hi) {
    return Random::Range(lo, hi);
}

Shape RandomShape(Kind kind) {
    switch (kind) {
        case Kind::Sphere:
            return {kind, btVector3(Range(0.1f, 2.0f), 0, 0)};
        case Kind::Box:
            return {kind, btVector3(Range(0.1f, 2.0f), Range(0.1f, 2.0f), Range(0.1f, 2.0f))};
        case Kind::Capsule:
            return {kind, btVector3(Range(0.1f, 1.0f), Range(0.0f, 1.5f), 0), Random::Range(0, 3)};
    }
    return {};
}

btQuaternion RandomRotation() {
    const btVector3 axis = btVector3(Range(-1, 1), Range(-1, 1), Range(-1, 1)) + btVector3(0, 0, 1e-3f);
    return btQuaternion(axis.normalized(), Range(0.0f, 6.2831853f));
}

const char* Name(Kind k) {
    return k == Kind::Sphere ? "sphere" : k == Kind::Box ? "box" : "capsule";
}

// Random shapes, sizes and turns at distances around touching: where Bullet is sure (more than a
// millimetre either side of touching), the exact test agrees. Boxes get a tiny margin here, so that
// Bullet's general convex test sees their true corners too.
TEST(PrimitiveOverlapTest, AgreesWithBulletsNarrowphaseOnEveryPairOfShapes) {
    const Kind kinds[] = {Kind::Sphere, Kind::Box, Kind::Capsule};
    Random::InitState(5);
    for (Kind ka : kinds) {
        for (Kind kb : kinds) {
            SCOPED_TRACE(std::string(Name(ka)) + " against " + Name(kb));
            int overlapping = 0, apart = 0;
            for (int i = 0; i < 400; ++i) {
                const Shape sa = RandomShape(ka), sb = RandomShape(kb);
                const float reach = 1.6f * (sa.size.length() + sb.size.length());
                const btVector3 direction =
                    btVector3(Range(-1, 1), Range(-1, 1), Range(-1, 1)).normalized() * Range(0.0f, reach);
                Pair pair(sa, At(1, 2, 3, RandomRotation()), sb,
                          At(1 + direction.x(), 2 + direction.y(), 3 + direction.z(), RandomRotation()),
                          1e-4f);
                const float bullet = pair.BulletDistance();
                if (std::abs(bullet) < 1e-3f) continue;
                const bool expected = bullet < 0.0f;
                ASSERT_EQ(pair.Overlap(), expected) << "case " << i << ", Bullet's distance " << bullet;
                (expected ? overlapping : apart)++;
            }
            EXPECT_GT(overlapping, 40);
            EXPECT_GT(apart, 40);
        }
    }
}

// Placements on the edge of each test: where a shortcut (bounds, the axes of one box only, the
// ends of a segment only) would answer wrongly.
TEST(PrimitiveOverlapTest, CasesAtCornersEdgesAndAlongSegments) {
    const btQuaternion turnY45(btVector3(0, 1, 0), SIMD_PI / 4);
    const btQuaternion turnZ45(btVector3(0, 0, 1), SIMD_PI / 4);
    const btQuaternion turnX45(btVector3(1, 0, 0), SIMD_PI / 4);
    const Shape unitBox{Kind::Box, btVector3(1, 1, 1)};
    const Shape ball{Kind::Sphere, btVector3(0.5f, 0, 0)};
    const Shape rod{Kind::Capsule, btVector3(0.1f, 2.0f, 0), 0};  // along x, 4.2 m long
    struct Case {
        const char* what;
        Shape a;
        btTransform ta;
        Shape b;
        btTransform tb;
        bool overlap;
    };
    const float diagonal = std::sqrt(3.0f);
    const Case cases[] = {
        // A sphere off a box's corner: inside the box's bounds, yet 0.04 m clear of the corner.
        {"sphere off a corner", unitBox, At(0, 0, 0), ball,
         At(1 + 0.54f / diagonal, 1 + 0.54f / diagonal, 1 + 0.54f / diagonal), false},
        {"sphere on a corner", unitBox, At(0, 0, 0), ball,
         At(1 + 0.46f / diagonal, 1 + 0.46f / diagonal, 1 + 0.46f / diagonal), true},
        {"sphere on a face", unitBox, At(0, 0, 0), ball, At(0.3f, 1.49f, -0.2f), true},
        // Two boxes whose faces' axes all overlap, parted only along the crossing of two edges.
        {"edges crossed, apart", unitBox, At(0, 0, 0, turnZ45), unitBox,
         At(0, 2.0f * std::sqrt(2.0f) + 0.02f, 0, turnX45), false},
        {"edges crossed, touching", unitBox, At(0, 0, 0, turnZ45), unitBox,
         At(0, 2.0f * std::sqrt(2.0f) - 0.02f, 0, turnX45), true},
        {"box inside a box", unitBox, At(0, 0, 0), Shape{Kind::Box, btVector3(0.1f, 0.1f, 0.1f)},
         At(0.5f, 0.5f, 0.5f, turnX45), true},
        // A rod passing over a box's edge: both of its ends are far from the box.
        {"rod over an edge, apart", unitBox, At(0, 0, 0), rod, At(0, 1.12f, 1.0f), false},
        {"rod over an edge, touching", unitBox, At(0, 0, 0), rod, At(0, 1.08f, 1.0f), true},
        {"rod through a box", unitBox, At(0, 0, 0), rod, At(0, 0.5f, 0.2f, turnY45), true},
        // Capsules side by side: only the middle of the segments meet.
        {"parallel rods, apart", rod, At(0, 0, 0), rod, At(0.5f, 0.21f, 0), false},
        {"parallel rods, touching", rod, At(0, 0, 0), rod, At(0.5f, 0.19f, 0), true},
        {"crossed rods", rod, At(0, 0, 0), rod, At(0, 0.15f, 0, turnY45), true},
        {"ball beside a rod's middle", rod, At(0, 0, 0), ball, At(1.5f, 0, 0.59f), true},
        {"ball beyond a rod's end", rod, At(0, 0, 0), ball, At(2.62f, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pair pair(c.a, c.ta, c.b, c.tb);
        EXPECT_EQ(pair.Overlap(), c.overlap);
        Pair swapped(c.b, c.tb, c.a, c.ta);
        EXPECT_EQ(swapped.Overlap(), c.overlap) << "either way round";
    }
}

TEST(PrimitiveOverlapTest, MeshesAreLeftToBullet) {
    btSphereShape sphere(1.0f);
    btTriangleMesh triangles;
    triangles.addTriangle(btVector3(0, 0, 0), btVector3(1, 0, 0), btVector3(0, 0, 1));
    btBvhTriangleMeshShape mesh(&triangles, true);
    btCollisionObject a, b;
    a.setCollisionShape(&sphere);
    b.setCollisionShape(&mesh);
    EXPECT_TRUE(PhysicsInternal::IsPrimitive(a));
    EXPECT_FALSE(PhysicsInternal::IsPrimitive(b));
}

}  // namespace
