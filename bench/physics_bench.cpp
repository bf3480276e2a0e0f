// Physics step with trigger callbacks against a bare Bullet collision pass over the same shapes,
// a tower level's crowd step, raycasts among 5,000 colliders, and sphere overlaps without
// allocation.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/simulation.h"
#include "platform/physics/simulation_bullet.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/world.h"

namespace {

using namespace Platform;

// Bullet allocates through its own hooks, not operator new: count those too.
std::atomic<uint64_t> g_bulletAllocations{0};
void* CountingAlloc(size_t size) {
    g_bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountingFree(void* p) {
    std::free(p);
}
const bool g_countingBullet = (btAlignedAllocSetCustom(CountingAlloc, CountingFree), true);

// --- 2,000 kinematic bodies moving through 500 trigger volumes ---

constexpr int kBodies = 2000;
constexpr int kLanes = 40;             // 50 bodies per lane, 3 m apart
constexpr float kLaneLength = 150.0f;  // bodies wrap around after this
constexpr float kStepMove = 0.1f;      // 5 m/s at the fixed step
constexpr float kBodyRadius = 0.4f;
constexpr int kZonesX = 25, kZonesZ = 20;  // 500 zones, 6 m apart
constexpr float kZoneRadius = 1.5f;        // sphere zones; box zones are 3 m cubes

Vector3 BodyStart(int i) {
    const int lane = i % kLanes, slot = i / kLanes;
    return {static_cast<float>(slot) * 3.0f, 0.0f, static_cast<float>(lane) * 3.0f};
}
Vector3 ZonePosition(int i) {
    return {static_cast<float>(i % kZonesX) * 6.0f, 0.0f, static_cast<float>(i / kZonesX) * 6.0f};
}
float Wrap(float x) {
    return x >= kLaneLength ? x - kLaneLength : x;
}

class EventCounter : public Component {
public:
    int events = 0;
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
};

// Our physics world with 500 trigger zones and 2,000 kinematic bodies.
struct EngineScene {
    World world;
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    std::vector<EventCounter*> counters;
    std::vector<Transform*> movers;

    explicit EngineScene(bool boxes) {
        for (int i = 0; i < kZonesX * kZonesZ; ++i) {
            SceneObject* zone = world.CreateObject("zone");
            zone->transform()->SetPosition(ZonePosition(i));
            if (boxes) {
                auto* b = zone->Add<BoxCollider>();
                b->SetSize(Vector3(2.0f * kZoneRadius));
                b->SetTrigger(true);
            } else {
                auto* s = zone->Add<SphereCollider>();
                s->SetRadius(kZoneRadius);
                s->SetTrigger(true);
            }
            counters.push_back(zone->Add<EventCounter>());
        }
        for (int i = 0; i < kBodies; ++i) {
            SceneObject* body = world.CreateObject("body");
            body->transform()->SetPosition(BodyStart(i));
            body->Add<SphereCollider>()->SetRadius(kBodyRadius);
            body->Add<RigidBody>()->SetKinematic(true);
            movers.push_back(body->transform());
        }
    }
    void Move() {
        for (Transform* t : movers) {
            Vector3 p = t->localPosition();
            p.x = Wrap(p.x + kStepMove);
            t->SetLocalPosition(p);
        }
    }
    int events() const {
        int n = 0;
        for (const EventCounter* c : counters)
            n += c->events;
        return n;
    }
};

// Without the solver, Bullet's manifolds keep stale points; a plain pass clears them too.
btManifoldArray g_bareManifolds;
void BareNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                      const btDispatcherInfo& info) {
    if (pair.m_algorithm) {
        g_bareManifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(g_bareManifolds);
        for (int i = 0; i < g_bareManifolds.size(); ++i)
            g_bareManifolds[i]->clearManifold();
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The same shapes and motion in a plain Bullet collision world, with the engine's Bullet
// settings: move, detect, read the contacts.
struct BareScene {
    btDefaultCollisionConstructionInfo info = [] {
        btDefaultCollisionConstructionInfo i;
        i.m_defaultMaxPersistentManifoldPoolSize = 8192;
        i.m_defaultMaxCollisionAlgorithmPoolSize = 8192;
        return i;
    }();
    PhysicsInternal::CollisionConfiguration config{info};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    btSphereShape zoneSphere{kZoneRadius};
    btBoxShape zoneBox{btVector3(kZoneRadius, kZoneRadius, kZoneRadius)};
    btSphereShape bodyShape{kBodyRadius};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btCollisionObject*> movers;

    explicit BareScene(bool boxes) {
        dispatcher.setDispatcherFlags(0);
        dispatcher.setNearCallback(BareNearCallback);
        broadphase.setVelocityPrediction(PhysicsInternal::kBroadphasePrediction);
        world.setForceUpdateAllAabbs(false);
        for (int i = 0; i < kZonesX * kZonesZ; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(boxes ? static_cast<btCollisionShape*>(&zoneBox) : &zoneSphere);
            const Vector3 p = ZonePosition(i);
            o->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            o->forceActivationState(ISLAND_SLEEPING);
            objects.push_back(std::move(o));
        }
        for (int i = 0; i < kBodies; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&bodyShape);
            const Vector3 p = BodyStart(i);
            o->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
            o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            o->forceActivationState(DISABLE_DEACTIVATION);
            world.addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            movers.push_back(o.get());
            objects.push_back(std::move(o));
        }
    }
    ~BareScene() {
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
    [[gnu::noinline]] int Pass() {
        for (btCollisionObject* o : movers) {
            btVector3& p = o->getWorldTransform().getOrigin();
            p.setX(Wrap(p.x() + kStepMove));
        }
        world.performDiscreteCollisionDetection();
        int touching = 0;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int k = 0; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() <= 0.0f) {
                    ++touching;
                    break;
                }
        }
        return touching;
    }
};

// One physics step with its callbacks, timed against the bare pass step for step, so that both
// see the same machine load. The reported time is the engine's step; "bare" is Bullet's alone.
void BM_TriggerStep(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const bool boxes = state.range(0) != 0;
    Log::SetEchoToStderr(false);
    EngineScene engine(boxes);
    BareScene bare(boxes);
    for (int i = 0; i < 1500;
         ++i) {  // warm: a full lap, so that pairs, pools and buffers reach their working size
        engine.Move();
        engine.physics.FixedStep(0.02f);
        bare.Pass();
    }
    double engineSeconds = 0.0, bareSeconds = 0.0;
    long touching = 0, bareTouching = 0;
    const uint64_t allocBefore = Bench::AllocationCount() + g_bulletAllocations.load();
    const int eventsBefore = engine.events();
    for (auto _ : state) {
        engine.Move();
        const auto t0 = Clock::now();
        engine.physics.FixedStep(0.02f);
        const auto t1 = Clock::now();
        bareTouching += bare.Pass();
        const auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        touching += engine.physics.touchingPairCount();
    }
    const double allocations =
        static_cast<double>(Bench::AllocationCount() + g_bulletAllocations.load() - allocBefore);
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs"] = allocations / n;
    state.counters["bare_us"] = bareSeconds / n * 1e6;
    state.counters["ratio"] = engineSeconds / bareSeconds;
    state.counters["touching"] = static_cast<double>(touching) / n;
    state.counters["bare_touching"] = static_cast<double>(bareTouching) / n;
    state.counters["events"] = static_cast<double>(engine.events() - eventsBefore) / n;
}
BENCHMARK(BM_TriggerStep)->ArgName("boxes")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- a tower level's crowd ---

// 2,000 kinematic units in a dense block (lanes 1.2 m apart, 1.5 m between units; every fourth
// lane waits, the others walk) on a
// layer that does not collide with itself, each with a 4 m (across) sensing trigger as a child
// under its body; 200 static tower boxes 10 m apart, each with an 8 m range trigger; 1,000 small
// dynamic projectiles without gravity (every fourth a trigger) over the route, on a layer that
// meets neither itself nor the towers. Each step 1 % of the units leave the physics (deactivated,
// as a pool does) and those that left the step before come back.
constexpr int kEnemies = 8, kTowers = 9, kProjectiles = 10;
constexpr int kUnitLanes = 50, kUnitsPerLane = 40;  // 2,000 units
constexpr float kUnitSpacing = 1.2f;                // across the lanes; 1.5 m along them
constexpr float kCrowdLength = 200.0f;              // the route: units wrap around after this
constexpr float kUnitStep = 0.05f;                  // 2.5 m/s
constexpr int kTowersX = 20, kTowersZ = 10;         // 200 towers
constexpr int kProjectileCount = 1000;
constexpr int kLeavingPerStep = kUnitLanes * kUnitsPerLane / 100;

struct CrowdScene {
    World world;
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    std::vector<SceneObject*> units;
    std::vector<Transform*> shots;
    std::vector<EventCounter*> counters;
    std::size_t nextLeaving = 0;
    std::vector<SceneObject*> away;

