#pragma once

#include <vector>

#include "level/wave.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace Rampart {

// Runs a level's waves one after the other and says when the last has finished spawning.
// It sits on the level manager's object; the level manager starts it.
class WaveManager : public Platform::Component {
public:
    bool startWavesOnAwake = false;
    std::vector<Platform::Ref<Wave>> waves;

    Platform::Event<> waveChanged;
    Platform::Event<> spawningCompleted;

    int waveNumber() const { return m_CurrentIndex + 1; }
    int totalWaves() const { return static_cast<int>(waves.size()); }
    // The current wave's progress; 0 past the end.
    float waveProgress() const;

    virtual void StartWaves();
    void OnCreate() override;

protected:
    // The current wave completed: on to the next, or the end of spawning.
    virtual void NextWave();
    virtual void InitCurrentWave();
    virtual void SafelyCallSpawningCompleted() { spawningCompleted.Raise(); }

    int m_CurrentIndex = 0;
};

}  // namespace Rampart
