#include "platform/physics/simulation.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/simulation_bullet.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Platform::PhysicsInternal {

namespace {

// Bullet's default margin, reduced for thin boxes so that the margin stays inside the box.
constexpr float kBoxMargin = 0.04f;
// Half thickness given to a box with one size of 0.
constexpr float kFlatHalfExtent = 1e-4f;

bool UsableScale(const ShapeDesc& d) {
    switch (d.kind) {
        case ShapeKind::Box:
            return (d.halfExtents.x > 0.0f) + (d.halfExtents.y > 0.0f) + (d.halfExtents.z > 0.0f) >= 2;
        case ShapeKind::Sphere:
        case ShapeKind::Capsule:
            return d.radius > 0.0f;
        case ShapeKind::Mesh:
            return d.meshScale.x != 0.0f && d.meshScale.y != 0.0f && d.meshScale.z != 0.0f;
    }
    return false;
}

}  // namespace

// --- construction ---

Simulation::Simulation(World& world) : m_owner(world) {
    m_layerMasks.fill(0xFFFFFFFFu);
    btDefaultCollisionConstructionInfo info;
    // Room for many touching pairs before Bullet's pools fall back to the heap.
    info.m_defaultMaxPersistentManifoldPoolSize = 8192;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 8192;
    m_config = std::make_unique<CollisionConfiguration>(info);
    m_dispatcher = std::make_unique<ContactDispatcher>(m_config.get());
    // One contact breaking threshold for every pair, whatever the shape sizes.
    m_dispatcher->setDispatcherFlags(0);
    m_pairCache = std::make_unique<PairCache>();
    m_broadphase = std::make_unique<LayerBroadphase>(static_cast<const LayerBroadphase::Rules&>(*this),
                                                     m_pairCache.get());
    // Leaves grow by half an object's size along its motion, so that moving objects re-sort
    // their broadphase leaf every few steps instead of every step.
    m_broadphase->setVelocityPrediction(kBroadphasePrediction);
    // The pair rules act where the broadphase pairs objects, and each collider's pairs are known.
    m_appliedMasks = m_layerMasks;
    m_filter = std::make_unique<OverlapFilter>(*this);
    m_broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_filter.get());
    m_broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(&m_links);
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = std::make_unique<DynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                              m_config.get());
    m_world->setGravity(ToBullet(m_gravity));
    // Static colliders sleep; only moved ones get their bounds updated.
    m_world->setForceUpdateAllAabbs(false);
    m_world->getDispatchInfo().m_useContinuous = true;

    m_querySphere = std::make_unique<btSphereShape>(1.0f);
    m_queryObject = std::make_unique<btCollisionObject>();
    m_queryObject->setCollisionShape(m_querySphere.get());
    m_queryObject->setUserIndex(kQueryObject);
    m_pointShape = std::make_unique<btSphereShape>(0.0f);
    m_pointObject = std::make_unique<btCollisionObject>();
    m_pointObject->setCollisionShape(m_pointShape.get());
    m_pointObject->setUserIndex(kQueryObject);
}

Simulation::~Simulation() {
    // Without pairs, taking each object out does not search them all.
    btOverlappingPairCache* cache = m_broadphase->getOverlappingPairCache();
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    while (pairs.size() > 0) {
        const btBroadphasePair& last = pairs[pairs.size() - 1];
        cache->removeOverlappingPair(last.m_pProxy0, last.m_pProxy1, m_dispatcher.get());
    }
    cache->setInternalGhostPairCallback(nullptr);
    for (Record& r : m_records)
        if (r.inWorld) m_world->removeRigidBody(r.bt);
    for (btRigidBody* b : m_parked)
        m_world->removeRigidBody(b);
    m_records.clear();
    m_world.reset();
    m_solver.reset();
    m_broadphase.reset();
    m_pairCache.reset();
    m_dispatcher.reset();
    m_config.reset();
}

// --- records ---