    CrowdScene() {
        physics.SetLayerCollision(kEnemies, kEnemies, false);
        physics.SetLayerCollision(kProjectiles, kProjectiles, false);
        physics.SetLayerCollision(kProjectiles, kTowers, false);
        Random::InitState(11);
        const float width = static_cast<float>(kUnitLanes) * kUnitSpacing;
        for (int i = 0; i < kTowersX * kTowersZ; ++i) {
            SceneObject* tower = world.CreateObject("tower");
            tower->layer = kTowers;
            tower->transform()->SetPosition(
                Vector3(5.0f + 10.0f * static_cast<float>(i % kTowersX), 0.0f,
                        0.5f * width - 45.0f + 10.0f * static_cast<float>(i / kTowersX)));
            tower->Add<BoxCollider>()->SetSize(Vector3(2.0f, 4.0f, 2.0f));
            SceneObject* range = world.CreateObject("range", tower->transform());
            range->layer = kTowers;
            auto* s = range->Add<SphereCollider>();
            s->SetRadius(8.0f);
            s->SetTrigger(true);
            counters.push_back(range->Add<EventCounter>());
        }
        for (int i = 0; i < kUnitLanes * kUnitsPerLane; ++i) {
            SceneObject* unit = world.CreateObject("unit");
            unit->layer = kEnemies;
            const float x = static_cast<float>(i / kUnitLanes) * 1.5f;
            const float z = static_cast<float>(i % kUnitLanes) * kUnitSpacing;
            unit->transform()->SetPosition(Vector3(x, 0.5f, z));
            unit->Add<SphereCollider>()->SetRadius(0.4f);
            unit->Add<RigidBody>()->SetKinematic(true);
            counters.push_back(unit->Add<EventCounter>());
            SceneObject* sense = world.CreateObject("sense", unit->transform());
            sense->layer = kEnemies;
            auto* s = sense->Add<SphereCollider>();
            s->SetRadius(2.0f);
            s->SetTrigger(true);
            units.push_back(unit);
        }
        for (int i = 0; i < kProjectileCount; ++i) {
            SceneObject* shot = world.CreateObject("shot");
            shot->layer = kProjectiles;
            shot->transform()->SetPosition(
                Vector3(Random::Range(0.0f, kCrowdLength), 0.5f, Random::Range(0.0f, width)));
            auto* s = shot->Add<SphereCollider>();
            s->SetRadius(0.1f);
            s->SetTrigger(i % 4 == 0);
            auto* body = shot->Add<RigidBody>();
            body->SetUseGravity(false);
            body->SetVelocity(Vector3(Random::Range(-20.0f, 20.0f), 0.0f, Random::Range(-20.0f, 20.0f)));
            shots.push_back(shot->transform());
        }
    }
    void Move() {
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (i % kUnitLanes % 4 == 3) continue;  // a waiting lane
            Transform* t = units[i]->transform();
            Vector3 p = t->localPosition();
            p.x += kUnitStep;
            if (p.x >= kCrowdLength) p.x -= kCrowdLength;
            t->SetLocalPosition(p);
        }
        // Shots leaving the field come back in on the other side.
        const float width = static_cast<float>(kUnitLanes) * kUnitSpacing;
        for (Transform* t : shots) {
            Vector3 p = t->localPosition();
            if (p.x >= 0.0f && p.x <= kCrowdLength && p.z >= 0.0f && p.z <= width) continue;
            p.x = p.x < 0.0f ? p.x + kCrowdLength : p.x > kCrowdLength ? p.x - kCrowdLength : p.x;
            p.z = p.z < 0.0f ? p.z + width : p.z > width ? p.z - width : p.z;
            t->SetLocalPosition(p);
        }
    }
    // Units leaving for the pool and coming back: the physics does its part at once.
    void Churn() {
        for (SceneObject* u : away)
            u->SetActive(true);
        away.clear();
        for (int i = 0; i < kLeavingPerStep; ++i) {
            SceneObject* u = units[nextLeaving];
            nextLeaving = (nextLeaving + 37) % units.size();  // spread over the crowd
            u->SetActive(false);
            away.push_back(u);
        }
    }
    int events() const {
        int n = 0;
        for (const EventCounter* c : counters)
            n += c->events;
        return n;
    }
};

