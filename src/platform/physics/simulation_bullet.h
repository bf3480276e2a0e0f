#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/physics/simulation.h"

namespace Platform::PhysicsInternal {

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
// to them take effect on pairs Bullet already tracks.
class FilteringDispatcher final : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, const Simulation& simulation)
        : btCollisionDispatcher(config), m_simulation(simulation) {}

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) &&
               m_simulation.PairAllowed(a->getUserIndex(), b->getUserIndex());
    }
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsResponse(a, b) &&
               m_simulation.PairAllowed(a->getUserIndex(), b->getUserIndex());
    }

private:
    const Simulation& m_simulation;
};

// Keeps pairs that can never report out of the broadphase: colliders out of the physics, two
// colliders without rigid bodies, colliders of the same body.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const Simulation& simulation) : m_simulation(simulation) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return m_simulation.BroadphaseAllowed(a->getUserIndex(), b->getUserIndex());
    }

private:
    const Simulation& m_simulation;
};

}  // namespace Platform::PhysicsInternal
