/*
 * Gives each enabled, non-kinematic rigid body a Bullet body to simulate it and carries motion
 * between that and the scene. RebuildBody is the centre: enabling, disabling and kinematic changes
 * lead to it, and it picks the simulator, updates the body lists and restores the velocities.
 * Before a step SyncBodies hands the simulated bodies to the world, and afterwards WriteBack
 * copies the results to the transforms. The body lists have no fixed order: removal moves the last
 * entry into the gap, and each BodyState stores its own positions, with -1 for absent.
 */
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

BodyState::BodyState() = default;
BodyState::~BodyState() = default;

namespace {
btRigidBody* Sim(const BodyState& s) {
    return static_cast<btRigidBody*>(s.sim);
}
// Bullet gives immovable bodies an inverse mass of zero, so a missing simulator and one without
// mass both count as not dynamic.
bool IsDynamic(const btRigidBody* b) {
    return b && b->getInvMass() > 0.0f;
}
// Shortens the spin but keeps its axis: (0, 6, 8) has length 10, so a limit of 5 halves it to (0,
// 3, 4). A negative limit acts as zero. A body at rest never passes the comparison, so the
// division by its length is not reached.
void LimitSpin(btRigidBody& b, float maxSpeed) {
    const btVector3 w = b.getAngularVelocity();
    const float max = std::max(0.0f, maxSpeed);
    if (w.length2() > max * max) b.setAngularVelocity(w * (max / w.length()));
}
}  // namespace

void Simulation::BodyEnabled(RigidBody& body) {
    BodyState& s = body.m_state;
    if (s.index >= 0) return;
    s.leaving = false;
    s.index = static_cast<int>(m_bodies.size());
    m_bodies.push_back(&body);
    s.measured = false;
    // This comes before RebuildBody, which considers only colliders whose record already names
    // this body.
    ReattachColliders(body);
    RebuildBody(body);
}

void Simulation::BodyDisabled(RigidBody& body) {
    BodyState& s = body.m_state;
    if (s.index < 0) return;
    SaveBodyMotion(s);
    RigidBody* last = m_bodies.back();
    m_bodies[static_cast<std::size_t>(s.index)] = last;
    last->m_state.index = s.index;
    m_bodies.pop_back();
    // The reset must follow the swap: when the body is itself last, the swap writes its old index
    // back. With -1 in place, RebuildBody selects no simulator and takes the body off the other
    // lists.
    s.index = -1;
    s.leaving = true;
    RebuildBody(body);
    ReattachColliders(body);
    s.leaving = false;
}

void Simulation::BodyDestroyed(RigidBody& body) {
    BodyDisabled(body);
    BodyState& s = body.m_state;
    if (s.point) {
        // A parked point mass stays in the world even while its body is disabled, so it has to
        // leave the world before it is freed.
        if (s.point->body->isInWorld()) m_world->removeRigidBody(s.point->body.get());
        s.point.reset();
    }
}

