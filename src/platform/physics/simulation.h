#pragma once

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <compare>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/body_state.h"
#include "platform/physics/bullet_object_pool.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/layer_broadphase.h"
#include "platform/physics/pair_cache.h"
#include "platform/physics/pair_links.h"
#include "platform/physics/pair_set.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/shape_desc.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Platform {
class Collider;
class Component;
class RigidBody;
class SceneObject;
class Transform;
class World;
enum class ForceMode;
}  // namespace Platform

namespace Platform::PhysicsInternal {

// User indices of Bullet objects that are not colliders.
inline constexpr int kQueryObject = -1;  // the shapes of sphere overlaps and closest-point tests
inline constexpr int kPointMass = -2;    // a dynamic body without a solid collider of its own
inline constexpr int kParked = -3;       // a destroyed collider's object, kept for the next one

// Solid pairs enter within this distance (and stay while Bullet keeps their contacts, up to the
// contact breaking threshold).
inline constexpr float kContactOffset = 0.01f;
inline constexpr float kContactBreakingThreshold = 0.02f;
inline constexpr float kBroadphasePrediction = 1.0f;

enum class Mode : uint8_t { Static, Kinematic, Dynamic };

// What the pair filters need of a collider, packed into its Bullet object's second user index so
// that Bullet's per-pair questions read only the objects it already holds.
inline constexpr int kLayerBits = 0x1F;
inline constexpr int kLiveBit = 1 << 5;
inline constexpr int kBodyBit = 1 << 6;
inline constexpr int kIgnoresBit = 1 << 7;

// Bullet's triangle data for one CollisionMesh, shared by every collider that uses the mesh.
struct MeshShapeData {
    std::shared_ptr<const CollisionMesh> mesh;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

// A Bullet shape shared by every collider that asks for the same one: identical units,
// projectiles or trigger zones read one shape, which stays in the cache.
struct SharedShape {
    std::shared_ptr<MeshShapeData> meshData;
    std::unique_ptr<btCollisionShape> shape;
};

struct ShapeKey {
    ShapeKind kind = ShapeKind::Box;
    int axis = 0;
    float a = 0, b = 0, c = 0, d = 0;
    const CollisionMesh* mesh = nullptr;
    auto operator<=>(const ShapeKey&) const = default;
};

// The physics world's view of one collider, from its first enabling to its destruction. Its
// Bullet object stays in the Bullet world the whole time (parked as a sleeping static object
// while the collider is out of the physics), so enabling and disabling allocate nothing.
struct alignas(64) Record {
    // Read for every moved collider: its first cache line.
    Quaternion rotation{0.0f, 0.0f, 0.0f, 0.0f};  // rotation of the Bullet object's basis
    Vector3 appliedScale{0.0f};
    Vector3 stepPosition{0.0f};  // shape origin at the last step (kinematic velocity)
    Vector3 velocity{0.0f};      // linear velocity before the step
    int layer = 0;
    Mode mode = Mode::Static;
    bool shapeValid = false;  // the fields and scale make a usable shape
    bool placed = false;      // the transform gives a finite placement
    bool live = false;        // wanted and valid: in contacts and queries
    bool inWorld = false;
    bool centered = false;  // the shape's centre is off the object's origin
    bool wanted = false;    // enabled on an active object
    bool trigger = false;
    // Read when the collider changes.
    Collider* collider = nullptr;  // null: a free slot
    SceneObject* object = nullptr;
    Transform* transform = nullptr;
    btRigidBody* bt = nullptr;  // from the simulation's object pool
    RigidBody* body = nullptr;  // the attached body while live
    bool pending = false;       // enabled since the last sync: joins at the next one
    bool changed = false;       // a setting changed since the last sync
    Vector3 center{0.0f};       // applied.center, where the placement reads it
    uint32_t serial = 0;        // order of first enabling: orders pairs and events
    uint32_t life = 0;          // changes each time the collider enters the physics
    int ignores = 0;            // ignored pairs this collider is in
    bool errorLogged = false;
    bool placementLogged = false;
    bool refilter = false;  // its pair rules changed: its tracked pairs are checked at the next sync
    // Read when shapes change.
    ShapeDesc applied;
    std::shared_ptr<SharedShape> shape;

