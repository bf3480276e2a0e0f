#include "platform/physics/primitive_overlap.h"

#include <btBulletCollisionCommon.h>

#include <array>

namespace Platform::PhysicsInternal {

namespace {

// A sphere or capsule as the points within a radius of a segment (a sphere's has no length).
struct Rounded {
    btVector3 from, to;
    btScalar radius;
};

// A box in its own frame: the world placement and half its size along each of its axes.
struct Box {
    const btTransform* placement;
    btVector3 half;
};

Rounded RoundedOf(const btCollisionObject& o) {
    const btTransform& t = o.getWorldTransform();
    const btCollisionShape* shape = o.getCollisionShape();
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        return {t.getOrigin(), t.getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius()};
    const auto* capsule = static_cast<const btCapsuleShape*>(shape);
    const btVector3 reach = t.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
    return {t.getOrigin() - reach, t.getOrigin() + reach, capsule->getRadius()};
}

Box BoxOf(const btCollisionObject& o) {
    return {&o.getWorldTransform(),
            static_cast<const btBoxShape*>(o.getCollisionShape())->getHalfExtentsWithMargin()};
}

// The squared distance between two segments (after Ericson, Real-Time Collision Detection 5.1.9).
btScalar SegmentSegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                                 const btVector3& q2) {
    constexpr btScalar kTiny = btScalar(1e-12);
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    btScalar s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) return r.dot(r);
    if (a <= kTiny) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kTiny) {
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2), denominator = a * e - b * b;
            s = denominator > 0 ? btClamped((b * f - c * e) / denominator, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return (p1 + d1 * s - (p2 + d2 * t)).length2();
}

// The squared distance from a point to a box centred on the origin of its frame.
btScalar PointBoxDistance2(const btVector3& p, const btVector3& half) {
    btScalar sum = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar outside = btMax(btFabs(p[i]) - half[i], btScalar(0));
        sum += outside * outside;
    }
    return sum;
}

// The squared distance from the segment p + t d, t in [0, 1], to a box centred on the origin of
// its frame. Along the segment it is a convex function made of quadratic pieces, which change
// where the segment crosses the planes of the box's faces: the least of each piece's minimum.
btScalar SegmentBoxDistance2(const btVector3& p, const btVector3& d, const btVector3& half) {
    std::array<btScalar, 8> at{};
    int n = 0;
    at[n++] = 0;
    at[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (const btScalar plane : {-half[i], half[i]}) {
            const btScalar t = (plane - p[i]) / d[i];
            if (!(t > 0 && t < 1)) continue;
            int k = n++;  // kept in order as they come: at most eight
            for (; at[k - 1] > t; --k)
                at[k] = at[k - 1];
            at[k] = t;
        }
    }
    btScalar best = PointBoxDistance2(p, half);
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar t0 = at[k], t1 = at[k + 1];
        if (!(t1 > t0)) continue;
        // The piece between t0 and t1: a t^2 + b t + c, from the axes the segment is outside on.
        const btScalar middle = btScalar(0.5) * (t0 + t1);
        btScalar a = 0, b = 0;
        for (int i = 0; i < 3; ++i) {
            const btScalar x = p[i] + d[i] * middle;
            if (x > half[i] || x < -half[i]) {
                const btScalar offset = p[i] - (x > half[i] ? half[i] : -half[i]);
                a += d[i] * d[i];
                b += 2 * offset * d[i];
            }
        }
        const btScalar t = a > 0 ? btClamped(-b / (2 * a), t0, t1) : t1;
        best = btMin(best, PointBoxDistance2(p + d * t, half));
    }
    return best;
}

bool RoundedOverlap(const Rounded& a, const Rounded& b) {
    const btScalar reach = a.radius + b.radius;
    return SegmentSegmentDistance2(a.from, a.to, b.from, b.to) <= reach * reach;
}

bool RoundedBoxOverlap(const Rounded& r, const Box& box) {
    // The segment in the box's frame.
    const btTransform& t = *box.placement;
    const btVector3 from = t.invXform(r.from);
    const btVector3 d = t.getBasis().transpose() * (r.to - r.from);
    const btScalar distance2 =
        d.length2() == 0 ? PointBoxDistance2(from, box.half) : SegmentBoxDistance2(from, d, box.half);
    return distance2 <= r.radius * r.radius;
}

// The separating axis test of two boxes (Ericson 4.4.1): the axes of either box and the nine
// crossings of their edges. A small allowance on the crossing products keeps near-parallel edges
// from making a false axis out of rounding.
bool BoxBoxOverlap(const Box& a, const Box& b) {
    const btMatrix3x3& ba = a.placement->getBasis();
    const btMatrix3x3 rotation = ba.transposeTimes(b.placement->getBasis());  // b's axes in a's frame
    const btVector3 t = ba.transpose() * (b.placement->getOrigin() - a.placement->getOrigin());
    btScalar r[3][3], absolute[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = rotation[i][j];
            absolute[i][j] = btFabs(r[i][j]) + btScalar(1e-6);
        }
    const btVector3& ea = a.half;
    const btVector3& eb = b.half;
    for (int i = 0; i < 3; ++i) {
        const btScalar reach =
            ea[i] + eb[0] * absolute[i][0] + eb[1] * absolute[i][1] + eb[2] * absolute[i][2];
        if (btFabs(t[i]) > reach) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar reach =
            ea[0] * absolute[0][j] + ea[1] * absolute[1][j] + ea[2] * absolute[2][j] + eb[j];
        if (btFabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > reach) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar reachA = ea[i1] * absolute[i2][j] + ea[i2] * absolute[i1][j];
            const btScalar reachB = eb[j1] * absolute[i][j2] + eb[j2] * absolute[i][j1];
            if (btFabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > reachA + reachB) return false;
        }
    }
    return true;
}

}  // namespace

bool IsPrimitive(const btCollisionObject& object) {
    const int type = object.getCollisionShape()->getShapeType();
    return type == SPHERE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

bool PrimitivesOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    const bool boxA = a.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    const bool boxB = b.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    if (boxA && boxB) return BoxBoxOverlap(BoxOf(a), BoxOf(b));
    if (boxA) return RoundedBoxOverlap(RoundedOf(b), BoxOf(a));
    if (boxB) return RoundedBoxOverlap(RoundedOf(a), BoxOf(b));
    return RoundedOverlap(RoundedOf(a), RoundedOf(b));
}

}  // namespace Platform::PhysicsInternal
