#pragma once

// A frame benchmark's samples, split as the phase probes split each frame: the whole frame,
// physics, navigation and the rest (the game's own work), with the physics cost per step.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "frame_stats.h"
#include "phase_probe.h"

namespace Bench {

class FrameSplit {
public:
    // Times are reported in microseconds times `scale` (0.001 for milliseconds), with counters
    // named after `unit` ("us", "ms").
    FrameSplit(std::size_t capacity, double scale, std::string unit)
        : m_frames(capacity),
          m_physics(capacity),
          m_navigation(capacity),
          m_game(capacity),
          m_scale(scale),
          m_unit(std::move(unit)) {}

    void Add(SteadyClock::duration frame, const PhaseClock& clock) {
        const double total = Microseconds(frame) * m_scale;
        const double physics = Microseconds(clock.fixed) * m_scale;
        const double navigation = Microseconds(clock.afterUpdate) * m_scale;
        m_frames.Add(total);
        m_physics.Add(physics);
        m_navigation.Add(navigation);
        m_game.Add(total - physics - navigation);
        m_physicsTotal += physics;
        m_steps += clock.fixedSteps;
    }
    std::size_t frames() const { return m_frames.size(); }
    double gameMean() const { return m_game.Mean(); }

    void Report(benchmark::State& state) const {
        m_frames.Report(state, "frame_" + m_unit);
        m_physics.Report(state, "physics_" + m_unit);
        m_navigation.Report(state, "nav_" + m_unit);
        m_game.Report(state, "game_" + m_unit);
        state.counters["physics_" + m_unit + "/step"] =
            m_steps > 0 ? m_physicsTotal / static_cast<double>(m_steps) : 0.0;
    }

private:
    Samples m_frames, m_physics, m_navigation, m_game;
    double m_scale;
    std::string m_unit;
    double m_physicsTotal = 0.0;
    long m_steps = 0;
};

}  // namespace Bench
