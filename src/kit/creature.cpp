/*
 * Runs a creature as a state machine: it wanders around its start point, chases a player it
 * detects, attacks in reach, flinches when hurt and finally dies. OnUpdate advances the timers,
 * lets Hurt and Attack run without scanning, and otherwise scans before choosing Chase or Wander.
 * Damage arrives through the Damageable's event and can interrupt any state but Dead. State
 * changes go through Enter, which resets the state timer and ends any strike.
 */
#include "kit/creature.h"

#include <cmath>

#include "kit/damageable.h"
#include "kit/damager.h"
#include "kit/enemy_controller.h"
#include "kit/player_controller.h"
#include "kit/replace_with_ragdoll.h"
#include "platform/nav/nav_agent.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/services/message_system.h"

namespace Fieldkit {

namespace Math = Platform::Math;
using Platform::Vector3;

void Creature::OnCreate() {
    m_Agent = sceneObject()->Get<Platform::NavAgent>();
    m_Damageable = sceneObject()->Get<Damageable>();
    if (auto* d = m_Damageable.Get()) d->onTakeDamage.AddListener(this, &Creature::OnDamaged);
}

void Creature::OnStart() {
    m_Home = transform()->position();
    // The random first pause keeps creatures that start together from all setting out at once.
    m_Pause = Platform::Random::Range(0.0f, wanderPause);
}

void Creature::OnDestroy() {
    if (auto* d = m_Damageable.Get()) d->onTakeDamage.RemoveListener(this, &Creature::OnDamaged);
}

void Creature::Enter(State state) {
    m_State = state;
    m_StateTime = 0.0f;
    m_Struck = false;
    // Ending the strike here means a hit taken in mid-attack also switches the jaws off.
    if (auto* j = jaws.Get()) j->EndStrike();
}

void Creature::OnUpdate() {
    const float dt = Platform::Time::deltaTime();
    m_StateTime += dt;
    // Counts down in other states too, so time spent chasing or hurt shortens the wait for the
    // next attack.
    m_Cooldown -= dt;
    Platform::NavAgent* agent = m_Agent.Get();
    if (m_State == State::Dead) return;
    if (m_State == State::Hurt) {
        if (agent) agent->isStopped = true;
        // A creature that still has a target resumes the chase; otherwise it wanders.
        if (m_StateTime >= hurtTime) Enter(m_Target.Get() ? State::Chase : State::Wander);
        Pose();
        return;
    }
    if (m_State == State::Attack) {
        Attack(dt);
        Pose();
        return;
    }
    PlayerController* seen = scanner.Detect(*transform(), false);
    if (seen) {
        m_Target = seen;
        m_LastSeen = Platform::Time::time();
        // The place is stored while the player is visible, since Chase heads there once sight is
        // lost.
        m_LastSeenAt = seen->transform()->position();
        if (m_State != State::Chase) Enter(State::Chase);
    }
    if (m_State == State::Chase)
        Chase(seen, dt);
    else
        Wander(dt);
    Pose();
}

void Creature::Wander(float dt) {
    Platform::NavAgent* agent = m_Agent.Get();
    if (!agent) return;
    agent->speed = walkSpeed;
    const bool arrived = !agent->pathPending() && (!agent->hasPath() || agent->remainingDistance() < 0.5f);
    if (!arrived) return;
    // The pause runs only after arrival, so a long walk does not use it up.
    m_Pause -= dt;
    if (m_Pause > 0.0f) return;
    // A wanderPause of 5 gives 3 to 7 seconds.
    m_Pause = wanderPause * Platform::Random::Range(0.6f, 1.4f);
    const float angle = Platform::Random::Range(0.0f, 2.0f * Math::kPi);
    // A wanderRadius of 10 puts the next goal 3 to 10 units from home, measured from m_Home so
    // that the walks do not drift away.
    const float radius = Platform::Random::Range(0.3f, 1.0f) * wanderRadius;
    agent->SetDestination(m_Home + Vector3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius));
    agent->isStopped = false;
}

void Creature::Chase(PlayerController* seen, float /*dt*/) {
    Platform::NavAgent* agent = m_Agent.Get();
    PlayerController* target = m_Target.Get();
    const float now = Platform::Time::time();
    // Losing sight ends the chase only after giveUpTime, but a respawning target or exceeding the
    // leash ends it at once.
    const bool lost = !target || target->respawning || (!seen && now - m_LastSeen > giveUpTime) ||
                      Math::Distance(transform()->position(), m_Home) > leashRadius;
    if (lost) {
        m_Target.Reset();
        Enter(State::Wander);
        if (agent) {
            agent->SetDestination(m_Home);
            agent->isStopped = false;
        }
        return;
    }
    const Vector3 to = target->transform()->position() - transform()->position();
    // Height is ignored, so a target on a step above is still in reach if it is close on the
    // ground plane.
    const float distance = Math::Magnitude(Vector3(to.x, 0.0f, to.z));
    if (distance <= attackRange && m_Cooldown <= 0.0f) {
        Enter(State::Attack);
        return;
    }
    if (agent) {
        // Out of sight it runs to where it saw the player last.
        agent->speed = runSpeed;
        agent->SetDestination(seen ? target->transform()->position() : m_LastSeenAt);
        agent->isStopped = false;
    }
}

