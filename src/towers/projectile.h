/*
 * Launch contract shared by projectiles, which lets ProjectileEffect listen for a shot without
 * knowing the concrete type.
 */
#pragma once

#include "platform/scene/event.h"
#include "platform/scene/math.h"

namespace Rampart {

// A fired attack object.
class IProjectile {
public:
    virtual ~IProjectile() = default;
    // Raised when the projectile is launched.
    virtual Platform::Event<>& firedEvent() = 0;
    virtual void FireAtPoint(const Platform::Vector3& startPoint, const Platform::Vector3& targetPoint) = 0;
    // LinearProjectile uses only the direction of `fireVector`; the speed comes from its
    // startSpeed.
    virtual void FireInDirection(const Platform::Vector3& startPoint,
                                 const Platform::Vector3& fireVector) = 0;
    virtual void FireAtVelocity(const Platform::Vector3& startPoint,
                                const Platform::Vector3& fireVelocity) = 0;
};

}  // namespace Rampart
