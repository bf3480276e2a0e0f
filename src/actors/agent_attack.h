#pragma once

#include "platform/scene/math.h"

namespace Rampart {

class IAlignmentProvider;
class Targetable;

// A unit's own attack, as the unit steers it: the attack affector of the towers (with its own
// targetter) implements this on an attacking unit's object. The unit moves the targetter, reads
// whether its target is a tower and switches the attack on and off; the shooting is the
// attack's own business.
class IAgentAttack {
public:
    virtual ~IAgentAttack() = default;
    // Called when the unit enters play, with the unit's own alignment.
    virtual void Initialize(const IAlignmentProvider* alignment) = 0;
    virtual bool isAttackEnabled() const = 0;
    virtual void SetAttackEnabled(bool enabled) = 0;
    // Moves the targetter (and with it the range it searches).
    virtual void MoveTargetter(const Platform::Vector3& position) = 0;
    // The targetter's reach.
    virtual float effectRadius() const = 0;
    // The targetter's current target when that target is a tower, else null.
    virtual Targetable* GetTargetTower() const = 0;
};

}  // namespace Rampart
