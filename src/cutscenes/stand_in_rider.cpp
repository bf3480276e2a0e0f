/*
 * Turns and moves the rider from the movement input, scaled by frame time, and adds up the
 * distance covered. The turn is applied first, so the step follows the new heading.
 */
#include "cutscenes/stand_in_rider.h"

#include <cmath>
#include "kit/player_input.h"

#include "platform/scene/math.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace Rampart {

void StandInRider::OnUpdate() {
    const Fieldkit::PlayerInput* input = Fieldkit::PlayerInput::Instance();
    // A switched-off input keeps its last values; the rider does not act on them.
    if (!input || !input->isActiveAndEnabled()) return;
    const Platform::Vector2 move = input->MoveInput();
    const float dt = Platform::Time::deltaTime();
    Platform::Transform& t = *transform();
    if (move.x != 0.0f)
        t.SetRotation(Platform::Math::AngleAxis(move.x * turnSpeed * dt, Platform::Math::Up()) *
                      t.rotation());
    const float step = move.y * speed * dt;
    if (step != 0.0f) {
        t.SetPosition(t.position() + t.forward() * step);
        // Backward steps count as well: speed 4, move.y -0.5 and 0.1 s give a step of -0.2, which
        // adds 0.2.
        m_DistanceRidden += std::abs(step);
    }
}

}  // namespace Rampart
