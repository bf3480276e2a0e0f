/*
 * Forwards static physics calls to the PhysicsWorld of the current world, keeping no state of its
 * own.
 */
#include "platform/physics/physics.h"

#include "platform/scene/world.h"

namespace Platform {

// Looked up on every call, so a change of the current world takes effect at once.
PhysicsWorld& Physics::world() {
    return World::Current().System<PhysicsWorld>();
}

Vector3 Physics::gravity() {
    return world().gravity();
}
void Physics::SetGravity(const Vector3& g) {
    world().SetGravity(g);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, TriggerQuery triggers) {
    return world().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, TriggerQuery triggers) {
    return world().SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                           uint32_t layerMask, TriggerQuery triggers) {
    return world().OverlapSphere(center, radius, results, layerMask, triggers);
}

Vector3 Physics::ClosestPoint(const Vector3& point, const Collider& collider) {
    return world().ClosestPoint(point, collider);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    world().IgnoreCollision(a, b, ignore);
}

// The world stores whether layers collide, the opposite of ignoring, so the flag is turned round
// here and again in GetIgnoreLayerCollision.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    world().SetLayerCollision(a, b, !ignore);
}

// A layer outside 0 to 31 never collides according to the world, so it comes back as ignored:
// layers 3 and 32 give true.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return !world().GetLayerCollision(a, b);
}

void Physics::SyncTransforms() {
    world().SyncTransforms();
}

}  // namespace Platform
