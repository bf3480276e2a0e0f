#pragma once

namespace Platform {

// Decouples the simulation from drawing: real time accumulates and the simulation runs as many
// fixed steps as it covers; what is left over is the blend between the last two steps that
// drawing uses. A long stall (a debugger, a slow first frame) is cut to `maxCatchUp` seconds so
// the game slows down instead of spiralling.
class FramePacer {
public:
    explicit FramePacer(double step = 1.0 / 60.0, double maxCatchUp = 0.25)
        : m_step(step), m_max(maxCatchUp) {}

    // Adds real seconds and returns how many steps are due now.
    int Advance(double realSeconds) {
        if (!(realSeconds > 0.0)) realSeconds = 0.0;
        m_accumulated += realSeconds > m_max ? m_max : realSeconds;
        int steps = 0;
        while (m_accumulated >= m_step) {
            m_accumulated -= m_step;
            ++steps;
        }
        return steps;
    }
    // 0 draws the previous step as it was, 1 the latest.
    float blend() const { return static_cast<float>(m_accumulated / m_step); }
    double step() const { return m_step; }

private:
    double m_step;
    double m_max;
    double m_accumulated = 0.0;
};

}  // namespace Platform
