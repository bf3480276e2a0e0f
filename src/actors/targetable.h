#pragma once

#include "actors/damageable_behaviour.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace Rampart {

// A damageable object others aim at: an aim point and a velocity measured over physics steps.
class Targetable : public DamageableBehaviour {
public:
    // The point others aim at; the object's own transform when empty.
    Platform::Ref<Platform::Transform> targetTransform;

    Platform::Transform* targetableTransform() const;
    Platform::Vector3 position() const override;
    virtual Platform::Vector3 velocity() const { return m_Velocity; }
    virtual void SetVelocity(const Platform::Vector3& value) { m_Velocity = value; }

    void OnCreate() override;
    void OnFixedUpdate() override;
    // Both samples at the current position: the measured velocity starts at rest.
    void ResetPositionData();

protected:
    Platform::Vector3 m_CurrentPosition{0.0f};
    Platform::Vector3 m_PreviousPosition{0.0f};

private:
    Platform::Vector3 m_Velocity{0.0f};
};

}  // namespace Rampart