    bool valid() const { return shapeValid && placed; }
};

// What the sync reads of a record at every step, one entry per record slot in a dense array of
// their own: a collider whose transform and layer did not change since it was placed costs this
// entry and the line of its transform that holds the version; only the moved ones touch their
// record and Bullet object.
struct Follower {
    // What a step does for a collider that did not move (see Simulation::Rest).
    enum class Still : uint8_t {
        Free,       // no collider in the slot
        Nothing,    // out of the physics and the Bullet world, or static
        KeepLeaf,   // out of the physics, in the Bullet world: its leaf stays among the moving ones
        Kinematic,  // keeps its leaf and its velocity drops to zero
        Dynamic,    // its velocity before the step is the simulated body's
    };
    const Transform* transform = nullptr;
    const SceneObject* object = nullptr;
    btRigidBody* bt = nullptr;
    uint32_t version = 0;  // transform version the Bullet object was placed at
    int layer = 0;         // the layer packed into the Bullet object
    bool wanted = false;   // enabled on an active object: follows its transform and layer
    Still still = Still::Free;
};

// The Bullet object of a dynamic body without a solid collider of its own.
struct PointMass {
    btEmptyShape shape;
    std::unique_ptr<btRigidBody> body;
};

class CollisionConfiguration;
class ContactDispatcher;
class DynamicsWorld;
class OverlapFilter;

// The Bullet world behind PhysicsWorld: registration, transform following, stepping, contact
// events and queries.
class Simulation final : private ContactSink, private LayerBroadphase::Rules {
public:
    explicit Simulation(World& world);
    ~Simulation() override;

    // Component lifecycle.
    void ColliderEnabled(Collider& collider);
    void ColliderDisabled(Collider& collider);
    void ColliderDestroyed(Collider& collider);
    void BodyEnabled(RigidBody& body);
    void BodyDisabled(RigidBody& body);
    void BodyDestroyed(RigidBody& body);
    // A setting changed: colliders apply it at the next step or query, bodies at once.
    void ColliderChanged(Collider& collider);
    void BodyChanged(RigidBody& body, bool kinematicChanged);

    RigidBody* AttachedBody(const Collider& collider);
    bool IsLive(const Collider& collider);

    Vector3 Velocity(const RigidBody& body) const;
    void SetVelocity(RigidBody& body, const Vector3& velocity);
    Vector3 AngularVelocity(const RigidBody& body) const;
    void SetAngularVelocity(RigidBody& body, const Vector3& angularVelocity);
    void AddForce(RigidBody& body, const Vector3& force, ForceMode mode);
    bool IsSimulated(const RigidBody& body) const;

    void Step(float dt);
    void MarkStale() { m_stale = true; }
    void SyncTransforms();

    Vector3 gravity() const { return m_gravity; }
    void SetGravity(const Vector3& gravity);
    bool LayersCollide(int a, int b) const { return (m_layerMasks[a] >> b) & 1u; }
    // Whether each layer that never collides with itself keeps its colliders in a broadphase tree
    // of its own (on by default; off only to measure what it saves).
    bool separateLayerTrees() const { return m_separateLayerTrees; }
    void SetSeparateLayerTrees(bool separate);
    void SetLayerCollision(int a, int b, bool collide);
    const std::array<uint32_t, 32>& layerMasks() const { return m_layerMasks; }
    void SetLayerMasks(const std::array<uint32_t, 32>& masks);
    void IgnoreCollision(Collider* a, Collider* b, bool ignore);
    bool IsIgnoring(const Collider* a, const Collider* b);

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask, TriggerQuery triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance, uint32_t layerMask, TriggerQuery triggers);
    int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, uint32_t layerMask,
                      TriggerQuery triggers);
    Vector3 ClosestPoint(const Vector3& point, const Collider& collider);