int Simulation::CreateRecord(Collider& collider) {
    int slot;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slot = static_cast<int>(m_records.size());
        m_records.emplace_back();
        m_followers.emplace_back();
    }
    m_links.Prepare(slot, collider.isTrigger());
    Record& r = m_records[static_cast<std::size_t>(slot)];
    r = Record{};
    r.collider = &collider;
    r.object = collider.sceneObject();
    r.transform = collider.transform();
    r.serial = m_nextSerial++;
    r.trigger = collider.isTrigger();
    if (!m_parked.empty()) {
        // A destroyed collider's object, still in the Bullet world, parked out of all pairs.
        r.bt = m_parked.back();
        m_parked.pop_back();
        r.inWorld = true;
    } else {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, nullptr);
        info.m_friction = 0.6f;
        r.bt = m_objects.Acquire(info);
    }
    r.bt->setUserIndex(slot);
    r.bt->setUserIndex3(static_cast<int>(r.serial));
    if (m_lives.size() < m_records.size()) m_lives.resize(m_records.size(), 0);
    Follower& f = m_followers[static_cast<std::size_t>(slot)];
    f = Follower{};
    f.transform = r.transform;
    f.object = r.object;
    f.bt = r.bt;
    UpdateFollower(r);
    collider.m_slot = slot;
    return slot;
}

int Simulation::colliderCount() const {
    int n = 0;
    for (const Record& r : m_records)
        n += r.live ? 1 : 0;
    return n;
}

int Simulation::broadphasePairCount() const {
    return m_broadphase->getOverlappingPairCache()->getNumOverlappingPairs();
}

int Simulation::manifoldCount() const {
    return m_dispatcher->getNumManifolds();
}

int Simulation::LayerOf(const SceneObject* object) const {
    const int layer = object->layer;
    return layer >= 0 && layer < 32 ? layer : 0;
}

RigidBody* Simulation::FindBody(const Collider& collider) const {
    for (SceneObject* o = collider.sceneObject(); o; o = o->parent()) {
        if (o->isDestroyed()) return nullptr;
        for (const auto& c : o->components()) {
            auto* b = dynamic_cast<RigidBody*>(c.get());
            if (b && b->enabled() && o->activeInHierarchy() && !b->m_state.leaving) return b;
        }
    }
    return nullptr;
}

RigidBody* Simulation::AttachedBody(const Collider& collider) {
    ProcessPending();
    if (const Record* r = RecordAt(collider.m_slot); r && r->live) return r->body;
    return FindBody(collider);
}

bool Simulation::IsLive(const Collider& collider) {
    ProcessPending();
    const Record* r = RecordAt(collider.m_slot);
    return r && r->live;
}

// Brings a record in line with its collider's state: attachment, shape, placement, liveness.
void Simulation::Reconcile(int slot, bool refreshShape) {
    Record& r = m_records[static_cast<std::size_t>(slot)];
    RigidBody* oldBody = r.body;
    if (oldBody && r.mode == Mode::Dynamic) SaveBodyMotion(oldBody->m_state);
    if (r.wanted) {
        r.body = FindBody(*r.collider);
        r.trigger = r.collider->isTrigger();
        r.layer = LayerOf(r.object);
        FollowerOf(r).layer = r.layer;
        if (refreshShape) UpdateShape(r, true);
        if (r.shapeValid) Place(r);
    } else {
        r.body = nullptr;
    }
    r.mode = r.body ? Mode::Kinematic : Mode::Static;
    SetLive(slot, r.wanted && r.valid());
    // (A collider that stays live but changes hands has its pairs checked at the next sync.)
    Record& again = m_records[static_cast<std::size_t>(slot)];
    if (oldBody && oldBody != again.body) RebuildBody(*oldBody);
    if (again.body) RebuildBody(*again.body);
    UpdateFollower(m_records[static_cast<std::size_t>(slot)]);
}

Follower::Still Simulation::StillOf(const Record& r) {
    if (!r.collider) return Follower::Still::Free;
    if (!r.wanted) return r.inWorld ? Follower::Still::KeepLeaf : Follower::Still::Nothing;
    if (!r.live || r.mode == Mode::Static) return Follower::Still::Nothing;
    return r.mode == Mode::Kinematic ? Follower::Still::Kinematic : Follower::Still::Dynamic;
}

