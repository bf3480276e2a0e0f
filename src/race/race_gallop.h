#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Platform {
class HorseModel;
class Transform;
}  // namespace Platform

namespace Runway {

// Gallops the race horse's legs with the rider's speed (the race moves the rider itself, so the
// riding controller's animator has nothing to read): the hind pair lands, then the front pair, and
// the saddle rocks with each stride. The legs fold once the rider has crashed.
class RaceGallop : public Platform::Component {
public:
    Platform::Ref<Platform::HorseModel> model;
    Platform::Ref<Platform::Transform> rider;  // rocks with the stride; may be none
    float strideLength = 4.6f;                 // metres per stride
    float hipSwing = 38.0f;                    // degrees either way
    float kneeBend = 55.0f;
    float rock = 0.06f;  // metres the saddle rises and falls

    float phase() const { return m_Phase; }

    void OnStart() override;
    void OnUpdate() override;

private:
    float m_Phase = 0.0f;
    float m_RiderRestY = 0.0f;
};

}  // namespace Runway
