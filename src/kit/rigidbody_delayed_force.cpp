/*
 * Launches all the rigid bodies of a hierarchy with one shared velocity and spin, replacing
 * whatever motion they had.
 */
#include "kit/rigidbody_delayed_force.h"

#include <vector>

#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Fieldkit {

void RigidbodyDelayedForce::OnStart() {
    const Platform::Vector3 spin = transform()->right() * -k_MaxAngularSpeed;
    std::vector<Platform::RigidBody*> bodies;
    sceneObject()->GetAllInChildren(bodies);
    for (Platform::RigidBody* body : bodies) {
        // Raised first, so that the spin, which is exactly this fast, fits within the limit.
        body->SetMaxAngularSpeed(k_MaxAngularSpeed);
        body->SetAngularVelocity(spin);
        body->SetVelocity(forceToAdd);
    }
}

}  // namespace Fieldkit
