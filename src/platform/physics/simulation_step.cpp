#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/simulation.h"
#include "platform/physics/simulation_bullet.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Platform::PhysicsInternal {

// --- following the transforms ---

void Simulation::Follow(int slot, bool inStep, float dt) {
    Record& r = m_records[static_cast<std::size_t>(slot)];
    Collider& c = *r.collider;
    if (c.isTrigger != r.trigger) {
        // A collider that turns into a trigger (or back) starts its pairs over.
        r.trigger = c.isTrigger;
        if (r.live) {
            RigidBody* body = r.body;
            SetLive(slot, false);
            Reconcile(slot);
            if (body && body != m_records[static_cast<std::size_t>(slot)].body) RebuildBody(*body);
        }
    }
    Record& rec = m_records[static_cast<std::size_t>(slot)];
    rec.layer = LayerOf(rec.object);
    const bool fieldsChanged = c.FieldsChanged();
    if (fieldsChanged || rec.transform->version() != rec.version) {
        const bool wasValid = rec.valid();
        const bool shapeChanged = UpdateShape(rec, false);
        if (rec.shapeValid) Place(rec, inStep);
        if (rec.valid() != wasValid) {
            Reconcile(slot, false);
        } else if (shapeChanged && rec.body) {
            RebuildBody(*rec.body);  // mass properties and the choice of simulating collider
        }
    }
    Record& now = m_records[static_cast<std::size_t>(slot)];
    if (!inStep || !now.live) return;
    if (now.mode == Mode::Kinematic) {
        const Vector3 p = FromBullet(now.bt->getWorldTransform().getOrigin());
        now.velocity = dt > 0.0f ? (p - now.stepPosition) / dt : Vector3(0.0f);
        now.stepPosition = p;
        now.bt->setLinearVelocity(ToBullet(now.velocity));
    } else if (now.mode == Mode::Dynamic) {
        now.velocity = FromBullet(now.bt->getLinearVelocity());
    }
}

void Simulation::Sync(bool inStep, float dt) {
    m_stale = false;
    ProcessPending();
    SyncBodies(inStep, dt);
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const Record& r = m_records[i];
        if (!r.collider || !r.wanted) continue;
        Follow(static_cast<int>(i), inStep, dt);
    }
}

void Simulation::SyncTransforms() {
    Sync(false, 0.0f);
}

// --- the step ---

void Simulation::Step(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    Sync(true, dt);
    if (m_simulated > 0) {
        m_world->stepSimulation(dt, 0, dt);
        m_world->DropPredictiveContacts();
    } else {
        // Nothing to integrate: collision detection alone gives the contacts.
        m_world->performDiscreteCollisionDetection();
    }
    WriteBack();
    Gather();
    m_tracker.Finish(*this, kContactOffset);
    Deliver();
    m_stale = true;
}

void Simulation::Gather() {
    m_tracker.Begin();
    m_exits.clear();
    m_enters.clear();
    m_contacts.clear();
    btDispatcher* dispatcher = m_dispatcher.get();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const int ia = m->getBody0()->getUserIndex(), ib = m->getBody1()->getUserIndex();
        const Record* a = RecordAt(ia);
        const Record* b = RecordAt(ib);
        if (!a || !b || !a->live || !b->live || !Collides(*a, *b)) continue;
        float distance = m->getContactPoint(0).getDistance();
        for (int k = 1; k < points; ++k)
            distance = std::min(distance, m->getContactPoint(k).getDistance());
        const bool trigger = a->trigger || b->trigger;
        if (trigger && distance > 0.0f) continue;
        TouchingPair p;
        const bool aFirst = a->serial < b->serial;
        p.first = aFirst ? ia : ib;
        p.second = aFirst ? ib : ia;
        p.firstLife = aFirst ? a->life : b->life;
        p.secondLife = aFirst ? b->life : a->life;
        p.key = PairKey(a->serial, b->serial);
        p.distance = distance;
        p.manifold = m;
        p.trigger = trigger;
        m_tracker.Add(p);
    }
}

bool Simulation::IsLive(int slot, uint32_t life) const {
    const Record* r = RecordAt(slot);
    return r && r->live && r->life == life;
}

