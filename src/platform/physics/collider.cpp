/*
 * Passes a collider's enabling, disabling, destruction and questions on to the simulation of its
 * world. Apart from OnEnable, the calls look the physics system up through FindSystem, and when
 * there is none they do nothing or return a neutral answer: null, false or the position given.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/simulation.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {
PhysicsInternal::Simulation* FoundSimulation(const Component& c) {
    World* w = c.world();
    PhysicsWorld* p = w ? w->FindSystem<PhysicsWorld>() : nullptr;
    return p ? &p->simulation() : nullptr;
}
}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
    // Below 0 the collider has no record in the simulation, so there is nothing to drop.
    if (m_slot < 0) return;
    if (auto* sim = FoundSimulation(*this)) sim->ColliderDestroyed(*this);
}

void Collider::OnEnable() {
    if (World* w = world()) w->System<PhysicsWorld>().simulation().ColliderEnabled(*this);
}

void Collider::OnDisable() {
    if (auto* sim = FoundSimulation(*this)) sim->ColliderDisabled(*this);
}

// The destructor makes the same call if m_slot is still 0 or more by then.
void Collider::OnDestroy() {
    if (auto* sim = FoundSimulation(*this)) sim->ColliderDestroyed(*this);
}

RigidBody* Collider::attachedRigidBody() const {
    if (auto* sim = FoundSimulation(*this)) return sim->AttachedBody(*this);
    return nullptr;
}

bool Collider::isInPhysics() const {
    auto* sim = FoundSimulation(*this);
    return sim && sim->IsLive(*this);
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    if (auto* sim = FoundSimulation(*this)) return sim->ClosestPoint(position, *this);
    return position;
}

}  // namespace Platform
