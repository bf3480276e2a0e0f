/*
 * Draws the remaining time of a ThingMonitor as a ring that moves smoothly between the monitor's
 * whole-second ticks. OnLateUpdate gathers the frame time since the last tick seen, TimeLeftShare
 * subtracts it from the seconds left, and the share sets both fill and color.
 */
#include "level/time_left_ring.h"

#include <algorithm>

#include "platform/scene/reflection.h"
#include "platform/scene/time.h"

namespace Rampart {

float TimeLeftRing::TimeLeftShare() const {
    const ThingMonitor* clock = monitor.Get();
    // Also keeps the division below away from a zero level time.
    if (!clock || clock->levelTime <= 0) return 0.0f;
    // With 60 seconds in all, 10 counted and 0.5 since the tick, 49.5 are left and the share is
    // 0.825. The cap of 1 holds the ring at the next tick's value if that tick is late.
    const float left =
        static_cast<float>(clock->levelTime - clock->totalSeconds) - std::min(m_SinceTick, 1.0f);
    return std::clamp(left / static_cast<float>(clock->levelTime), 0.0f, 1.0f);
}

void TimeLeftRing::OnStart() {
    if (const Platform::Image* image = fill.Get()) m_NormalColor = image->color;
    if (const ThingMonitor* clock = monitor.Get()) m_SecondsSeen = clock->totalSeconds;
}

void TimeLeftRing::OnLateUpdate() {
    const ThingMonitor* clock = monitor.Get();
    Platform::Image* image = fill.Get();
    if (!clock || !image) return;
    if (clock->totalSeconds != m_SecondsSeen) {
        m_SecondsSeen = clock->totalSeconds;
        m_SinceTick = 0.0f;
    } else if (m_Counting && !clock->pause && !clock->gameOver && clock->totalSeconds < clock->levelTime) {
        m_SinceTick += Platform::Time::deltaTime();
    }
    m_Counting = true;
    const float share = TimeLeftShare();
    image->SetFillAmount(share);
    // Compared in seconds, not as a share: 0.15 of 60 is 9, below the default lowTime of 10.
    image->color = share * static_cast<float>(clock->levelTime) < lowTime ? lowColor : m_NormalColor;
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::TimeLeftRing) {
    type.Field("monitor", &Self::monitor)
        .Field("fill", &Self::fill)
        .Field("lowTime", &Self::lowTime)
        .Field("lowColor", &Self::lowColor);
}
