/*
 * Registers a unit kind's name, description and template with reflection under their field names.
 */
#include "actors/agent_configuration.h"

#include "actors/agent.h"
#include "platform/scene/reflection.h"

PLATFORM_REFLECT(Rampart::AgentConfiguration) {
    type.Field("agentName", &Self::agentName)
        .Field("agentDescription", &Self::agentDescription)
        .Field("agentPrefab", &Self::agentPrefab);
}
