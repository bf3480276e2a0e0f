#pragma once

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <LinearMath/btPoolAllocator.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/physics/block_pool.h"
#include "platform/physics/primitive_overlap.h"
#include "platform/physics/simulation.h"

namespace Platform::PhysicsInternal {

// Bullet's default collision table with its exact sphere-box algorithm in place of the general
// convex one, which needs a costly penetration search whenever a sphere is inside a box.
class CollisionConfiguration final : public btDefaultCollisionConfiguration {
public:
    explicit CollisionConfiguration(const btDefaultCollisionConstructionInfo& info)
        : btDefaultCollisionConfiguration(info) {
        m_boxSphere.m_swapped = true;
    }
    btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int type0, int type1) override {
        if (type0 == SPHERE_SHAPE_PROXYTYPE && type1 == BOX_SHAPE_PROXYTYPE) return &m_sphereBox;
        if (type0 == BOX_SHAPE_PROXYTYPE && type1 == SPHERE_SHAPE_PROXYTYPE) return &m_boxSphere;
        return btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(type0, type1);
    }

private:
    btSphereBoxCollisionAlgorithm::CreateFunc m_sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc m_boxSphere;
};

// Applies the pair rules (bodies, layers, ignored pairs, see Simulation::PairAllowed) where the
// broadphase finds a pair, so that pairs the rules forbid never enter Bullet's pair cache. The
// Simulation re-checks a collider's tracked pairs whenever its rules change.
class OverlapFilter final : public btOverlapFilterCallback {
public:
    explicit OverlapFilter(const Simulation& simulation) : m_simulation(simulation) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        return m_simulation.PairAllowed(static_cast<const btCollisionObject*>(a->m_clientObject),
                                        static_cast<const btCollisionObject*>(b->m_clientObject));
    }

private:
    const Simulation& m_simulation;
};

// Bullet's dispatcher with two changes. Pairs the solver does not use start each step afresh (see
// NearCallback). And once Bullet's fixed pools of manifolds and algorithms are used up, they come
// from pools that grow and keep their memory, so that a crowd with more pairs than the fixed pools
// hold allocates while it grows, not every time a pair starts.
class ContactDispatcher final : public btCollisionDispatcher {
public:
    explicit ContactDispatcher(btCollisionConfiguration* config)
        : btCollisionDispatcher(config),
          m_manifoldOverflow(sizeof(btPersistentManifold), 256),
          m_algorithmOverflow(static_cast<std::size_t>(m_collisionAlgorithmPoolAllocator->getElementSize()),
                              1024) {
        setNearCallback(&ContactDispatcher::NearCallback);
    }

    // The manifolds with contact points of solver pairs (both sides respond, one is dynamic) after
    // this step's narrowphase, in pair order.
    btAlignedObjectArray<btPersistentManifold*>& solvedManifolds() { return m_solved; }
    // The trigger pairs of primitive shapes found overlapping in this step's narrowphase, which
    // keep no manifolds (see NearCallback).
    struct SensedPair {
        const btCollisionObject* a;
        const btCollisionObject* b;
    };
    const std::vector<SensedPair>& sensedPairs() const { return m_sensed; }
    void BeginStep() {
        m_solved.resize(0);
        m_sensed.clear();
    }

    btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override {
        if (m_persistentManifoldPoolAllocator->getFreeCount() > 0)
            return btCollisionDispatcher::getNewManifold(a, b);
        // As Bullet makes them, with the one breaking threshold of this world's dispatcher flags.
        const btScalar processing =
            btMin(a->getContactProcessingThreshold(), b->getContactProcessingThreshold());
        auto* m = new (m_manifoldOverflow.Allocate())
            btPersistentManifold(a, b, 0, gContactBreakingThreshold, processing);
        m->m_index1a = m_manifoldsPtr.size();
        m_manifoldsPtr.push_back(m);
        return m;
    }
    void releaseManifold(btPersistentManifold* m) override {
        if (m_persistentManifoldPoolAllocator->validPtr(m)) {
            btCollisionDispatcher::releaseManifold(m);
            return;
        }
        clearManifold(m);
        const int i = m->m_index1a;
        m_manifoldsPtr.swap(i, m_manifoldsPtr.size() - 1);
        m_manifoldsPtr[i]->m_index1a = i;
        m_manifoldsPtr.pop_back();
        m->~btPersistentManifold();
        m_manifoldOverflow.Free(m);
    }
    void* allocateCollisionAlgorithm(int size) override {
        if (m_collisionAlgorithmPoolAllocator->getFreeCount() > 0 ||
            static_cast<std::size_t>(size) > m_algorithmOverflow.blockSize())
            return btCollisionDispatcher::allocateCollisionAlgorithm(size);
        return m_algorithmOverflow.Allocate();
    }
    void freeCollisionAlgorithm(void* p) override {
        if (m_collisionAlgorithmPoolAllocator->validPtr(p) || !m_algorithmOverflow.Owns(p))
            btCollisionDispatcher::freeCollisionAlgorithm(p);
        else
            m_algorithmOverflow.Free(p);
    }

