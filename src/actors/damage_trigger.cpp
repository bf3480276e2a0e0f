/*
 * Passes a Damager that enters the volume to the zone's Apply, taking as hit point the collider's
 * closest point to the damager's own position.
 */
#include "actors/damage_trigger.h"

#include "actors/damager.h"
#include "platform/physics/collider.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Rampart {

void DamageTrigger::OnTriggerEnter(Platform::Collider& other) {
    Damager* damager = other.sceneObject()->Get<Damager>();
    if (!damager) return;
    Apply(*damager, other.ClosestPoint(damager->transform()->position()));
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::DamageTrigger) {
    type.Base<Rampart::DamageZone>();
}
