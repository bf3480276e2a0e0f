#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/physics/raycast_hit.h"
#include "platform/scene/math.h"
#include "platform/scene/world_system.h"

namespace Platform {

class Collider;
class World;
namespace PhysicsInternal {
class Simulation;
}

// The physics of a world, on Bullet. Each fixed step it moves the colliders to their transforms,
// steps the simulation, writes dynamic bodies back and then calls OnTriggerEnter/OnTriggerExit
// and OnCollisionEnter on the components of both objects of every pair that began or ended, exits
// first, then entries, in the order in which the colliders were first enabled. A pair counts only
// where at least one side has a rigid body (kinematic counts) and the two layers collide.
//
// Queries see the colliders where they were at the last step, or at the first query after a
// frame phase ended; SyncTransforms brings them up to date at once after moving colliders in the
// middle of a phase.
class PhysicsWorld final : public IWorldSystem {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    // Rays and sphere casts skip layer 2, the project's "Ignore Raycast" layer, unless asked.
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float fixedDeltaTime) override;
    void SampleInput() override;
    void AfterUpdate(float deltaTime) override;
    void LateFrame() override;
    void EndFrame() override;

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);
    // What TriggerQuery::Default means.
    bool queriesHitTriggers = true;

    // The layer collision matrix: row a holds one bit per layer that layer a collides with.
    // All layers collide with all by default.
    bool GetLayerCollision(int layerA, int layerB) const;
    void SetLayerCollision(int layerA, int layerB, bool collide);
    const std::array<uint32_t, 32>& layerCollisionMasks() const;
    // A matrix that is not symmetric keeps only the pairs that both rows allow.
    void SetLayerCollisionMasks(const std::array<uint32_t, 32>& masks);

    // Colliders of a layer that never collides with itself sit in a broadphase tree of their own,
    // tested only against the others (on by default; switched off to measure what it saves).
    bool separateLayerTrees() const;
    void SetSeparateLayerTrees(bool separate);

    // Stops (or resumes) contacts between two colliders. Lasts while both stay enabled.
    void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    bool IsIgnoringCollision(const Collider* a, const Collider* b);

    // Moves every collider to its transform now.
    void SyncTransforms();

    // Nearest hit along a ray. maxDistance may be infinite.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = Math::kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                 TriggerQuery triggers = TriggerQuery::Default);
    // Nearest hit of a sphere swept along a ray; colliders it overlaps at the start are not hit.
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance = Math::kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                    TriggerQuery triggers = TriggerQuery::Default);
    // Colliders overlapping a sphere, in the order in which they were first enabled, into the
    // caller's buffer; returns how many were stored (never more than the buffer holds).
    int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                      uint32_t layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::Default);
    // The point of a collider nearest to a point (the point itself inside a solid shape).
    Vector3 ClosestPoint(const Vector3& point, const Collider& collider);

    // Diagnostics for tests and benchmarks.
    int colliderCount() const;
    int touchingPairCount() const;
    // Pairs of overlapping bounds that the layer rules let through to the narrow phase.
    int broadphasePairCount() const;

    // The Bullet side, for the physics components.
    PhysicsInternal::Simulation& simulation() { return *m_simulation; }

private:
    TriggerQuery Resolve(TriggerQuery triggers) const;

    std::unique_ptr<PhysicsInternal::Simulation> m_simulation;
};

}  // namespace Platform