void Simulation::UpdateFollower(const Record& r) {
    Follower& f = FollowerOf(r);
    f.wanted = r.collider && r.wanted;
    f.still = StillOf(r);
}

// Joining waits for the next step or query, so that the fields set right after adding a
// collider count; leaving is immediate.
void Simulation::ColliderEnabled(Collider& collider) {
    const int slot = collider.m_slot >= 0 ? collider.m_slot : CreateRecord(collider);
    Record& r = m_records[static_cast<std::size_t>(slot)];
    r.wanted = true;
    UpdateFollower(r);
    if (!r.pending) {
        r.pending = true;
        m_pending.push_back(slot);
    }
}

void Simulation::ProcessPending() {
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        const int slot = m_pending[i];
        Record& r = m_records[static_cast<std::size_t>(slot)];
        if (!r.collider || !r.pending) continue;
        r.pending = false;
        if (r.wanted && !r.live) Reconcile(slot);
    }
    m_pending.clear();
    for (std::size_t i = 0; i < m_changed.size(); ++i) {
        const int slot = m_changed[i];
        Record& r = m_records[static_cast<std::size_t>(slot)];
        if (!r.collider || !r.changed) continue;
        r.changed = false;
        Refresh(slot);
    }
    m_changed.clear();
}

void Simulation::ColliderChanged(Collider& collider) {
    Record* r = collider.m_slot >= 0 ? &m_records[static_cast<std::size_t>(collider.m_slot)] : nullptr;
    // A collider out of the physics, or about to join it, takes its settings when it joins.
    if (!r || !r->wanted || r->pending || r->changed) return;
    r->changed = true;
    m_changed.push_back(collider.m_slot);
}

void Simulation::Refresh(int slot) {
    Record& r = m_records[static_cast<std::size_t>(slot)];
    if (!r.wanted) return;
    if (r.live && r.collider->isTrigger() != r.trigger) {
        // A collider that turns into a trigger (or back) starts its pairs over.
        RigidBody* body = r.body;
        SetLive(slot, false);
        if (body) RebuildBody(*body);
    }
    Reconcile(slot, true);
}

void Simulation::ColliderDisabled(Collider& collider) {
    const int slot = collider.m_slot;
    if (slot < 0) return;
    Record& r = m_records[static_cast<std::size_t>(slot)];
    r.wanted = false;
    if (r.live) Reconcile(slot);
    UpdateFollower(m_records[static_cast<std::size_t>(slot)]);
}

void Simulation::ColliderDestroyed(Collider& collider) {
    const int slot = collider.m_slot;
    if (slot < 0) return;
    Record& r = m_records[static_cast<std::size_t>(slot)];
    if (r.wanted || r.live) {
        r.wanted = false;
        Reconcile(slot);
    }
    Record& gone = m_records[static_cast<std::size_t>(slot)];
    if (gone.inWorld) {
        // Taking an object out of the Bullet world searches every pair and every moving body; parked
        // as it is (static, in no pair), it serves the next collider instead.
        Park(*gone.bt);
        m_parked.push_back(gone.bt);
    } else {
        m_objects.Release(gone.bt);
    }
    gone = Record{};
    m_followers[static_cast<std::size_t>(slot)] = Follower{};
    m_freeSlots.push_back(slot);
    collider.m_slot = -1;
}

// Clears what a collider left in its Bullet object (it is out of the physics, so static and in no
// pair already), so that the next collider starts as on a new object.
void Simulation::Park(btRigidBody& b) {
    b.setCollisionShape(m_pointShape.get());  // the collider's shape may go with it
    b.setUserIndex(kParked);
    b.setUserIndex2(-1);
    b.setUserIndex3(-1);
    b.setUserPointer(nullptr);
    b.setDamping(0.0f, 0.0f);
    b.setGravity(btVector3(0, 0, 0));
    b.setCcdSweptSphereRadius(0.0f);
    b.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    b.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    b.setHitFraction(1.0f);
    b.setDeactivationTime(0.0f);
}

