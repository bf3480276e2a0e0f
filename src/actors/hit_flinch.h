#pragma once

#include "actors/health_change_info.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Rampart {

class DamageableBehaviour;

// Answers every damage the record takes: the look squashes (shorter and wider) and shakes from
// side to side, both fading out over `duration`. Units squash; home bases shake.
class HitFlinch : public Platform::Component {
public:
    Platform::Ref<DamageableBehaviour> damageable;
    float squash = 0.2f;           // share of the height lost at the hit
    float shake = 0.0f;            // metres of sideways shake at the hit
    float shakeFrequency = 14.0f;  // shakes per second
    float duration = 0.25f;        // seconds until the look is at rest again

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Starts a flinch at full strength (also what damage does).
    void Flinch();
    // Strength left, 1 at the hit down to 0 at rest.
    float strength() const;

private:
    void OnDamaged(HealthChangeInfo info);
    void Apply();

    Platform::Vector3 m_RestPosition{0.0f};
    Platform::Vector3 m_RestScale{1.0f};
    float m_Elapsed = 0.0f;
    bool m_Moving = false;
    Platform::Ref<DamageableBehaviour> m_Subscribed;
};

}  // namespace Rampart
