#pragma once

#include "platform/scene/object.h"

namespace Rampart {

class AgentConfiguration;
class Node;

// One entry of a wave's schedule: which unit, how long after the previous spawn (the wave's start
// for the first), and at which node.
class SpawnInstruction {
public:
    Platform::Ref<AgentConfiguration> agentConfiguration;
    float delayToSpawn = 0.0f;
    Platform::Ref<Node> startingNode;
};

}  // namespace Rampart
