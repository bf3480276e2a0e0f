#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace Fieldkit {

// The kit's enemy, reduced to the push it has taken from outside (a hit, an explosion): a ragdoll
// that replaces it carries that push on.
class EnemyController : public Platform::Component {
public:
    const Platform::Vector3& externalForce() const { return m_ExternalForce; }
    // Adds to the push; non-finite forces are refused with an error.
    void AddForce(const Platform::Vector3& force);
    void ClearForce() { m_ExternalForce = Platform::Vector3(0.0f); }

private:
    Platform::Vector3 m_ExternalForce{0.0f};
};

}  // namespace Fieldkit
