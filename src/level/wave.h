#pragma once

#include <memory>
#include <vector>

#include "core/timed_behaviour.h"
#include "core/timer.h"
#include "level/spawn_instruction.h"
#include "platform/scene/event.h"

namespace Rampart {

class AgentConfiguration;
class Node;

// A schedule of spawns worked through with a repeating timer; it reports completion when the
// last unit is out.
class Wave : public TimedBehaviour {
public:
    std::vector<SpawnInstruction> spawnInstructions;

    Platform::Event<> waveCompleted;

    // The share of the schedule spawned so far.
    virtual float progress() const;
    // Starts the schedule; a wave without instructions completes at once.
    virtual void Init();

protected:
    // Spawns the current instruction and sets up the next.
    virtual void SpawnCurrent();
    // Puts a unit from the pools at a point of the node's area and starts it walking.
    virtual void SpawnAgent(AgentConfiguration* agentConfig, Node* node);
    void Spawn();
    // Moves on to the next instruction; one without delay spawns at once. False at the end.
    bool TrySetupNextSpawn();
    void SafelyBroadcastWaveCompletedEvent() { waveCompleted.Raise(); }

    int m_CurrentIndex = 0;
    std::unique_ptr<RepeatingTimer> m_SpawnTimer;
};

}  // namespace Rampart
