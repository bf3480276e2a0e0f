#pragma once

#include "actors/agent.h"
#include "actors/agent_attack.h"

namespace Rampart {

// A unit that, when towers block its way, attacks the tower its own attack targets near the end
// of the blocked path: it walks into range, stops, lets the attack shoot until the tower is gone
// and then walks on.
class AttackingAgent : public Agent {
public:
    void Initialize() override;
    void Remove() override;
    void LazyLoad() override;
    void PathUpdate() override;
    void OnPartialPathUpdate() override;
    virtual void OnTargetTowerDestroyed(DamageableBehaviour* tower);

    // The attack's current target, if it is a tower.
    Targetable* GetClosestTower() const;
    Targetable* targetTower() const;
    IAgentAttack* attack() const;
    bool isAttacking() const { return m_IsAttacking; }

protected:
    void AttackingUpdate();
    void SetTargetTower(Targetable* tower);

    Platform::Ref<Targetable> m_TargetTower;
    Platform::Ref<IAgentAttack> m_AttackAffector;
    bool m_IsAttacking = false;
};

}  // namespace Rampart
