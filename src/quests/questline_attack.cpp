/*
 * Keeps the list of targets in a zone through trigger enter and exit, and lets an attack strike
 * that list after a delay. Damage is the plain entry point that starts the Attack routine.
 */
#include "quests/questline_attack.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/services/demo_targetable.h"

namespace Rampart {

void QuestTargetZone::OnTriggerEnter(Platform::Collider& other) {
    if (auto* target = other.sceneObject()->Get<Platform::DemoTargetable>()) {
        m_targets.emplace_back(target);
        target->Target();
    }
}

void QuestTargetZone::OnTriggerExit(Platform::Collider& other) {
    auto* target = other.sceneObject()->Get<Platform::DemoTargetable>();
    if (!target) return;
    // Erases one matching entry only, as a target with several colliders is listed several times.
    auto it =
        std::find_if(m_targets.begin(), m_targets.end(), [&](const auto& t) { return t.Get() == target; });
    if (it != m_targets.end()) m_targets.erase(it);
    target->Untarget();
}

void QuestTargetZone::CleanTargetList() {
    // The null test must come first, since a destroyed target has no scene object to ask.
    std::erase_if(m_targets,
                  [](const auto& t) { return !t.Get() || !t.Get()->sceneObject()->activeInHierarchy(); });
}

void QuestlineAttack::Damage() {
    Platform::StartRoutine(this, Attack());
}

Platform::Routine QuestlineAttack::Attack() {
    CleanTargetList();
    co_await Platform::WaitSeconds(k_HitDelay);
    // Targets may leave the list while they react; hit the ones inside when the blow lands.
    const auto hit = m_targets;
    for (const auto& target : hit)
        if (auto* t = target.Get()) t->Attack();
}

}  // namespace Rampart
