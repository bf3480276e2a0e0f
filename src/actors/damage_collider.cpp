/*
 * Turns a physical collision into damage: it looks for a Damager on the other object and passes it
 * to the zone's Apply with one averaged hit point.
 */
#include "actors/damage_collider.h"

#include "actors/damager.h"
#include "platform/physics/collision.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

void DamageCollider::OnCollisionEnter(const Platform::Collision& collision) {
    Platform::SceneObject* other = collision.sceneObject();
    Damager* damager = other ? other->Get<Damager>() : nullptr;
    if (!damager) return;
    Platform::Vector3 point(0.0f);
    // Contacts at x = 0 and x = 2 give a point at x = 1.
    for (int i = 0; i < collision.contactCount; ++i)
        point += collision.GetContact(i).point;
    if (collision.contactCount > 0) point /= static_cast<float>(collision.contactCount);
    Apply(*damager, point);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::DamageCollider) {
    type.Base<Rampart::DamageZone>();
}
