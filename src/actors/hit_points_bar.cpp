/*
 * Keeps a HealthVisualizer in step with a Damageable by listening to its damage and reset events.
 * Creation subscribes, start pushes the first value and destruction unsubscribes. Each redraw goes
 * through OnChanged, which works out the share afresh.
 */
#include "actors/hit_points_bar.h"

#include <algorithm>

#include "platform/scene/reflection.h"

namespace Rampart {

float HitPointsBar::share() const {
    const Fieldkit::Damageable* record = damageable.Get();
    if (!record || record->maxHitPoints <= 0) return 1.0f;
    // 30 hit points of 40 give 0.75.
    return std::clamp(static_cast<float>(record->currentHitPoints) / static_cast<float>(record->maxHitPoints),
                      0.0f, 1.0f);
}

void HitPointsBar::OnCreate() {
    // Remembers the record subscribed to, so destruction unsubscribes from that one even if the
    // public field was reassigned meanwhile.
    m_Watched = damageable;
    if (Fieldkit::Damageable* record = m_Watched.Get()) {
        record->onTakeDamage.AddListener(this, &HitPointsBar::OnChanged);
        record->onResetDamage.AddListener(this, &HitPointsBar::OnChanged);
    }
}

void HitPointsBar::OnStart() {
    OnChanged(damageable.Get());
}

void HitPointsBar::OnDestroy() {
    if (Fieldkit::Damageable* record = m_Watched.Get()) {
        record->onTakeDamage.RemoveListener(this, &HitPointsBar::OnChanged);
        record->onResetDamage.RemoveListener(this, &HitPointsBar::OnChanged);
    }
}

void HitPointsBar::OnChanged(Fieldkit::Damageable*) {
    if (HealthVisualizer* bar = visualizer.Get()) bar->UpdateHealth(share());
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::HitPointsBar) {
    type.Field("damageable", &Self::damageable).Field("visualizer", &Self::visualizer);
}