// Colliders under the body whose owner changes with it.
void Simulation::ReattachColliders(RigidBody& body) {
    SceneObject* root = body.sceneObject();
    if (!root || root->isDestroyed() || !root->activeInHierarchy()) return;
    // The shared scratch list works like a stack: this call uses the part from begin onwards and
    // cuts it off at the end. Going by index keeps the loop valid if the list grows and moves in
    // memory meanwhile.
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

// Without a dynamic simulator the stored velocities are already the current ones and stay as they
// are.
void Simulation::SaveBodyMotion(BodyState& s) {
    if (!IsDynamic(Sim(s))) return;
    s.velocity = FromBullet(Sim(s)->getLinearVelocity());
    s.angularVelocity = FromBullet(Sim(s)->getAngularVelocity());
}

// Chooses what simulates a body: the first live, solid, non-mesh collider on its own object, or a
// point mass, or nothing for a kinematic or disabled body.
void Simulation::RebuildBody(RigidBody& body) {
    BodyState& s = body.m_state;
    // Saved before the simulator can change, because the new one receives these velocities at the
    // end.
    SaveBodyMotion(s);
    const bool hadSim = s.sim != nullptr;
    int desired = -1;
    s.velocitySource = -1;
    bool pointMass = false;
    if (s.index >= 0) {
        for (const auto& comp : body.sceneObject()->components()) {
            auto* c = dynamic_cast<Collider*>(comp.get());
            const Record* r = c ? RecordAt(c->m_slot) : nullptr;
            if (!r || !r->live || r->body != &body) continue;
            // The first live collider of any kind becomes the velocity source, while the simulator
            // must also be solid and not a mesh. With a trigger in slot 4 followed by a box in
            // slot 7, the source is 4 and the simulator 7.
            if (s.velocitySource < 0) s.velocitySource = c->m_slot;
            if (!body.isKinematic() && !r->trigger && r->applied.kind != ShapeKind::Mesh) {
                desired = c->m_slot;
                break;
            }
        }
        pointMass = !body.isKinematic() && desired < 0;
    }
    if (s.primary >= 0 && s.primary != desired) {
        Record& old = m_records[static_cast<std::size_t>(s.primary)];
        if (old.collider && old.mode == Mode::Dynamic) {
            // The former simulator goes on as an ordinary collider: kinematic while it still
            // belongs to a body, static otherwise.
            old.mode = old.body ? Mode::Kinematic : Mode::Static;
            ApplyMode(old);
            old.stepPosition = FromBullet(old.bt->getWorldTransform().getOrigin());
            // Bullet stops refreshing its bounds, which it last set before the body's last move.
            if (old.inWorld) m_world->updateSingleAabb(old.bt);
        }
    }
    s.primary = desired;
    // An unneeded point mass is parked, not removed: it stays in the world without mass, static
    // and asleep, and is revived below when the body needs it again.
    if (s.point && s.point->body->isInWorld() && !pointMass) {
        btRigidBody& p = *s.point->body;
        p.setMassProps(0.0f, btVector3(0, 0, 0));
        p.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        p.setLinearVelocity(btVector3(0, 0, 0));
        p.forceActivationState(ISLAND_SLEEPING);
    }
    if (desired >= 0) {
        Record& r = m_records[static_cast<std::size_t>(desired)];
        r.mode = Mode::Dynamic;
        ApplyMode(r);
        s.sim = r.bt;
    } else if (pointMass) {
        if (!s.point) {
            s.point = std::make_unique<PointMass>();
            // The mass of zero is temporary, since ApplyBodyFields sets the real one below. There
            // is no motion state because WriteBack reads the world transform directly.
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &s.point->shape);
            s.point->body = std::make_unique<btRigidBody>(info);
            s.point->body->setUserIndex(kPointMass);
        }
        btRigidBody& p = *s.point->body;
        if (!p.isInWorld()) {
            // Kinematic when added so that Bullet counts it among its moving bodies; never pairs.
            p.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            m_world->addRigidBody(&p, 0, 0);
        }
        p.setCollisionFlags(0);
        p.forceActivationState(DISABLE_DEACTIVATION);
        PlacePointMass(body);
        s.sim = &p;
    } else {
        s.sim = nullptr;
    }
    // A change from one simulator to another, such as from a point mass to a collider, meets
    // neither condition, so the body keeps its place in the list.
    if (s.sim && !hadSim) {
        s.dynamicIndex = static_cast<int>(m_dynamic.size());
        m_dynamic.push_back(&body);
    } else if (!s.sim && hadSim) {
        RigidBody* last = m_dynamic.back();
        m_dynamic[static_cast<std::size_t>(s.dynamicIndex)] = last;
        last->m_state.dynamicIndex = s.dynamicIndex;
        m_dynamic.pop_back();
        s.dynamicIndex = -1;
        s.measured = false;  // a body that turns kinematic measures from here on
    }
    // Kinematic bodies without a collider of their own measure their motion each step.
    const bool measures = s.index >= 0 && !s.sim && s.velocitySource < 0;
    if (measures && s.measuredIndex < 0) {
        s.measuredIndex = static_cast<int>(m_measured.size());
        m_measured.push_back(&body);
        s.measured = false;
    } else if (!measures && s.measuredIndex >= 0) {
        RigidBody* last = m_measured.back();
        m_measured[static_cast<std::size_t>(s.measuredIndex)] = last;
        last->m_state.measuredIndex = s.measuredIndex;
        m_measured.pop_back();
        s.measuredIndex = -1;
    }
    ApplyBodyFields(body);
    // Motion survives the change of simulator. A body that had none starts with what SetVelocity
    // stored or SyncBodies last measured.
    if (btRigidBody* sim = Sim(s)) {
        sim->setLinearVelocity(ToBullet(s.velocity));
        sim->setAngularVelocity(ToBullet(s.angularVelocity));
    }
}

void Simulation::PlacePointMass(RigidBody& body) {
    BodyState& s = body.m_state;
    Transform* t = body.transform();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    // Noted before the finite check, so an invalid transform is not tried again in SyncBodies
    // until it changes; until then the point mass stays where it was.
    s.version = t->version();
    if (!IsFinite(p) || !IsFinite(q)) return;
    const btTransform tr(ToBullet(q), ToBullet(p));
    s.point->body->setWorldTransform(tr);
    s.point->body->setInterpolationWorldTransform(tr);
}

