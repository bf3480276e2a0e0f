#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sfx/synth_layer.h"

namespace Tonekit {

// A recipe that does not describe an effect; what() starts with the path of the field at fault
// ("layers[1].filterType: ...").
class RecipeError : public std::runtime_error {
public:
    RecipeError(const std::string& field, const std::string& problem)
        : std::runtime_error(field + ": " + problem), m_field(field) {}
    const std::string& field() const { return m_field; }

private:
    std::string m_field;
};

// What a ToneSynth is configured with.
struct SynthRecipe {
    std::string fxName;
    float duration = 5.0f;
    bool playOnStart = true;
    std::vector<SynthLayer> layers;
};

// What one recipe may ask for: far beyond any effect of the game, far below minutes of rendering.
inline constexpr std::size_t kMaxRecipeLayers = 64;
inline constexpr std::size_t kMaxCurveKeys = 1024;
// Layers times sample frames (a 300 s effect of 8 layers at 44,100 Hz).
inline constexpr double kMaxRecipeLayerSamples = 8.0 * 300.0 * 44100.0;

// Parses the text of a recipe. Bad JSON and numbers beyond the range of a double throw
// RecipeError naming the field ("layers[0].volumeEnvelope[1].value") or, outside any field, "recipe",
// with the byte offset.
nlohmann::json ParseRecipeText(std::string_view text);

// Reads a recipe: an object with `fxName`, `duration`, `playOnStart` and `layers` (each layer with
// `oscType`, `oscillatorFrequency`, `volumeEnvelope`, `filterType`, `cutoffEnvelope`,
// `resonanceEnvelope`), or a ToneSynth component entry of a scene file holding the same. Missing
// fields keep their defaults; enums are names or numbers; a curve is a number (a constant) or a list
// of keys {"time", "value", "inTangent", "outTangent"}. Unknown fields, wrong kinds and a recipe
// beyond the limits above throw RecipeError (a list that is too long before any of it is read).
SynthRecipe ReadSynthRecipe(const nlohmann::json& recipe);

}  // namespace Tonekit