    // Bullet's walk over the pairs, asking a few pairs ahead for the proxies, objects and
    // algorithms they lead to: the pairs of a crowd are scattered over far more memory than the
    // caches hold.
    void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                   btDispatcher* /*dispatcher*/) override {
        btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
        const int n = pairs.size();
        constexpr int kFar = 8, kNear = 4;
        for (int i = 0; i < n; ++i) {
            if (i + kFar < n) {
                const btBroadphasePair& far = pairs[i + kFar];
                __builtin_prefetch(far.m_pProxy0);
                __builtin_prefetch(far.m_pProxy1);
                __builtin_prefetch(far.m_algorithm);
            }
            if (i + kNear < n) {
                const btBroadphasePair& near = pairs[i + kNear];
                for (const btBroadphaseProxy* proxy : {near.m_pProxy0, near.m_pProxy1}) {
                    const char* object = static_cast<const char*>(proxy->m_clientObject);
                    __builtin_prefetch(object);
                    __builtin_prefetch(object + 192);
                    __builtin_prefetch(object + 256);
                }
            }
            NearCallback(pairs[i], *this, info);
        }
    }

    // Bullet keeps contact points from earlier steps in its manifolds for the solver; for pairs
    // the solver does not see (triggers, no dynamic body) those points go stale, for instance a
    // deep point from the side where a collider entered a trigger it has long left. Such pairs
    // start each step afresh, so that their contacts say what touches now.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        auto& self = static_cast<ContactDispatcher&>(dispatcher);
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const bool solved = a->hasContactResponse() && b->hasContactResponse() &&
                            !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
        if (!solved) {
            if (pair.m_algorithm) {
                self.m_manifolds.resize(0);
                pair.m_algorithm->getAllContactManifolds(self.m_manifolds);
                for (int i = 0; i < self.m_manifolds.size(); ++i)
                    self.m_manifolds[i]->clearManifold();
            }
            // The broadphase pairs leaves grown along the motion; the proxies hold the objects'
            // own bounds, widened by the contact breaking threshold. Shapes whose bounds do not
            // meet are too far apart for a contact point, and a pair the solver does not see
            // keeps none from earlier steps: its narrowphase would find nothing.
            if (!TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax,
                                      pair.m_pProxy1->m_aabbMin, pair.m_pProxy1->m_aabbMax))
                return;
            // A trigger needs to know only whether the shapes overlap: for the primitive shapes
            // an exact test of their own says so, without Bullet's algorithm, manifold and
            // contact points.
            if ((!a->hasContactResponse() || !b->hasContactResponse()) && IsPrimitive(*a) &&
                IsPrimitive(*b)) {
                if (self.needsCollision(a, b) && PrimitivesOverlap(*a, *b)) self.m_sensed.push_back({a, b});
                return;
            }
        }
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        if (solved && pair.m_algorithm) {
            self.m_manifolds.resize(0);
            pair.m_algorithm->getAllContactManifolds(self.m_manifolds);
            for (int i = 0; i < self.m_manifolds.size(); ++i)
                if (self.m_manifolds[i]->getNumContacts() > 0) self.m_solved.push_back(self.m_manifolds[i]);
        }
    }

