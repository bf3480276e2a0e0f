#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace Rampart {

// Scales a screen canvas so that layouts made at a reference resolution fit any screen: the
// scale blends the width and height ratios (0 follows the width, 1 the height) geometrically.
class ReferenceScaler : public Platform::Component {
public:
    Platform::Vector2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;

    // The scale for a screen of that size.
    float ScaleFor(float width, float height) const;

    void OnCreate() override { Apply(); }
    void OnUpdate() override { Apply(); }

private:
    void Apply();
    float m_Applied = 0.0f;
};

}  // namespace Rampart
