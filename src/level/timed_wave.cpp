/*
 * Splits a wave's completion from its spawning: Wave's own timer still spawns the units, while a
 * second timer reports completion.
 */
#include "level/timed_wave.h"

#include "platform/scene/reflection.h"

namespace Rampart {

float TimedWave::progress() const {
    // The timer's period is timeToNextWave (0.1 s when that is not positive).
    return m_WaveTimer ? m_WaveTimer->normalizedProgress() : 0.0f;
}

void TimedWave::Init() {
    Wave::Init();
    // Wave::Init has already reported an empty wave as completed; a timer here would report it a
    // second time.
    if (spawnInstructions.empty()) return;
    if (m_WaveTimer) {
        StopTimer(*m_WaveTimer);
        m_WaveTimer->SetTime(timeToNextWave);
    } else {
        m_WaveTimer =
            std::make_unique<Timer>(timeToNextWave, [this] { SafelyBroadcastWaveCompletedEvent(); });
    }
    StartTimer(*m_WaveTimer);
}

// Unlike Wave::SpawnCurrent, the end of the list reports nothing and only stops the spawn timer.
// The wave timer runs on and makes the report.
void TimedWave::SpawnCurrent() {
    Spawn();
    if (!TrySetupNextSpawn() && m_SpawnTimer) StopTimer(*m_SpawnTimer);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::TimedWave) {
    type.Base<Rampart::Wave>().Field("timeToNextWave", &Self::timeToNextWave);
}
