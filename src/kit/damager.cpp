/*
 * Turns a strike into damage by testing a sphere at the weapon's tip, once when the strike begins
 * and again on each update until it ends. The list of damageables already struck lasts for the
 * whole strike, which keeps a slow swing from hurting the same target repeatedly.
 */
#include "kit/damager.h"

#include "kit/damageable.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Fieldkit {

void Damager::BeginStrike() {
    m_striking = true;
    m_struckCount = 0;
    m_struck.fill({});
    // Sweeping at once lets a strike that ends before the next update still hit.
    Sweep();
}

Platform::Vector3 Damager::tipPosition() const {
    return transform()->TransformPoint(tip);
}

void Damager::OnUpdate() {
    if (m_striking) Sweep();
}

void Damager::Sweep() {
    Platform::Collider* found[16];
    const int n = Platform::Physics::OverlapSphere(tipPosition(), radius, found, hitLayers.value,
                                                   Platform::TriggerQuery::Ignore);
    const Platform::Transform* own = transform()->root();
    for (int i = 0; i < n && m_struckCount < k_MaxTargetsPerStrike; ++i) {
        Damageable* target = found[i]->GetInParent<Damageable>();
        // Skips the wielder's own hierarchy, found through the root transform, and targets with no
        // hit points left.
        if (!target || target->transform()->IsChildOf(own) || target->currentHitPoints <= 0) continue;
        bool already = false;
        for (int k = 0; k < m_struckCount; ++k)
            already = already || m_struck[static_cast<std::size_t>(k)].Get() == target;
        // Several colliders can lead to one damageable, so this also catches repeats within a
        // single sweep.
        if (already) continue;
        m_struck[static_cast<std::size_t>(m_struckCount++)] = target;
        target->TakeDamage(damage);
        onHit.Invoke();
        hit.Raise(target);
    }
}

}  // namespace Fieldkit