// --- shapes and placement ---

bool Simulation::UpdateShape(Record& r, bool force) {
    const Vector3 scale = r.transform->parent() ? r.transform->lossyScale() : r.transform->localScale();
    if (!force && scale == r.appliedScale) return false;
    ShapeDesc desc;
    std::string error;
    bool ok = IsFinite(scale) && r.collider->DescribeShape(scale, desc, error);
    if (!IsFinite(scale)) error = "the object's scale is not finite";
    r.appliedScale = scale;
    if (!ok) {
        // Once per enabling or change of the fields, not every step.
        if (force || !r.errorLogged)
            Log::Error("[PHYSICS] Collider left out of the physics: " + error, r.collider);
        r.errorLogged = true;
        const bool changed = r.shapeValid;
        r.shapeValid = false;
        return changed;
    }
    r.errorLogged = false;
    // A scale of zero flattens the shape away: out of the physics, but not a mistake.
    if (!UsableScale(desc)) {
        const bool changed = r.shapeValid;
        r.shapeValid = false;
        return changed;
    }
    const bool changed = !r.shape || !r.shapeValid || !desc.SameShape(r.applied);
    if (!r.shape || !desc.SameShape(r.applied)) BuildShape(r, desc);
    r.applied = desc;
    r.center = desc.center;
    r.centered = desc.center != Vector3(0.0f);
    r.shapeValid = true;
    return changed;
}

void Simulation::BuildShape(Record& r, const ShapeDesc& desc) {
    ShapeKey key;
    key.kind = desc.kind;
    switch (desc.kind) {
        case ShapeKind::Box:
            key.a = desc.halfExtents.x, key.b = desc.halfExtents.y, key.c = desc.halfExtents.z;
            break;
        case ShapeKind::Sphere:
            key.a = desc.radius;
            break;
        case ShapeKind::Capsule:
            key.a = desc.radius, key.b = desc.straight, key.axis = desc.axis;
            break;
        case ShapeKind::Mesh:
            key.a = desc.meshScale.x, key.b = desc.meshScale.y, key.c = desc.meshScale.z;
            key.mesh = desc.mesh.get();
            break;
    }
    std::weak_ptr<SharedShape>& slot = m_shapeCache[key];
    std::shared_ptr<SharedShape> shared = slot.lock();
    if (!shared) {
        shared = std::make_shared<SharedShape>();
        switch (desc.kind) {
            case ShapeKind::Box: {
                const Vector3 half = glm::max(desc.halfExtents, Vector3(kFlatHalfExtent));
                auto box = std::make_unique<btBoxShape>(ToBullet(half));
                box->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
                shared->shape = std::move(box);
                break;
            }
            case ShapeKind::Sphere:
                shared->shape = std::make_unique<btSphereShape>(desc.radius);
                break;
            case ShapeKind::Capsule:
                if (desc.axis == 0)
                    shared->shape = std::make_unique<btCapsuleShapeX>(desc.radius, desc.straight);
                else if (desc.axis == 2)
                    shared->shape = std::make_unique<btCapsuleShapeZ>(desc.radius, desc.straight);
                else
                    shared->shape = std::make_unique<btCapsuleShape>(desc.radius, desc.straight);
                break;
            case ShapeKind::Mesh:
                shared->meshData = MeshData(desc.mesh);
                shared->shape = std::make_unique<btScaledBvhTriangleMeshShape>(shared->meshData->shape.get(),
                                                                               ToBullet(desc.meshScale));
                break;
        }
        slot = shared;
        // Forget shapes nobody uses any more once the cache has doubled since the last clean-up.
        if (m_shapeCache.size() > 2 * m_shapeCachePurgedAt + 16) {
            std::erase_if(m_shapeCache, [](const auto& entry) { return entry.second.expired(); });
            m_shapeCachePurgedAt = m_shapeCache.size();
        }
    }
    r.bt->setCollisionShape(shared->shape.get());
    r.shape = std::move(shared);
}

