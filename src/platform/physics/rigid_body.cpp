#include "platform/physics/rigid_body.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world.h"
#include "platform/physics/simulation.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {
PhysicsInternal::Simulation* FoundSimulation(const Component& c) {
    World* w = c.world();
    PhysicsWorld* p = w ? w->FindSystem<PhysicsWorld>() : nullptr;
    return p ? &p->simulation() : nullptr;
}
}  // namespace

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    if (m_state.index >= 0 || m_state.point)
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
    return sim ? sim->Velocity(*this) : m_state.velocity;
}

void RigidBody::SetVelocity(const Vector3& v) {
    if (World* w = world()) w->System<PhysicsWorld>().simulation().SetVelocity(*this, v);
}

Vector3 RigidBody::angularVelocity() const {
    auto* sim = FoundSimulation(*this);
    return sim ? sim->AngularVelocity(*this) : m_state.angularVelocity;
}

void RigidBody::SetAngularVelocity(const Vector3& w) {
    if (World* world_ = world()) world_->System<PhysicsWorld>().simulation().SetAngularVelocity(*this, w);
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
    if (auto* sim = FoundSimulation(*this)) sim->AddForce(*this, force, mode);
}

void RigidBody::SettingsChanged(bool kinematicChanged) {
    if (auto* sim = FoundSimulation(*this)) sim->BodyChanged(*this, kinematicChanged);
}

void RigidBody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::Error("[PHYSICS] A rigid body's mass must be a finite number above zero; it keeps its mass",
                   this);
        return;
    }
    m_mass = mass;
    SettingsChanged(false);
}

void RigidBody::SetUseGravity(bool use) {
    m_useGravity = use;
    SettingsChanged(false);
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == m_isKinematic) return;
    m_isKinematic = kinematic;
    SettingsChanged(true);
}

void RigidBody::SetLinearDamping(float damping) {
    if (!std::isfinite(damping)) {
        Log::Error("[PHYSICS] A rigid body's damping must be a finite number; it keeps its damping", this);
        return;
    }
    m_linearDamping = std::clamp(damping, 0.0f, 1.0f);
    SettingsChanged(false);
}

void RigidBody::SetAngularDamping(float damping) {
    if (!std::isfinite(damping)) {
        Log::Error("[PHYSICS] A rigid body's damping must be a finite number; it keeps its damping", this);
        return;
    }
    m_angularDamping = std::clamp(damping, 0.0f, 1.0f);
    SettingsChanged(false);
}

void RigidBody::SetMaxAngularSpeed(float speed) {
    if (!(speed >= 0.0f)) {
        Log::Error("[PHYSICS] A rigid body's maximum angular speed must be at least zero; it keeps its limit",
                   this);
        return;
    }
    m_maxAngularSpeed = speed;
    SettingsChanged(false);
}

void RigidBody::SetContinuousCollision(bool continuous) {
    m_continuousCollision = continuous;
    SettingsChanged(false);
}

bool RigidBody::isSimulated() const {
    auto* sim = FoundSimulation(*this);
    return sim && sim->IsSimulated(*this);
}

}  // namespace Platform
