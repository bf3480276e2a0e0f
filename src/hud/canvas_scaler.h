#pragma once

#include <cstdint>

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace Rampart {

// Scales the root canvas on its object with the screen: the interface is laid out for
// `referenceResolution` and keeps its proportions on any screen, blending between matching the
// width (0) and the height (1) as `matchWidthOrHeight` says.
class CanvasScaler : public Platform::Component {
public:
    Platform::Vector2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;

    // The scale factor for a screen size.
    float ScaleFor(float width, float height) const;
    void Apply();

    void OnEnable() override { Apply(); }
    void OnUpdate() override;

private:
    uint32_t m_AppliedScreen = 0;
};

}  // namespace Rampart
