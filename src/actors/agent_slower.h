#pragma once

#include <vector>

#include "actors/agent_effect.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Rampart {

// Slows a unit while slowing towers reach it: the strongest slow applies, slows never stack.
// It removes itself once the last slow ends or the unit leaves play.
class AgentSlower : public AgentEffect {
public:
    // Adds a slow factor (one entry per applying source) and, for the first, attaches the effect
    // from the pools at the unit's local `position`, scaled by `scale`.
    void Initialize(float slowFactor, const Platform::SceneObject* slowfxPrefab,
                    const Platform::Vector3& position, float scale);
    void RemoveSlow(float slowFactor);
    // Back to the unit's own speed, the effect back to its pool, and this component gone.
    void ResetAgent();
    void OnRemoved(DamageableBehaviour* unit);

    const std::vector<float>& currentEffects() const { return m_CurrentEffects; }
    Platform::SceneObject* slowFx() const { return m_SlowFx.Get(); }

private:
    Platform::Ref<Platform::SceneObject> m_SlowFx;
    std::vector<float> m_CurrentEffects;
};

}  // namespace Rampart