void Creature::Attack(float /*dt*/) {
    Platform::NavAgent* agent = m_Agent.Get();
    if (agent) agent->isStopped = true;
    if (PlayerController* target = m_Target.Get()) {
        const Vector3 to = target->transform()->position() - transform()->position();
        // Turning is skipped within about 0.01 units (squared, 1e-4), where there is no usable
        // direction to normalize.
        if (Math::SqrMagnitude(Vector3(to.x, 0.0f, to.z)) > 1e-4f)
            transform()->SetRotation(
                Math::LookRotation(Math::Normalize(Vector3(to.x, 0.0f, to.z)), Vector3(0, 1, 0)));
    }
    Damager* weapon = jaws.Get();
    // m_Struck limits the attack to one BeginStrike. With a windup of 0.4 and a length of 0.6, the
    // strike begins at 0.4 seconds and the attack ends at 1.0.
    if (!m_Struck && m_StateTime >= attackWindup) {
        m_Struck = true;
        if (weapon) weapon->BeginStrike();
    }
    if (m_StateTime >= attackWindup + attackLength) {
        if (weapon) weapon->EndStrike();
        m_Cooldown = attackCooldown;
        Enter(State::Chase);
    }
}

void Creature::OnDamaged(Damageable* damageable) {
    if (m_State == State::Dead) return;
    if (damageable->currentHitPoints <= 0) {
        Die();
        return;
    }
    // A hit from an unseen player still gives the creature someone to chase.
    if (!m_Target.Get()) m_Target = PlayerController::instance();
    // Renewing the sighting restarts giveUpTime, so the chase after the flinch is not dropped for
    // an old one.
    m_LastSeen = Platform::Time::time();
    if (auto* t = m_Target.Get()) m_LastSeenAt = t->transform()->position();
    // Another hit while hurt restarts the flinch from zero.
    Enter(State::Hurt);
}

void Creature::Die() {
    // Comes first so that damage caused by the steps below is ignored by OnDamaged and cannot pay
    // the bounty twice.
    Enter(State::Dead);
    if (auto* agent = m_Agent.Get()) agent->isStopped = true;
    Platform::SceneObject* killer = m_Target.Get() ? m_Target.Get()->sceneObject() : nullptr;
    if (bounty > 0) Platform::MessageSystem::Send(killer, "Get", "Coin", {bounty});
    onDeath.Invoke();
    if (auto* enemy = sceneObject()->Get<EnemyController>()) {
        const Vector3 away = Math::Normalize(
            transform()->position() - (killer ? killer->transform()->position() : transform()->position()));
        enemy->AddForce(away * 6.0f + Vector3(0.0f, 3.0f, 0.0f));
    }
    if (auto* replacer = sceneObject()->Get<ReplaceWithRagdoll>()) {
        if (Platform::SceneObject* ragdoll = replacer->Replace()) {
            // The delayed destruction applies to the ragdoll; the return skips the one for this
            // object.
            if (Platform::World* w = world()) w->Destroy(ragdoll, ragdollSeconds);
            return;
        }
    }
    if (Platform::World* w = world()) w->Destroy(sceneObject(), 0.5f);
}

void Creature::Pose() {
    Platform::Transform* b = body.Get();
    if (!b) return;
    float pitch = 0.0f, forward = 0.0f;
    // Tips back and returns along half a sine, reaching -18 degrees midway through hurtTime.
    if (m_State == State::Hurt) pitch = -18.0f * std::sin(Math::kPi * std::min(1.0f, m_StateTime / hurtTime));
    if (m_State == State::Attack) {
        const float t = m_StateTime / (attackWindup + attackLength);
        // The first 60 percent draws back, the rest lunges: t 0.3 gives -0.075 and a pitch of
        // -1.5, t 0.8 gives the peak of 0.45 and a pitch of 9.
        forward = t < 0.6f ? -0.15f * t / 0.6f : 0.45f * std::sin(Math::kPi * (t - 0.6f) / 0.4f);
        pitch = forward * 20.0f;
    }
    b->SetLocalRotation(Math::Euler(pitch, 0.0f, 0.0f));
    // Height is taken from the current pose, so only the forward offset is animated here.
    b->SetLocalPosition(Vector3(0.0f, b->localPosition().y, forward));
}

}  // namespace Fieldkit
