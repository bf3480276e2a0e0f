/*
 * Adds up elapsed time and calls back once it reaches the period; both Tick versions go through
 * AssessTime, and RepeatingTimer then clears the sum.
 */
#include "core/timer.h"

#include "platform/scene/math.h"

namespace Rampart {

namespace {
float ValidPeriod(float t) {
    // A NaN fails the comparison too and becomes 0.1.
    return t > 0.0f ? t : 0.1f;
}
}  // namespace

Timer::Timer(float newTime, std::function<void()> onElapsed)
    : m_Callback(std::move(onElapsed)), m_Time(ValidPeriod(newTime)) {}

float Timer::normalizedProgress() const {
    return Platform::Math::Clamp01(m_CurrentTime / m_Time);
}

void Timer::SetTime(float newTime) {
    m_Time = ValidPeriod(newTime);
}

void Timer::FireEvent() {
    if (m_Callback) m_Callback();
}

bool Timer::AssessTime(float deltaTime) {
    m_CurrentTime += deltaTime;
    if (m_CurrentTime >= m_Time) {
        FireEvent();
        return true;
    }
    return false;
}

bool RepeatingTimer::Tick(float deltaTime) {
    // Cleared after the callback has run, so time the callback sees is still the full sum.
    if (AssessTime(deltaTime)) m_CurrentTime = 0.0f;
    return false;
}

}  // namespace Rampart
