/*
 * Passes a trigger entry on to Send when the entering object's layer is in the mask.
 */
#include "kit/send_on_trigger_enter.h"

#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace Fieldkit {

void SendOnTriggerEnter::OnTriggerEnter(Platform::Collider& other) {
    if (layers.Contains(other.sceneObject()->layer)) Send();
}

}  // namespace Fieldkit
