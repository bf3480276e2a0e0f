/*
 * Answers spatial queries against the Bullet world: ray casts, sphere sweeps, sphere overlaps and
 * closest points. The four queries check their input, call EnsureSynced, then run a Bullet test
 * with a callback that gathers results. Bullet objects carry a record slot as their user index,
 * and that slot leads back to the collider handed to the caller. A ray cast has a second stage:
 * Bullet picks the nearest collider, then the hit on that one collider is worked out again more
 * precisely. The sweep and the overlap resize one shared query sphere, so each sets the radius
 * before it tests.
 */
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/simulation.h"
#include "platform/physics/simulation_bullet.h"
#include "platform/scene/log.h"

namespace Platform::PhysicsInternal {

namespace {

// First entry of a segment (start a, direction d over t in [0, 1]) into a sphere; false when it
// misses or starts inside.
bool SphereEntry(const btVector3& a, const btVector3& d, const btVector3& centre, btScalar radius,
                 btScalar& t, btVector3& normal) {
    // Solves |m + d*t| = radius, a quadratic dd*t^2 + 2*b*t + c = 0 whose smaller root is the
    // entry. With m = (-5,0,0), d = (10,0,0) and radius 1: c = 24, dd = 100, b = -50, disc = 100,
    // so t = (50 - 10) / 100 = 0.4 and the normal is (-1,0,0).
    const btVector3 m = a - centre;
    const btScalar c = m.dot(m) - radius * radius;
    const btScalar dd = d.dot(d);
    // A negative c means the start is inside. A segment of zero length must go too, because dd is
    // the divisor below.
    if (c < 0 || dd <= 0) return false;
    const btScalar b = m.dot(d);
    const btScalar disc = b * b - dd * c;
    if (disc < 0) return false;
    t = (-b - std::sqrt(disc)) / dd;
    // The root is on the endless line, so an entry behind the start or past the end is dropped
    // here. By then t has been written, so callers may read it only after a true result.
    if (t < 0 || t > 1) return false;
    normal = (m + d * t) / radius;
    return true;
}

// Entry into a capsule centred on the origin along the given axis. The surface is a cylinder wall
// plus two cap spheres; each is tried and the smallest fraction wins. Like SphereEntry, it reports
// false for a start inside.
bool CapsuleEntry(const btVector3& a, const btVector3& d, int axis, btScalar halfHeight, btScalar radius,
                  btScalar& t, btVector3& normal) {
    btVector3 end(0, 0, 0);
    end[axis] = halfHeight;
    // Inside either cap or the cylinder between them: inside the capsule.
    btVector3 flatA = a, flatD = d;
    // With the axial part removed, the wall becomes a circle in the plane across the axis, so the
    // sphere's quadratic works for it as well.
    flatA[axis] = 0;
    flatD[axis] = 0;
    const btScalar c = flatA.dot(flatA) - radius * radius;
    if (c < 0 && std::fabs(a[axis]) <= halfHeight) return false;
    if ((a - end).length2() < radius * radius || (a + end).length2() < radius * radius) return false;
    bool found = false;
    // Any valid fraction is at most 1, so 2 loses to the first candidate found.
    btScalar best = 2;
    btVector3 bestNormal;
    const btScalar dd = flatD.dot(flatD);
    // A segment parallel to the axis cannot cross the wall, and its dd of 0 cannot be divided by.
    // A start within the radius but beyond the ends can enter only through a cap.
    if (dd > 0 && c >= 0) {
        const btScalar b = flatA.dot(flatD);
        const btScalar disc = b * b - dd * c;
        if (disc >= 0) {
            const btScalar s = (-b - std::sqrt(disc)) / dd;
            // The quadratic describes an endless cylinder, so a crossing counts only between the
            // cap centres; beyond them the cap spheres decide.
            if (s >= 0 && s <= 1 && std::fabs(a[axis] + d[axis] * s) <= halfHeight) {
                best = s;
                bestNormal = (flatA + flatD * s) / radius;
                found = true;
            }
        }
    }
    // The half of each cap sphere that lies within the cylinder needs no special case: a segment
    // reaching it from outside has already entered the capsule at a smaller fraction, which wins.
    for (const btVector3& centre : {end, -end}) {
        btScalar s;
        btVector3 n;
        if (SphereEntry(a, d, centre, radius, s, n) && s < best) {
            best = s;
            bestNormal = n;
            found = true;
        }
    }
    if (!found) return false;
    t = best;
    normal = bestNormal;
    return true;
}

// Clips the line against the three pairs of faces: the entry is the latest of the near crossings
// and must not come after the earliest far one. With half = (1,1,1), a = (-3,0,0) and d = (4,0,0),
// x gives 0.5 and 1.0 while y and z are parallel and inside, so t = 0.5 with normal (-1,0,0).
bool BoxEntry(const btVector3& a, const btVector3& d, const btVector3& half, btScalar& t, btVector3& normal) {
    btScalar near = -BT_LARGE_FLOAT, far = BT_LARGE_FLOAT;
    int nearAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: either the whole segment lies outside them and misses,
        // or they set no limit. Skipping the axis also avoids dividing by almost zero.
        if (std::fabs(d[i]) < SIMD_EPSILON) {
            if (std::fabs(a[i]) > half[i]) return false;
            continue;
        }
        btScalar t1 = (-half[i] - a[i]) / d[i], t2 = (half[i] - a[i]) / d[i];
        // Travel towards the negative side meets the positive face first, so the two crossings are
        // put in order.
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > near) {
            near = t1;
            nearAxis = i;
        }
        far = std::min(far, t2);
    }
    // A negative near means that the start is inside the box or past it. nearAxis stays -1 when no
    // axis had a usable direction.
    if (nearAxis < 0 || near > far || near < 0 || near > 1) return false;
    t = near;
    normal = btVector3(0, 0, 0);
    // The entered face looks back against the direction of travel.
    normal[nearAxis] = d[nearAxis] > 0 ? -1 : 1;
    return true;
}

