/*
 * Collects the slow factors acting on one unit and sets its navigation agent's speed from the
 * smallest when a factor is added. Each Initialize is paired with a RemoveSlow of the same factor.
 * When the list empties or the unit is removed, ResetAgent restores the speed, returns the effect
 * to its pool and destroys the component.
 */
#include "actors/agent_slower.h"

#include <algorithm>

#include "core/poolable.h"
#include "platform/scene/reflection.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Rampart {

void AgentSlower::Initialize(float slowFactor, const Platform::SceneObject* slowfxPrefab,
                             const Platform::Vector3& position, float scale) {
    LazyLoad();
    Agent* unit = m_Agent.Get();
    if (!unit) return;
    m_CurrentEffects.push_back(slowFactor);
    // Works from the original speed, not the current one: factors 0.5 and 0.8 on a speed of 4 give
    // 2, not 1.6.
    if (Platform::NavAgent* nav = unit->navAgent())
        nav->speed =
            *std::min_element(m_CurrentEffects.begin(), m_CurrentEffects.end()) * unit->originalMovementSpeed;
    if (!m_SlowFx && slowfxPrefab) {
        if (Platform::SceneObject* fx = Poolable::TryGetPoolable(slowfxPrefab)) {
            Platform::Transform* t = fx->transform();
            t->SetParent(unit->transform(), false);
            t->SetLocalPosition(position);
            t->SetLocalScale(t->localScale() * scale);
            m_SlowFx = fx;
        }
    }
    unit->removed.Subscribe(this, &AgentSlower::OnRemoved);
}

void AgentSlower::RemoveSlow(float slowFactor) {
    if (Agent* unit = m_Agent.Get()) unit->removed.Unsubscribe(this, &AgentSlower::OnRemoved);
    // Matches by exact value and erases one entry, so two sources with equal factors each keep
    // their own.
    auto it = std::find(m_CurrentEffects.begin(), m_CurrentEffects.end(), slowFactor);
    if (it != m_CurrentEffects.end()) m_CurrentEffects.erase(it);
    if (m_CurrentEffects.empty()) ResetAgent();
}

void AgentSlower::ResetAgent() {
    if (Agent* unit = m_Agent.Get())
        if (Platform::NavAgent* nav = unit->navAgent()) nav->speed = unit->originalMovementSpeed;
    if (Platform::SceneObject* fx = m_SlowFx.Get()) {
        Poolable::TryPool(fx);
        // Initialize multiplies the local scale, so without this a reused effect would compound
        // the scales of its earlier uses.
        fx->transform()->SetLocalScale(Platform::Vector3(1.0f));
        m_SlowFx.Reset();
    }
    Platform::Destroy(this);
}

void AgentSlower::OnRemoved(DamageableBehaviour*) {
    if (Agent* unit = m_Agent.Get()) unit->removed.Unsubscribe(this, &AgentSlower::OnRemoved);
    ResetAgent();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::AgentEffect) {
    type.Abstract();
}

PLATFORM_REFLECT(Rampart::AgentSlower) {
    type.Base<Rampart::AgentEffect>();
}
