#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/simulation.h"
#include "platform/physics/simulation_bullet.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Platform::PhysicsInternal {

namespace {
bool IsDynamic(const btRigidBody* b) {
    return b && b->getInvMass() > 0.0f;
}
}  // namespace

void Simulation::BodyEnabled(RigidBody& body) {
    BodyState& s = *body.m_state;
    if (s.index >= 0) return;
    s.leaving = false;
    s.index = static_cast<int>(m_bodies.size());
    m_bodies.push_back(&body);
    s.measured = false;
    s.errorLogged = false;
    ReattachColliders(body);
    RebuildBody(body);
}

void Simulation::BodyDisabled(RigidBody& body) {
    BodyState& s = *body.m_state;
    if (s.index < 0) return;
    if (IsDynamic(s.sim)) SaveBodyMotion(s);
    RigidBody* last = m_bodies.back();
    m_bodies[static_cast<std::size_t>(s.index)] = last;
    last->m_state->index = s.index;
    m_bodies.pop_back();
    s.index = -1;
    s.leaving = true;
    RebuildBody(body);
    ReattachColliders(body);
    s.leaving = false;
}

void Simulation::BodyDestroyed(RigidBody& body) {
    BodyDisabled(body);
    BodyState& s = *body.m_state;
    if (s.pointMass && s.pointMass->isInWorld()) m_world->removeRigidBody(s.pointMass.get());
}

// Colliders under the body whose owner changes with it.
void Simulation::ReattachColliders(RigidBody& body) {
    SceneObject* root = body.sceneObject();
    if (!root || root->isDestroyed() || !root->activeInHierarchy()) return;
    const std::size_t begin = m_colliderScratch.size();
    root->GetAllInChildren<Collider>(m_colliderScratch, false);
    const std::size_t end = m_colliderScratch.size();
    for (std::size_t i = begin; i < end; ++i) {
        Collider* c = m_colliderScratch[i];
        const Record* r = RecordAt(c->m_slot);
        if (!r || !r->wanted || c->sceneObject()->isDestroyed()) continue;
        if (FindBody(*c) != r->body) Reconcile(c->m_slot);
    }
    m_colliderScratch.resize(begin);
}

void Simulation::SaveBodyMotion(BodyState& s) {
    if (!IsDynamic(s.sim)) return;
    s.velocity = FromBullet(s.sim->getLinearVelocity());
    s.angularVelocity = FromBullet(s.sim->getAngularVelocity());
}

// Chooses what simulates a body: the first live, solid, non-mesh collider on its own object, or a
// point mass, or nothing for a kinematic or disabled body.
void Simulation::RebuildBody(RigidBody& body) {
    BodyState& s = *body.m_state;
    SaveBodyMotion(s);
    const bool hadSim = s.sim != nullptr;
    int desired = -1;
    bool pointMass = false;
    if (s.index >= 0 && !body.isKinematic) {
        for (const auto& comp : body.sceneObject()->components()) {
            auto* c = dynamic_cast<Collider*>(comp.get());
            if (!c) continue;
            const Record* r = RecordAt(c->m_slot);
            if (r && r->live && r->body == &body && !r->trigger && r->applied.kind != ShapeKind::Mesh) {
                desired = c->m_slot;
                break;
            }
        }
        pointMass = desired < 0;
    }
    if (s.primary >= 0 && s.primary != desired) {
        Record& old = m_records[static_cast<std::size_t>(s.primary)];
        if (old.collider && old.mode == Mode::Dynamic) {
            old.mode = old.body ? Mode::Kinematic : Mode::Static;
            ApplyMode(old);
            old.stepPosition = FromBullet(old.bt->getWorldTransform().getOrigin());
        }
    }
    s.primary = desired;
    if (s.pointMass && s.pointMass->isInWorld() && !pointMass) {
        btRigidBody& p = *s.pointMass;
        p.setMassProps(0.0f, btVector3(0, 0, 0));
        p.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        p.setLinearVelocity(btVector3(0, 0, 0));
        p.forceActivationState(ISLAND_SLEEPING);
    }
    if (desired >= 0) {
        Record& r = m_records[static_cast<std::size_t>(desired)];
        r.mode = Mode::Dynamic;
        ApplyMode(r);
        s.sim = r.bt.get();
    } else if (pointMass) {
        if (!s.pointMass) {
            s.pointShape = std::make_unique<btEmptyShape>();
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, s.pointShape.get());
            s.pointMass = std::make_unique<btRigidBody>(info);
            s.pointMass->setUserIndex(kPointMass);
        }
        if (!s.pointMass->isInWorld()) {
            s.pointMass->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            m_world->addRigidBody(s.pointMass.get(), -1, -1);
        }
        s.pointMass->setCollisionFlags(0);
        s.pointMass->forceActivationState(DISABLE_DEACTIVATION);
        PlacePointMass(body);
        s.sim = s.pointMass.get();
    } else {
        s.sim = nullptr;
    }
    m_simulated += (s.sim != nullptr) - hadSim;
    ApplyBodyFields(body);
    if (s.sim) {
        s.sim->setLinearVelocity(ToBullet(s.velocity));
        s.sim->setAngularVelocity(ToBullet(s.angularVelocity));
    } else if (hadSim) {
        s.measured = false;  // a body that turns kinematic measures from here on
    }
}

