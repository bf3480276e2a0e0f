#pragma once

#include <memory>

#include "platform/scene/math.h"

namespace Platform::PhysicsInternal {

struct PointMass;

// A rigid body's physics state, kept inside the component.
struct BodyState {
    int index = -1;           // in the simulation's body list; -1 while not registered
    int dynamicIndex = -1;    // in its list of simulated bodies
    int measuredIndex = -1;   // in its list of kinematic bodies that measure their own motion
    int primary = -1;         // record whose Bullet object simulates the body
    int velocitySource = -1;  // record whose motion gives a kinematic body its velocity
    void* sim = nullptr;      // the simulating btRigidBody
    uint32_t version = 0;     // transform version applied to the point mass
    bool measured = false;
    bool leaving = false;
    Vector3 velocity{0.0f};  // kept while not simulated; measured while kinematic
    Vector3 angularVelocity{0.0f};
    Vector3 stepPosition{0.0f};
    std::unique_ptr<PointMass> point;  // simulates a dynamic body without a solid collider

    BodyState();
    ~BodyState();
    BodyState(const BodyState&) = delete;
    BodyState& operator=(const BodyState&) = delete;
};

}  // namespace Platform::PhysicsInternal
