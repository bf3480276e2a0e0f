#pragma once

#include <memory>

#include "actors/damager.h"
#include "actors/targetable.h"
#include "core/timer.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

// Hurts its enemy a short delay after the attack without flying, then goes back to its pool.
class HitscanAttack : public Platform::Component {
public:
    float delay = 0.1f;

    void AttackEnemy(const Platform::Vector3& origin, Targetable* enemy);
    void DealDamage();

    void OnCreate() override;
    void OnUpdate() override;

private:
    std::unique_ptr<Timer> m_Timer;
    Platform::Ref<Targetable> m_Enemy;
    Platform::Ref<Damager> m_Damager;
    Platform::Vector3 m_Origin{0.0f};
    bool m_PauseTimer = true;
};

}  // namespace Rampart
