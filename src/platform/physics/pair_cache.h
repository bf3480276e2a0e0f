#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace Platform::PhysicsInternal {

// Bullet's hashed pair cache, which asks the overlap filter only about pairs it does not hold yet.
// The broadphase offers a pair again each time one of its leaves is re-sorted; a pair in the cache
// was allowed when it came in and leaves it as soon as the rules forbid it (the Simulation checks
// a collider's pairs whenever its rules change), so asking again would only repeat the answer.
class PairCache final : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
        if (btBroadphasePair* held = findPair(a, b)) return held;
        return btHashedOverlappingPairCache::addOverlappingPair(a, b);
    }
};

}  // namespace Platform::PhysicsInternal
