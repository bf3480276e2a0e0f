/*
 * Puts a world's physics behind a thin front: the work is done by the Simulation it owns, to which
 * the calls are forwarded. What it adds is the link to the frame, where the phase hooks mark
 * collider positions as stale, the choice of whether a query hits triggers, and a range check when
 * layer pairs are read.
 */
#include "platform/physics/physics_world.h"

#include "platform/physics/simulation.h"

namespace Platform {

PhysicsWorld::PhysicsWorld(World& world)
    : m_simulation(std::make_unique<PhysicsInternal::Simulation>(world)) {}

// Defined here because deleting the Simulation through its unique_ptr needs the complete type,
// which simulation.h provides.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
    m_simulation->Step(fixedDeltaTime);
}

// An explicit Include or Ignore from the caller wins; Default follows queriesHitTriggers as it
// stands at the time of the call. With that flag false, Default becomes Ignore, so the
// Simulation's queries are not handed Default from here.
TriggerQuery PhysicsWorld::Resolve(TriggerQuery triggers) const {
    if (triggers != TriggerQuery::Default) return triggers;
    return queriesHitTriggers ? TriggerQuery::Include : TriggerQuery::Ignore;
}

// Each phase of the frame may have moved colliders: the next query brings them up to date.
void PhysicsWorld::SampleInput() {
    // Only sets a mark, so a phase with no query after it does not pay for a sync.
    m_simulation->MarkStale();
}
void PhysicsWorld::AfterUpdate(float) {
    m_simulation->MarkStale();
}
void PhysicsWorld::LateFrame() {
    m_simulation->MarkStale();
}
void PhysicsWorld::EndFrame() {
    m_simulation->MarkStale();
}

Vector3 PhysicsWorld::gravity() const {
    return m_simulation->gravity();
}
void PhysicsWorld::SetGravity(const Vector3& g) {
    m_simulation->SetGravity(g);
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    // There are 32 layers, one per mask bit; any other number answers false instead of reaching
    // the masks.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return m_simulation->LayersCollide(a, b);
}
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    m_simulation->SetLayerCollision(a, b, collide);
}
const std::array<uint32_t, 32>& PhysicsWorld::layerCollisionMasks() const {
    return m_simulation->layerMasks();
}
void PhysicsWorld::SetLayerCollisionMasks(const std::array<uint32_t, 32>& masks) {
    m_simulation->SetLayerMasks(masks);
}

bool PhysicsWorld::separateLayerTrees() const {
    return m_simulation->separateLayerTrees();
}
void PhysicsWorld::SetSeparateLayerTrees(bool separate) {
    m_simulation->SetSeparateLayerTrees(separate);
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    m_simulation->IgnoreCollision(a, b, ignore);
}
bool PhysicsWorld::IsIgnoringCollision(const Collider* a, const Collider* b) {
    return m_simulation->IsIgnoring(a, b);
}

// Brings the colliders up to date now, without waiting for a query to do it.
void PhysicsWorld::SyncTransforms() {
    m_simulation->SyncTransforms();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask, TriggerQuery triggers) {
    return m_simulation->Raycast(origin, direction, hit, maxDistance, layerMask, Resolve(triggers));
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, uint32_t layerMask, TriggerQuery triggers) {
    return m_simulation->SphereCast(origin, radius, direction, hit, maxDistance, layerMask,
                                    Resolve(triggers));
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                                uint32_t layerMask, TriggerQuery triggers) {
    return m_simulation->OverlapSphere(center, radius, results, layerMask, Resolve(triggers));
}

Vector3 PhysicsWorld::ClosestPoint(const Vector3& point, const Collider& collider) {
    return m_simulation->ClosestPoint(point, collider);
}

int PhysicsWorld::colliderCount() const {
    return m_simulation->colliderCount();
}
int PhysicsWorld::touchingPairCount() const {
    return m_simulation->touchingPairCount();
}
int PhysicsWorld::broadphasePairCount() const {
    return m_simulation->broadphasePairCount();
}

}  // namespace Platform