void BM_CrowdStep(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Log::SetEchoToStderr(false);
    CrowdScene scene;
    scene.away.reserve(kLeavingPerStep);
    for (int i = 0; i < 1500; ++i) {  // warm: pairs, pools and buffers reach their working size
        scene.Move();
        scene.Churn();
        scene.physics.FixedStep(0.02f);
    }
    long touching = 0, pairs = 0, manifolds = 0;
    const uint64_t allocBefore = Bench::AllocationCount() + g_bulletAllocations.load();
    const int eventsBefore = scene.events();
    // The time of a step includes the units leaving and returning before it.
    for (auto _ : state) {
        scene.Move();
        const auto t0 = Clock::now();
        scene.Churn();
        scene.physics.FixedStep(0.02f);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        touching += scene.physics.touchingPairCount();
        pairs += scene.physics.simulation().broadphasePairCount();
        manifolds += scene.physics.simulation().manifoldCount();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs"] =
        static_cast<double>(Bench::AllocationCount() + g_bulletAllocations.load() - allocBefore) / n;
    state.counters["touching"] = static_cast<double>(touching) / n;
    state.counters["pairs"] = static_cast<double>(pairs) / n;
    state.counters["manifolds"] = static_cast<double>(manifolds) / n;
    state.counters["events"] = static_cast<double>(scene.events() - eventsBefore) / n;
}
BENCHMARK(BM_CrowdStep)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- queries among 5,000 colliders ---

// Three ways to lay out 5,000 static boxes, spheres and capsules, each with the rays a game casts
// there. Ground: a 300 m square of scattered props, camera picking rays from 40 m up (unlimited
// reach). Sight: the same ground, 15 m rays at chest height. Dense: a 200 x 10 x 200 m block
// packed with colliders and 50 m rays in any direction, a worst case for the broadphase walk.
enum class Layout { Ground, Sight, Dense };

struct Prop {
    int kind;  // 0 box, 1 sphere, 2 capsule
    Vector3 position;
    float yaw, size;
};
struct Ray {
    Vector3 origin, direction;
    float reach;
};

void MakeLayout(Layout layout, std::vector<Prop>& props, std::vector<Ray>& rays) {
    Random::InitState(7);
    const bool dense = layout == Layout::Dense;
    const float extent = dense ? 200.0f : 300.0f;
    for (int i = 0; i < 5000; ++i) {
        Prop p;
        p.kind = i % 3;
        p.position = Vector3(Random::Range(0.0f, extent), Random::Range(0.0f, dense ? 10.0f : 3.0f),
                             Random::Range(0.0f, extent));
        p.yaw = Random::Range(0.0f, 360.0f);
        p.size = Random::Range(0.3f, 1.5f);
        props.push_back(p);
    }
    for (int i = 0; i < 1024; ++i) {
        Ray r;
        switch (layout) {
            case Layout::Ground:
                r.origin = Vector3(Random::Range(0.0f, extent), 40.0f, Random::Range(0.0f, extent));
                r.direction = Vector3(Random::Range(-0.3f, 0.3f), -1.0f, Random::Range(-0.3f, 0.3f));
                r.reach = Math::kInfinity;
                break;
            case Layout::Sight:
                r.origin = Vector3(Random::Range(0.0f, extent), 1.2f, Random::Range(0.0f, extent));
                r.direction = Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-0.1f, 0.1f),
                                      Random::Range(-1.0f, 1.0f));
                r.reach = 15.0f;
                break;
            case Layout::Dense:
                r.origin = Vector3(Random::Range(0.0f, extent), Random::Range(0.0f, 10.0f),
                                   Random::Range(0.0f, extent));
                r.direction = Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-0.2f, 0.2f),
                                      Random::Range(-1.0f, 1.0f));
                r.reach = 50.0f;
                break;
        }
        r.direction = Math::Normalize(r.direction);
        rays.push_back(r);
    }
}