// The exact entry into a box, sphere or capsule collider, where Bullet's default convex cast
// stops a little short of curved surfaces; false for other shapes (or a miss at the very edge),
// which keep Bullet's answer or take the GJK cast.
bool ExactEntry(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                btScalar& fraction, btVector3& normal) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& placement = object.getWorldTransform();
    // Works in the collider's own space, where the shape is centred and aligned with the axes. The
    // placement only rotates and moves, so a fraction found here holds unchanged for the world
    // segment.
    const btVector3 a = placement.invXform(from);
    const btVector3 d = placement.invXform(to) - a;
    btVector3 n;
    bool hit = false;
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            hit = SphereEntry(a, d, btVector3(0, 0, 0), static_cast<const btSphereShape*>(shape)->getRadius(),
                              fraction, n);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            // Bullet's half height covers the cylinder part only, up to the cap centres, which is
            // what CapsuleEntry expects.
            hit = CapsuleEntry(a, d, capsule->getUpAxis(), capsule->getHalfHeight(), capsule->getRadius(),
                               fraction, n);
            break;
        }
        case BOX_SHAPE_PROXYTYPE:
            // Bullet keeps a box's extents reduced by its collision margin; this getter gives the
            // full size.
            hit = BoxEntry(a, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), fraction,
                           n);
            break;
        default:
            return false;
    }
    // Normals only turn, they do not move, so the basis alone is applied. On a miss normal stays
    // untouched.
    if (hit) normal = placement.getBasis() * n;
    return hit;
}

