/*
 * Forwards a body's lifecycle and motion calls to the simulation of its world. Enabling and the
 * velocity setters reach it through System, while the other calls use FindSystem and do nothing
 * when there is no physics. Without a simulation the velocity getters fall back on the values held
 * in m_state.
 */
#include "platform/physics/rigid_body.h"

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

RigidBody::RigidBody() : m_state(std::make_unique<PhysicsInternal::BodyState>()) {}

RigidBody::~RigidBody() {
    // Needed only while the simulation still holds this body, by its index or by a point mass in
    // the world; otherwise the lookup is skipped.
    if (m_state->index >= 0 || (m_state->pointMass && m_state->pointMass->isInWorld()))
        if (auto* sim = FoundSimulation(*this)) sim->BodyDestroyed(*this);
}

void RigidBody::OnEnable() {
    if (World* w = world()) w->System<PhysicsWorld>().simulation().BodyEnabled(*this);
}

void RigidBody::OnDisable() {
    if (auto* sim = FoundSimulation(*this)) sim->BodyDisabled(*this);
}

void RigidBody::OnDestroy() {
    if (auto* sim = FoundSimulation(*this)) sim->BodyDestroyed(*this);
}

Vector3 RigidBody::velocity() const {
    auto* sim = FoundSimulation(*this);
    return sim ? sim->Velocity(*this) : m_state->velocity;
}

void RigidBody::SetVelocity(const Vector3& v) {
    // Without a world the value is dropped, not kept for later.
    if (World* w = world()) w->System<PhysicsWorld>().simulation().SetVelocity(*this, v);
}

Vector3 RigidBody::angularVelocity() const {
    auto* sim = FoundSimulation(*this);
    return sim ? sim->AngularVelocity(*this) : m_state->angularVelocity;
}

void RigidBody::SetAngularVelocity(const Vector3& w) {
    if (World* world_ = world()) world_->System<PhysicsWorld>().simulation().SetAngularVelocity(*this, w);
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
    // A force that finds no simulation is lost, not queued.
    if (auto* sim = FoundSimulation(*this)) sim->AddForce(*this, force, mode);
}

bool RigidBody::isSimulated() const {
    auto* sim = FoundSimulation(*this);
    return sim && sim->IsSimulated(*this);
}

}  // namespace Platform