private:
    btManifoldArray m_manifolds;  // reused, so that clearing allocates nothing once warm
    BlockPool m_manifoldOverflow;
    BlockPool m_algorithmOverflow;
    btAlignedObjectArray<btPersistentManifold*> m_solved;
    std::vector<SensedPair> m_sensed;
};

// The dynamics world, with kinematic velocities left to the Simulation (it measures them from the
// transforms) and a way to drop the predictive contacts of continuous collision detection once a
// step is done, so that only real contacts remain in the dispatcher. The Simulation refreshes the
// bounds of colliders it moves; the world refreshes only those of the bodies it simulates. Bodies
// never sleep and there are no joints, so islands would only split the solver's work: the solver
// takes the simulated bodies and the manifolds with solver contacts in one group, as Bullet does
// without island splitting, without building islands over every object and pair.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(ContactDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                  btConstraintSolver* solver, btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), m_contacts(*dispatcher) {}
    // Bullet's own release also frees the list's memory, which the next step allocates again.
    void DropPredictiveContacts() {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i)
            m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
        m_predictiveManifolds.resize(0);
    }
    // The simulated bodies, gathered by the Simulation before each step. Bullet's own per-body
    // passes walk every object it counts as moving, which here includes every kinematic and parked
    // collider: these passes walk the simulated bodies only.
    std::vector<btRigidBody*>& simulated() { return m_simulated; }

    void updateAabbs() override {
        for (btRigidBody* b : m_simulated)
            if (b->isActive()) updateSingleAabb(b);
    }
    void applyGravity() override {
        for (btRigidBody* b : m_simulated)
            if (b->isActive()) b->applyGravity();
    }
    void clearForces() override {
        for (btRigidBody* b : m_simulated)
            b->clearForces();
    }
    void synchronizeMotionStates() override {}  // no motion states

protected:
    void saveKinematicState(btScalar /*timeStep*/) override {}
    void updateActivationState(btScalar /*timeStep*/) override {}  // nothing sleeps
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (btRigidBody* b : m_simulated) {
            if (b->isStaticOrKinematicObject()) continue;
            // Velocities change in the solver; this only predicts the motion for the sweeps.
            b->applyDamping(timeStep);
            b->predictIntegratedTransform(timeStep, b->getInterpolationWorldTransform());
        }
    }
    void createPredictiveContacts(btScalar timeStep) override {
        DropPredictiveContacts();
        if (!m_simulated.empty())
            createPredictiveContactsInternal(m_simulated.data(), static_cast<int>(m_simulated.size()),
                                             timeStep);
    }
    void integrateTransforms(btScalar timeStep) override {
        if (!m_simulated.empty())
            integrateTransformsInternal(m_simulated.data(), static_cast<int>(m_simulated.size()), timeStep);
    }
    void calculateSimulationIslands() override {
        if (getNumConstraints() > 0) btDiscreteDynamicsWorld::calculateSimulationIslands();
    }
    void solveConstraints(btContactSolverInfo& info) override {
        if (getNumConstraints() > 0) {
            btDiscreteDynamicsWorld::solveConstraints(info);
            return;
        }
        if (m_simulated.empty()) return;
        btAlignedObjectArray<btPersistentManifold*>& manifolds = m_contacts.solvedManifolds();
        // Continuous collision detection's contacts for this step.
        for (int i = 0; i < m_predictiveManifolds.size(); ++i)
            if (m_predictiveManifolds[i]->getNumContacts() > 0) manifolds.push_back(m_predictiveManifolds[i]);
        m_solverBodies.assign(m_simulated.begin(), m_simulated.end());
        const int n = static_cast<int>(m_solverBodies.size());
        m_constraintSolver->prepareSolve(n, manifolds.size());
        m_constraintSolver->solveGroup(m_solverBodies.data(), n, manifolds.size() ? &manifolds[0] : nullptr,
                                       manifolds.size(), nullptr, 0, info, m_debugDrawer, m_dispatcher1);
        m_constraintSolver->allSolved(info, m_debugDrawer);
    }

private:
    ContactDispatcher& m_contacts;
    std::vector<btRigidBody*> m_simulated;
    std::vector<btCollisionObject*> m_solverBodies;
};

}  // namespace Platform::PhysicsInternal