const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// Keeps the closest hit, as its base does, and also the triangle of that hit, which the base does
// not store.
struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const Simulation& sim, uint32_t mask,
                bool triggers)
        : ClosestRayResultCallback(from, to), simulation(sim), layerMask(mask), hitTriggers(triggers) {}
    // Replaces Bullet's own group and mask test; QueryAccepts alone decides on layers and
    // triggers.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return simulation.QueryAccepts(ObjectOf(proxy), layerMask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Must run before the base call, which lowers m_closestHitFraction to this result. Shapes
        // without parts supply no shape info and give -1.
        if (result.m_hitFraction <= m_closestHitFraction)
            triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const Simulation& simulation;
    uint32_t layerMask;
    bool hitTriggers;
    int triangle = -1;
};

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const Simulation& sim, uint32_t mask,
                  bool triggers)
        : ClosestConvexResultCallback(from, to), simulation(sim), layerMask(mask), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return simulation.QueryAccepts(ObjectOf(proxy), layerMask, hitTriggers);
    }
    // Returning the current closest fraction leaves the sweep's limit as it was, so colliders
    // further along can still be hit.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // A sphere that overlaps a collider where it starts does not hit it.
        if (result.m_hitFraction <= 0.0f) return m_closestHitFraction;
        if (result.m_hitFraction <= m_closestHitFraction)
            triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const Simulation& simulation;
    uint32_t layerMask;
    bool hitTriggers;
    int triangle = -1;
};

// Collects the slots of touching colliders into the caller's vector. A collider may yield several
// contact points, so repeats can remain and the caller must remove them.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const Simulation& sim, const btCollisionObject& query, uint32_t mask, bool triggers,
                    std::vector<int>& found)
        : simulation(sim), self(query), layerMask(mask), hitTriggers(triggers), slots(found) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return simulation.QueryAccepts(ObjectOf(proxy), layerMask, hitTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points that are near but still apart; only a gap of zero or less
        // counts as an overlap.
        if (cp.getDistance() > 0.0f) return 0;
        const btCollisionObject* other =
            a->getCollisionObject() == &self ? b->getCollisionObject() : a->getCollisionObject();
        const int slot = other->getUserIndex();
        // Cheaply drops repeats that arrive in a row.
        if (slots.empty() || slots.back() != slot) slots.push_back(slot);
        return 0;
    }
    const Simulation& simulation;
    const btCollisionObject& self;
    uint32_t layerMask;
    bool hitTriggers;
    std::vector<int>& slots;
};

// Keeps the contact point with the smallest signed distance, where negative means penetration. It
// has no filter because it serves a test of a single pair.
struct NearestCallback final : btCollisionWorld::ContactResultCallback {
    explicit NearestCallback(const btCollisionObject& probe) : self(probe) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < distance) {
            distance = cp.getDistance();
            // The probe may be either side of the pair.
            point = a->getCollisionObject() == &self ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
            found = true;
        }
        return 0;
    }
    const btCollisionObject& self;
    btScalar distance = BT_LARGE_FLOAT;
    btVector3 point{0, 0, 0};
    bool found = false;
};

bool CheckCast(const Vector3& origin, const Vector3& direction, float maxDistance, const char* what) {
    // An infinite distance passes, since RayLength cuts it to a finite one; only NaN is refused.
    if (IsFinite(origin) && IsFinite(direction) && !std::isnan(maxDistance)) return true;
    Log::Error(std::string("[PHYSICS] ") + what +
               " needs a finite origin and direction and a distance that is a number");
    return false;
}

}  // namespace

// An unlimited cast ends just beyond everything in the world.
float Simulation::RayLength(const Vector3& origin, float maxDistance) const {
    btVector3 lo, hi;
    m_broadphase->getBroadphaseAabb(lo, hi);
    const Vector3 center = FromBullet((lo + hi) * 0.5f);
    // Distance to the centre of the world's bounds plus half their diagonal reaches past the
    // farthest corner. For bounds from -10 to 10 on each axis and an origin 20 from the centre: 20
    // + 17.3 + 1 = 38.3.
    const float reach =
        Math::Distance(origin, center) + 0.5f * Math::Distance(FromBullet(lo), FromBullet(hi)) + 1.0f;
    return std::min(maxDistance, reach);
}

