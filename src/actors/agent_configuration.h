#pragma once

#include <string>

#include "platform/scene/asset.h"
#include "platform/scene/object.h"

namespace Rampart {

class Agent;

// A kind of unit, as waves name it: a name, a description and the unit's template.
class AgentConfiguration : public Platform::Asset {
public:
    std::string agentName;
    std::string agentDescription;
    Platform::Ref<Agent> agentPrefab;
};

}  // namespace Rampart
