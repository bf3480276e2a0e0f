#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/asset.h"
#include "platform/scene/math.h"

namespace Platform {

struct PaletteSwatch {
    std::string name;
    Color color = Color::White();
};

// The game's colours in one place: the sky and light the window draws every scene with, and
// the named swatches content and game code colour things from ("grass", "gold", "foe"). The
// window loads it from the asset "palette"; without one it uses the built-in values below.
class Palette : public Asset {
public:
    static constexpr const char* k_AssetId = "palette";

    Color skyTop{0.36f, 0.62f, 0.90f, 1.0f};
    Color skyHorizon{0.78f, 0.88f, 0.96f, 1.0f};
    // Hemisphere ambient: light from above (sky) and from below (bounced off the ground).
    Color ambientSky{0.46f, 0.52f, 0.62f, 1.0f};
    Color ambientGround{0.36f, 0.33f, 0.29f, 1.0f};
    // Multiplies every directional light's colour: a warm sun.
    Color sunTint{0.90f, 0.82f, 0.69f, 1.0f};
    // Where the sun stands (Euler angles) in a scene that has no directional light of its own.
    Vector3 standInSun{50.0f, -30.0f, 0.0f};
    // How dark shadowed surfaces get, 0 (no shadow) to 1 (ambient only).
    float shadowStrength = 0.75f;
    Color fogColor{0.76f, 0.85f, 0.93f, 1.0f};
    // Fog starts and is full at these fractions of the camera's far plane (capped in metres).
    float fogStart = 60.0f;
    float fogEnd = 260.0f;
    // Surfaces are never darker than this, so nothing is pure black.
    float minimumBrightness = 0.1f;
    // What a renderer without a material is drawn in.
    Color surface{0.85f, 0.83f, 0.78f, 1.0f};
    std::vector<PaletteSwatch> swatches;

    // The swatch of that name, or `fallback` when there is none.
    Color Swatch(std::string_view name, const Color& fallback = Color::White()) const;
    std::string DisplayName() const override { return "Palette"; }
};

}  // namespace Platform
