/*
 * Accumulates outside pushes into one sum until it is cleared.
 */
#include "kit/enemy_controller.h"

#include <cmath>

#include "platform/scene/log.h"

namespace Fieldkit {

void EnemyController::AddForce(const Platform::Vector3& force) {
    // One bad component rejects the whole force, because a NaN added to the sum would never leave
    // it.
    if (!std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(force.z)) {
        Platform::Log::Error("EnemyController ignored a force that is not finite", this);
        return;
    }
    m_ExternalForce += force;
}

}  // namespace Fieldkit
