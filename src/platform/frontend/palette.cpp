/*
 * Finds swatches by exact name and registers the palette types and their fields with the
 * reflection system.
 */
#include "platform/frontend/palette.h"

#include "platform/scene/reflection.h"

namespace Platform {

Color Palette::Swatch(std::string_view name, const Color& fallback) const {
    // The scan runs in list order, so when two swatches share a name the first one wins and the
    // later one is never returned.
    for (const PaletteSwatch& s : swatches)
        if (s.name == name) return s.color;
    return fallback;
}

}  // namespace Platform

PLATFORM_REFLECT(Platform::PaletteSwatch) {
    type.Field("name", &Self::name).Field("color", &Self::color);
}

// A field missing from this chain would stay unknown to reflection, so a new palette colour needs
// a line here too.
PLATFORM_REFLECT(Platform::Palette) {
    type.Field("skyTop", &Self::skyTop)
        .Field("skyHorizon", &Self::skyHorizon)
        .Field("ambientSky", &Self::ambientSky)
        .Field("ambientGround", &Self::ambientGround)
        .Field("sunTint", &Self::sunTint)
        .Field("standInSun", &Self::standInSun)
        .Field("shadowStrength", &Self::shadowStrength)
        .Field("fogColor", &Self::fogColor)
        .Field("fogStart", &Self::fogStart)
        .Field("fogEnd", &Self::fogEnd)
        .Field("minimumBrightness", &Self::minimumBrightness)
        .Field("surface", &Self::surface)
        .Field("swatches", &Self::swatches);
}
