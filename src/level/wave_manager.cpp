#include "level/wave_manager.h"

#include "platform/scene/log.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void WaveManager::StartWaves() {
    Platform::Log::Warning("[LEVEL] No Waves on wave manager. Calling spawningCompleted", this);
    SafelyCallSpawningCompleted();
}

void WaveManager::OnCreate() {
    if (startWavesOnAwake) StartWaves();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::WaveManager) {
    type.Field("startWavesOnAwake", &Self::startWavesOnAwake).Method("StartWaves", &Self::StartWaves);
}
