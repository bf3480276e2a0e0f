/*
 * Lets a walking unit attack towers when its path is blocked. PathUpdate dispatches on the state:
 * on a partial path the unit looks for a tower around the path's end, and once that tower is in
 * reach it stops and attacks. The tower's removed event clears m_TargetTower, which
 * AttackingUpdate takes as the signal to walk on.
 */
#include "actors/attacking_agent.h"

#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Rampart {

Targetable* AttackingAgent::targetTower() const {
    return m_TargetTower.Get();
}

IAgentAttack* AttackingAgent::attack() const {
    return m_AttackAffector.Get();
}

Targetable* AttackingAgent::GetClosestTower() const {
    const IAgentAttack* a = m_AttackAffector.Get();
    return a ? a->GetTargetTower() : nullptr;
}

void AttackingAgent::Initialize() {
    // Comes first because its LazyLoad call is virtual and also finds the attack used below.
    Agent::Initialize();
    if (IAgentAttack* a = m_AttackAffector.Get()) {
        a->Initialize(configuration.alignmentProvider());
        a->SetAttackEnabled(false);
    }
}

void AttackingAgent::LazyLoad() {
    Agent::LazyLoad();
    if (!m_AttackAffector) m_AttackAffector = sceneObject()->Get<IAgentAttack>();
}

void AttackingAgent::PathUpdate() {
    switch (state) {
        case State::OnCompletePath:
            OnCompletePathUpdate();
            break;
        case State::OnPartialPath:
            OnPartialPathUpdate();
            break;
        case State::Attacking:
            AttackingUpdate();
            break;
        // Neither state has any work here; a subclass that uses them must add its own.
        case State::PushingThrough:
        case State::PathComplete:
            break;
    }
}

void AttackingAgent::SetTargetTower(Targetable* tower) {
    // Dropping the old subscription first keeps the unit listening to its current target alone.
    if (Targetable* previous = m_TargetTower.Get())
        previous->removed.Unsubscribe(this, &AttackingAgent::OnTargetTowerDestroyed);
    m_TargetTower = tower;
    if (tower) tower->removed.Subscribe(this, &AttackingAgent::OnTargetTowerDestroyed);
}

void AttackingAgent::OnPartialPathUpdate() {
    if (!isPathBlocked()) {
        state = State::OnCompletePath;
        return;
    }
    IAgentAttack* a = m_AttackAffector.Get();
    Platform::NavAgent* nav = m_NavAgent.Get();
    if (!a || !nav) return;  // nothing to attack with: keep following the partial path
    // Searches around the point where the partial path gives out, not around the unit.
    a->MoveTargetter(nav->pathEndPosition());
    Targetable* tower = GetClosestTower();
    if (tower != m_TargetTower.Get()) SetTargetTower(tower);
    Targetable* target = m_TargetTower.Get();
    if (!target) return;
    // Measured from the unit: with a radius of 5, a tower 4.9 away is attacked, while at exactly 5
    // the unit keeps walking.
    if (Platform::Math::Distance(position(), target->position()) < a->effectRadius()) {
        if (!a->isAttackEnabled()) {
            // Brings the search range back from the path's end to the unit before the attack is
            // switched on.
            a->MoveTargetter(transform()->position());
            a->SetAttackEnabled(true);
        }
        state = State::Attacking;
        m_IsAttacking = true;
        // The unit now stands still on purpose; the stop and the Attacking state both keep
        // WatchProgress from re-planning.
        nav->isStopped = true;
    }
}

void AttackingAgent::AttackingUpdate() {
    if (m_TargetTower) return;  // the attack does the shooting
    MoveToNode();
    m_IsAttacking = false;
    if (Platform::NavAgent* nav = m_NavAgent.Get()) nav->isStopped = false;
    IAgentAttack* a = m_AttackAffector.Get();
    if (a) a->SetAttackEnabled(false);
    state = isPathBlocked() ? State::OnPartialPath : State::OnCompletePath;
    if (a) a->MoveTargetter(transform()->position());
}

void AttackingAgent::OnTargetTowerDestroyed(DamageableBehaviour* tower) {
    Targetable* current = m_TargetTower.Get();
    // Ignores a removal that does not concern the current target.
    if (!current || tower != current) return;
    current->removed.Unsubscribe(this, &AttackingAgent::OnTargetTowerDestroyed);
    m_TargetTower.Reset();
}

void AttackingAgent::Remove() {
    Agent::Remove();
    // A pooled unit must not keep hearing about a tower from its last time in play.
    if (Targetable* tower = m_TargetTower.Get())
        tower->removed.Unsubscribe(this, &AttackingAgent::OnTargetTowerDestroyed);
    if (IAgentAttack* a = m_AttackAffector.Get()) a->SetAttackEnabled(false);
    m_TargetTower.Reset();
    m_IsAttacking = false;
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::AttackingAgent) {
    type.Base<Rampart::Agent>();
}