    int colliderCount() const;
    int touchingPairCount() const { return m_tracker.TouchingCount(m_lives); }
    // Pairs in Bullet's pair cache (bounds that overlap, rules allowing) and its manifolds.
    int broadphasePairCount() const;
    int manifoldCount() const;

    // Filters Bullet consults (the broadphase for pairs, the queries for objects).
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    bool QueryAccepts(const btCollisionObject* object, uint32_t layerMask, bool triggers) const;
    const Record* RecordAt(int index) const {
        return index >= 0 && index < static_cast<int>(m_records.size()) && m_records[index].collider
                   ? &m_records[static_cast<std::size_t>(index)]
                   : nullptr;
    }

private:
    struct ContactEvent {
        enum class Kind : uint8_t { TriggerExit, TriggerEnter, CollisionEnter };
        Kind kind = Kind::TriggerEnter;
        int first = -1, second = -1;
        uint32_t firstLife = 0, secondLife = 0;
        int contact = -1;
    };
    struct ContactData {
        Vector3 relativeVelocity{0.0f};  // first minus second
        int count = 0;
        std::array<Vector3, 4> points{};
        std::array<Vector3, 4> normals{};  // from second towards first
        std::array<float, 4> separations{};
    };

    // LayerBroadphase::Rules
    int TreeOf(const btBroadphaseProxy& proxy) const override;
    int LayerOf(const btBroadphaseProxy& proxy) const override;
    bool LayersMeet(int a, int b) const override { return LayersCollide(a, b); }
    void RefileAll();

    // ContactSink
    bool IsLive(int slot, uint32_t life) const;
    void PairEntered(const TouchingPair& pair) override;
    void PairExited(const TouchingPair& pair) override;

    int CreateRecord(Collider& collider);
    void Reconcile(int slot, bool refreshShape = true);
    void Follow(int slot, bool inStep, float dt);
    void Rest(const Follower& f, int slot);
    void FlushBounds();
    void UpdateBounds(btCollisionObject& object);
    static Follower::Still StillOf(const Record& r);
    // Brings a record's follower in line with its record (after its wish, liveness or mode changed).
    void UpdateFollower(const Record& r);
    int SlotOf(const Record& r) const { return static_cast<int>(&r - m_records.data()); }
    Follower& FollowerOf(const Record& r) { return m_followers[static_cast<std::size_t>(SlotOf(r))]; }
    bool FollowRoot(Record& r, Follower& f);
    bool UpdateShape(Record& r, bool force);
    bool UpdatePlacement(Record& r);
    void Place(Record& r);
    void BuildShape(Record& r, const ShapeDesc& desc);
    std::shared_ptr<MeshShapeData> MeshData(const std::shared_ptr<const CollisionMesh>& mesh);
    void SetLive(int slot, bool live);
    void ApplyMode(Record& r);
    void Park(btRigidBody& b);
    void KeepLeaf(btCollisionObject& object);
    void Pack(Record& r);
    void FindPairs(btCollisionObject& object);
    void DropPairs(int slot);
    void RemovePair(int slot, PairLinks::Link link);
    void QueueRefilter(Record& r);
    void Refilter(int slot);
    void RefilterAll();
    void ApplyPairRules();
    void DropIgnores(int slot);
    RigidBody* FindBody(const Collider& collider) const;
    bool Collides(const Record& a, const Record& b) const;
    int LayerOf(const SceneObject* object) const;

    void RebuildBody(RigidBody& body);
    void ApplyBodyFields(RigidBody& body);
    void SaveBodyMotion(BodyState& s);
    void ReattachColliders(RigidBody& body);
    void SyncBodies(bool inStep, float dt);
    void PlacePointMass(RigidBody& body);
    void WriteBack();

