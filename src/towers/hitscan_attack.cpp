/*
 * Delivers a delayed hit without any flight. AttackEnemy stores the target and restarts the timer,
 * OnUpdate advances it, and DealDamage runs when it elapses.
 */
#include "towers/hitscan_attack.h"

#include "core/poolable.h"
#include "platform/render/particle_system.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"

namespace Rampart {

void HitscanAttack::OnCreate() {
    m_Damager = sceneObject()->Get<Damager>();
    m_Timer = std::make_unique<Timer>(delay, [this] { DealDamage(); });
}

void HitscanAttack::AttackEnemy(const Platform::Vector3& origin, Targetable* enemy) {
    m_Enemy = enemy;
    m_Origin = origin;
    // The component is reused through its pool, so time left over from an earlier attack must be
    // cleared.
    if (m_Timer) m_Timer->Reset();
    m_PauseTimer = false;
}

void HitscanAttack::OnUpdate() {
    if (m_PauseTimer || !m_Timer) return;
    m_Timer->Tick(Platform::Time::deltaTime());
}

void HitscanAttack::DealDamage() {
    Poolable::TryPool(sceneObject());
    // Stops the timer from striking again before the next AttackEnemy.
    m_PauseTimer = true;
    Targetable* enemy = m_Enemy.Get();
    m_Enemy.Reset();
    // The enemy may have gone or been deactivated during the delay; the attack then ends without
    // damage.
    if (!enemy || !enemy->sceneObject()->activeInHierarchy()) return;
    Damager* damager = m_Damager.Get();
    if (!damager) return;
    if (Platform::ParticleSystem* particles = damager->collisionParticles.Get()) {
        if (auto* effect = Poolable::TryGetPoolable<Platform::ParticleSystem>(particles->sceneObject())) {
            effect->transform()->SetPosition(enemy->position());
            effect->Play();
        }
    }
    enemy->TakeDamage(damager->damage, enemy->position(), damager->alignmentProvider());
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::HitscanAttack) {
    type.Field("delay", &Self::delay);
}
