/*
 * Spawns a list of units one after another, each after its own delay. Init starts a repeating
 * timer with the first delay; each firing calls SpawnCurrent, which spawns the unit at
 * m_CurrentIndex and lets TrySetupNextSpawn move the index and set the next delay. When the list
 * is used up, the wave reports completion and stops its timer.
 */
#include "level/wave.h"

#include <string>

#include "actors/agent.h"
#include "actors/agent_configuration.h"
#include "actors/node.h"
#include "core/ilist_extensions.h"
#include "core/poolable.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/transform.h"

namespace Rampart {

// With four instructions and the index at 1 this is 0.25. It reaches 1 only when SpawnCurrent
// moves the index past the end.
float Wave::progress() const {
    if (spawnInstructions.empty()) return 0.0f;
    return static_cast<float>(m_CurrentIndex) / static_cast<float>(spawnInstructions.size());
}

void Wave::Init() {
    if (spawnInstructions.empty()) {
        Platform::Log::Warning("[LEVEL] Empty Wave", this);
        // Completes at once, since no timer is started that could do it later.
        SafelyBroadcastWaveCompletedEvent();
        return;
    }
    const float delay = spawnInstructions.front().delayToSpawn;
    // A repeated Init reuses the timer, stopping it before the new delay is set.
    if (m_SpawnTimer) {
        StopTimer(*m_SpawnTimer);
        m_SpawnTimer->SetTime(delay);
    } else {
        // The call is virtual, so a derived wave's SpawnCurrent runs from this same timer.
        m_SpawnTimer = std::make_unique<RepeatingTimer>(delay, [this] { SpawnCurrent(); });
    }
    StartTimer(*m_SpawnTimer);
}

void Wave::SpawnCurrent() {
    Spawn();
    if (TrySetupNextSpawn()) return;
    SafelyBroadcastWaveCompletedEvent();
    // One past the last instruction: progress() becomes 1, and a further Spawn returns at its
    // range check. Listeners of the completion event above still see the index of the last
    // instruction.
    m_CurrentIndex = static_cast<int>(spawnInstructions.size());
    if (m_SpawnTimer) StopTimer(*m_SpawnTimer);
}

void Wave::Spawn() {
    if (m_CurrentIndex < 0 || m_CurrentIndex >= static_cast<int>(spawnInstructions.size())) return;
    const SpawnInstruction& instruction = spawnInstructions[static_cast<std::size_t>(m_CurrentIndex)];
    SpawnAgent(instruction.agentConfiguration.Get(), instruction.startingNode.Get());
}

bool Wave::TrySetupNextSpawn() {
    if (!IListExtensions::Next(spawnInstructions, m_CurrentIndex, false)) return false;
    const float delay = spawnInstructions[static_cast<std::size_t>(m_CurrentIndex)].delayToSpawn;
    // A unit without delay is spawned within the same call, so delays of 2, 0, 0 and 3 bring three
    // units together and then set the timer to 3. If such a run reaches the end of the list, the
    // inner SpawnCurrent finishes the wave and the outer one gets true, so completion is reported
    // once.
    if (delay <= 0.0f)
        SpawnCurrent();
    else if (m_SpawnTimer)
        m_SpawnTimer->SetTime(delay);
    return true;
}

// A spawn that cannot be made is given up without stopping the wave: SpawnCurrent goes on to the
// next instruction. The index in the log text tells which entry to look at.
void Wave::SpawnAgent(AgentConfiguration* agentConfig, Node* node) {
    const std::string which = " (instruction " + std::to_string(m_CurrentIndex) + ")";
    if (!agentConfig || !node) {
        Platform::Log::Error("[LEVEL] A spawn instruction names no unit or no starting node" + which, this);
        return;
    }
    const Agent* prefab = agentConfig->agentPrefab.Get();
    if (!prefab) {
        Platform::Log::Error(
            "[LEVEL] The unit configuration " + agentConfig->DisplayName() + " has no unit template" + which,
            this);
        return;
    }
    const Platform::Vector3 position = node->GetRandomPointInNodeArea();
    Platform::SceneObject* copy = Poolable::TryGetPoolable(prefab->sceneObject());
    Agent* agent = copy ? copy->Get<Agent>() : nullptr;
    // Covers both no copy from the pool and a copy without an Agent.
    if (!agent) return;
    agent->transform()->SetPosition(position);
    agent->Initialize();
    agent->SetNode(node);
    // Set last, so the unit ends up facing the node's way whatever the calls before did to its
    // rotation.
    agent->transform()->SetRotation(node->transform()->rotation());
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::SpawnInstruction) {
    type.Field("agentConfiguration", &Self::agentConfiguration)
        .Field("delayToSpawn", &Self::delayToSpawn)
        .Field("startingNode", &Self::startingNode);
}

PLATFORM_REFLECT(Rampart::Wave) {
    type.Field("spawnInstructions", &Self::spawnInstructions).Method("Init", &Self::Init);
}
