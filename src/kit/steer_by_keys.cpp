/*
 * Sets or releases all four keys on each call, so no key stays down from an earlier decision.
 */
#include "kit/steer_by_keys.h"

#include <cmath>

#include "platform/input/scripted_input.h"
#include "platform/scene/transform.h"
#include "platform/services/horse/horse_controller.h"

namespace Fieldkit {

void SteerByKeys(Platform::ScriptedInput& input, const Platform::HorseController& horse,
                 const Platform::Vector2& target, bool gallop) {
    namespace Math = Platform::Math;
    using Platform::KeyCode;
    const Platform::Vector3 p = horse.transform()->position();
    // With x as the first argument, 0 degrees points along +z and 90 along +x; target.y holds a
    // world z.
    const float heading = std::atan2(target.x - p.x, target.y - p.z) * Math::kRad2Deg;
    // The shortest signed turn: yaw 350 and heading 10 give 20, so D goes down, not A.
    const float error = Math::DeltaAngle(horse.yaw(), heading);
    auto set = [&](KeyCode k, bool down) { down ? input.Press(k) : input.Release(k); };
    set(KeyCode::W, std::fabs(error) < 100.0f);
    set(KeyCode::D, error > 5.0f);
    set(KeyCode::A, error < -5.0f);
    set(KeyCode::LeftShift, gallop && std::fabs(error) < 20.0f);
}

}  // namespace Fieldkit
