#pragma once

#include "actors/agent.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

// Base of the effects attached to units.
class AgentEffect : public Platform::Component {
public:
    Agent* agent() const { return m_Agent.Get(); }

protected:
    // Finds the unit on this object when first needed.
    virtual void LazyLoad() {
        if (!m_Agent) m_Agent = Get<Agent>();
    }

    Platform::Ref<Agent> m_Agent;
};

}  // namespace Rampart
