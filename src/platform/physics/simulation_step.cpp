#include <algorithm>
#include <cassert>
#include <cmath>

#include <typeinfo>

#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/simulation.h"
#include "platform/physics/simulation_bullet.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Platform::PhysicsInternal {

namespace {
// The transform and the physics' own components (final types) have no contact hooks: the
// callbacks pass them by. Told by the identity of their type: a type that is not recognised (a
// game component, or one of these through another copy of its type information) is called.
bool WithoutContactHooks(const Component& c) {
    const std::type_info* type = &typeid(c);
    return type == &typeid(Transform) || type == &typeid(SphereCollider) || type == &typeid(BoxCollider) ||
           type == &typeid(CapsuleCollider) || type == &typeid(MeshCollider) || type == &typeid(RigidBody);
}
}  // namespace

// --- following the transforms ---

// The common case of a moved collider on a root object, without the world matrix: true when it
// applied the move, false when the general path must (a child, a new scale, a bad value).
bool Simulation::FollowRoot(Record& r, Follower& f) {
    if (f.object->parent() || !r.shapeValid || !r.placed) return false;
    const Transform& t = *f.transform;
    if (t.localScale() != r.appliedScale) return false;
    const Quaternion& q = t.localRotation();
    Vector3 origin = t.localPosition();
    if (r.centered) origin += q * (r.center * r.appliedScale);
    // A NaN or infinity anywhere survives the sums.
    if (!std::isfinite(origin.x + origin.y + origin.z + q.x + q.y + q.z + q.w)) return false;
    btTransform& tr = f.bt->getWorldTransform();
    // Most movers only translate: keep the basis unless the rotation changed.
    if (q != r.rotation || r.mode == Mode::Dynamic) {
        tr.setRotation(ToBullet(q));
        r.rotation = q;
    }
    tr.setOrigin(ToBullet(origin));
    if (r.mode == Mode::Dynamic) f.bt->setInterpolationWorldTransform(tr);
    f.version = t.version();
    return true;
}

// A collider whose transform or layer changed since the last sync (or any wanted one, outside a
// step, whose transform changed).
void Simulation::Follow(int slot, bool inStep, float dt) {
    Record& r = m_records[static_cast<std::size_t>(slot)];
    Follower& f = m_followers[static_cast<std::size_t>(slot)];
    if (const int layer = LayerOf(f.object); layer != r.layer) {
        FlushBounds();  // a new layer may move the leaf to another tree
        r.layer = layer;
        f.layer = layer;
        Pack(r);
    }
    if (f.transform->version() == f.version) {
        if (inStep) Rest(f, slot);
        return;
    }
    if (FollowRoot(r, f)) {
        if (r.inWorld) m_bounds.push_back({f.bt, false});
    } else {
        FlushBounds();  // the general path changes the broadphase at once
        const bool wasValid = r.valid();
        const bool shapeChanged = UpdateShape(r, false);
        if (r.shapeValid) Place(r);
        if (r.valid() != wasValid) {
            Reconcile(slot, false);
        } else if (shapeChanged && r.body) {
            RebuildBody(*r.body);  // mass properties and the choice of simulating collider
        }
    }
    Record& now = m_records[static_cast<std::size_t>(slot)];
    if (!inStep || !now.live) return;
    if (now.mode == Mode::Kinematic) {
        const Vector3 p = FromBullet(f.bt->getWorldTransform().getOrigin());
        now.velocity = (p - now.stepPosition) * (1.0f / dt);
        now.stepPosition = p;
        // Only the solver reads it, to let kinematic bodies push dynamic ones.
        if (!m_dynamic.empty()) now.bt->setLinearVelocity(ToBullet(now.velocity));
    } else if (now.mode == Mode::Dynamic) {
        now.velocity = FromBullet(now.bt->getLinearVelocity());
    }
}

// A step's part for a collider whose transform and layer stayed as they were: Bullet refreshes
// only the bounds of the bodies it simulates, so a kinematic collider that stood still (or one out
// of the physics for now) keeps its bounds and its leaf among the moving ones, and a still
// kinematic collider's velocity is zero.
void Simulation::Rest(const Follower& f, int slot) {
    switch (f.still) {
        case Follower::Still::Free:
        case Follower::Still::Nothing:
            return;
        case Follower::Still::KeepLeaf:
            m_bounds.push_back({f.bt, true});
            return;
        case Follower::Still::Kinematic: {
            m_bounds.push_back({f.bt, true});
            // Placed only when its transform changes: at the same origin as at the last step.
            m_records[static_cast<std::size_t>(slot)].velocity = Vector3(0.0f);
            if (!m_dynamic.empty()) f.bt->setLinearVelocity(btVector3(0, 0, 0));
            return;
        }
        case Follower::Still::Dynamic:
            m_records[static_cast<std::size_t>(slot)].velocity = FromBullet(f.bt->getLinearVelocity());
            return;
    }
}

