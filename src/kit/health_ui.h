#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"

namespace Fieldkit {

class Damageable;

// A row of icons on a screen panel, one per maximum hit point of a damageable, made one frame
// after the panel starts. Each icon's animator shows it on or off through its "Active" parameter.
class HealthUI : public Platform::Component {
public:
    static constexpr float k_HeartIconAnchorWidth = 0.041f;

    Platform::Ref<Damageable> representedDamageable;
    Platform::Ref<Platform::SceneObject> healthIconPrefab;  // carries an animator and a rectangle

    // Turns icon i on exactly when the damageable has at least i + 1 hit points. Nothing happens
    // before the icons exist. Meant for the damageable's damage and reset events.
    void ChangeHitPointUI(Damageable* damageable);
    // The same for the represented damageable (for calls configured in content).
    void RefreshHitPointUI();

    // One slot per icon, leftmost first; a slot is empty when its icon has no animator.
    const std::vector<Platform::Ref<Platform::Animator>>& iconAnimators() const {
        return m_HealthIconAnimators;
    }
    bool hasIcons() const { return m_IconsMade; }

    void OnStart() override;

private:
    Platform::Routine MakeIcons();

    std::vector<Platform::Ref<Platform::Animator>> m_HealthIconAnimators;
    bool m_IconsMade = false;
    int m_HashActivePara = Platform::Animator::StringToHash("Active");
    int m_HashInactiveState = Platform::Animator::StringToHash("Inactive");
};

}  // namespace Fieldkit
