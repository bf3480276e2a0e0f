#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace Platform {

enum class LightType { Directional = 0, Point = 1, Spot = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// A light source. Directional lights shine along the object's forward axis; point and spot
// lights fall off to nothing at `range`.
class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    // Strength of the light bounced off surfaces.
    float bounceIntensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;  // full cone angle in degrees
    LightShadows shadows = LightShadows::None;

    // Colour times intensity, the value the shader uses.
    Color effectiveColor() const {
        return {color.r * intensity, color.g * intensity, color.b * intensity, color.a};
    }
};

}  // namespace Platform
