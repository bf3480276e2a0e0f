#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace Rampart {

// Runs a level's waves one after the other and says when the last has finished spawning.
class WaveManager : public Platform::Component {
public:
    bool startWavesOnAwake = false;

    Platform::Event<> waveChanged;
    Platform::Event<> spawningCompleted;

    virtual void StartWaves();
    void OnCreate() override;

protected:
    virtual void SafelyCallSpawningCompleted() { spawningCompleted.Raise(); }
};

}  // namespace Rampart