bool Simulation::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                         uint32_t layerMask, TriggerQuery triggers) {
    if (!CheckCast(origin, direction, maxDistance, "A raycast")) return false;
    const Vector3 dir = Math::Normalize(direction);
    if (!(maxDistance > 0.0f) || dir == Vector3(0.0f)) return false;
    // Must come before RayLength and the ray test, as both read the broadphase, which a sync
    // updates.
    EnsureSynced();
    const float length = RayLength(origin, maxDistance);
    const btVector3 from = ToBullet(origin), to = ToBullet(origin + dir * length);
    RayCallback cb(from, to, *this, layerMask, TriggersFor(triggers));
    m_world->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    const btCollisionObject* object = cb.m_collisionObject;
    btScalar fraction = 0;
    btVector3 normal;
    // Only the position and normal on the chosen collider are refined; the choice of collider
    // stays Bullet's. The fraction refers to the same from and to, so the distance below still
    // follows from length.
    if (ExactEntry(*object, from, to, fraction, normal)) {
        cb.m_closestHitFraction = fraction;
        cb.m_hitPointWorld = from.lerp(to, fraction);
        cb.m_hitNormalWorld = normal;
    } else if (object->getCollisionShape()->isConvex()) {
        // Bullet's default convex cast finds the nearest collider quickly but stops a little short
        // of curved surfaces (millimetres on long rays); a GJK cast against that one collider
        // lands on the surface.
        btCollisionWorld::ClosestRayResultCallback exact(from, to);
        exact.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        btTransform fromTr, toTr;
        fromTr.setIdentity();
        toTr.setIdentity();
        fromTr.setOrigin(from);
        toTr.setOrigin(to);
        btCollisionWorld::rayTestSingle(fromTr, toTr, const_cast<btCollisionObject*>(object),
                                        object->getCollisionShape(), object->getWorldTransform(), exact);
        // If the finer cast misses, for instance at a grazing edge, the first answer stands.
        if (exact.hasHit()) {
            cb.m_closestHitFraction = exact.m_closestHitFraction;
            cb.m_hitPointWorld = exact.m_hitPointWorld;
            cb.m_hitNormalWorld = exact.m_hitNormalWorld;
        }
    }
    const Record* r = RecordAt(object->getUserIndex());
    hit.point = FromBullet(cb.m_hitPointWorld);
    hit.normal = Math::Normalize(FromBullet(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * length;
    // Only a mesh collider reports a triangle; other kinds get -1 whatever the callback recorded.
    hit.triangleIndex = r && r->applied.kind == ShapeKind::Mesh ? cb.triangle : -1;
    hit.collider = r ? r->collider : nullptr;
    return true;
}

bool Simulation::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                            float maxDistance, uint32_t layerMask, TriggerQuery triggers) {
    if (!CheckCast(origin, direction, maxDistance, "A sphere cast")) return false;
    if (!std::isfinite(radius) || radius <= 0.0f) {
        Log::Error("[PHYSICS] A sphere cast needs a finite radius above zero");
        return false;
    }
    const Vector3 dir = Math::Normalize(direction);
    if (!(maxDistance > 0.0f) || dir == Vector3(0.0f)) return false;
    EnsureSynced();
    // The unlimited reach is taken first and widened by the radius, then the caller's limit is
    // applied.
    const float length = std::min(maxDistance, RayLength(origin, Math::kInfinity) + radius);
    m_querySphere->setUnscaledRadius(radius);
    btTransform from, to;
    from.setIdentity();
    to.setIdentity();
    from.setOrigin(ToBullet(origin));
    to.setOrigin(ToBullet(origin + dir * length));
    SweepCallback cb(from.getOrigin(), to.getOrigin(), *this, layerMask, TriggersFor(triggers));
    m_world->convexSweepTest(m_querySphere.get(), from, to, cb);
    if (!cb.hasHit()) return false;
    const Record* r = RecordAt(cb.m_hitCollisionObject->getUserIndex());
    hit.point = FromBullet(cb.m_hitPointWorld);
    hit.normal = Math::Normalize(FromBullet(cb.m_hitNormalWorld));
    // This is how far the sphere's centre travels, not the distance to hit.point: a sphere of
    // radius 1 sent straight at a wall 10 away reports 9.
    hit.distance = cb.m_closestHitFraction * length;
    hit.triangleIndex = r && r->applied.kind == ShapeKind::Mesh ? cb.triangle : -1;
    hit.collider = r ? r->collider : nullptr;
    return true;
}

// Returns how many entries of results were written and leaves the rest alone. When more colliders
// overlap than fit, those with the lowest serials are kept.
int Simulation::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                              uint32_t layerMask, TriggerQuery triggers) {
    if (!IsFinite(center) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error("[PHYSICS] A sphere overlap needs a finite centre and a finite radius of at least zero");
        return 0;
    }
    if (results.empty()) return 0;
    EnsureSynced();
    // A radius of zero is allowed and is raised to a tiny sphere for the test.
    m_querySphere->setUnscaledRadius(std::max(radius, 1e-6f));
    btTransform at;
    at.setIdentity();
    at.setOrigin(ToBullet(center));
    m_queryObject->setWorldTransform(at);
    m_overlapScratch.clear();
    OverlapCallback cb(*this, *m_queryObject, layerMask, TriggersFor(triggers), m_overlapScratch);
    m_world->contactTest(m_queryObject.get(), cb);
    // The order of first enabling, not the broadphase's.
    std::sort(m_overlapScratch.begin(), m_overlapScratch.end(), [this](int a, int b) {
        return m_records[static_cast<std::size_t>(a)].serial < m_records[static_cast<std::size_t>(b)].serial;
    });
    // std::unique removes only neighbours, so it relies on the sort having brought equal slots
    // together.
    m_overlapScratch.erase(std::unique(m_overlapScratch.begin(), m_overlapScratch.end()),
                           m_overlapScratch.end());
    const std::size_t count = std::min(results.size(), m_overlapScratch.size());
    for (std::size_t i = 0; i < count; ++i)
        results[i] = m_records[static_cast<std::size_t>(m_overlapScratch[i])].collider;
    return static_cast<int>(count);
}

