/*
 * Turns a targetter's events into timed shots. Initialize starts the timer, finds the launcher and
 * subscribes; from then on the events set or clear the tracked enemy, and the update counts down
 * and fires when there is an enemy and the timer has run out. The update hook sleeps when there is
 * nothing to do, and a new target wakes it.
 */
#include "towers/attack_affector.h"

#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "towers/splash_damager.h"
#include "towers/tower.h"

namespace Rampart {

float AttackAffector::searchRate() const {
    Targetter* t = towerTargetter.Get();
    return t ? t->searchRate : 0.0f;
}

void AttackAffector::SetSearchRate(float value) {
    if (Targetter* t = towerTargetter.Get()) t->searchRate = value;
}

float AttackAffector::effectRadius() const {
    Targetter* t = towerTargetter.Get();
    return t ? t->effectRadius() : 0.0f;
}

Damager* AttackAffector::damagerProjectile() const {
    Platform::SceneObject* object = projectile.Get();
    return object ? object->Get<Damager>() : nullptr;
}

float AttackAffector::GetProjectileDamage() const {
    Platform::SceneObject* object = projectile.Get();
    if (!object) return 0.0f;
    const auto* splash = object->Get<SplashDamager>();
    const auto* damager = object->Get<Damager>();
    // Splash and direct damage add up, a missing component counting as 0: 10 splash and 5 direct
    // give 15.
    return (splash ? splash->damageAmount : 0.0f) + (damager ? damager->damage : 0.0f);
}

void AttackAffector::Initialize(const IAlignmentProvider* affectorAlignment, Platform::LayerMask mask) {
    Affector::Initialize(affectorAlignment, mask);
    // Comes before the targetter check, so the timer and launcher are set even when there is no
    // targetter.
    SetUpTimers();
    Targetter* t = towerTargetter.Get();
    if (!t) {
        Platform::Log::Error("Attack affector on \"" + name() + "\" has no targetter");
        return;
    }
    t->ResetTargetter();
    t->alignment = affectorAlignment;
    t->acquiredTarget.Subscribe(this, &AttackAffector::OnAcquiredTarget);
    t->lostTarget.Subscribe(this, &AttackAffector::OnLostTarget);
}

void AttackAffector::MoveTargetter(const Platform::Vector3& position) {
    if (Targetter* t = towerTargetter.Get()) t->transform()->SetPosition(position);
}

Targetable* AttackAffector::GetTargetTower() const {
    Targetter* t = towerTargetter.Get();
    // The cast gives null for a target that is not a tower, as well as for no target.
    return t ? dynamic_cast<Tower*>(t->GetTarget()) : nullptr;
}

void AttackAffector::SetUpTimers() {
    // fireRate is in shots per second: 4 gives 0.25 s, and the first shot waits that long too.
    m_FireTimer = 1.0f / fireRate;
    m_Launcher = sceneObject()->Get<ILauncher>();
    SetHookAwake(Hook::Update, true);
}

void AttackAffector::OnAcquiredTarget(Targetable* target) {
    m_TrackingEnemy = target;
    // OnUpdate may have put the hook to sleep, and without this the new target would never be
    // fired at.
    SetHookAwake(Hook::Update, true);
}

void AttackAffector::OnLostTarget() {
    // The timer is left alone, so losing a target neither shortens nor restarts the wait for the
    // next shot.
    m_TrackingEnemy.Reset();
}

void AttackAffector::OnUpdate() {
    m_FireTimer -= Platform::Time::deltaTime();
    if (m_TrackingEnemy.Get() && m_FireTimer <= 0.0f) {
        OnFireTimer();
        // Starts a full interval again, also after a veto by fireCondition. Time past zero is not
        // carried over, so at most one shot is fired per update.
        m_FireTimer = 1.0f / fireRate;
    }
    // No target and the timer run out (it only falls while idle, and only its sign is read):
    // the update sleeps until the targetter acquires one.
    if (!m_TrackingEnemy.Get() && m_FireTimer <= 0.0f) SetHookAwake(Hook::Update, false);
}

void AttackAffector::OnFireTimer() {
    if (fireCondition && !fireCondition()) return;
    FireProjectile();
}

void AttackAffector::FireProjectile() {
    Targetable* enemy = m_TrackingEnemy.Get();
    if (!enemy || !m_Launcher) return;
    bool launched = false;
    if (isMultiAttack) {
        // A multi-attack hands all targets to one Launch call, whereas the single attack below
        // needs a Damager on the projectile.
        if (Targetter* t = towerTargetter.Get()) {
            m_Launcher->Launch(t->GetAllTargets(), projectile.Get(), projectilePoints);
            launched = true;
        }
    } else if (Damager* damager = damagerProjectile()) {
        m_Launcher->Launch(enemy, damager->sceneObject(), projectilePoints);
        launched = true;
    }
    // Raised once per volley, not once per target.
    if (launched) fired.Raise();
    if (RandomAudioSource* sound = randomAudioSource.Get()) sound->PlayRandomClip();
}

void AttackAffector::OnDestroy() {
    // Mirrors the subscriptions made in Initialize, so the targetter's events no longer call this
    // object once it is destroyed.
    if (Targetter* t = towerTargetter.Get()) {
        t->acquiredTarget.Unsubscribe(this, &AttackAffector::OnAcquiredTarget);
        t->lostTarget.Unsubscribe(this, &AttackAffector::OnLostTarget);
    }
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::AttackAffector) {
    type.Base<Rampart::Affector>()
        .Field("projectile", &Self::projectile)
        .Field("projectilePoints", &Self::projectilePoints)
        .Field("isMultiAttack", &Self::isMultiAttack)
        .Field("fireRate", &Self::fireRate)
        .Field("randomAudioSource", &Self::randomAudioSource)
        .Field("towerTargetter", &Self::towerTargetter)
        .Field("radiusEffectColor", &Self::radiusEffectColor);
}
