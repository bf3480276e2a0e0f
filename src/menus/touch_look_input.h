#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/services/axis_provider.h"

namespace Rampart {

// The follow camera's look axes in play scenes: the on-screen look input divided by the stored
// look sensitivity (a larger value turns the camera more slowly). The sensitivity is read when
// the scene starts.
class TouchLookInput : public Platform::Component, public Platform::IAxisProvider {
public:
    static constexpr float k_DefaultSensitivity = 10.0f;

    float TouchSensitivity_x = 1.0f;
    float TouchSensitivity_y = 1.0f;

    float GetAxis(std::string_view axisName) override;
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace Rampart