// Gives the point itself back when it is not finite, when the collider has no live record, when no
// contact is found, or when it lies inside a solid shape.
Vector3 Simulation::ClosestPoint(const Vector3& point, const Collider& collider) {
    if (!IsFinite(point)) {
        Log::Error("[PHYSICS] ClosestPoint needs a finite point", &collider);
        return point;
    }
    EnsureSynced();
    const Record* r = RecordAt(collider.m_slot);
    if (!r || !r->live) return point;
    btVector3 lo, hi;
    // The bounds serve only to size the search threshold: a point 10 from the centre of bounds
    // with a diagonal of 2 gets 10 + 2 + 1 = 13.
    r->bt->getCollisionShape()->getAabb(r->bt->getWorldTransform(), lo, hi);
    btTransform at;
    at.setIdentity();
    at.setOrigin(ToBullet(point));
    m_pointObject->setWorldTransform(at);
    NearestCallback cb(*m_pointObject);
    // Far enough to reach every part of the collider from the point.
    cb.m_closestDistanceThreshold = (ToBullet(point) - (lo + hi) * 0.5f).length() + (hi - lo).length() + 1.0f;
    m_world->contactPairTest(m_pointObject.get(), r->bt, cb);
    if (!cb.found) return point;
    // Inside a solid shape the point is its own nearest point; a mesh has no inside.
    if (cb.distance < 0.0f && r->applied.kind != ShapeKind::Mesh) return point;
    return FromBullet(cb.point);
}

}  // namespace Platform::PhysicsInternal
