/*
 * Moves its object straight through the transform from two input axes while riding is set. The
 * turn is applied before the step, so the step already follows the new heading.
 */
#include "level/axis_rider.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/math.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace Rampart {

void AxisRider::OnUpdate() {
    const float dt = Platform::Time::deltaTime();
    if (dt <= 0.0f || !riding) return;
    const float drive = Platform::Input::GetAxis("Vertical");
    const float steer = Platform::Input::GetAxis("Horizontal");
    Platform::Transform* t = transform();
    // The rate depends on the stick, not on measured speed: half drive gives 115 degrees a second
    // with the defaults, forwards or backwards alike.
    const float rate = Platform::Math::Lerp(turnRate, fastTurnRate, std::fabs(drive));
    if (steer != 0.0f) t->Rotate({0.0f, steer * rate * dt, 0.0f});
    if (drive != 0.0f) t->SetPosition(t->position() + t->forward() * (drive * speed * dt));
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::AxisRider) {
    type.Field("speed", &Self::speed)
        .Field("turnRate", &Self::turnRate)
        .Field("fastTurnRate", &Self::fastTurnRate)
        .Field("riding", &Self::riding)
        .Method("SetRiding", &Self::SetRiding);
}