void Simulation::PlacePointMass(RigidBody& body) {
    BodyState& s = *body.m_state;
    Transform* t = body.transform();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    s.version = t->version();
    if (!IsFinite(p) || !IsFinite(q)) return;
    const btTransform tr(ToBullet(q), ToBullet(p));
    s.pointMass->setWorldTransform(tr);
    s.pointMass->setInterpolationWorldTransform(tr);
}

bool Simulation::BodyFieldsChanged(const RigidBody& b) const {
    const BodyState& s = *b.m_state;
    return !SameBits(b.mass, s.keptMass) || b.useGravity != s.useGravity || b.isKinematic != s.isKinematic ||
           !SameBits(b.linearDamping, s.linearDamping) || !SameBits(b.angularDamping, s.angularDamping) ||
           !SameBits(b.maxAngularSpeed, s.maxAngularSpeed) || b.continuousCollision != s.continuousCollision;
}

void Simulation::ApplyBodyFields(RigidBody& body) {
    BodyState& s = *body.m_state;
    s.keptMass = body.mass;
    if (std::isfinite(body.mass) && body.mass > 0.0f) {
        s.mass = body.mass;
        s.errorLogged = false;
    } else if (!s.errorLogged) {
        Log::Error("[PHYSICS] A rigid body's mass must be a finite number above zero; it keeps its last mass",
                   &body);
        s.errorLogged = true;
    }
    s.useGravity = body.useGravity;
    s.isKinematic = body.isKinematic;
    s.linearDamping = body.linearDamping;
    s.angularDamping = body.angularDamping;
    s.maxAngularSpeed = body.maxAngularSpeed;
    s.continuousCollision = body.continuousCollision;
    if (!s.sim) return;
    btRigidBody& sim = *s.sim;
    btVector3 inertia(0, 0, 0);
    float reach = 0.0f;
    if (s.primary >= 0) {
        const Record& r = m_records[static_cast<std::size_t>(s.primary)];
        r.shape->calculateLocalInertia(s.mass, inertia);
        reach = r.applied.MinimumReach();
    } else {
        inertia = btVector3(1, 1, 1) * (0.4f * s.mass);  // a solid ball of radius 1
    }
    sim.setMassProps(s.mass, inertia);
    sim.updateInertiaTensor();
    if (s.useGravity) {
        sim.setFlags(sim.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        sim.setGravity(ToBullet(m_gravity));
    } else {
        sim.setFlags(sim.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        sim.setGravity(btVector3(0, 0, 0));
    }
    auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    sim.setDamping(unit(s.linearDamping), unit(s.angularDamping));
    // Sweep an inner sphere whenever a step moves the body further than it is thick.
    if (s.continuousCollision && reach > 0.0f) {
        sim.setCcdMotionThreshold(reach);
        sim.setCcdSweptSphereRadius(0.8f * reach);
    } else {
        sim.setCcdMotionThreshold(0.0f);
    }
    sim.forceActivationState(DISABLE_DEACTIVATION);
}

void Simulation::SyncBodies(bool inStep, float dt) {
    for (std::size_t i = 0; i < m_bodies.size(); ++i) {
        RigidBody& b = *m_bodies[i];
        BodyState& s = *b.m_state;
        if (BodyFieldsChanged(b)) {
            if (b.isKinematic != s.isKinematic)
                RebuildBody(b);
            else
                ApplyBodyFields(b);
        }
        if (s.sim && s.sim == s.pointMass.get() && b.transform()->version() != s.version) PlacePointMass(b);
        if (inStep && !s.sim && dt > 0.0f) {
            const Vector3 p = b.transform()->position();
            s.velocity = s.measured ? (p - s.stepPosition) / dt : Vector3(0.0f);
            s.angularVelocity = Vector3(0.0f);
            s.stepPosition = p;
            s.measured = true;
        }
        if (inStep && IsDynamic(s.sim)) {
            // The limit holds for velocities set directly and for those the solver produced.
            const btVector3 w = s.sim->getAngularVelocity();
            const float max = std::max(0.0f, s.maxAngularSpeed);
            if (w.length2() > max * max) s.sim->setAngularVelocity(w * (max / w.length()));
        }
    }
}

// Dynamic bodies move their objects after the step.
void Simulation::WriteBack() {
    for (std::size_t i = 0; i < m_bodies.size(); ++i) {
        RigidBody& b = *m_bodies[i];
        BodyState& s = *b.m_state;
        if (!IsDynamic(s.sim)) continue;
        btRigidBody& sim = *s.sim;
        const btVector3 w = sim.getAngularVelocity();
        const float max = std::max(0.0f, s.maxAngularSpeed);
        if (w.length2() > max * max) sim.setAngularVelocity(w * (max / w.length()));
        const btTransform& tr = sim.getWorldTransform();
        const Quaternion q = FromBullet(tr.getRotation());
        Vector3 pos = FromBullet(tr.getOrigin());
        Record* primary = s.primary >= 0 ? &m_records[static_cast<std::size_t>(s.primary)] : nullptr;
        if (primary) pos -= q * (primary->applied.center * primary->appliedScale);
        Transform* t = b.transform();
        if (!IsFinite(pos) || !IsFinite(q)) {
            Log::Error(
                "[PHYSICS] A rigid body's motion became invalid; it was stopped where its transform is", &b);
            sim.setLinearVelocity(btVector3(0, 0, 0));
            sim.setAngularVelocity(btVector3(0, 0, 0));
            if (primary)
                UpdatePlacement(*primary, false);
            else
                PlacePointMass(b);
            continue;
        }
        t->SetPositionAndRotation(pos, q);
        (void)t->localToWorldMatrix();  // read back so that later moves change the version again
        if (primary)
            primary->version = t->version();
        else
            s.version = t->version();
    }
}

// --- velocities ---

Vector3 Simulation::Velocity(const RigidBody& body) const {
    const BodyState& s = *body.m_state;
    return IsDynamic(s.sim) ? FromBullet(s.sim->getLinearVelocity()) : s.velocity;
}

Vector3 Simulation::AngularVelocity(const RigidBody& body) const {
    const BodyState& s = *body.m_state;
    return IsDynamic(s.sim) ? FromBullet(s.sim->getAngularVelocity()) : s.angularVelocity;
}

void Simulation::SetVelocity(RigidBody& body, const Vector3& velocity) {
    if (!IsFinite(velocity)) {
        Log::Error("[PHYSICS] A rigid body's velocity must be finite; it was not changed", &body);
        return;
    }
    BodyState& s = *body.m_state;
    s.velocity = velocity;
    if (IsDynamic(s.sim)) s.sim->setLinearVelocity(ToBullet(velocity));
}

void Simulation::SetAngularVelocity(RigidBody& body, const Vector3& angularVelocity) {
    if (!IsFinite(angularVelocity)) {
        Log::Error("[PHYSICS] A rigid body's angular velocity must be finite; it was not changed", &body);
        return;
    }
    BodyState& s = *body.m_state;
    const float max = std::max(0.0f, body.maxAngularSpeed);
    const float speed = Math::Magnitude(angularVelocity);
    s.angularVelocity = speed > max ? angularVelocity * (max / speed) : angularVelocity;
    if (IsDynamic(s.sim)) s.sim->setAngularVelocity(ToBullet(s.angularVelocity));
}

void Simulation::AddForce(RigidBody& body, const Vector3& force, ForceMode mode) {
    if (!IsFinite(force)) {
        Log::Error("[PHYSICS] A force must be finite; it was not applied", &body);
        return;
    }
    BodyState& s = *body.m_state;
    if (!IsDynamic(s.sim)) return;
    btRigidBody& sim = *s.sim;
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            sim.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            sim.applyCentralForce(f * s.mass);
            break;
        case ForceMode::Impulse:
            sim.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            sim.setLinearVelocity(sim.getLinearVelocity() + f);
            break;
    }
}

bool Simulation::IsSimulated(const RigidBody& body) const {
    return IsDynamic(body.m_state->sim);
}

}  // namespace Platform::PhysicsInternal
