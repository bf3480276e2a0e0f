#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Platform {

class HorseController;
class NavAgent;

// Rides a horse without a rider's hands: a navigation agent on an object of its own (a guide the
// horse follows) finds the way, and this driver turns the gap to the guide into stick input. The
// guide waits while the horse lags more than `leash` behind, so the two never part.
class HorseNavDriver : public Component {
public:
    Ref<NavAgent> agent;
    Ref<HorseController> horse;  // none: the one on this object
    float leash = 5.0f;
    float arriveDistance = 1.0f;
    bool allowSprint = false;  // gallop on long open stretches

    bool SetDestination(const Vector3& target);
    bool hasArrived() const { return m_arrived; }

    void OnStart() override;
    void OnUpdate() override;

private:
    bool m_arrived = false;
};

}  // namespace Platform