void Simulation::BodyChanged(RigidBody& body, bool kinematicChanged) {
    // A disabled body needs nothing here, as BodyEnabled rebuilds it with its current fields.
    if (body.m_state.index < 0) return;
    if (kinematicChanged)
        RebuildBody(body);
    else
        ApplyBodyFields(body);
}

// Relies on the simulator and primary slot that RebuildBody chose, and does nothing for a body
// without a simulator.
void Simulation::ApplyBodyFields(RigidBody& body) {
    BodyState& s = body.m_state;
    btRigidBody* sim = Sim(s);
    if (!sim) return;
    btVector3 inertia(0, 0, 0);
    float reach = 0.0f;
    if (s.primary >= 0) {
        const Record& r = m_records[static_cast<std::size_t>(s.primary)];
        r.shape->shape->calculateLocalInertia(body.mass(), inertia);
        reach = r.applied.MinimumReach();
    } else {
        // A ball's inertia is 2/5 of mass times radius squared, so a mass of 5 gives 2 on each
        // axis. A point mass has no shape to derive it from, and zero inertia would keep it from
        // turning.
        inertia = btVector3(1, 1, 1) * (0.4f * body.mass());  // a solid ball of radius 1
    }
    sim->setMassProps(body.mass(), inertia);
    sim->updateInertiaTensor();
    if (body.useGravity()) {
        // The flag decides whether Bullet replaces this body's gravity when the world's gravity is
        // set.
        sim->setFlags(sim->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        sim->setGravity(ToBullet(m_gravity));
    } else {
        sim->setFlags(sim->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        sim->setGravity(btVector3(0, 0, 0));
    }
    sim->setDamping(body.linearDamping(), body.angularDamping());
    // Sweep an inner sphere whenever a step moves the body further than it is thick.
    if (body.continuousCollision() && reach > 0.0f) {
        sim->setCcdMotionThreshold(reach);
        sim->setCcdSweptSphereRadius(0.8f * reach);
    } else {
        sim->setCcdMotionThreshold(0.0f);
    }
    sim->forceActivationState(DISABLE_DEACTIVATION);
}

void Simulation::SyncBodies(bool inStep, float dt) {
    // Kinematic bodies with a collider of their own move as that collider does.
    if (inStep && dt > 0.0f)
        for (std::size_t i = 0; i < m_measured.size(); ++i) {
            RigidBody& b = *m_measured[i];
            BodyState& s = b.m_state;
            const Vector3 p = b.transform()->position();
            // Moving from x = 2 to x = 2.5 in a step of 0.02 gives a velocity of 25. The first
            // measurement has no earlier position to compare with, so it yields zero.
            s.velocity = s.measured ? (p - s.stepPosition) / dt : Vector3(0.0f);
            s.angularVelocity = Vector3(0.0f);
            s.stepPosition = p;
            s.measured = true;
        }
    // The world's per-body passes walk only this list, so it is refilled on each call to match the
    // simulators currently chosen.
    std::vector<btRigidBody*>& simulated = m_world->simulated();
    simulated.clear();
    for (std::size_t i = 0; i < m_dynamic.size(); ++i) {
        RigidBody& b = *m_dynamic[i];
        BodyState& s = b.m_state;
        // A version other than the one last recorded means that something besides WriteBack moved
        // the transform, so the point mass follows it.
        if (s.point && Sim(s) == s.point->body.get() && b.transform()->version() != s.version)
            PlacePointMass(b);
        simulated.push_back(Sim(s));
        // The limit holds for velocities set directly and for those the solver produced.
        if (inStep) LimitSpin(*Sim(s), b.maxAngularSpeed());
    }
}

// Dynamic bodies move their objects after the step.
void Simulation::WriteBack() {
    for (std::size_t i = 0; i < m_dynamic.size(); ++i) {
        RigidBody& b = *m_dynamic[i];
        BodyState& s = b.m_state;
        btRigidBody& sim = *Sim(s);
        if (!IsDynamic(&sim)) continue;
        LimitSpin(sim, b.maxAngularSpeed());
        const btTransform& tr = sim.getWorldTransform();
        const Quaternion q = FromBullet(tr.getRotation());
        Vector3 pos = FromBullet(tr.getOrigin());
        Record* primary = s.primary >= 0 ? &m_records[static_cast<std::size_t>(s.primary)] : nullptr;
        // Bullet's origin lies at the shape's centre, not at the object's position. With a centre
        // of (0, 1, 0), a scale of 2 and no rotation, an origin at y = 5 puts the object at y = 3.
        if (primary) pos -= q * (primary->applied.center * primary->appliedScale);
        Transform* t = b.transform();
        // Checked before the transform is written, so invalid values stay out of the scene and the
        // transform still holds a place to return the body to.
        if (!IsFinite(pos) || !IsFinite(q)) {
            Log::Error(
                "[PHYSICS] A rigid body's motion became invalid; it was stopped where its transform is", &b);
            sim.setLinearVelocity(btVector3(0, 0, 0));
            sim.setAngularVelocity(btVector3(0, 0, 0));
            if (primary)
                UpdatePlacement(*primary);
            else
                PlacePointMass(b);
            continue;
        }
        t->SetPositionAndRotation(pos, q);
        (void)t->localToWorldMatrix();  // read back so that later moves change the version again
        // Recording the version after the write keeps the simulation's own move from looking like
        // one made from outside.
        if (primary)
            FollowerOf(*primary).version = t->version();
        else
            s.version = t->version();
    }
}

// --- velocities ---

Vector3 Simulation::Velocity(const RigidBody& body) const {
    // A dynamic body answers from Bullet, and one without a simulator from its own live collider
    // if it has one. Otherwise the stored value applies.
    const BodyState& s = body.m_state;
    if (IsDynamic(Sim(s))) return FromBullet(Sim(s)->getLinearVelocity());
    if (const Record* r = RecordAt(s.velocitySource); r && r->live && !s.sim) return r->velocity;
    return s.velocity;
}

Vector3 Simulation::AngularVelocity(const RigidBody& body) const {
    const BodyState& s = body.m_state;
    return IsDynamic(Sim(s)) ? FromBullet(Sim(s)->getAngularVelocity()) : s.angularVelocity;
}

void Simulation::SetVelocity(RigidBody& body, const Vector3& velocity) {
    if (!IsFinite(velocity)) {
        Log::Error("[PHYSICS] A rigid body's velocity must be finite; it was not changed", &body);
        return;
    }
    BodyState& s = body.m_state;
    // Stored even when nothing simulates the body, so that RebuildBody can apply it once the body
    // becomes dynamic. For a measured body the next step's measurement replaces it.
    s.velocity = velocity;
    if (IsDynamic(Sim(s))) Sim(s)->setLinearVelocity(ToBullet(velocity));
}

void Simulation::SetAngularVelocity(RigidBody& body, const Vector3& angularVelocity) {
    if (!IsFinite(angularVelocity)) {
        Log::Error("[PHYSICS] A rigid body's angular velocity must be finite; it was not changed", &body);
        return;
    }
    BodyState& s = body.m_state;
    const float max = body.maxAngularSpeed();
    const float speed = Math::Magnitude(angularVelocity);
    // The stored value is limited too, since RebuildBody may later hand it to a new simulator. At
    // a limit of 5, a speed of 20 is scaled by a quarter.
    s.angularVelocity = speed > max ? angularVelocity * (max / speed) : angularVelocity;
    if (IsDynamic(Sim(s))) Sim(s)->setAngularVelocity(ToBullet(s.angularVelocity));
}

void Simulation::AddForce(RigidBody& body, const Vector3& force, ForceMode mode) {
    if (!IsFinite(force)) {
        Log::Error("[PHYSICS] A force must be finite; it was not applied", &body);
        return;
    }
    BodyState& s = body.m_state;
    btRigidBody* sim = Sim(s);
    // Unlike a velocity, a force on a body that is not dynamic is dropped, not kept for later.
    if (!IsDynamic(sim)) return;
    const btVector3 f = ToBullet(force);
    // For a value of 6, a mass of 2 and a step of 0.5, the speed gained before damping and
    // contacts is 1.5 for Force, 3 for Acceleration, 3 for Impulse and 6 for VelocityChange. The
    // first two act during the next step, the last two change the velocity at once.
    switch (mode) {
        case ForceMode::Force:
            sim->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            sim->applyCentralForce(f * body.mass());
            break;
        case ForceMode::Impulse:
            sim->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            sim->setLinearVelocity(sim->getLinearVelocity() + f);
            break;
    }
}

// False for kinematic and disabled bodies, which have no simulator, and for a simulator without
// mass.
bool Simulation::IsSimulated(const RigidBody& body) const {
    return IsDynamic(Sim(body.m_state));
}

}  // namespace Platform::PhysicsInternal
