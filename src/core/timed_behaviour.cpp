#include "core/timed_behaviour.h"

#include <algorithm>

#include "platform/scene/log.h"
#include "platform/scene/time.h"

namespace Rampart {

void TimedBehaviour::StartTimer(Timer& newTimer) {
    if (std::find(m_ActiveTimers.begin(), m_ActiveTimers.end(), &newTimer) != m_ActiveTimers.end()) {
        Platform::Log::Warning("Timer already exists!", this);
        return;
    }
    m_ActiveTimers.push_back(&newTimer);
}

void TimedBehaviour::PauseTimer(Timer& timer) {
    auto it = std::find(m_ActiveTimers.begin(), m_ActiveTimers.end(), &timer);
    if (it != m_ActiveTimers.end()) m_ActiveTimers.erase(it);
}

void TimedBehaviour::StopTimer(Timer& timer) {
    timer.Reset();
    PauseTimer(timer);
}

void TimedBehaviour::OnUpdate() {
    const float dt = Platform::Time::deltaTime();
    // Backwards, so that retiring a timer leaves the positions still to visit in place; timers
    // started by a callback land behind the walk and tick from the next frame.
    for (std::size_t i = m_ActiveTimers.size(); i-- > 0;) {
        if (i >= m_ActiveTimers.size()) continue;  // a callback removed timers behind us
        Timer* timer = m_ActiveTimers[i];
        if (timer->Tick(dt)) StopTimer(*timer);
    }
}

}  // namespace Rampart