void Simulation::Sync(bool inStep, float dt) {
    m_stale = false;
    ProcessPending();
    SyncBodies(inStep, dt);
    // A dense walk over the followers. Each leads to its transform and scene object elsewhere in
    // memory: ask for those some entries ahead, and for the record and Bullet object of those that
    // moved nearer, once their transforms have arrived, so that the loop does not wait on each.
    constexpr std::size_t kFar = 32, kNear = 16;
    const std::size_t n = m_followers.size();
    const Follower* followers = m_followers.data();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kFar < n) {
            const Follower& far = followers[i + kFar];
            if (far.wanted) {
                // The version and local placement, the layer and parent: each may straddle two
                // lines.
                const char* t = reinterpret_cast<const char*>(&far.transform->localPosition());
                __builtin_prefetch(t);
                __builtin_prefetch(t + sizeof(Vector3) + sizeof(Quaternion) + sizeof(Vector3) - 1);
                const char* o = reinterpret_cast<const char*>(&far.object->layer);
                __builtin_prefetch(o);
                __builtin_prefetch(o + 2 * sizeof(void*) + sizeof(int));
            }
        }
        if (i + kNear < n) {
            const Follower& near = followers[i + kNear];
            if (near.wanted && near.transform->version() != near.version) {
                __builtin_prefetch(&m_records[i + kNear]);  // its first line
                const char* b = reinterpret_cast<const char*>(near.bt);
                __builtin_prefetch(b);
                __builtin_prefetch(b + 64);
                __builtin_prefetch(b + 192);
            }
        }
        const Follower& f = followers[i];
        if (f.wanted) {
            if (f.transform->version() != f.version || LayerOf(f.object) != f.layer)
                Follow(static_cast<int>(i), inStep, dt);
            else if (inStep)
                Rest(f, static_cast<int>(i));
        } else if (inStep && f.still == Follower::Still::KeepLeaf) {
            m_bounds.push_back({f.bt, true});  // out of the physics for now: it keeps its leaf for its return
        }
        assert(followers[i].still == StillOf(m_records[i]) &&
               followers[i].wanted == (m_records[i].collider && m_records[i].wanted));
    }
    FlushBounds();
    if (inStep)
        for (btRigidBody* b : m_parked)
            KeepLeaf(*b);
    ApplyPairRules();
}

// The bounds the walk over the followers queued, in its order: the broadphase sees the same
// calls in the same order as if each had been made in place, in a loop of its own that keeps the
// broadphase trees, not the transforms and records, in the caches.
void Simulation::FlushBounds() {
    // Each call reads the Bullet object, then its broadphase proxy, then the proxy's leaf, three
    // scattered places: ask for each as soon as the one before it has arrived.
    constexpr std::size_t kObject = 8, kProxy = 4, kLeaf = 2;
    const std::size_t n = m_bounds.size();
    const QueuedBounds* queued = m_bounds.data();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kObject < n) {
            const char* b = reinterpret_cast<const char*>(queued[i + kObject].bt);
            __builtin_prefetch(b);
            __builtin_prefetch(b + 192);
        }
        if (i + kProxy < n)
            if (const btBroadphaseProxy* proxy = queued[i + kProxy].bt->getBroadphaseHandle())
                __builtin_prefetch(proxy);
        if (i + kLeaf < n)
            if (const auto* proxy =
                    static_cast<const btDbvtProxy*>(queued[i + kLeaf].bt->getBroadphaseHandle()))
                __builtin_prefetch(proxy->leaf);
        const QueuedBounds& q = queued[i];
        if (q.keepLeaf)
            KeepLeaf(*q.bt);
        else
            UpdateBounds(*q.bt);
    }
    m_bounds.clear();
}

