/*
 * Animates a short squash and shake whenever the watched record reports damage. Flinch restarts
 * the clock and wakes the update, which advances the time and lets Apply set the pose from the
 * current strength. Each pose is computed from the rest pose stored at creation, so repeated hits
 * do not add up.
 */
#include "actors/hit_flinch.h"

#include <cmath>

#include "actors/damageable_behaviour.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace Rampart {

void HitFlinch::OnCreate() {
    m_RestPosition = transform()->localPosition();
    m_RestScale = transform()->localScale();
    if (DamageableBehaviour* d = damageable.Get()) {
        d->configuration.damaged.Subscribe(this, &HitFlinch::OnDamaged);
        m_Subscribed = d;
    }
}

// At rest the update sleeps; a hit wakes it for the flinch.
void HitFlinch::OnEnable() {
    m_Moving = false;
    Apply();
    SetHookAwake(Hook::Update, false);
}

void HitFlinch::OnDamaged(HealthChangeInfo /*info*/) {
    Flinch();
}

void HitFlinch::Flinch() {
    // A hit during a flinch starts it over at full strength.
    m_Elapsed = 0.0f;
    m_Moving = true;
    Apply();
    SetHookAwake(Hook::Update, true);
}

float HitFlinch::strength() const {
    // The duration test also keeps the division below from dividing by zero.
    if (!m_Moving || duration <= 0.0f) return 0.0f;
    // Fades linearly: 0.0625 s into 0.25 s leaves 0.75.
    return 1.0f - Platform::Math::Clamp01(m_Elapsed / duration);
}

void HitFlinch::Apply() {
    const float k = strength();
    const float down = squash * k;
    // Keeps the volume roughly: what the height loses goes into the width.
    const float wide = 1.0f + 0.5f * down;
    // At full strength a squash of 0.2 gives height 0.8 and width 1.1.
    transform()->SetLocalScale(Platform::Math::Scale(m_RestScale, {wide, 1.0f - down, wide}));
    const float side = shake * k * std::sin(2.0f * Platform::Math::kPi * shakeFrequency * m_Elapsed);
    transform()->SetLocalPosition(m_RestPosition + Platform::Vector3(side, 0.0f, 0.5f * side));
}

void HitFlinch::OnUpdate() {
    if (m_Moving) {
        m_Elapsed += Platform::Time::deltaTime();
        // Cleared before Apply, so strength is 0 and the last pose is exactly the rest pose.
        if (m_Elapsed >= duration) m_Moving = false;
        Apply();
    }
    if (!m_Moving) SetHookAwake(Hook::Update, false);
}

void HitFlinch::OnDestroy() {
    if (DamageableBehaviour* d = m_Subscribed.Get())
        d->configuration.damaged.Unsubscribe(this, &HitFlinch::OnDamaged);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::HitFlinch) {
    type.Field("damageable", &Self::damageable)
        .Field("squash", &Self::squash)
        .Field("shake", &Self::shake)
        .Field("shakeFrequency", &Self::shakeFrequency)
        .Field("duration", &Self::duration);
}
