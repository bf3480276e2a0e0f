#pragma once

#include <memory>

#include "core/timer.h"
#include "level/wave.h"

namespace Rampart {

// A wave that reports completion `timeToNextWave` seconds after it starts, whether or not it has
// spawned everything: the next wave may start while this one keeps spawning.
class TimedWave : public Wave {
public:
    float timeToNextWave = 10.0f;

    float progress() const override;
    void Init() override;

protected:
    void SpawnCurrent() override;

    std::unique_ptr<Timer> m_WaveTimer;
};

}  // namespace Rampart
