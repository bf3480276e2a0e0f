#pragma once

#include <vector>

#include "core/timer.h"
#include "platform/scene/component.h"

namespace Rampart {

// A component that ticks its running timers every frame with the scaled frame time and retires
// one-shot timers when they fire. The timers belong to the derived component; the list only
// refers to them.
class TimedBehaviour : public Platform::Component {
public:
    void OnUpdate() override;

protected:
    // Appends the timer unless it runs already ("Timer already exists!").
    void StartTimer(Timer& newTimer);
    // Takes the timer out of the list, keeping its accumulated time.
    void PauseTimer(Timer& timer);
    // Clears the accumulated time, then pauses.
    void StopTimer(Timer& timer);

    const std::vector<Timer*>& activeTimers() const { return m_ActiveTimers; }

private:
    std::vector<Timer*> m_ActiveTimers;
};

}  // namespace Rampart
