/*
 * Chains waves through their completion events: starting a wave subscribes NextWave to it, and its
 * completion unsubscribes, advances m_CurrentIndex and starts the next. When no wave follows, or
 * the list was empty at the start, spawningCompleted is raised instead. The index is the only
 * progress state.
 */
#include "level/wave_manager.h"

#include <string>

#include "core/ilist_extensions.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"

namespace Rampart {

float WaveManager::waveProgress() const {
    if (m_CurrentIndex < 0 || m_CurrentIndex >= totalWaves()) return 0.0f;
    const Wave* wave = waves[static_cast<std::size_t>(m_CurrentIndex)].Get();
    return wave ? wave->progress() : 0.0f;
}

void WaveManager::StartWaves() {
    if (!waves.empty()) {
        InitCurrentWave();
        return;
    }
    Platform::Log::Warning("[LEVEL] No Waves on wave manager. Calling spawningCompleted", this);
    SafelyCallSpawningCompleted();
}

void WaveManager::OnCreate() {
    if (startWavesOnAwake) StartWaves();
}

void WaveManager::NextWave() {
    // The finished wave must be released before the index moves, because afterwards the index
    // names another wave.
    if (Wave* wave = waves[static_cast<std::size_t>(m_CurrentIndex)].Get())
        wave->waveCompleted.Unsubscribe(this, &WaveManager::NextWave);
    if (IListExtensions::Next(waves, m_CurrentIndex, false))
        InitCurrentWave();
    else
        SafelyCallSpawningCompleted();
}

void WaveManager::InitCurrentWave() {
    Wave* wave = waves[static_cast<std::size_t>(m_CurrentIndex)].Get();
    if (!wave) {
        Platform::Log::Error(
            "[LEVEL] Wave " + std::to_string(m_CurrentIndex + 1) + " of the wave manager is missing", this);
        // A missing wave is logged and skipped, so a gap does not stop the level.
        NextWave();
        return;
    }
    // Subscribing comes before Init because a wave without instructions completes inside Init, and
    // that event would otherwise be missed.
    wave->waveCompleted.Subscribe(this, &WaveManager::NextWave);
    wave->Init();
    waveChanged.Raise();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::WaveManager) {
    type.Field("startWavesOnAwake", &Self::startWavesOnAwake)
        .Field("waves", &Self::waves)
        .Method("StartWaves", &Self::StartWaves);
}
