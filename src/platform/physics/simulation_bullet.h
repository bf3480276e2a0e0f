#pragma once

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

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

// The dynamics world, with kinematic velocities left to the Simulation (it measures them from the
// transforms) and a way to drop the predictive contacts of continuous collision detection once a
// step is done, so that only real contacts remain in the dispatcher.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void DropPredictiveContacts() { releasePredictiveContacts(); }

protected:
    void saveKinematicState(btScalar /*timeStep*/) override {}
};

// Applies the layer matrix, the ignored pairs and the rigid-body rule every step, so that changes
// to them take effect on pairs Bullet already tracks. (The broadphase keeps out pairs of two
// colliders without rigid bodies and colliders out of the physics by filter groups.)
class FilteringDispatcher final : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, const Simulation& simulation)
        : btCollisionDispatcher(config), m_simulation(simulation) {
        setNearCallback(&FilteringDispatcher::NearCallback);
    }

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) && m_simulation.PairAllowed(a, b);
    }
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsResponse(a, b) && m_simulation.PairAllowed(a, b);
    }

    // Bullet keeps contact points from earlier steps in its manifolds for the solver; for pairs
    // the solver does not see (triggers, no dynamic body) those points go stale, for instance a
    // deep point from the side where a collider entered a trigger it has long left. Such pairs
    // start each step afresh, so that their contacts say what touches now.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        if (pair.m_algorithm) {
            const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            const bool solved = a->hasContactResponse() && b->hasContactResponse() &&
                                !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
            if (!solved) {
                auto& self = static_cast<FilteringDispatcher&>(dispatcher);
                self.m_manifolds.resize(0);
                pair.m_algorithm->getAllContactManifolds(self.m_manifolds);
                for (int i = 0; i < self.m_manifolds.size(); ++i)
                    self.m_manifolds[i]->clearManifold();
            }
        }
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }

private:
    const Simulation& m_simulation;
    btManifoldArray m_manifolds;  // reused, so that clearing allocates nothing once warm
};

}  // namespace Platform::PhysicsInternal
