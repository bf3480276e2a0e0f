#pragma once

#include "platform/scene/asset.h"
#include "platform/scene/event.h"

namespace Platform {

// A float shared through a data asset: one component writes it (the horse's health or stamina
// from its upgrades), others read it (the horse's controller). Assets live for the whole run, so
// the value carries across scenes. Non-finite values are refused with a logged error.
class FloatVariable : public Asset {
public:
    float Value() const { return m_value; }
    void SetValue(float value);
    void ApplyChange(float amount);

    // After the value changed, with the new value.
    Event<float> changed;

private:
    float m_value = 0.0f;
};

}  // namespace Platform
