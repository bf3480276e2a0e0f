#pragma once

// Splits a frame into the engine's physics and navigation work and the rest: two world systems
// that sit just before (order -1) and just after (order 1) the engine systems of order 0 in the
// fixed step and after-update phases. The physics world steps in FixedStep, the navigation crowd
// in AfterUpdate; what lies between the probes is theirs.

#include <chrono>

#include "platform/scene/world.h"
#include "platform/scene/world_system.h"

namespace Bench {

using SteadyClock = std::chrono::steady_clock;

struct PhaseClock {
    SteadyClock::time_point started{};
    SteadyClock::duration fixed{}, afterUpdate{};
    int fixedSteps = 0;  // physics steps since the last reset
    void Reset() {
        fixed = afterUpdate = {};
        fixedSteps = 0;
    }
};

class ProbeBefore : public Platform::IWorldSystem {
public:
    explicit ProbeBefore(Platform::World&) {}
    PhaseClock* clock = nullptr;
    int Order() const override { return -1; }
    void FixedStep(float) override { clock->started = SteadyClock::now(); }
    void AfterUpdate(float) override { clock->started = SteadyClock::now(); }
};

class ProbeAfter : public Platform::IWorldSystem {
public:
    explicit ProbeAfter(Platform::World&) {}
    PhaseClock* clock = nullptr;
    int Order() const override { return 1; }
    void FixedStep(float) override {
        clock->fixed += SteadyClock::now() - clock->started;
        ++clock->fixedSteps;
    }
    void AfterUpdate(float) override { clock->afterUpdate += SteadyClock::now() - clock->started; }
};

inline void AttachProbes(Platform::World& world, PhaseClock& clock) {
    world.System<ProbeBefore>().clock = &clock;
    world.System<ProbeAfter>().clock = &clock;
}

inline double Microseconds(SteadyClock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

}  // namespace Bench
