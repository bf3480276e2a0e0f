#pragma once

#include "actors/agent.h"
#include "platform/scene/reflector.h"

namespace Rampart {

// A unit that crosses a blocked stretch without the navigation mesh: at the end of a partial
// path it flies straight at its destination and tries to rejoin the mesh every m_WaitTime.
class FlyingAgent : public Agent {
public:
    void PathUpdate() override;
    void OnPartialPathUpdate() override;

protected:
    void PushThrough();

    float m_WaitTime = 1.0f;
    float m_CurrentWaitTime = 0.0f;

    template <class>
    friend struct Platform::Reflector;
};

}  // namespace Rampart