std::shared_ptr<MeshShapeData> Simulation::MeshData(const std::shared_ptr<const CollisionMesh>& mesh) {
    auto it = m_meshCache.find(mesh.get());
    if (it != m_meshCache.end()) {
        if (auto data = it->second.lock()) return data;
    }
    std::erase_if(m_meshCache, [](const auto& entry) { return entry.second.expired(); });
    auto data = std::make_shared<MeshShapeData>();
    data->mesh = mesh;
    // Bullet reads the mesh's own arrays, which the shared mesh keeps alive and unchanged.
    data->triangles = std::make_unique<btTriangleIndexVertexArray>(
        mesh->triangleCount(), reinterpret_cast<int*>(const_cast<uint32_t*>(mesh->indices.data())),
        static_cast<int>(3 * sizeof(uint32_t)), static_cast<int>(mesh->vertices.size()),
        const_cast<btScalar*>(&mesh->vertices.data()->x), static_cast<int>(sizeof(Vector3)));
    data->shape = std::make_unique<btBvhTriangleMeshShape>(data->triangles.get(), true, true);
    m_meshCache[mesh.get()] = data;
    return data;
}

void Simulation::Place(Record& r) {
    r.placed = UpdatePlacement(r);
    if (r.placed) {
        r.placementLogged = false;
    } else if (!r.placementLogged) {
        Log::Error(
            "[PHYSICS] A collider's object has a placement that is not finite; it is left out of the physics",
            r.collider);
        r.placementLogged = true;
    }
}

bool Simulation::UpdatePlacement(Record& r) {
    Transform& t = *r.transform;
    Quaternion q;
    Vector3 origin;
    if (!t.parent()) {
        // A root's placement is its local one: no need for the world matrix.
        q = t.localRotation();
        origin = t.localPosition() + q * (r.center * t.localScale());
    } else {
        const Matrix4& m = t.localToWorldMatrix();
        q = t.rotation();
        origin = Vector3(m * Vector4(r.center, 1.0f));
    }
    FollowerOf(r).version = t.version();
    if (!IsFinite(origin) || !IsFinite(q)) return false;
    const btTransform tr(ToBullet(q), ToBullet(origin));
    r.bt->setWorldTransform(tr);
    r.rotation = q;
    if (r.mode == Mode::Dynamic) r.bt->setInterpolationWorldTransform(tr);
    // Bullet refreshes only the bounds of the bodies it simulates; moved colliders get theirs here.
    if (r.inWorld) m_world->updateSingleAabb(r.bt);
    return true;
}

// --- liveness and modes ---