struct QueryScene {
    World world;
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    std::vector<Ray> rays;

    explicit QueryScene(Layout layout) {
        Log::SetEchoToStderr(false);
        std::vector<Prop> props;
        MakeLayout(layout, props, rays);
        for (const Prop& p : props) {
            SceneObject* o = world.CreateObject("prop");
            o->transform()->SetPosition(p.position);
            o->transform()->SetEulerAngles(Vector3(0, p.yaw, 0));
            if (p.kind == 0)
                o->Add<BoxCollider>()->SetSize(Vector3(2.0f * p.size));
            else if (p.kind == 1)
                o->Add<SphereCollider>()->SetRadius(p.size);
            else
                o->Add<CapsuleCollider>()->SetRadius(0.5f * p.size);
        }
        for (int i = 0; i < 5; ++i)
            world.Frame(0.02f);  // joined, and a few steps as in play
    }
};

// The same colliders in a plain Bullet collision world.
struct BareQueryScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<Ray> rays;

    explicit BareQueryScene(Layout layout) {
        std::vector<Prop> props;
        MakeLayout(layout, props, rays);
        for (const Prop& p : props) {
            if (p.kind == 0)
                shapes.push_back(std::make_unique<btBoxShape>(btVector3(p.size, p.size, p.size)));
            else if (p.kind == 1)
                shapes.push_back(std::make_unique<btSphereShape>(p.size));
            else
                shapes.push_back(
                    std::make_unique<btCapsuleShape>(0.5f * p.size, std::max(0.0f, 2.0f - p.size)));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            btTransform t(btQuaternion(btVector3(0, 1, 0), p.yaw * Math::kDeg2Rad),
                          btVector3(p.position.x, p.position.y, p.position.z));
            o->setWorldTransform(t);
            world.addCollisionObject(o.get());
            objects.push_back(std::move(o));
        }
        broadphase.optimize();
        world.updateAabbs();
    }
    ~BareQueryScene() {
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
};

