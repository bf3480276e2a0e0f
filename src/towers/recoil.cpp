/*
 * Moves a part back from its rest position on a shot and eases it home over the following updates.
 * Each position is worked out afresh from m_Rest, so rapid shots restart the kick instead of
 * adding up.
 */
#include "towers/recoil.h"

#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "towers/attack_affector.h"

namespace Rampart {

void Recoil::OnCreate() {
    m_Rest = transform()->localPosition();
    if (AttackAffector* a = affector.Get()) {
        a->fired.Subscribe(this, &Recoil::Kick);
        // Remembered apart from the public field, so OnDestroy unsubscribes from the right
        // affector even if that field has changed.
        m_Subscribed = a;
    }
}

void Recoil::OnEnable() {
    m_Moving = false;
    transform()->SetLocalPosition(m_Rest);
}

void Recoil::Kick() {
    m_Elapsed = 0.0f;
    m_Moving = true;
    transform()->SetLocalPosition(m_Rest + Platform::Math::Back() * offset());
}

float Recoil::offset() const {
    if (!m_Moving || returnTime <= 0.0f) return 0.0f;
    // Out at once, home on an ease-out: the shot is sharp, the return soft.
    const float left = 1.0f - Platform::Math::Clamp01(m_Elapsed / returnTime);
    // With the defaults, 0.1 s after the shot left is 0.5 and the offset 0.25 * 0.25 = 0.0625.
    return kick * left * left;
}

void Recoil::OnUpdate() {
    if (!m_Moving) return;
    m_Elapsed += Platform::Time::deltaTime();
    // Cleared before the position is set, so offset() returns 0 and the part lands exactly on
    // m_Rest.
    if (m_Elapsed >= returnTime) m_Moving = false;
    transform()->SetLocalPosition(m_Rest + Platform::Math::Back() * offset());
}

void Recoil::OnDestroy() {
    if (AttackAffector* a = m_Subscribed.Get()) a->fired.Unsubscribe(this, &Recoil::Kick);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::Recoil) {
    type.Field("affector", &Self::affector).Field("kick", &Self::kick).Field("returnTime", &Self::returnTime);
}
