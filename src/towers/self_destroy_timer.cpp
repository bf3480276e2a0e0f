/*
 * Counts down while updated, then invokes death and hands its object to the pool.
 */
#include "towers/self_destroy_timer.h"

#include "core/poolable.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"

namespace Rampart {

void SelfDestroyTimer::OnEnable() {
    // The first enable builds the timer from `time`; later ones restart it, so a reused object
    // waits again.
    if (m_Timer)
        m_Timer->Reset();
    else
        m_Timer = std::make_unique<Timer>(time, [this] { OnTimeEnd(); });
}

void SelfDestroyTimer::OnUpdate() {
    if (m_Timer) m_Timer->Tick(Platform::Time::deltaTime());
}

void SelfDestroyTimer::OnTimeEnd() {
    // Listeners run before the object is pooled.
    death.Invoke();
    Poolable::TryPool(sceneObject());
    if (m_Timer) m_Timer->Reset();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::SelfDestroyTimer) {
    type.Field("time", &Self::time).Field("death", &Self::death);
}
