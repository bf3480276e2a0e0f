/*
 * Answers a tagged collider's touch with a sound and then switches its own object off.
 */
#include "level/collect_on_touch.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

void CollectOnTouch::OnTriggerEnter(Platform::Collider& other) {
    const Platform::RigidBody* body = other.attachedRigidBody();
    // The tag may sit on the collider or on its rigid body, so untagged child colliders of a
    // tagged rider collect too.
    const bool byCollector = other.CompareTag(collectorTag) || (body && body->CompareTag(collectorTag));
    // A second collider touching after the pickup finds the object off and does nothing.
    if (!byCollector || !sceneObject()->activeSelf()) return;
    if (Tonekit::ToneSynth* sound = pickupSound.Get())
        if (sound->isActiveAndEnabled()) sound->Play();
    sceneObject()->SetActive(false);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::CollectOnTouch) {
    type.Field("collectorTag", &Self::collectorTag).Field("pickupSound", &Self::pickupSound);
}