void BM_Raycast(benchmark::State& state) {
    const auto layout = static_cast<Layout>(state.range(0));
    QueryScene scene(layout);
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ & 1023];
        RaycastHit hit;
        hits += scene.physics.Raycast(r.origin, r.direction, hit, r.reach);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Raycast)->ArgName("layout")->Arg(0)->Arg(1)->Arg(2);

void BM_BareRaycast(benchmark::State& state) {
    const auto layout = static_cast<Layout>(state.range(0));
    BareQueryScene scene(layout);
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ & 1023];
        // The engine clips an unlimited ray to the world's bounds; 500 m is past them here.
        const float reach = std::isfinite(r.reach) ? r.reach : 500.0f;
        const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        const btVector3 to = from + btVector3(r.direction.x, r.direction.y, r.direction.z) * reach;
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        scene.world.rayTest(from, to, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
    state.counters["hit_rate"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BareRaycast)->ArgName("layout")->Arg(0)->Arg(1)->Arg(2);

void BM_OverlapSphere(benchmark::State& state) {
    QueryScene scene(Layout::Ground);
    std::array<Collider*, 64> buffer{};
    std::size_t i = 0;
    int found = 0;
    auto centre = [&](std::size_t k) {
        const Ray& r = scene.rays[k & 1023];
        return Vector3(r.origin.x, 1.0f, r.origin.z);
    };
    for (int k = 0; k < 2048; ++k)
        found += scene.physics.OverlapSphere(centre(k), 6.0f, buffer);
    const uint64_t before = Bench::AllocationCount() + g_bulletAllocations.load();
    for (auto _ : state)
        found += scene.physics.OverlapSphere(centre(i++), 6.0f, buffer);
    state.counters["allocs"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() + g_bulletAllocations.load() - before),
        benchmark::Counter::kAvgIterations);
    state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverlapSphere);

}  // namespace
