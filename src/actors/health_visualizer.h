#pragma once

#include "actors/damageable_behaviour.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace Rampart {

// A floating health bar that faces the camera and shows the watched record's health.
class HealthVisualizer : public Platform::Component {
public:
    Platform::Ref<DamageableBehaviour> damageableBehaviour;
    Platform::Ref<Platform::Transform> healthBar;
    Platform::Ref<Platform::Transform> backgroundBar;
    // Keep the bar visible at full health.
    bool showWhenFull = false;

    // Watches another object's record instead of the current one.
    void AssignDamageable(DamageableBehaviour* behaviour);
    // Bars scaled to h and 1 - h; the bar's object is shown unless it is full (see showWhenFull).
    void UpdateHealth(float normalizedHealth);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

protected:
    void OnHealthChanged(HealthChangeInfo info);

private:
    Platform::Ref<Platform::Transform> m_CameraToFace;
    // The object whose record is watched.
    Platform::Ref<DamageableBehaviour> m_Damageable;
};

}  // namespace Rampart