    void Sync(bool inStep, float dt);
    void EnsureSynced() {
        if (m_stale)
            Sync(false, 0.0f);
        else if (!m_pending.empty() || !m_changed.empty())
            ProcessPending();
    }
    // Colliders enabled or changed since the last sync.
    void ProcessPending();
    void Refresh(int slot);
    void Gather();
    // Adds a pair found touching to this step's pairs, unless either object is no collider.
    void AddTouching(const btCollisionObject& a, const btCollisionObject& b, float distance,
                     const btPersistentManifold* manifold, bool trigger);
    void Deliver();
    void DeliverPair(const ContactEvent& e);
    void DeliverSide(const ContactEvent& e, bool secondSide);
    float RayLength(const Vector3& origin, float maxDistance) const;
    // PhysicsWorld resolves the default before asking.
    static bool TriggersFor(TriggerQuery q) { return q != TriggerQuery::Ignore; }

    World& m_owner;
    std::unique_ptr<CollisionConfiguration> m_config;
    std::unique_ptr<ContactDispatcher> m_dispatcher;
    std::unique_ptr<OverlapFilter> m_filter;
    std::unique_ptr<PairCache> m_pairCache;
    std::unique_ptr<LayerBroadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<DynamicsWorld> m_world;
    std::unique_ptr<btSphereShape> m_querySphere;
    std::unique_ptr<btCollisionObject> m_queryObject;
    std::unique_ptr<btSphereShape> m_pointShape;
    std::unique_ptr<btCollisionObject> m_pointObject;

    BulletObjectPool m_objects;
    std::vector<btRigidBody*> m_parked;  // objects of destroyed colliders, still in the Bullet world
    std::vector<Record> m_records;
    std::vector<Follower> m_followers;  // by record slot
    // Bounds the sync gives the broadphase after placing the moved colliders (see FlushBounds).
    struct QueuedBounds {
        btRigidBody* bt = nullptr;
        bool keepLeaf = false;  // the leaf's own bounds (see KeepLeaf), else the object's new ones
    };
    std::vector<QueuedBounds> m_bounds;
    std::vector<int> m_freeSlots;
    std::vector<int> m_pending;  // records enabled since the last sync
    std::vector<int> m_changed;  // records whose settings changed since the last sync
    std::vector<RigidBody*> m_bodies;
    std::vector<RigidBody*> m_dynamic;   // bodies with a simulating object
    std::vector<RigidBody*> m_measured;  // kinematic bodies without a collider of their own
    std::map<const CollisionMesh*, std::weak_ptr<MeshShapeData>> m_meshCache;
    std::map<ShapeKey, std::weak_ptr<SharedShape>> m_shapeCache;
    std::size_t m_shapeCachePurgedAt = 0;
    ContactTracker m_tracker;
    PairLinks m_links;                        // the broadphase pairs of each record
    std::vector<uint32_t> m_lives;            // life of each live record by slot, 0 for the others
    std::vector<int> m_refilter;              // records whose pair rules changed since the last sync
    bool m_matrixChanged = false;             // the layer matrix changed since the last sync
    std::array<uint32_t, 32> m_appliedMasks;  // the layer matrix the tracked pairs follow
    PairSet m_ignored;  // keyed by record slots; pairs go when either side leaves the physics
    std::array<uint32_t, 32> m_layerMasks;
    Vector3 m_gravity{0.0f, -9.81f, 0.0f};

    std::vector<ContactEvent> m_exits;
    std::vector<ContactEvent> m_enters;
    std::vector<ContactData> m_contacts;
    std::vector<Ref<Component>> m_receivers;
    std::vector<Collider*> m_colliderScratch;
    std::vector<int> m_overlapScratch;
    std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>> m_pairScratch;

    uint32_t m_nextSerial = 1;
    uint32_t m_nextLife = 1;
    bool m_stale = true;
    bool m_delivering = false;
    bool m_separateLayerTrees = true;
};

}  // namespace Platform::PhysicsInternal