void Simulation::SetLive(int slot, bool live) {
    Record& r = m_records[static_cast<std::size_t>(slot)];
    if (live == r.live) {
        if (live) ApplyMode(r);
        return;
    }
    if (live) {
        r.live = true;
        r.life = m_nextLife++;
        m_lives[static_cast<std::size_t>(slot)] = r.life;
        r.stepPosition = FromBullet(r.bt->getWorldTransform().getOrigin());
        r.velocity = Vector3(0.0f);
        ApplyMode(r);
        if (!r.inWorld) {
            // Added as kinematic so that Bullet keeps it among its moving bodies: later changes of
            // mode happen in place.
            r.bt->setCollisionFlags((r.bt->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            m_world->addRigidBody(r.bt, -1, -1);
            r.inWorld = true;
            ApplyMode(r);
        } else {
            m_world->updateSingleAabb(r.bt);
            FindPairs(*r.bt);
        }
        // Packing the live record queued it for a check of its pairs, which FindPairs just made.
        r.refilter = false;
    } else {
        r.live = false;
        r.body = nullptr;
        r.mode = Mode::Static;
        ApplyMode(r);
        // Its touching pairs end without an exit: the tracker sees the life gone.
        m_lives[static_cast<std::size_t>(slot)] = 0;
        if (r.inWorld) DropPairs(slot);
        DropIgnores(slot);
    }
}

void Simulation::ApplyMode(Record& r) {
    UpdateFollower(r);
    btRigidBody& b = *r.bt;
    const Mode mode = r.live ? r.mode : Mode::Static;
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (btBroadphaseProxy* proxy = b.getBroadphaseHandle()) {
        // Out of the physics: no pairs; without a body: no pairs with others without one.
        const bool fixed = mode == Mode::Static;
        const int group = !r.live ? 0
                          : fixed ? btBroadphaseProxy::StaticFilter
                                  : btBroadphaseProxy::DefaultFilter;
        const int mask = !r.live ? 0
                         : fixed ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter
                                 : btBroadphaseProxy::AllFilter;
        if (proxy->m_collisionFilterGroup != group || proxy->m_collisionFilterMask != mask) {
            proxy->m_collisionFilterGroup = group;
            proxy->m_collisionFilterMask = mask;
            QueueRefilter(r);
        }
    }
    Pack(r);
    if (mode == Mode::Dynamic) {
        b.setCollisionFlags(flags);
        b.forceActivationState(DISABLE_DEACTIVATION);
        return;
    }
    b.setMassProps(0.0f, btVector3(0, 0, 0));
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.clearForces();
    b.setCcdMotionThreshold(0.0f);
    b.setCollisionFlags(flags | (mode == Mode::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                         : btCollisionObject::CF_STATIC_OBJECT));
    b.forceActivationState(mode == Mode::Kinematic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void Simulation::Pack(Record& r) {
    const int packed =
        r.layer | (r.live ? kLiveBit : 0) | (r.body ? kBodyBit : 0) | (r.ignores > 0 ? kIgnoresBit : 0);
    if (packed == r.bt->getUserIndex2() && r.bt->getUserPointer() == r.body) return;
    r.bt->setUserIndex2(packed);
    r.bt->setUserPointer(r.body);
    if (btBroadphaseProxy* proxy = r.inWorld ? r.bt->getBroadphaseHandle() : nullptr)
        m_broadphase->Refile(proxy);
    QueueRefilter(r);
}

// A collider keeps its layer's tree whether live or not: pooled units that come and go move no
// leaf between trees.
int Simulation::TreeOf(const btBroadphaseProxy& proxy) const {
    if (!m_separateLayerTrees) return -1;
    const int layer = LayerOf(proxy);
    return layer >= 0 && !LayersCollide(layer, layer) ? layer : -1;
}

int Simulation::LayerOf(const btBroadphaseProxy& proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    if (!object || object->getUserIndex() < 0) return -1;
    return object->getUserIndex2() & kLayerBits;
}

void Simulation::RefileAll() {
    for (Record& r : m_records)
        if (r.collider && r.inWorld)
            if (btBroadphaseProxy* proxy = r.bt->getBroadphaseHandle()) m_broadphase->Refile(proxy);
}

void Simulation::SetSeparateLayerTrees(bool separate) {
    if (separate == m_separateLayerTrees) return;
    m_separateLayerTrees = separate;
    RefileAll();
}

// --- keeping the broadphase pairs to the rules ---

void Simulation::QueueRefilter(Record& r) {
    if (r.refilter) return;
    r.refilter = true;
    m_refilter.push_back(r.bt->getUserIndex());
}

// Takes one tracked pair of a record out of Bullet's pair cache (its manifolds go with it).
void Simulation::RemovePair(int slot, PairLinks::Link link) {
    const std::size_t before = m_links.Of(slot).size();
    m_broadphase->getOverlappingPairCache()->removeOverlappingPair(
        m_records[static_cast<std::size_t>(slot)].bt->getBroadphaseHandle(), link.proxy, m_dispatcher.get());
    if (m_links.Of(slot).size() == before) m_links.Unlink(slot, link.other);
}

void Simulation::DropPairs(int slot) {
    while (!m_links.Of(slot).empty())
        RemovePair(slot, m_links.Of(slot).back());
}

// The record's rules changed: pairs they now forbid go (touching ones exit at the next step) and
// pairs they now allow among overlapping bounds start, without either side having to move.
void Simulation::Refilter(int slot) {
    Record& r = m_records[static_cast<std::size_t>(slot)];
    btBroadphaseProxy* proxy = r.inWorld ? r.bt->getBroadphaseHandle() : nullptr;
    if (!proxy) return;
    // From the back: a removal moves the last link, already checked, into the gap.
    for (int i = static_cast<int>(m_links.Of(slot).size()) - 1; i >= 0; --i) {
        const std::span<const PairLinks::Link> links = m_links.Of(slot);
        if (i >= static_cast<int>(links.size())) continue;
        const PairLinks::Link link = links[static_cast<std::size_t>(i)];
        if (!m_filter->needBroadphaseCollision(proxy, link.proxy)) RemovePair(slot, link);
    }
    if (r.live) FindPairs(*r.bt);
}

// The layer matrix changed: every pair is checked once, and the layers that gained partners look
// for new pairs.
void Simulation::RefilterAll() {
    m_matrixChanged = false;
    bool lost = false;
    uint32_t gained = 0;
    for (int a = 0; a < 32; ++a) {
        lost = lost || (m_appliedMasks[a] & ~m_layerMasks[a]) != 0;
        if (m_layerMasks[a] & ~m_appliedMasks[a]) gained |= 1u << a;
    }
    m_appliedMasks = m_layerMasks;
    RefileAll();  // a layer that stopped (or started) colliding with itself changes trees
    btOverlappingPairCache* cache = m_broadphase->getOverlappingPairCache();
    if (lost) {
        btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
        m_pairScratch.clear();
        for (int i = 0; i < pairs.size(); ++i)
            if (!m_filter->needBroadphaseCollision(pairs[i].m_pProxy0, pairs[i].m_pProxy1))
                m_pairScratch.emplace_back(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
        for (const auto& [a, b] : m_pairScratch)
            cache->removeOverlappingPair(a, b, m_dispatcher.get());
    }
    if (gained)
        for (Record& r : m_records)
            if (r.collider && r.live && r.inWorld && ((gained >> r.layer) & 1u)) FindPairs(*r.bt);
}

void Simulation::ApplyPairRules() {
    if (m_matrixChanged) RefilterAll();
    for (std::size_t i = 0; i < m_refilter.size(); ++i) {
        const int slot = m_refilter[i];
        Record& r = m_records[static_cast<std::size_t>(slot)];
        if (!r.collider || !r.refilter) continue;
        r.refilter = false;
        Refilter(slot);
    }
    m_refilter.clear();
}

namespace {
// Adds the broadphase pairs of an object whose pairs were dropped or never allowed.
struct PairFinder final : btBroadphaseAabbCallback {
    btBroadphaseProxy* self = nullptr;
    btOverlappingPairCache* cache = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        if (proxy != self) cache->addOverlappingPair(self, const_cast<btBroadphaseProxy*>(proxy));
        return true;
    }
};
}  // namespace

void Simulation::FindPairs(btCollisionObject& object) {
    auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
    if (!proxy) return;
    PairFinder finder;
    finder.self = proxy;
    finder.cache = m_broadphase->getOverlappingPairCache();
    // The broadphase pairs leaves by their enlarged bounds; use the same.
    const btVector3 lo = proxy->leaf ? proxy->leaf->volume.Mins() : proxy->m_aabbMin;
    const btVector3 hi = proxy->leaf ? proxy->leaf->volume.Maxs() : proxy->m_aabbMax;
    m_broadphase->aabbTest(lo, hi, finder);
}

void Simulation::DropIgnores(int slot) {
    Record& r = m_records[static_cast<std::size_t>(slot)];
    if (r.ignores == 0) return;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        Record& other = m_records[i];
        if (static_cast<int>(i) == slot || other.ignores == 0) continue;
        if (m_ignored.Erase(PairKey(static_cast<uint32_t>(slot), static_cast<uint32_t>(i)))) {
            --other.ignores;
            Pack(other);
        }
    }
    r.ignores = 0;
    Pack(r);
}

// --- filters ---

bool Simulation::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    const int ia = a->getUserIndex(), ib = b->getUserIndex();
    if (ia == kQueryObject || ib == kQueryObject) return true;
    if (ia < 0 || ib < 0) return false;
    const int pa = a->getUserIndex2(), pb = b->getUserIndex2();
    if (!(pa & pb & kLiveBit)) return false;
    if (!((pa | pb) & kBodyBit)) return false;  // neither has a rigid body
    if ((pa & pb & kBodyBit) && a->getUserPointer() == b->getUserPointer()) return false;  // the same one
    if (!LayersCollide(pa & kLayerBits, pb & kLayerBits)) return false;
    return !((pa & pb & kIgnoresBit) &&
             m_ignored.Contains(PairKey(static_cast<uint32_t>(ia), static_cast<uint32_t>(ib))));
}

// From the Bullet object alone, which the query is reading anyway.
bool Simulation::QueryAccepts(const btCollisionObject* object, uint32_t layerMask, bool triggers) const {
    if (object->getUserIndex() < 0) return false;
    const int packed = object->getUserIndex2();
    if (!(packed & kLiveBit)) return false;
    if (!triggers && !object->hasContactResponse()) return false;
    return (layerMask >> (packed & kLayerBits)) & 1u;
}

// --- settings ---

void Simulation::SetGravity(const Vector3& gravity) {
    if (!IsFinite(gravity)) {
        Log::Error("[PHYSICS] Gravity must be a finite vector; it stays as it was");
        return;
    }
    m_gravity = gravity;
    m_world->setGravity(ToBullet(gravity));
    for (RigidBody* b : m_dynamic)
        if (b->m_state.sim && b->useGravity())
            static_cast<btRigidBody*>(b->m_state.sim)->setGravity(ToBullet(gravity));
}

void Simulation::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("[PHYSICS] Layers are numbered 0 to 31");
        return;
    }
    if (collide) {
        m_layerMasks[a] |= 1u << b;
        m_layerMasks[b] |= 1u << a;
    } else {
        m_layerMasks[a] &= ~(1u << b);
        m_layerMasks[b] &= ~(1u << a);
    }
    m_matrixChanged = true;
}