// Bullet's bounds update for one object (btCollisionWorld::updateSingleAabb), with the common case
// of a sphere that Bullet does not integrate worked out in place, in the same order of operations,
// instead of through the shape's virtual bounds and the general checks.
void Simulation::UpdateBounds(btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE || !object.isStaticOrKinematicObject()) {
        m_world->updateSingleAabb(&object);
        return;
    }
    const btScalar radius = static_cast<const btSphereShape*>(shape)->getRadius();
    const btVector3& center = object.getWorldTransform().getOrigin();
    const btVector3 extent(radius, radius, radius);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    btVector3 lo = center - extent, hi = center + extent;
    lo -= threshold;
    hi += threshold;
    if (!object.isStaticObject() && !((hi - lo).length2() < btScalar(1e12))) {
        m_world->updateSingleAabb(&object);  // Bullet's own handling of a runaway object
        return;
    }
    m_broadphase->setAabb(object.getBroadphaseHandle(), lo, hi, m_dispatcher.get());
}

// Bullet's broadphase moves the leaf of an object whose bounds it was not given in a step from its
// tree of moving leaves to its tree of fixed ones, and back when the object moves again; each move
// allocates a tree node (the tree keeps only one spare). Giving it the leaf's own bounds costs
// little and keeps the leaf where it is, so that units that pause, leave for a pool or are
// replaced allocate nothing. (Static colliders stay in the fixed tree.)
void Simulation::KeepLeaf(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy) m_broadphase->setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, m_dispatcher.get());
}

void Simulation::SyncTransforms() {
    Sync(false, 0.0f);
}

// --- the step ---

void Simulation::Step(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    Sync(true, dt);
    m_dispatcher->BeginStep();
    if (!m_dynamic.empty()) {
        m_world->stepSimulation(dt, 0, dt);
        m_world->DropPredictiveContacts();
        m_world->simulated().clear();  // bodies may go before the next sync gathers them again
    } else {
        // Nothing to integrate: collision detection alone gives the contacts.
        m_world->performDiscreteCollisionDetection();
    }
    WriteBack();
    Gather();
    m_tracker.Finish(*this, kContactOffset, m_lives);
    Deliver();
    m_stale = true;
}

// Reads only what Bullet holds and the records' lives: the broadphase let in only pairs the rules
// allow, and the serials sit in the objects' user fields.
void Simulation::Gather() {
    m_tracker.Begin();
    m_exits.clear();
    m_enters.clear();
    m_contacts.clear();
    btDispatcher* dispatcher = m_dispatcher.get();
    const int n = dispatcher->getNumManifolds();
    // As in the narrowphase, ask for the memory of the manifolds a few ahead: the contact count and
    // bodies at the manifold's end, the first point, then the objects' flags and user fields.
    constexpr int kFar = 8, kNear = 4;
    for (int i = 0; i < n; ++i) {
        if (i + kFar < n) {
            const char* far = reinterpret_cast<const char*>(dispatcher->getManifoldByIndexInternal(i + kFar));
            __builtin_prefetch(far + 64);
            __builtin_prefetch(far + sizeof(btPersistentManifold) - 48);
        }
        if (i + kNear < n) {
            const btPersistentManifold* near = dispatcher->getManifoldByIndexInternal(i + kNear);
            for (const btCollisionObject* o : {near->getBody0(), near->getBody1()}) {
                __builtin_prefetch(reinterpret_cast<const char*>(o) + 192);
                __builtin_prefetch(reinterpret_cast<const char*>(o) + 256);
            }
        }
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        float distance = m->getContactPoint(0).getDistance();
        for (int k = 1; k < points; ++k)
            distance = std::min(distance, m->getContactPoint(k).getDistance());
        const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
        if (trigger && distance > 0.0f) continue;
        AddTouching(*a, *b, distance, m, trigger);
    }
    for (const ContactDispatcher::SensedPair& sensed : m_dispatcher->sensedPairs())
        AddTouching(*sensed.a, *sensed.b, 0.0f, nullptr, true);
}

void Simulation::AddTouching(const btCollisionObject& a, const btCollisionObject& b, float distance,
                             const btPersistentManifold* manifold, bool trigger) {
    const int ia = a.getUserIndex(), ib = b.getUserIndex();
    if (ia < 0 || ib < 0) return;
    const auto sa = static_cast<uint32_t>(a.getUserIndex3()), sb = static_cast<uint32_t>(b.getUserIndex3());
    TouchingPair p;
    p.first = sa < sb ? ia : ib;
    p.second = sa < sb ? ib : ia;
    p.key = PairKey(sa, sb);
    p.firstLife = m_lives[static_cast<std::size_t>(p.first)];
    p.secondLife = m_lives[static_cast<std::size_t>(p.second)];
    p.distance = distance;
    p.manifold = manifold;
    p.trigger = trigger;
    m_tracker.Add(p);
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
        const bool firstIsA = m->getBody0() == first.bt;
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
            if (!WithoutContactHooks(*c)) m_receivers.emplace_back(c.get());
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
