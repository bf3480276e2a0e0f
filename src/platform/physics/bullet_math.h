/*
 * Converts vectors and quaternions between the engine's math types and Bullet's, and tests the
 * engine's for NaN and infinity.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/scene/math.h"

namespace Platform::PhysicsInternal {

inline btVector3 ToBullet(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBullet(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBullet(const btQuaternion& q) {
    // The engine's constructor takes w first and Bullet's takes it last, so the arguments change
    // order here.
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

inline bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace Platform::PhysicsInternal
