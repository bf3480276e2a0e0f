#pragma once

#include <functional>

namespace Rampart {

// A countdown fed by its owner with elapsed time (the scaled frame time in this game). Once
// elapsed, a plain timer calls back on every further tick until it is reset.
class Timer {
public:
    Timer(float newTime, std::function<void()> onElapsed);
    virtual ~Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    float normalizedProgress() const;
    // Periods of 0 or less become 0.1 s; the accumulated time is kept.
    void SetTime(float newTime);
    void Reset() { m_CurrentTime = 0.0f; }
    void FireEvent();
    // Returns true when the timer elapsed on this tick.
    virtual bool Tick(float deltaTime) { return AssessTime(deltaTime); }

    float time() const { return m_Time; }
    float currentTime() const { return m_CurrentTime; }

protected:
    bool AssessTime(float deltaTime);

    std::function<void()> m_Callback;
    float m_Time;
    float m_CurrentTime = 0.0f;
};

// Starts over each time it fires, dropping the overshoot; never reports itself finished.
class RepeatingTimer : public Timer {
public:
    using Timer::Timer;
    bool Tick(float deltaTime) override;
};

}  // namespace Rampart
