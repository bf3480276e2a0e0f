/*
 * Adds a fixed step to the object's local Euler angles each frame without using delta time, so the
 * turning rate follows the frame rate.
 */
#include "hud/rotator.h"

#include "platform/scene/reflection.h"
#include "platform/scene/transform.h"

namespace Rampart {

void Rotator::OnUpdate() {
    transform()->SetLocalEulerAngles(transform()->localEulerAngles() + rotationSpeed);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::Rotator) {
    type.Field("rotationSpeed", &Self::rotationSpeed);
}
