/*
 * Gives game code static access to the current world's physics, with defaults for distance, layers
 * and triggers. Each call acts on whichever world is current at that moment.
 */
#pragma once

#include <span>

#include "platform/physics/physics_world.h"

namespace Platform {

// The current world's physics, for game code.
class Physics {
public:
    // Taken from PhysicsWorld so that both ways in use the same masks.
    static constexpr uint32_t kAllLayers = PhysicsWorld::kAllLayers;
    static constexpr uint32_t kDefaultRaycastLayers = PhysicsWorld::kDefaultRaycastLayers;

    // Ask again rather than keep the reference, which stays with the world that was current.
    static PhysicsWorld& world();

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Math::kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                        TriggerQuery triggers = TriggerQuery::Default);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Math::kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                           TriggerQuery triggers = TriggerQuery::Default);
    // Searches all layers by default, unlike the two casts, which start from
    // kDefaultRaycastLayers.
    static int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                             uint32_t layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::Default);
    static Vector3 ClosestPoint(const Vector3& point, const Collider& collider);
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    // Passing false makes the layers collide again.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void SyncTransforms();
};

}  // namespace Platform
