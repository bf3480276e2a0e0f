/*
 * Builds the icon row in a routine started by OnStart, then lets hit point changes switch the
 * icons through their animators. MakeIcons fills the animator slots and sets the flag that
 * ChangeHitPointUI waits for. A change before that is not lost, because MakeIcons reads the
 * current hit points itself as it places each icon.
 */
#include "kit/health_ui.h"

#include <algorithm>

#include "kit/damageable.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/log.h"
#include "platform/ui/rect_transform.h"

namespace Fieldkit {

using Platform::Vector2;

void HealthUI::OnStart() {
    Platform::StartRoutine(this, MakeIcons());
}

Platform::Routine HealthUI::MakeIcons() {
    if (!representedDamageable) co_return;
    co_await Platform::NextFrame{};

    // Read after the wait, since the damageable may be destroyed during that frame.
    Damageable* damageable = representedDamageable.Get();
    const Platform::SceneObject* prefab = healthIconPrefab.Get();
    if (!damageable) co_return;
    if (!prefab) {
        Platform::Log::Error("HealthUI has no health icon template", this);
        co_return;
    }
    const int count = std::max(0, damageable->maxHitPoints);
    // Sizing the slots first keeps icon i at index i even when Instantiate fails for an earlier
    // one.
    m_HealthIconAnimators.assign(static_cast<std::size_t>(count), {});
    m_IconsMade = true;
    for (int i = 0; i < count; ++i) {
        Platform::SceneObject* icon = Platform::Instantiate(prefab);
        if (!icon) continue;
        icon->transform()->SetParent(transform(), true);
        if (auto* rect = icon->Get<Platform::RectTransform>()) {
            rect->SetAnchoredPosition(Vector2(0.0f));
            rect->SetSizeDelta(Vector2(0.0f));
            // Icon 2 shifts both anchors by 2 * 0.041 = 0.082, which moves it without changing its
            // anchor width.
            const Vector2 shift(static_cast<float>(i) * k_HeartIconAnchorWidth, 0.0f);
            rect->SetAnchors(rect->anchorMin() + shift, rect->anchorMax() + shift);
        } else {
            Platform::Log::Warning("HealthUI: the health icon template has no RectTransform", this);
        }
        auto* animator = icon->Get<Platform::Animator>();
        m_HealthIconAnimators[static_cast<std::size_t>(i)] = animator;
        // With 3 of 5 hit points, icons 3 and 4 start inactive, since 3 + 1 > 3.
        if (animator && i + 1 > damageable->currentHitPoints) {
            animator->Play(m_HashInactiveState);
            animator->SetBool(m_HashActivePara, false);
        }
    }
}

void HealthUI::ChangeHitPointUI(Damageable* damageable) {
    if (!m_IconsMade || !Platform::IsAlive(damageable)) return;
    for (std::size_t i = 0; i < m_HealthIconAnimators.size(); ++i)
        if (Platform::Animator* animator = m_HealthIconAnimators[i].Get())
            animator->SetBool(m_HashActivePara, damageable->currentHitPoints >= static_cast<int>(i) + 1);
}

void HealthUI::RefreshHitPointUI() {
    ChangeHitPointUI(representedDamageable.Get());
}

}  // namespace Fieldkit