void Simulation::PairEntered(const TouchingPair& pair) {
    ContactEvent e;
    e.first = pair.first;
    e.second = pair.second;
    e.firstLife = pair.firstLife;
    e.secondLife = pair.secondLife;
    if (pair.trigger) {
        e.kind = ContactEvent::Kind::TriggerEnter;
    } else {
        e.kind = ContactEvent::Kind::CollisionEnter;
        // Copied now: the manifold may be gone by the time the callbacks run.
        const Record& first = m_records[static_cast<std::size_t>(pair.first)];
        const Record& second = m_records[static_cast<std::size_t>(pair.second)];
        const btPersistentManifold* m = pair.manifold;
        const bool firstIsA = m->getBody0() == first.bt.get();
        ContactData d;
        d.relativeVelocity = first.velocity - second.velocity;
        d.count = std::min(m->getNumContacts(), 4);
        for (int k = 0; k < d.count; ++k) {
            const btManifoldPoint& cp = m->getContactPoint(k);
            // Bullet's normal points from body 1 towards body 0.
            const Vector3 normal = FromBullet(cp.m_normalWorldOnB);
            d.points[k] =
                0.5f * (FromBullet(cp.getPositionWorldOnA()) + FromBullet(cp.getPositionWorldOnB()));
            d.normals[k] = firstIsA ? normal : -normal;
            d.separations[k] = cp.getDistance();
        }
        e.contact = static_cast<int>(m_contacts.size());
        m_contacts.push_back(d);
    }
    m_enters.push_back(e);
}

void Simulation::PairExited(const TouchingPair& pair) {
    if (!pair.trigger) return;  // collisions report their start only
    ContactEvent e;
    e.kind = ContactEvent::Kind::TriggerExit;
    e.first = pair.first;
    e.second = pair.second;
    e.firstLife = pair.firstLife;
    e.secondLife = pair.secondLife;
    m_exits.push_back(e);
}

// --- callbacks ---

void Simulation::Deliver() {
    if (m_exits.empty() && m_enters.empty()) return;
    m_delivering = true;
    for (std::size_t i = 0; i < m_exits.size(); ++i)
        DeliverPair(m_exits[i]);
    for (std::size_t i = 0; i < m_enters.size(); ++i)
        DeliverPair(m_enters[i]);
    m_delivering = false;
}

void Simulation::DeliverPair(const ContactEvent& e) {
    if (!IsLive(e.first, e.firstLife) || !IsLive(e.second, e.secondLife)) return;
    DeliverSide(e, false);
    if (!IsLive(e.first, e.firstLife) || !IsLive(e.second, e.secondLife)) return;
    DeliverSide(e, true);
}

void Simulation::DeliverSide(const ContactEvent& e, bool secondSide) {
    const int selfSlot = secondSide ? e.second : e.first;
    const int otherSlot = secondSide ? e.first : e.second;
    const uint32_t otherLife = secondSide ? e.firstLife : e.secondLife;
    const Record& self = m_records[static_cast<std::size_t>(selfSlot)];
    const Record& other = m_records[static_cast<std::size_t>(otherSlot)];
    Collider* selfCollider = self.collider;
    Collider* otherCollider = other.collider;
    SceneObject* objects[2] = {self.object, self.body ? self.body->sceneObject() : nullptr};
    if (objects[1] == objects[0]) objects[1] = nullptr;

    Collision collision;
    if (e.kind == ContactEvent::Kind::CollisionEnter) {
        const ContactData& d = m_contacts[static_cast<std::size_t>(e.contact)];
        collision.collider = otherCollider;
        collision.thisCollider = selfCollider;
        collision.rigidBody = other.body;
        collision.relativeVelocity = secondSide ? -d.relativeVelocity : d.relativeVelocity;
        collision.contactCount = d.count;
        for (int k = 0; k < d.count; ++k) {
            ContactPoint& cp = collision.contacts[static_cast<std::size_t>(k)];
            cp.point = d.points[k];
            cp.normal = secondSide ? -d.normals[k] : d.normals[k];
            cp.separation = d.separations[k];
            cp.thisCollider = selfCollider;
            cp.otherCollider = otherCollider;
        }
    }

    for (SceneObject* object : objects) {
        if (!object || !object->IsAlive()) continue;
        // Callbacks may add, remove or destroy components: call a snapshot, by reference.
        const std::size_t begin = m_receivers.size();
        for (const auto& c : object->components())
            m_receivers.emplace_back(c.get());
        const std::size_t end = m_receivers.size();
        for (std::size_t i = begin; i < end; ++i) {
            Component* c = m_receivers[i].Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            if (!IsLive(otherSlot, otherLife)) break;
            switch (e.kind) {
                case ContactEvent::Kind::TriggerEnter:
                    c->OnTriggerEnter(*otherCollider);
                    break;
                case ContactEvent::Kind::TriggerExit:
                    c->OnTriggerExit(*otherCollider);
                    break;
                case ContactEvent::Kind::CollisionEnter:
                    c->OnCollisionEnter(collision);
                    break;
            }
        }
        m_receivers.resize(begin);
    }
}

}  // namespace Platform::PhysicsInternal