void Simulation::SetLayerMasks(const std::array<uint32_t, 32>& masks) {
    bool symmetric = true;
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) {
            const bool ab = (masks[a] >> b) & 1u, ba = (masks[b] >> a) & 1u;
            symmetric = symmetric && ab == ba;
            if (ab && ba)
                m_layerMasks[a] |= 1u << b;
            else
                m_layerMasks[a] &= ~(1u << b);
        }
    m_matrixChanged = true;
    if (!symmetric)
        Log::Warning(
            "[PHYSICS] The layer collision matrix is not symmetric; only pairs both layers allow collide");
}

void Simulation::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || !a->IsAlive() || !b->IsAlive()) {
        Log::Error("[PHYSICS] IgnoreCollision needs two colliders");
        return;
    }
    ProcessPending();
    const Record* ra = RecordAt(a->m_slot);
    const Record* rb = RecordAt(b->m_slot);
    if (a == b) return;
    // Ignoring lasts while both take part; outside the physics there is nothing to ignore.
    if (!ra || !rb || !ra->live || !rb->live) {
        if (ignore)
            Log::Warning("[PHYSICS] IgnoreCollision has no effect on a collider that is not in the physics",
                         a);
        return;
    }
    const uint64_t key = PairKey(static_cast<uint32_t>(a->m_slot), static_cast<uint32_t>(b->m_slot));
    const int delta = ignore ? (m_ignored.Insert(key) ? 1 : 0) : (m_ignored.Erase(key) ? -1 : 0);
    for (const Collider* c : {a, b}) {
        Record& r = m_records[static_cast<std::size_t>(c->m_slot)];
        r.ignores += delta;
        Pack(r);
        // The pair goes, or may start again, at the next sync even if the packed bits stay.
        if (delta != 0) QueueRefilter(r);
    }
}

bool Simulation::IsIgnoring(const Collider* a, const Collider* b) {
    ProcessPending();
    if (!a || !b || a->m_slot < 0 || b->m_slot < 0) return false;
    return m_ignored.Contains(PairKey(static_cast<uint32_t>(a->m_slot), static_cast<uint32_t>(b->m_slot)));
}

}  // namespace Platform::PhysicsInternal
