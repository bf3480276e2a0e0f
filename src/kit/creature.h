#pragma once

#include "kit/target_scanner.h"
#include "platform/scene/component.h"
#include "platform/scene/configured_event.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Platform {
class NavAgent;
class Transform;
}  // namespace Platform

namespace Fieldkit {

class Damageable;
class Damager;
class PlayerController;

// A creature of the open world. It wanders around its home, sees the player through its
// TargetScanner, chases on the navigation mesh, bites through the Damager of its jaws when close,
// flinches when hit through its Damageable and, with no hit points left, falls into a ragdoll
// (ReplaceWithRagdoll on the same object, when there is one) and pays its bounty in coins.
class Creature : public Platform::Component {
public:
    enum class State { Wander, Chase, Attack, Hurt, Dead };

    TargetScanner scanner;
    Platform::Ref<Damager> jaws;
    Platform::Ref<Platform::Transform> body;  // tilts when hurt and lunges when biting
    float wanderRadius = 8.0f;
    float wanderPause = 2.5f;
    float walkSpeed = 2.0f;
    float runSpeed = 7.5f;
    float attackRange = 2.2f;
    float attackWindup = 0.35f;
    float attackLength = 0.3f;
    float attackCooldown = 1.2f;
    float hurtTime = 0.35f;
    float giveUpTime = 4.0f;  // seconds without seeing the player before it goes home
    float leashRadius = 30.0f;
    int bounty = 5;
    float ragdollSeconds = 8.0f;  // how long the fallen body lies before it is cleared away  // coins paid through the "Get" "Coin" message when it dies
    Platform::ConfiguredEvent<> onDeath;

    State state() const { return m_State; }
    const Platform::Vector3& home() const { return m_Home; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnDamaged(Damageable* damageable);
    void Enter(State state);
    void Wander(float dt);
    void Chase(PlayerController* seen, float dt);
    void Attack(float dt);
    void Die();
    void Pose();

    Platform::Ref<Platform::NavAgent> m_Agent;
    Platform::Ref<Damageable> m_Damageable;
    Platform::Ref<PlayerController> m_Target;
    State m_State = State::Wander;
    Platform::Vector3 m_Home{0.0f};
    Platform::Vector3 m_LastSeenAt{0.0f};
    float m_StateTime = 0.0f;
    float m_Cooldown = 0.0f;
    float m_LastSeen = 0.0f;
    float m_Pause = 0.0f;
    bool m_Struck = false;
};

}  // namespace Fieldkit
