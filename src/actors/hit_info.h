#pragma once

#include "actors/health_change_info.h"
#include "platform/scene/math.h"

namespace Rampart {

// A hit taken by a damageable object: the health change and where it struck, in world space.
class HitInfo {
public:
    HitInfo(const HealthChangeInfo& info, const Platform::Vector3& damagePoint)
        : m_HealthChangeInfo(info), m_DamagePoint(damagePoint) {}

    const HealthChangeInfo& healthChangeInfo() const { return m_HealthChangeInfo; }
    const Platform::Vector3& damagePoint() const { return m_DamagePoint; }

private:
    HealthChangeInfo m_HealthChangeInfo;
    Platform::Vector3 m_DamagePoint;
};

}  // namespace Rampart
