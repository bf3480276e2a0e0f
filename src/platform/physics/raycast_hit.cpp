/*
 * Looks up a hit's body and transform through its collider reference when asked, giving null if
 * that yields none.
 */
#include "platform/physics/raycast_hit.h"

#include "platform/physics/collider.h"

namespace Platform {

RigidBody* RaycastHit::rigidBody() const {
    Collider* c = collider.Get();
    return c ? c->attachedRigidBody() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.Get();
    return c ? c->transform() : nullptr;
}

}  // namespace Platform
