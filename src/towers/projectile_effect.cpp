/*
 * Ties a pooled effect to a projectile's flight. OnCreate subscribes to the fired event, OnFired
 * takes an effect and places it, OnUpdate moves it along and OnDisable lets it go. The references
 * to the effect, its timer and its resetter are cleared together on disable, so the next shot
 * starts afresh.
 */
#include "towers/projectile_effect.h"

#include "core/poolable.h"
#include "platform/scene/reflection.h"
#include "towers/poolable_effect.h"
#include "towers/self_destroy_timer.h"

namespace Rampart {

Platform::Transform* ProjectileEffect::follow() const {
    Platform::Transform* t = followTransform.Get();
    return t ? t : transform();
}

void ProjectileEffect::OnCreate() {
    m_Projectile = sceneObject()->Get<IProjectile>();
    if (m_Projectile) m_Projectile->firedEvent().Subscribe(this, &ProjectileEffect::OnFired);
}

void ProjectileEffect::OnDestroy() {
    if (m_Projectile) m_Projectile->firedEvent().Unsubscribe(this, &ProjectileEffect::OnFired);
    m_Projectile = nullptr;
}

void ProjectileEffect::OnFired() {
    Platform::SceneObject* prefab = effectPrefab.Get();
    if (!prefab) return;
    Platform::SceneObject* effect = Poolable::TryGetPoolable(prefab);
    if (!effect) return;
    // Detached from any parent, so the effect can outlast the projectile being disabled.
    effect->transform()->SetParent(nullptr);
    effect->transform()->SetPositionAndRotation(follow()->position(), follow()->rotation());
    m_SpawnedEffect = effect;
    m_DestroyTimer = effect->Get<SelfDestroyTimer>();
    // A running timer could pool the effect in mid-flight; OnDisable enables it again.
    if (SelfDestroyTimer* timer = m_DestroyTimer.Get()) timer->SetEnabled(false);
    m_Resetter = effect->Get<PoolableEffect>();
    // Repool left the systems and trails off, so a reused effect has to be switched on here.
    if (PoolableEffect* resetter = m_Resetter.Get()) resetter->TurnOnAllSystems();
}

void ProjectileEffect::OnUpdate() {
    // Only the position follows; the rotation stays as OnFired set it.
    if (Platform::SceneObject* effect = m_SpawnedEffect.Get())
        effect->transform()->SetPosition(follow()->position());
}

void ProjectileEffect::OnDisable() {
    Platform::SceneObject* effect = m_SpawnedEffect.Get();
    if (effect) {
        // With a timer, emission stops and the object waits for the timer to pool it; without one
        // it is pooled right here.
        if (SelfDestroyTimer* timer = m_DestroyTimer.Get()) {
            timer->SetEnabled(true);
            if (PoolableEffect* resetter = m_Resetter.Get()) resetter->StopAll();
        } else {
            Poolable::TryPool(effect);
        }
    }
    m_SpawnedEffect.Reset();
    m_DestroyTimer.Reset();
    m_Resetter.Reset();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::ProjectileEffect) {
    type.Field("effectPrefab", &Self::effectPrefab).Field("followTransform", &Self::followTransform);
}
