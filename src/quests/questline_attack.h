#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace Platform {
class Collider;
class DemoTargetable;
}  // namespace Platform

namespace Rampart {

// The quest targets inside a trigger zone on the player's character, highlighted while inside.
// A target enters once per collider of it that enters, and leaves one occurrence at a time.
class QuestTargetZone : public Platform::Component {
public:
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;
    // Drops targets that were destroyed or are no longer active in the hierarchy.
    void CleanTargetList();
    const std::vector<Platform::Ref<Platform::DemoTargetable>>& targets() const { return m_targets; }

protected:
    std::vector<Platform::Ref<Platform::DemoTargetable>> m_targets;
};

// The attack zone: an attack hits every target still in the zone 0.4 s after it starts.
class QuestlineAttack : public QuestTargetZone {
public:
    static constexpr float k_HitDelay = 0.4f;

    void Damage();
    Platform::Routine Attack();
};

}  // namespace Rampart
